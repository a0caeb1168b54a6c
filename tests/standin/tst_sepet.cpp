/*
 * Tests the basket procedures against a test database by inserting rows into tb_sepet, calling a
 * procedure through Query, and checking its output values or the rows left in tb_sepet,
 * tb_siparis, tb_siparisdetay and tb_odemeistek. sepetAc, siparisGonder and fiyat bind the
 * parameters used for customer B1001 on terminal 1 with an empty staff code, and fiyat returns the
 * prices the expected totals are rebuilt from. init creates a new TestOrtami, empties the basket
 * and picks three products before each test; cleanup destroys that environment. Several tests
 * expect a call to throw DbError and then check that nothing changed.
 */
#include "TestOrtami.h"
#include "TestSorgu.h"

#include "base/DbError.h"
#include "base/Query.h"

#include <QtTest>
#include <cmath>

namespace {

using TestSorgu::calistir;
using TestSorgu::deger;

// Rounds to cents, half away from zero (std::round), e.g. 3.14159 → 314.159 → 314 → 3.14; expected
// totals round each line this way before summing.
double r2(double d) { return std::round(d * 100.0) / 100.0; }

// Reads the first value of a query as an int; d holds the named bindings and defaults to none.
int sayi(const QString& sql, const QVariantMap& d = {}) { return deger(sql, d).toInt(); }

// A basket row as the add-to-basket dialog writes it; the customer writes with an empty staff code.
struct SepetSatiri {
    QString cari, stok;
    double miktar;
    QString plasiyermi, plasiyerKodu;
    // Rows on another terminal fall outside the user scope of sepetAc(false) (see kapsam).
    int terminal;
    // 1 marks the row approved; only approved rows count in the totals and go into an order.
    int onay;
    // Defaults to 0, so the seven-value brace lists in the tests leave it unset; toplamlar passes
    // 10 and expects the net price times 0.9.
    double cepIsk = 0;
};

void sepeteEkle(const SepetSatiri& s)
{
    // kayit_id gets the staff code, or the customer code when the staff code is empty; every row
    // gets an empty note and an OZELFIYAT of 0.
    calistir(QStringLiteral("insert into tb_sepet (cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,"
                            "kayit_id,sp_not,OZELFIYAT,sp_onay) values (:c,:s,:m,:pm,:pk,:t,:cep,:k,'',0,:o)"),
             {{QStringLiteral("c"), s.cari}, {QStringLiteral("s"), s.stok}, {QStringLiteral("m"), s.miktar},
              {QStringLiteral("pm"), s.plasiyermi}, {QStringLiteral("pk"), s.plasiyerKodu}, {QStringLiteral("t"), s.terminal},
              {QStringLiteral("cep"), s.cepIsk}, {QStringLiteral("k"), s.plasiyerKodu.isEmpty() ? s.cari : s.plasiyerKodu},
              {QStringLiteral("o"), s.onay}});
}

struct Sepet {
    QStringList kodlar;
    double netToplam = 0;   // of the approved rows, from the rows' own NETTOPLAM
    // These come from ap_Sepet's output parameters, not from summing rows.
    double brut = 0, satirIsk = 0, toplamIsk = 0, kdv = 0;
};

// ap_Sepet as the basket page calls it: customer B1001, user "customer" on terminal 1.
Sepet sepetAc(bool tumu, const QString& cari = QStringLiteral("B1001"))
{
    Query q;
    // @TUMU true asks for every row of the customer, false only this user's rows on this terminal;
    // the user is fixed as PLASIYERMI "H" with an empty staff code.
    q.procedure(QStringLiteral("ap_Sepet"))
        .bind(QStringLiteral("@CARIKOD"), cari)
        .bind(QStringLiteral("@PLASIYERMI"), QStringLiteral("H"))
        .bind(QStringLiteral("@PLASIYERKODU"), QString())
        .bind(QStringLiteral("@TERMINALNO"), 1)
        .bind(QStringLiteral("@TUMU"), tumu)
        .bindOut(QStringLiteral("@BRUTTUTAR"), QMetaType::Double)
        .bindOut(QStringLiteral("@SATIRISK"), QMetaType::Double)
        .bindOut(QStringLiteral("@TOPLAMISK"), QMetaType::Double)
        .bindOut(QStringLiteral("@KDV"), QMetaType::Double)
        .bindNull(QStringLiteral("@KAYIT_ID"));
    Sepet s;
    // Every returned row is listed in kodlar, approved or not, but only rows with sp_onay 1 add
    // their NETTOPLAM.
    for (q.open(); !q.eof(); q.next()) {
        s.kodlar << q.text(QStringLiteral("stok_kodu"));
        if (q.integer(QStringLiteral("sp_onay")) == 1)
            s.netToplam += q.number(QStringLiteral("NETTOPLAM"));
    }
    // The output parameters are read only after the loop has reached eof.
    s.brut = q.output(QStringLiteral("@BRUTTUTAR")).toDouble();
    s.satirIsk = q.output(QStringLiteral("@SATIRISK")).toDouble();
    s.toplamIsk = q.output(QStringLiteral("@TOPLAMISK")).toDouble();
    s.kdv = q.output(QStringLiteral("@KDV")).toDouble();
    return s;
}

struct Fiyat {
    double liste = 0, net = 0, kdvli = 0;
};

// Looks up a product's prices for customer B1001 and returns liste from LISTE_FIAT, net from
// NETMALIYET and kdvli from KDVNETMALIYET. If no row comes back it returns zeros, which toplamlar
// rejects with its net > 0 check.
Fiyat fiyat(const QString& stok)
{
    Query q;
    q.sql(QStringLiteral("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD"))
        .bind(QStringLiteral("STOK_KODU"), stok).bind(QStringLiteral("CARIKOD"), QStringLiteral("B1001"));
    q.open();
    if (q.eof())
        return {};
    return {q.number(QStringLiteral("LISTE_FIAT")), q.number(QStringLiteral("NETMALIYET")), q.number(QStringLiteral("KDVNETMALIYET"))};
}

// Sends the B1001 basket as an order, with fixed note "acele", shipping firm "KARGO" and warehouse
// "12". It returns @MESAJ, which siparisKaydet expects to contain the new order number. A DbError
// from exec is not caught here.
QString siparisGonder(bool tumu)
{
    Query q;
    q.procedure(QStringLiteral("ap_SiparisKaydetDepo"))
        .bind(QStringLiteral("@CARIKOD"), QStringLiteral("B1001"))
        .bind(QStringLiteral("@PLASIYERMI"), QStringLiteral("H"))
        .bind(QStringLiteral("@PLASIYERKODU"), QString())
        .bind(QStringLiteral("@TERMINALNO"), 1)
        .bind(QStringLiteral("@TUMU"), tumu)
        .bind(QStringLiteral("@SIPARISNOT"), QStringLiteral("acele"))
        .bind(QStringLiteral("@SEVKTIPI"), QStringLiteral("BVAR"))
        .bind(QStringLiteral("@SEVKFIRMA"), QStringLiteral("KARGO"))
        .bind(QStringLiteral("@NAKLIYE"), false)
        .bind(QStringLiteral("@SUBEKODU"), QStringLiteral("0"))
        .bind(QStringLiteral("@DEPOKODU"), QStringLiteral("12"))
        .bindOut(QStringLiteral("@MESAJ"), QMetaType::QString)
        .bind(QStringLiteral("@GONDERENID"), QStringLiteral("B1001"));
    q.exec();
    return q.output(QStringLiteral("@MESAJ")).toString();
}

} // namespace

