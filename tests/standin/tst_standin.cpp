// The stand-in server's foundation: procedure calls are logged with their parameters (NULL
// visible), the online session table behind ap_Logout, and the deterministic demo data.
#include "TestOrtami.h"

#include "base/Database.h"
#include "base/DbError.h"
#include "base/Query.h"
#include "base/Metin.h"
#include "standin/DemoVeri.h"
#include "standin/Deyim.h"
#include "standin/Standin.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// Qt Test runs each private slot as one test, with cleanup after each. Every test builds its own
// TestOrtami, so procedures added with Standin::prosedurEkle and rows in the call log do not carry
// over to the next test.
class TstStandin : public QObject {
    Q_OBJECT

    static QByteArray ozet(const QString& sql)
    {
        // ozet reads every row and every column of the query as text and feeds them to one SHA-256
        // with a '|' after each value. Two results give the same hex digest only when they have
        // the same values in the same order, so callers pass SQL with an order by.
        QCryptographicHash h(QCryptographicHash::Sha256);
        Query q;
        q.sql(sql);
        for (q.open(); !q.eof(); q.next())
            for (const QString& c : q.columns())
                h.addData(q.value(c).toString().toUtf8() + '|');
        return h.result().toHex();
    }

private slots:
    // Database::reset runs after every test function, and for data-driven tests after every row.
    // Each test therefore opens its connections again through its own TestOrtami.
    void cleanup() { Database::reset(); }

    // A registered procedure receives the bound values, and the log holds both a text form and the
    // typed parameters for each call.
    void cagriKaydiParametreleriTutar()
    {
        TestOrtami env;
        // The handler echoes parameter A back as column X. The first assertion can then show that
        // the procedure saw the value as bound, before the log is checked.
        Standin::prosedurEkle(QStringLiteral("ap_Deneme"), [](ProcedureCall& c) {
            ProcedureResult r;
            r.columns = {QStringLiteral("X")};
            r.addRow({c.text(QStringLiteral("A"))});
            return r;
        });
        Query q;
        // Three kinds in one call: text with a single quote, an explicit NULL and an integer.
        q.sql(QStringLiteral("EXEC ap_Deneme :A,:B,:C")).bind(QStringLiteral("A"), QStringLiteral("O'NEIL"))
            .bindNull(QStringLiteral("B")).bind(QStringLiteral("C"), 7);
        q.open();
        // The column was named "X" but is read as "x", so this test expects column lookup to
        // ignore case.
        QCOMPARE(q.text(QStringLiteral("x")), QStringLiteral("O'NEIL"));

        const auto log = Standin::cagrilar(QStringLiteral("ap_Deneme"));
        QCOMPARE(log.size(), 1);
        // The text form quotes strings and doubles an inner single quote (O'NEIL becomes
        // 'O''NEIL'). It writes NULL bare and leaves integers unquoted, in placeholder order.
        QCOMPARE(log.first().metin, QStringLiteral("A='O''NEIL', B=NULL, C=7"));
        // B must be present as a key with a null value, so a NULL parameter stays distinct from a
        // parameter that was never sent.
        QVERIFY(log.first().params.contains(QStringLiteral("B")));
        QVERIFY(log.first().params.value(QStringLiteral("B")).isNull());
        QCOMPARE(log.first().params.value(QStringLiteral("C")).toInt(), 7);
        // zaman is the call's timestamp; only its presence is checked.
        QVERIFY(!log.first().zaman.isEmpty());

        // A call without parameters is logged too.
        Query bos;
        // With no placeholders the call is still logged, and its text form is the empty string.
        bos.sql(QStringLiteral("EXEC ap_Deneme")).open();
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_Deneme")).size(), 2);
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_Deneme")).last().metin, QString());
    }

    // Every value comes back from the log as it was sent: texts with whatever characters they
    // hold, whole numbers of any size, flags, NULL, and the kinds that are rarer in calls.
    void cagriKaydiDegerleriKorur_data()
    {
        // Each row gives a value bound as A and the exact text the log must show for it after
        // "B=1, A=".
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<QString>("metin");     // the value in the text column
        // Only the single quote is doubled. Double quotes, backslashes and slashes go into the
        // text unchanged.
        QTest::newRow("quotes and backslashes") << QVariant(QStringLiteral("a\"b\\c'd/e")) << QStringLiteral("'a\"b\\c''d/e'");
        // Line breaks, tab and control characters are written raw between the quotes, not escaped.
        QTest::newRow("line breaks, tab, control characters")
            << QVariant(QStringLiteral("x\ny\r\tz") + QChar(0x01) + QChar(0x1f) + QChar(0x7f))
            << QStringLiteral("'x\ny\r\tz") + QChar(0x01) + QChar(0x1f) + QChar(0x7f) + QLatin1Char('\'');
        QTest::newRow("Turkish letters and beyond the BMP")
            << QVariant(QStringLiteral(u"ŞİŞLİ ığüşöç € \U0001F697")) << QStringLiteral(u"'ŞİŞLİ ığüşöç € \U0001F697'");
        QTest::newRow("empty text") << QVariant(QStringLiteral("")) << QStringLiteral("''");
        QTest::newRow("NULL") << QVariant() << QStringLiteral("NULL");
        // A boolean shows as 1 in the text, while the typed parameter keeps Bool (checked below).
        QTest::newRow("flag") << QVariant(true) << QStringLiteral("1");
        QTest::newRow("negative number") << QVariant(-42) << QStringLiteral("-42");
        QTest::newRow("large number") << QVariant(qlonglong(9007199254740993LL)) << QStringLiteral("9007199254740993");
        QTest::newRow("fraction") << QVariant(12.5) << QStringLiteral("12.5");
        // A date is quoted in ISO form.
        QTest::newRow("date") << QVariant(QDate(2026, 3, 4)) << QStringLiteral("'2026-03-04'");
    }