// Each test starts from a fresh TestOrtami and an empty tb_sepet; m_urun[0..2] are the products
// the tests insert.
class TstSepet : public QObject {
    Q_OBJECT

private:
    // Owned here and reset in cleanup, so each test's environment is gone before the next init
    // builds another.
    std::unique_ptr<TestOrtami> m_ortam;
    QStringList m_urun;   // three priced products of the fixture

private slots:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        // Counts and lists in the tests then see only the rows that test inserted.
        calistir(QStringLiteral("delete from tb_sepet"));
        Query q;
        // The order by and limit make the choice the same on every run. The positive list price
        // and VAT rate keep the price and VAT expectations nonzero.
        q.sql(QStringLiteral("select stok_kodu from tb_stoksabit where liste_fiyati > 0 and kdv_orani > 0 order by stok_kodu limit 3"));
        m_urun.clear();
        for (q.open(); !q.eof(); q.next())
            m_urun << q.text(QStringLiteral("stok_kodu"));
        // Fails in init if fewer than three products qualify, before any test indexes m_urun[2].
        QCOMPARE(m_urun.size(), 3);
    }
    void cleanup() { m_ortam.reset(); }

    // Totals are the output values and count approved rows only; the cep discount is the line
    // discount, part of the total discount.
    void toplamlar_data()
    {
        QTest::addColumn<int>("onay0");
        QTest::addColumn<int>("onay1");
        // onay0 and onay1 are used as 0/1 multipliers in the expected sums below, so an unapproved
        // line adds nothing.
        QTest::newRow("hiçbiri onaylı değil") << 0 << 0;
        QTest::newRow("yalnız ilki") << 1 << 0;
        QTest::newRow("yalnız ikincisi (cep iskontolu)") << 0 << 1;
        QTest::newRow("ikisi") << 1 << 1;
    }
    void toplamlar()
    {
        QFETCH(int, onay0);
        QFETCH(int, onay1);
        sepeteEkle({QStringLiteral("B1001"), m_urun[0], 3, QStringLiteral("H"), QString(), 1, onay0});
        sepeteEkle({QStringLiteral("B1001"), m_urun[1], 2, QStringLiteral("H"), QString(), 1, onay1, 10});
        const Fiyat f0 = fiyat(m_urun[0]);
        const Fiyat f1 = fiyat(m_urun[1]);
        QVERIFY(f0.net > 0 && f1.net > 0);
        const double net1 = r2(f1.net * 0.9);
        // Gross is list price times quantity, rounded per line, e.g. 12.34 × 3 = 37.02.
        const double beklenenBrut = onay0 * r2(f0.liste * 3) + onay1 * r2(f1.liste * 2);
        const double beklenenNet = onay0 * r2(f0.net * 3) + onay1 * r2(net1 * 2);
        const double beklenenSatirIsk = onay1 * r2((f1.net - net1) * 2);
        // The VAT rate is recovered as kdvli / net − 1 and applied to the line net, e.g. net 100,
        // kdvli 118 → 0.18, and 300 × 0.18 = 54.
        const double kdv0 = r2(f0.net * 3) * (f0.kdvli / f0.net - 1);
        const double kdv1 = r2(net1 * 2) * (f1.kdvli / f1.net - 1);
        const double beklenenKdv = onay0 * kdv0 + onay1 * kdv1;

        const Sepet s = sepetAc(true);
        // Both rows appear whatever their approval, so the count is 2 in every data row.
        QCOMPARE(s.kodlar.size(), 2);   // unapproved rows are listed, but not counted
        // A 0.011 tolerance allows one cent of rounding. VAT gets 0.05 because its expected value
        // uses an unrounded rate found by division.
        QVERIFY(qAbs(s.brut - beklenenBrut) < 0.011);
        QVERIFY(qAbs(s.satirIsk - beklenenSatirIsk) < 0.011);
        // Gross minus total discount must equal the summed net lines, so toplamIsk covers more
        // than the cep discount in satirIsk.
        QVERIFY(qAbs((s.brut - s.toplamIsk) - beklenenNet) < 0.011);   // "Ara Toplam"
        QVERIFY(qAbs((s.brut - s.toplamIsk) - s.netToplam) < 0.011);   // agrees with the rows
        QVERIFY2(qAbs(s.kdv - beklenenKdv) < 0.05, qPrintable(QString::number(s.kdv) + " / " + QString::number(beklenenKdv)));
        // With nothing approved, every output is zero; otherwise some discount must be reported.
        if (onay0 + onay1 == 0)
            QCOMPARE(s.brut - s.toplamIsk + s.kdv, 0.0);   // "Genel Toplam" 0: nothing to send
        else
            QVERIFY(s.toplamIsk > 0);
    }

    // The user's scope is this user's rows on this terminal; the whole basket is every row of
    // the customer, never another customer's. Delete follows the same scope.
    void kapsam_data()
    {
        // gorunen is how many B1001 rows the scope shows; the delete must then leave 3 − gorunen
        // of them.
        QTest::addColumn<bool>("tumu");
        QTest::addColumn<int>("gorunen");
        QTest::newRow("Tüm Sepet") << true << 3;
        QTest::newRow("Kullanıcı Sepeti") << false << 1;
    }
    void kapsam()
    {
        QFETCH(bool, tumu);
        QFETCH(int, gorunen);
        // The first three rows are B1001's: this user on terminal 1, this user on terminal 2, and
        // staff P001 on terminal 1. The B1002 row must never be counted. The whole basket
        // therefore shows 3 rows and the user scope 1.
        sepeteEkle({QStringLiteral("B1001"), m_urun[0], 1, QStringLiteral("H"), QString(), 1, 1});
        sepeteEkle({QStringLiteral("B1001"), m_urun[1], 1, QStringLiteral("H"), QString(), 2, 1});   // other terminal
        sepeteEkle({QStringLiteral("B1001"), m_urun[2], 1, QStringLiteral("E"), QStringLiteral("P001"), 1, 1});
        sepeteEkle({QStringLiteral("B1002"), m_urun[0], 1, QStringLiteral("H"), QString(), 1, 1});
        const Sepet s = sepetAc(tumu);
        QCOMPARE(s.kodlar.size(), gorunen);
        // The user scope must show exactly the terminal-1 row this user wrote.
        if (!tumu)
            QCOMPARE(s.kodlar, QStringList{m_urun[0]});

        Query d;
        // The delete gets the same customer, user, terminal and scope parameters as sepetAc.
        d.sql(QStringLiteral("EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU"))
            .bind(QStringLiteral("CARIKOD"), QStringLiteral("B1001")).bind(QStringLiteral("PLASIYERMI"), QStringLiteral("H"))
            .bind(QStringLiteral("PLASIYERKODU"), QString()).bind(QStringLiteral("TERMINALNO"), 1).bind(QStringLiteral("TUMU"), tumu);
        d.exec();
        QCOMPARE(sayi(QStringLiteral("select count(*) from tb_sepet where cari_kodu='B1001'")), 3 - gorunen);
        // The other customer's row survives both scopes.
        QCOMPARE(sayi(QStringLiteral("select count(*) from tb_sepet where cari_kodu='B1002'")), 1);
    }

    // The order takes exactly the approved rows of the scope, with the basket's own prices, and
    // only those rows leave the basket.
    void siparisKaydet()
    {
        // With the user scope, only the first row is both approved and in scope. The second is
        // unapproved, and the third belongs to P001 on terminal 3.
        sepeteEkle({QStringLiteral("B1001"), m_urun[0], 4, QStringLiteral("H"), QString(), 1, 1});
        sepeteEkle({QStringLiteral("B1001"), m_urun[1], 1, QStringLiteral("H"), QString(), 1, 0});   // not approved
        sepeteEkle({QStringLiteral("B1001"), m_urun[2], 1, QStringLiteral("E"), QStringLiteral("P001"), 3, 1});   // other user
        // The basket subtotal (gross minus total discount) for the user scope, taken before the
        // order empties those rows.
        const double araToplam = [] { const Sepet s = sepetAc(false); return s.brut - s.toplamIsk; }();
        const int onceki = sayi(QStringLiteral("select count(*) from tb_siparis"));

        const QString mesaj = siparisGonder(false);
        // The order just written is taken to be the one with the highest number.
        const int no = sayi(QStringLiteral("select max(siparis_no) from tb_siparis"));
        QCOMPARE(sayi(QStringLiteral("select count(*) from tb_siparis")), onceki + 1);
        QVERIFY2(mesaj.contains(QString::number(no)), qPrintable(mesaj));
        // One string checks three flags (each "H"), the customer, and the note and shipping firm
        // that siparisGonder sent.
        QCOMPARE(deger(QStringLiteral("select onaylanmis||kilitli||muhasebe_onay||cari_kodu||siparis_not||sevk_firma"
                                      " from tb_siparis where siparis_no=:n"), {{QStringLiteral("n"), no}}).toString(),
                 QStringLiteral("HHHB1001aceleKARGO"));
        // The order's total must match the subtotal the basket showed before sending.
        QVERIFY(qAbs(deger(QStringLiteral("select toplam from tb_siparis where siparis_no=:n"), {{QStringLiteral("n"), no}}).toDouble()
                     - araToplam) < 0.011);
        // SQLite's || renders the real quantity 4 as "4.0"; only the approved in-scope line may
        // appear.
        QCOMPARE(deger(QStringLiteral("select group_concat(stok_kodu||':'||miktar) from tb_siparisdetay where siparis_no=:n"),
                       {{QStringLiteral("n"), no}}).toString(),
                 m_urun[0] + QStringLiteral(":4.0"));
        // The unapproved row and the other user's row remain; only the sent row left the basket.
        QCOMPARE(deger(QStringLiteral("select group_concat(stok_kodu) from (select stok_kodu from tb_sepet order by stok_kodu)"))
                     .toString(),
                 m_urun[1] + QLatin1Char(',') + m_urun[2]);
    }

    // Nothing approved, or a failure while the lines are written: neither the basket nor the
    // orders change.
    void siparisHatasiHicbirSeyiDegistirmez_data()
    {
        QTest::addColumn<bool>("onayliVar");
        QTest::newRow("onaylı satır yok") << false;
        QTest::newRow("ikinci satır yazılamıyor") << true;
    }
    void siparisHatasiHicbirSeyiDegistirmez()
    {
        QFETCH(bool, onayliVar);
        // Both rows share the same approval: in the first case nothing can be sent, in the second
        // both lines are attempted.
        sepeteEkle({QStringLiteral("B1001"), m_urun[0], 1, QStringLiteral("H"), QString(), 1, onayliVar ? 1 : 0});
        sepeteEkle({QStringLiteral("B1001"), m_urun[1], 1, QStringLiteral("H"), QString(), 1, onayliVar ? 1 : 0});
        // A temporary trigger aborts any tb_siparisdetay insert for m_urun[1], so writing that
        // line fails. With no approved rows it never fires.
        calistir(QStringLiteral("create temp trigger detay_reddi before insert on tb_siparisdetay when new.stok_kodu = '%1'"
                                " begin select raise(abort, 'yazılamadı'); end").arg(m_urun[1]));
        const int siparis = sayi(QStringLiteral("select count(*) from tb_siparis"));
        const int detay = sayi(QStringLiteral("select count(*) from tb_siparisdetay"));
        // Both cases must throw; the counts compared afterwards show that no header or detail row
        // was kept and both basket rows remain.
        QVERIFY_THROWS_EXCEPTION(DbError, siparisGonder(true));
        QCOMPARE(sayi(QStringLiteral("select count(*) from tb_siparis")), siparis);
        QCOMPARE(sayi(QStringLiteral("select count(*) from tb_siparisdetay")), detay);
        QCOMPARE(sayi(QStringLiteral("select count(*) from tb_sepet where cari_kodu='B1001'")), 2);
    }

    // The approved rows move to the new customer; a product it already has adds to that row.
    void cariDegisim()
    {
        // B1001 has two approved P001 rows and one unapproved row; B1002 already holds two units
        // of m_urun[0].
        sepeteEkle({QStringLiteral("B1001"), m_urun[0], 3, QStringLiteral("E"), QStringLiteral("P001"), 1, 1});
        sepeteEkle({QStringLiteral("B1001"), m_urun[1], 1, QStringLiteral("E"), QStringLiteral("P001"), 1, 1});
        sepeteEkle({QStringLiteral("B1001"), m_urun[2], 5, QStringLiteral("E"), QStringLiteral("P001"), 1, 0});
        sepeteEkle({QStringLiteral("B1002"), m_urun[0], 2, QStringLiteral("H"), QString(), 1, 0});
        auto degistir = [](const QString& yeni) {
            Query q;
            q.sql(QStringLiteral("EXEC ap_SepetCariDegisim :EskiCariKod,:YeniCariKod,:PLASIYERKODU,:TumSepet"))
                .bind(QStringLiteral("EskiCariKod"), QStringLiteral("B1001")).bind(QStringLiteral("YeniCariKod"), yeni)
                .bind(QStringLiteral("PLASIYERKODU"), QStringLiteral("P001")).bind(QStringLiteral("TumSepet"), true);
            q.exec();
        };
        // Moving a basket to the customer it already belongs to must throw, leaving the rows for
        // the checks below untouched.
        QVERIFY_THROWS_EXCEPTION(DbError, degistir(QStringLiteral("B1001")));
        degistir(QStringLiteral("B1002"));
        // Lists a customer's rows as "code:quantity", comma-separated in code order.
        const auto liste = [](const QString& cari) {
            return deger(QStringLiteral("select group_concat(stok_kodu||':'||miktar) from"
                                        " (select stok_kodu, miktar from tb_sepet where cari_kodu=:c order by stok_kodu)"),
                         {{QStringLiteral("c"), cari}}).toString();
        };
        // The unapproved row stays with B1001.
        QCOMPARE(liste(QStringLiteral("B1001")), m_urun[2] + QStringLiteral(":5.0"));
        // m_urun[0] merges into B1002's row as 2 + 3 = 5 units; m_urun[1] moves over as is.
        QCOMPARE(liste(QStringLiteral("B1002")), m_urun[0] + QStringLiteral(":5.0,") + m_urun[1] + QStringLiteral(":1.0"));
    }

    // A moved line that meets the same product at the new customer merges into that row: the
    // quantities add up, both notes stay, and the moved line's terms apply when it has any.
    void cariDegisimBirlestirir_data()
    {
        // hedef* describe the row already at B1002, gelen* the row moved from B1001, and the last
        // three columns the merged row's expected note, cep discount and special price.
        QTest::addColumn<QString>("hedefNot");
        QTest::addColumn<double>("hedefCep");
        QTest::addColumn<double>("hedefOzel");
        QTest::addColumn<QString>("gelenNot");
        QTest::addColumn<double>("gelenCep");
        QTest::addColumn<double>("gelenOzel");
        QTest::addColumn<QString>("not_");
        QTest::addColumn<double>("cep");
        QTest::addColumn<double>("ozel");
        QTest::newRow("moved terms, kept line plain") << "" << 0.0 << 0.0 << "Acil, kargo ile" << 5.0 << 0.0 << "Acil, kargo ile" << 5.0 << 0.0;
        QTest::newRow("moved special price") << "Rafta" << 0.0 << 0.0 << "" << 0.0 << 99.5 << "Rafta" << 0.0 << 99.5;
        // A plain moved line keeps the target's terms, and two different notes join as "Rafta /
        // Acil".
        QTest::newRow("moved plain keeps row terms") << "Rafta" << 3.0 << 120.0 << "Acil" << 0.0 << 0.0 << "Rafta / Acil" << 3.0 << 120.0;
        // When the notes are equal the note is not repeated, and the moved line's terms replace
        // the target's.
        QTest::newRow("both carry terms") << "Rafta" << 3.0 << 0.0 << "Rafta" << 7.0 << 80.0 << "Rafta" << 7.0 << 80.0;
    }

    void cariDegisimBirlestirir()
    {
        QFETCH(QString, hedefNot);
        QFETCH(double, hedefCep);
        QFETCH(double, hedefOzel);
        QFETCH(QString, gelenNot);
        QFETCH(double, gelenCep);
        QFETCH(double, gelenOzel);
        // Both rows are approved P001 rows on terminal 1; :o sets OZELFIYAT.
        const QString ekle = QStringLiteral("insert into tb_sepet (cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,"
                                            "cep_isk,kayit_id,sp_not,OZELFIYAT,sp_onay) values (:c,:s,:m,'E','P001',1,:cep,'P001',:n,:o,1)");
        // Two units at the target plus three moved must give the 5 checked below.
        calistir(ekle, {{QStringLiteral("c"), QStringLiteral("B1002")}, {QStringLiteral("s"), m_urun[0]}, {QStringLiteral("m"), 2.0},
                        {QStringLiteral("cep"), hedefCep}, {QStringLiteral("n"), hedefNot}, {QStringLiteral("o"), hedefOzel}});
        calistir(ekle, {{QStringLiteral("c"), QStringLiteral("B1001")}, {QStringLiteral("s"), m_urun[0]}, {QStringLiteral("m"), 3.0},
                        {QStringLiteral("cep"), gelenCep}, {QStringLiteral("n"), gelenNot}, {QStringLiteral("o"), gelenOzel}});
        Query q;
        q.sql(QStringLiteral("EXEC ap_SepetCariDegisim :EskiCariKod,:YeniCariKod,:PLASIYERKODU,:TumSepet"))
            .bind(QStringLiteral("EskiCariKod"), QStringLiteral("B1001")).bind(QStringLiteral("YeniCariKod"), QStringLiteral("B1002"))
            .bind(QStringLiteral("PLASIYERKODU"), QStringLiteral("P001")).bind(QStringLiteral("TumSepet"), true);
        q.exec();
        // A single row for the product shows the lines merged rather than sitting side by side.
        QCOMPARE(deger(QStringLiteral("select count(*) from tb_sepet where stok_kodu=:s"), {{QStringLiteral("s"), m_urun[0]}}).toInt(), 1);
        QFETCH(QString, not_);
        QFETCH(double, cep);
        QFETCH(double, ozel);
        // kolon is spliced into the SQL text, so it may be any expression on the merged B1002 row.
        const auto alan = [&](const char* kolon) {
            return deger(QStringLiteral("select %1 from tb_sepet where cari_kodu='B1002' and stok_kodu=:s").arg(QLatin1String(kolon)),
                         {{QStringLiteral("s"), m_urun[0]}});
        };
        QCOMPARE(alan("miktar").toDouble(), 5.0);
        // ifnull makes a null note compare as the empty string.
        QCOMPARE(alan("ifnull(sp_not, '')").toString(), not_);
        QCOMPARE(alan("cep_isk").toDouble(), cep);
        QCOMPARE(alan("OZELFIYAT").toDouble(), ozel);
    }

    // Each payment request gets its own number, and the request keeps the amount to pay.
    void odemeIstekNumarasi()
    {
        // Saves a payment request for the whole B1001 basket with amount tutar and returns the
        // number the procedure writes to @ODEMENO.
        auto iste = [](double tutar) {
            Query q;
            q.procedure(QStringLiteral("ap_OdemeIstekKaydet"))
                .bind(QStringLiteral("@CARIKOD"), QStringLiteral("B1001")).bind(QStringLiteral("@PLASIYERMI"), QStringLiteral("H"))
                .bind(QStringLiteral("@PLASIYERKODU"), QString()).bind(QStringLiteral("@TERMINALNO"), 1)
                .bind(QStringLiteral("@TUMU"), true).bind(QStringLiteral("@SIPARISNOT"), QString())
                .bind(QStringLiteral("@SEVKTIPI"), QString()).bind(QStringLiteral("@SEVKFIRMA"), QString())
                .bind(QStringLiteral("@GONDERENID"), QStringLiteral("B1001")).bind(QStringLiteral("@NAKLIYE"), 1.0)
                .bind(QStringLiteral("@SUBEKODU"), QStringLiteral("0")).bind(QStringLiteral("@DEPOKODU"), QStringLiteral("12"))
                .bind(QStringLiteral("@TUTAR"), tutar).bindOut(QStringLiteral("@ODEMENO"), QMetaType::Int);
            q.exec();
            return q.output(QStringLiteral("@ODEMENO")).toInt();
        };
        const int ilk = iste(150.5);
        const int ikinci = iste(20);
        QVERIFY(ilk > 0);
        QVERIFY(ikinci != ilk);
        QCOMPARE(deger(QStringLiteral("select tutar from tb_odemeistek where odeme_no=:n"), {{QStringLiteral("n"), ilk}}).toDouble(), 150.5);
        // A zero amount must be rejected with DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, iste(0));
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstSepet)
#include "tst_sepet.moc"