    void cagriKaydiDegerleriKorur()
    {
        QFETCH(QVariant, deger);
        QFETCH(QString, metin);
        TestOrtami env;
        // The handler returns an empty result; this test looks only at what was logged.
        Standin::prosedurEkle(QStringLiteral("ap_Deneme"), [](ProcedureCall&) { return ProcedureResult(); });
        Query q;
        // B comes first in the SQL but is bound second. The text form follows placeholder order
        // ("B=1, A=..."), while params.keys() is expected as A then B.
        q.sql(QStringLiteral("EXEC ap_Deneme :B, :A")).bind(QStringLiteral("A"), deger).bind(QStringLiteral("B"), 1);
        // exec is enough here, because the test reads no result set, only the log.
        q.exec();

        const auto log = Standin::cagrilar(QStringLiteral("ap_Deneme"));
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().metin, QStringLiteral("B=1, A=") + metin);
        QCOMPARE(log.first().params.keys(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        const QVariant geri = log.first().params.value(QStringLiteral("A"));
        // The round trip must keep null-ness. Booleans must keep their type, integers compare as
        // long long, doubles as double, and anything else by its string form, which for a date is
        // its ISO text.
        QCOMPARE(geri.isNull(), deger.isNull());
        if (deger.typeId() == QMetaType::Bool)
            QCOMPARE(geri.typeId(), QMetaType::Bool);
        if (deger.typeId() == QMetaType::LongLong || deger.typeId() == QMetaType::Int)
            QCOMPARE(geri.toLongLong(), deger.toLongLong());
        else if (deger.typeId() == QMetaType::Double)
            QCOMPARE(geri.toDouble(), deger.toDouble());
        else
            QCOMPARE(geri.toString(), deger.toString());
    }

    // Without its log table the stand-in still answers, and logs again once the table is back;
    // a connection that logged closes for good (its write-ahead file goes with the close).
    void cagriKaydiTablosuzVeKapanis()
    {
        // A missing log table must not stop a procedure from answering, and logging must resume
        // once the table is recreated.
        TestOrtami env;
        Query once;
        // This first call leaves one log row, which is lost when the table is dropped below.
        once.sql(QStringLiteral("EXEC ap_Marka")).open();
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_Marka")).size(), 1);
        Query dusur;
        dusur.sql(QStringLiteral("DROP TABLE standin_call_log")).exec();
        Query marka;
        marka.sql(QStringLiteral("EXEC ap_Marka")).open();
        // The call still returns rows even though its log row cannot be written.
        QVERIFY(!marka.eof());
        // The table is recreated with the columns the log reader expects. The count below is then
        // 1, the row of the call made next, not 2.
        Standin::betikCalistir(Database::Sirket, QStringLiteral("CREATE TABLE standin_call_log (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                                                "proc TEXT NOT NULL, params TEXT NOT NULL, "
                                                                "params_json TEXT NOT NULL, called_at TEXT NOT NULL);"));
        marka.sql(QStringLiteral("EXEC ap_Marka")).open();
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_Marka")).size(), 1);

        // In SQLite's write-ahead mode a "-wal" file sits beside the database while a connection
        // is open. Closing the last connection removes it.
        const QString wal = env.sirketDb() + QStringLiteral("-wal");
        QVERIFY(QFile::exists(wal));
        Database::close(Database::Sirket);
        // If logging had left a statement or handle open on the connection, the close would leave
        // the -wal file behind.
        QVERIFY2(!QFile::exists(wal), "the connection stayed open");
    }

    // The login's password digest never reaches the log; the other parameters do.
    void gizliParametreKaydedilmez()
    {
        TestOrtami env;
        // The digest is bound as PASS so the login check can succeed; the test then proves it
        // appears nowhere in the log.
        const QString ozet = Md5Hex1254(QStringLiteral("bayi1001"));
        Query q;
        q.sql(QStringLiteral("EXEC ap_LoginKontrolNew :GIRISKODU,:PASS,:TERMINALNO,:ISPLASIYER,:ISKONTROL,:HDDID,:CPUID,:PRODUCTID,:WANIP,:LANIP"))
            .bind(QStringLiteral("GIRISKODU"), QStringLiteral("B1001")).bind(QStringLiteral("PASS"), ozet)
            .bind(QStringLiteral("TERMINALNO"), 1).bind(QStringLiteral("ISPLASIYER"), false).bind(QStringLiteral("ISKONTROL"), true)
            .bind(QStringLiteral("HDDID"), QStringLiteral("D1")).bind(QStringLiteral("CPUID"), QStringLiteral("C1"))
            .bind(QStringLiteral("PRODUCTID"), QStringLiteral("P1")).bind(QStringLiteral("WANIP"), QStringLiteral("10.0.0.1"))
            .bind(QStringLiteral("LANIP"), QStringLiteral("192.168.0.2"));
        q.open();
        // SONUC 0 is the result that shows the procedure accepted the digest it received.
        QCOMPARE(q.integer(QStringLiteral("SONUC")), 0);   // the procedure itself saw the digest

        const auto log = Standin::cagrilar(QStringLiteral("ap_LoginKontrolNew"));
        QCOMPARE(log.size(), 1);
        // PASS is replaced by '***' in the text form, while the parameters around it keep their
        // values.
        QVERIFY2(log.first().metin.contains(QStringLiteral("GIRISKODU='B1001', PASS='***', TERMINALNO=1")), qPrintable(log.first().metin));
        QCOMPARE(log.first().params.value(QStringLiteral("PASS")).toString(), QStringLiteral("***"));
        QCOMPARE(log.first().params.value(QStringLiteral("HDDID")).toString(), QStringLiteral("D1"));
        // Both stored columns are searched with plain SQL, upper-cased on both sides, so the
        // digest must be absent from the JSON form too, in any letter case.
        QSqlQuery tum(Database::connection(Database::Sirket));
        tum.prepare(QStringLiteral("select count(*) from standin_call_log where instr(upper(params), ?) > 0 or instr(upper(params_json), ?) > 0"));
        tum.addBindValue(ozet.toUpper());
        tum.addBindValue(ozet.toUpper());
        QVERIFY(tum.exec() && tum.next());
        QCOMPARE(tum.value(0).toInt(), 0);
    }

    // While another workstation holds the write lock, a call that only reads runs at once (its
    // log row is skipped, not waited for) and the connection keeps its own busy timeout. Should
    // the log wait, the call would sit out the ten-minute timeout set here.
    void kilitliVeritabaniCagriyiBekletmez()
    {
        // One connection holds the write lock while another calls a read-only procedure.
        TestOrtami env;
        QSqlQuery uzun(Database::connection(Database::Sirket));
        // 600000 ms is ten minutes. If the call waited on the lock it would block for this long,
        // and the timeout is checked afterwards to be unchanged.
        QVERIFY(uzun.exec(QStringLiteral("PRAGMA busy_timeout = 600000")));
        uzun.finish();   // the pragma answers with a row; leave no result open
        {
            // A second named connection to the same file plays the other workstation.
            QSqlDatabase diger = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("diger-istasyon"));
            diger.setDatabaseName(env.sirketDb());
            QVERIFY(diger.open());
            QSqlQuery kilit(diger);
            // BEGIN IMMEDIATE takes SQLite's write lock at once. Other connections can still read
            // but cannot write, so the log insert cannot proceed.
            QVERIFY(kilit.exec(QStringLiteral("BEGIN IMMEDIATE")));

            Query marka;
            marka.sql(QStringLiteral("EXEC ap_Marka")).open();
            // The read itself succeeds while the lock is held.
            QVERIFY(!marka.eof());

            // Rollback, finish and close happen inside the block so that no QSqlDatabase or
            // QSqlQuery still refers to the connection when removeDatabase runs after the block.
            QVERIFY(kilit.exec(QStringLiteral("ROLLBACK")));
            kilit.finish();
            diger.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("diger-istasyon"));
        // No log row exists for the locked call, so its row was dropped rather than written later.
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_Marka")).size(), 0);
        QSqlQuery bekleme(Database::connection(Database::Sirket));
        QVERIFY(bekleme.exec(QStringLiteral("PRAGMA busy_timeout")) && bekleme.next());
        // After the call, the connection still carries the busy timeout set at the top.
        QCOMPARE(bekleme.value(0).toInt(), 600000);
        bekleme.finish();

        // Unlocked, the call is logged again.
        Query marka;
        // With the lock gone, the same call is logged normally.
        marka.sql(QStringLiteral("EXEC ap_Marka")).open();
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_Marka")).size(), 1);
    }

    void logoutOturumuKapatir()
    {
        // ap_Logout closes one session row of standin_oturum and reports how many rows it changed.
        TestOrtami env;
        Query ins;
        // The session row is inserted directly. BAGLANTIID is not given, so the database generates
        // it, and GETDATE() is accepted in this SQL.
        ins.sql(QStringLiteral("insert into standin_oturum (kod, terminal, program_adi, giris) values ('B1001', 1, 'B1001.t1.v1', GETDATE())")).exec();
        Query id;
        // max(BAGLANTIID) picks the row just inserted.
        id.sql(QStringLiteral("select max(BAGLANTIID) as ID from standin_oturum")).open();
        const int baglanti = id.integer(QStringLiteral("ID"));

        Query out;
        out.sql(QStringLiteral("exec ap_Logout :ID")).bind(QStringLiteral("ID"), baglanti);
        // exec returns the changed row count: 1 on the first logout.
        QCOMPARE(out.exec(), 1);
        Query q;
        q.sql(QStringLiteral("select aktif, cikis from standin_oturum where BAGLANTIID=:id")).bind(QStringLiteral("id"), baglanti).open();
        // The session is marked inactive and given a logout time.
        QCOMPARE(q.integer(QStringLiteral("aktif")), 0);
        QVERIFY(!q.text(QStringLiteral("cikis")).isEmpty());
        // A second logout of the same session changes nothing.
        QCOMPARE(out.exec(), 0);
        // Both logouts are logged, including the one that changed nothing.
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_Logout")).size(), 2);
    }

    void demoVerisiBelirlenimci()
    {
        // Two separate environments must produce byte-for-byte the same demo rows in the three
        // tables.
        QByteArray ilk;
        for (int tur = 0; tur < 2; ++tur) {
            TestOrtami env;
            // The three digests are concatenated, so one compare covers all tables. The order by
            // on each query keeps row order out of the comparison.
            const QByteArray o = ozet(QStringLiteral("select * from tb_stoksabit order by stok_kodu"))
                + ozet(QStringLiteral("select * from tb_carisabit order by cari_kod"))
                + ozet(QStringLiteral("select * from tb_stokbakiye order by stok_kodu, depo_kodu"));
            if (tur == 0)
                ilk = o;
            else
                QCOMPARE(o, ilk);
            // The reset between rounds makes the second round build its data afresh. Without it,
            // the second round would reuse the first round's connection, and cleanup runs only
            // after the whole test function.
            Database::reset();
        }
    }

    void demoVerisiTutarli()
    {
        // The demo data must agree with itself: normalised codes, no orphan balances, the known
        // logins and the attached netsis schema.
        TestOrtami env;
        // Every product code is stored normalised, and every balance row names a product.
        Query q;
        q.sql(QStringLiteral("select stok_kodu, kod_norm, uretici_kodu, uretici_norm from tb_stoksabit"));
        int n = 0;
        // n counts rows in the loop header so the check below can reject an empty table.
        for (q.open(); !q.eof(); q.next(), ++n) {
            // The stored normalised column must equal kodNormal applied to the raw code, for both
            // the product code and the maker's code.
            QCOMPARE(q.text(QStringLiteral("kod_norm")), Standin::kodNormal(q.text(QStringLiteral("stok_kodu"))));
            QCOMPARE(q.text(QStringLiteral("uretici_norm")), Standin::kodNormal(q.text(QStringLiteral("uretici_kodu"))));
        }
        // Without this, an empty tb_stoksabit would pass the loop without checking anything.
        QVERIFY(n > 0);
        Query yetim;
        // The left join keeps balance rows whose stok_kodu has no product; there must be none.
        yetim.sql(QStringLiteral("select count(*) as N from tb_stokbakiye b left join tb_stoksabit s on s.stok_kodu=b.stok_kodu where s.stok_kodu is null")).open();
        QCOMPARE(yetim.integer(QStringLiteral("N")), 0);
        // The demo logins exist (their digests: demoGirisleri); the ERP side is attached.
        Query c;
        c.sql(QStringLiteral("select count(*) as N from tb_carisabit where cari_kod in ('B1001','B1002')")).open();
        QCOMPARE(c.integer(QStringLiteral("N")), 2);
        Query p;
        p.sql(QStringLiteral("select KULLANICITIPI from tb_plasiyer where plasiyer_giris_kodu='D001'")).open();
        // The test expects KULLANICITIPI 2 for the login D001.
        QCOMPARE(p.integer(QStringLiteral("KULLANICITIPI")), 2);
        Query erp;
        // netsis is an attached schema. A positive count in its sqlite_master shows the attached
        // database holds objects.
        erp.sql(QStringLiteral("select count(*) as N from netsis.sqlite_master")).open();
        QVERIFY(erp.integer(QStringLiteral("N")) > 0);
    }

    // The demo logins of the README: the code and password stand in its table, the demo data
    // holds that password's digest, and the stand-in's login check lets the digest in. The
    // digests are worked out apart from the program (python3:
    // hashlib.md5(sifre.encode("cp1254")).hexdigest().upper()).
    void demoGirisleri_data()
    {
        // Each row gives a login code, its password as listed in the README, its digest in
        // upper-case hex, and whether it is a personnel login.
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<QString>("ozet");
        QTest::addColumn<bool>("personel");
        QTest::newRow("bayi") << "B1001" << "bayi1001" << "C7C334303DAE57F1A61B920861959595" << false;
        QTest::newRow("varsayılan şifreli bayi") << "B1002" << "xjq" << "763B8C047DA62A2699B620F8C696B9D0" << false;
        QTest::newRow("plasiyer") << "P001" << "plasiyer1" << "5EC75DC642B70E442D3F8E062528A210" << true;
        QTest::newRow("satış destek") << "D001" << "destek1" << "ABA30D60934DD688D2A166C1BFE5BDAC" << true;
    }
    // Each demo login is checked three ways: listed in the README, stored as the digest in the
    // demo data, and accepted by ap_LoginKontrolNew.
    void demoGirisleri()
    {
        QFETCH(QString, kod);
        QFETCH(QString, sifre);
        QFETCH(QString, ozet);
        QFETCH(bool, personel);

        // The README is found one directory above the test data directory named by the environment
        // variable.
        QFile readme(QDir(qEnvironmentVariable("VELTRA_TEST_DATA")).filePath(QStringLiteral("../README.md")));
        QVERIFY2(readme.open(QIODevice::ReadOnly), qPrintable(readme.fileName()));
        // The pattern matches a markdown table row whose adjacent cells hold the code and the
        // password in backticks, for example "| `B1001` | `bayi1001` |". escape makes both match
        // literally.
        const QRegularExpression satir(QStringLiteral("\\|\\s*`%1`\\s*\\|\\s*`%2`\\s*\\|")
                                           .arg(QRegularExpression::escape(kod), QRegularExpression::escape(sifre)));
        QVERIFY2(satir.match(QString::fromUtf8(readme.readAll())).hasMatch(), "the README's demo logins do not list it");

        TestOrtami::Secenek sec;
        // Demo size is chosen explicitly for this test.
        sec.veri = Standin::VeriBoyutu::Demo;
        TestOrtami env(sec);
        Query kayit;
        // Personnel logins keep their digest in tb_plasiyer.sifre, and dealer logins keep theirs
        // in tb_carisabit.sifre1.
        kayit.sql(personel ? QStringLiteral("select sifre as S from tb_plasiyer where plasiyer_giris_kodu=:k")
                           : QStringLiteral("select sifre1 as S from tb_carisabit where cari_kod=:k"))
            .bind(QStringLiteral("k"), kod)
            .open();
        QVERIFY(!kayit.eof());
        // The stored digest is upper-cased before the compare, so the data may keep it in either
        // case.
        QCOMPARE(kayit.text(QStringLiteral("S")).toUpper(), ozet);

        Query giris;
        giris.sql(QStringLiteral("EXEC ap_LoginKontrolNew :GIRISKODU,:PASS,:TERMINALNO,:ISPLASIYER,:ISKONTROL,:HDDID,:CPUID,:PRODUCTID,:WANIP,:LANIP"))
            .bind(QStringLiteral("GIRISKODU"), kod)
            .bind(QStringLiteral("PASS"), ozet)
            .bind(QStringLiteral("TERMINALNO"), 1)
            .bind(QStringLiteral("ISPLASIYER"), personel)
            .bind(QStringLiteral("ISKONTROL"), false)
            .bind(QStringLiteral("HDDID"), QStringLiteral("test"))
            .bind(QStringLiteral("CPUID"), QStringLiteral("test"))
            .bind(QStringLiteral("PRODUCTID"), QStringLiteral("test"))
            .bind(QStringLiteral("WANIP"), QStringLiteral("test"))
            .bind(QStringLiteral("LANIP"), QStringLiteral("test"))
            .open();
        QVERIFY(!giris.eof());
        // SONUC 0 means the login check accepted the digest, as in gizliParametreKaydedilmez.
        QCOMPARE(giris.integer(QStringLiteral("SONUC")), 0);
    }

    // The demo set reads like a real catalogue: each brand sells the kinds of parts it makes,
    // a part fits the engines it belongs to, vehicle names are written as their makers write
    // them, and a part's price goes with its kind.
    void demoVerisiGercekci()
    {
        TestOrtami::Secenek sec;
        sec.veri = Standin::VeriBoyutu::Demo;
        TestOrtami env(sec);
        // dizel is an SQL fragment that matches product names ending in one of these engine
        // suffixes. The leading space in '% MJT' requires the suffix to be a separate last word.
        const QString dizel = QStringLiteral("(stok_adi like '% MJT' or stok_adi like '% TDCI' or stok_adi like '% DCI'"
                                             " or stok_adi like '% CDTI' or stok_adi like '% TDI' or stok_adi like '% HDI'"
                                             " or stok_adi like '% CRDI')");
        // Each rule pairs a count that must be positive, so the rule is not met by empty data,
        // with a count of violating rows that must be zero.
        struct Kural { const char* ad; QString varSql; QString aykiriSql; };
        // For example, MNN products must exist and every one of them must have a grup_kodu
        // starting with 02. The last rule requires every 02 group product to cost less than the
        // cheapest 0804 product.
        const QList<Kural> kurallar = {
            {"MANN FILTER sells filters", "select count(*) from tb_stoksabit where marka_kodu = 'MNN'",
             "select count(*) from tb_stoksabit where marka_kodu = 'MNN' and grup_kodu not like '02%'"},
            {"NGK sells plugs and coils", "select count(*) from tb_stoksabit where marka_kodu = 'NGK'",
             "select count(*) from tb_stoksabit where marka_kodu = 'NGK' and grup_kodu not in ('0501', '0502')"},
            {"BREMBO sells brakes", "select count(*) from tb_stoksabit where marka_kodu = 'BRM'",
             "select count(*) from tb_stoksabit where marka_kodu = 'BRM' and grup_kodu not like '01%'"},
            {"KAYABA sells shock absorbers and springs", "select count(*) from tb_stoksabit where marka_kodu = 'KYB'",
             "select count(*) from tb_stoksabit where marka_kodu = 'KYB' and grup_kodu not in ('0301', '0302', '0307')"},
            {"spark plugs for petrol engines", "select count(*) from tb_stoksabit where grup_kodu = '0501'",
             "select count(*) from tb_stoksabit where grup_kodu in ('0501', '0502') and " + dizel},
            {"turbos for diesel engines", "select count(*) from tb_stoksabit where grup_kodu = '0804'",
             "select count(*) from tb_stoksabit where grup_kodu = '0804' and not " + dizel},
            {"models in Latin capitals", "select count(*) from tb_aracmodel where arac_model in ('CIVIC', 'FIESTA', 'CLIO', 'I20')",
             QStringLiteral("select count(*) from tb_aracmodel where instr(arac_model, 'İ') > 0")},
            {"engines in Latin capitals", "select count(*) from tb_stoksabit where stok_adi like '% TDCI'",
             QStringLiteral("select count(*) from tb_stoksabit where instr(stok_adi, 'TDCİ') + instr(stok_adi, ' DCİ')"
                            " + instr(stok_adi, 'CDTİ') + instr(stok_adi, ' TDİ') + instr(stok_adi, 'HDİ') + instr(stok_adi, 'CRDİ')"
                            " + instr(stok_adi, 'CİVİC') + instr(stok_adi, 'FİESTA') + instr(stok_adi, 'CLİO') + instr(stok_adi, 'LİNEA')"
                            " + instr(stok_adi, 'TRANSİT') + instr(stok_adi, ' İ20') > 0")},
            {"a filter costs less than a turbo", "select count(*) from tb_stoksabit where grup_kodu like '02%'",
             "select count(*) from tb_stoksabit where grup_kodu like '02%'"
             " and liste_fiyati >= (select min(liste_fiyati) from tb_stoksabit where grup_kodu = '0804')"},
        };
        // say returns -1 when the query fails or gives no row. A broken rule SQL therefore fails
        // both checks (-1 is not > 0 and not 0).
        auto say = [](const QString& sql) {
            QSqlQuery q(Database::connection(Database::Sirket));
            return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
        };
        for (const Kural& k : kurallar) {
            QVERIFY2(say(k.varSql) > 0, k.ad);
            // k.ad names the rule in the failure message.
            QVERIFY2(say(k.aykiriSql) == 0, k.ad);
        }
    }

    void kodNormal_data()
    {
        // Spaces, dots, dashes and slashes are removed and letters upper-cased. Upper-casing
        // follows Turkish rules, so "şiş-i" becomes "ŞİŞİ", with i turning into dotted İ.
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("boşluk") << QStringLiteral("0 986 494 104") << QStringLiteral("0986494104");
        QTest::newRow("nokta-tire") << QStringLiteral("bsc-0.986/49") << QStringLiteral("BSC098649");
        QTest::newRow("türkçe") << QStringLiteral("şiş-i") << QStringLiteral("ŞİŞİ");
    }
    void kodNormal()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(Standin::kodNormal(girdi), beklenen);
    }

    // Rows read straight from SQLite carry the values and kinds the driver gives, for every kind
    // of stored value and of bound value; a failing statement still throws with the server's text.
    void dogrudanOkumaSurucuyleAyni()
    {
        // Standin::Deyim::sonuc is compared cell by cell with QSqlQuery on the same connection,
        // SQL and bound values.
        TestOrtami env;
        const QSqlDatabase db = Database::connection(Database::Sirket);
        // The rows cover INTEGER, REAL, TEXT and BLOB values, with NULL, empty text, an empty blob
        // and large and tiny numbers among them.
        Standin::betikCalistir(Database::Sirket, QStringLiteral(
            "CREATE TABLE deneme_degerler (k INTEGER, r REAL, t TEXT, b BLOB, n TEXT);\n"
            "INSERT INTO deneme_degerler VALUES (1, 2.5, 'Şaft ığdır', x'00ff10', NULL), (-9007199254740993, -0.1, '', x'', 'x'),"
            " (NULL, 1e300, 'ÇÖÜĞİŞ çöüğış', NULL, NULL), (42, 0.0, '123', x'41', '');"));
        // The five placeholders, in order, are: a suffix appended to t, a value echoed as bag, a
        // value tested with IS NULL, a value whose SQLite type is reported, and the k value to
        // leave out.
        const QString sql = QStringLiteral(
            "SELECT k, r, t, b, n, k * 2 AS iki, ROUND(r, 2) AS yuv, t || ? AS ek, ? AS bag, ? IS NULL AS bos, typeof(?) AS tur"
            " FROM deneme_degerler WHERE k IS NULL OR k <> ? ORDER BY rowid");
        // The sets mix null and empty strings, a typed null QString, a long long, a bool and a
        // double. The last value filters out k = 5 (no row), k = 1, or k = 42.
        const QList<QVariantList> baglananlar = {
            {QStringLiteral("-ğ"), 7, QVariant(), 1.25, 5},
            {QString(), QVariant(qlonglong(1) << 40), QStringLiteral("İ"), true, 1},
            {QStringLiteral(""), 0.5, QVariant(QMetaType::fromType<QString>()), QStringLiteral("metin"), 42},
        };
        for (const QVariantList& degerler : baglananlar) {
            // Both sides receive the same five values by position.
            const ProcedureResult dogrudan = Standin::Deyim::sonuc(db, sql, degerler);
            QSqlQuery q(db);
            QVERIFY(q.prepare(sql));
            for (int i = 0; i < degerler.size(); ++i)
                q.bindValue(i, degerler.at(i));
            QVERIFY(q.exec());
            QCOMPARE(dogrudan.columns, (QStringList{QStringLiteral("k"), QStringLiteral("r"), QStringLiteral("t"),
                                                    QStringLiteral("b"), QStringLiteral("n"), QStringLiteral("iki"),
                                                    QStringLiteral("yuv"), QStringLiteral("ek"), QStringLiteral("bag"),
                                                    QStringLiteral("bos"), QStringLiteral("tur")}));
            int satir = 0;
            while (q.next()) {
                QVERIFY(satir < dogrudan.rows.size());
                for (int c = 0; c < dogrudan.columns.size(); ++c) {
                    const QVariant beklenen = q.value(c);
                    const QVariant bulunan = dogrudan.rows.at(satir).at(c);
                    const QByteArray yer = QStringLiteral("satır %1 kolon %2").arg(satir).arg(dogrudan.columns.at(c)).toUtf8();
                    // Type, null-ness and value must all match the driver's reading of the same
                    // cell.
                    QVERIFY2(bulunan.typeId() == beklenen.typeId(), yer.constData());
                    QVERIFY2(bulunan.isNull() == beklenen.isNull(), yer.constData());
                    QVERIFY2(bulunan == beklenen, yer.constData());
                }
                ++satir;
            }
            // Both sides must also give the same number of rows.
            QCOMPARE(dogrudan.rows.size(), satir);
            // Four rows exist and each set's k filter removes at most one, so at least three must
            // come back.
            QVERIFY(satir >= 3);
        }

        try {
            // The missing column yok makes preparation fail, and the thrown message must name it.
            Standin::Deyim::sonuc(db, QStringLiteral("SELECT yok FROM deneme_degerler"), {});
            QFAIL("a statement that does not prepare must throw");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("yok")), qPrintable(e.message()));
        }
        // The CASE calls json('{') only for the row where k = 42, so the error comes while
        // stepping, after earlier rows were read. That error must still throw.
        try {
            // Fails while stepping, after a row has come.
            Standin::Deyim::sonuc(db, QStringLiteral("SELECT CASE WHEN k = 42 THEN json('{') ELSE k END FROM deneme_degerler"), {});
            QFAIL("a statement that fails on a row must throw");
        } catch (const DbError& e) {
            QVERIFY(!e.message().isEmpty());
        }
    }

    void bilinmeyenProsedurHata()
    {
        // Calling a procedure nobody registered must throw a DbError.
        TestOrtami env;
        Query q;
        q.sql(QStringLiteral("exec ap_Yok :A")).bind(QStringLiteral("A"), 1);
        try {
            q.open();
            QFAIL("an unknown procedure must fail");
        } catch (const DbError& e) {
            // The error must not be reported as a lost connection.
            QVERIFY(!e.connectionLost());
        }
    }
};

// No GUI application object is needed for these tests.
QTEST_GUILESS_MAIN(TstStandin)
#include "tst_standin.moc"
