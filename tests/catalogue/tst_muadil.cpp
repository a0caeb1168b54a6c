// Equivalence groups and complementary groups against the stand-in: a new group number under two
// writers, no half group after a failure, the member list the complementary search sends, and the
// rules of the complementary editor.
#include "TestOrtami.h"
#include "TestSorgu.h"

#include "base/Database.h"
#include "base/DbError.h"
#include "base/Query.h"
#include "base/Transaction.h"
#include "catalogue/TfrmStokMuadil.h"
#include "catalogue/TfrmTamamlayici.h"
#include "catalogue/TfrmTamamlayiciUrun.h"

#include <QThread>
#include <QtTest>
#include <thread>

using TestSorgu::calistir;
using TestSorgu::deger;
using TestSorgu::liste;

namespace {

// Reads the group number of one stock code; toInt turns a null result into 0, which these tests
// also expect for a code that is outside any group.
int grubu(const QString& kod)
{
    return deger(QStringLiteral("select MUADILID from tb_stoksabit where stok_kodu=:k"), {{QStringLiteral("k"), kod}}).toInt();
}

// Highest group number in the table, read before a test writes so that the numbers of the new
// groups can be predicted from it.
int enBuyukGrup()
{
    return deger(QStringLiteral("select max(MUADILID) from tb_stoksabit")).toInt();
}

} // namespace

class TstMuadil : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOrtami> m_ortam;
    // First six stock codes in code order; tests index them 0 to 5 directly, so initTestCase
    // requires exactly six rows.
    QStringList m_kod;

private Q_SLOTS:
    void initTestCase()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_kod = liste(QStringLiteral("select stok_kodu from tb_stoksabit order by stok_kodu limit 6"));
        QCOMPARE(m_kod.size(), 6);
    }
    void cleanupTestCase() { m_ortam.reset(); }

    // The second writer waits for the first group and numbers past it: the groups never merge.
    void ikiYaziciAyriNumaraAlir()
    {
        TestSorgu::GeriAl geri(QStringLiteral("tb_stoksabit"));
        const int once = enBuyukGrup();
        int ikinci = 0;
        QString hata;
        int birinci = 0;
        {
            // Keeps the first group's writes uncommitted while the second writer starts, so the
            // two numberings overlap in time.
            Transaction dis;
            birinci = TfrmStokMuadil::muadilYap({m_kod[0], m_kod[1]});
            // The exception is caught inside the thread because one escaping a std::thread
            // function ends the program through std::terminate; closeThread runs whether or not
            // muadilYap threw.
            std::thread yazici([&] {
                try {
                    ikinci = TfrmStokMuadil::muadilYap({m_kod[2], m_kod[3]});
                } catch (const DbError& e) {
                    hata = e.message();
                }
                Database::closeThread();
            });
            // The other writer starts while this group is still open.
            QThread::msleep(300);
            // Commit comes before join: if the second writer is waiting on this open group,
            // joining first would wait forever.
            dis.commit();
            yazici.join();
        }
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        // Example: with a highest group of 7 before the test, the first call must get 8 and the
        // second 9, never 8 twice.
        QCOMPARE(birinci, once + 1);
        QCOMPARE(ikinci, once + 2);
        QCOMPARE(grubu(m_kod[0]), birinci);
        QCOMPARE(grubu(m_kod[1]), birinci);
        QCOMPARE(grubu(m_kod[2]), ikinci);
        QCOMPARE(grubu(m_kod[3]), ikinci);
    }

    // One unknown code: nothing of the group is written.
    void hatadaYarimGrupKalmaz()
    {
        TestSorgu::GeriAl geri(QStringLiteral("tb_stoksabit"));
        const int onceki = grubu(m_kod[0]);
        // The unknown code sits between two real ones, so the first code would already be written
        // if the group were not written all or nothing.
        QVERIFY_THROWS_EXCEPTION(DbError, TfrmStokMuadil::muadilYap({m_kod[0], QStringLiteral("YOK-0000000"), m_kod[1]}));
        QCOMPARE(grubu(m_kod[0]), onceki);
        // The failed call must also leave no transaction open behind it.
        QVERIFY(!Transaction::active());
    }

    void bosTablodaIlkGrupBir()
    {
        TestSorgu::GeriAl geri(QStringLiteral("tb_stoksabit"));
        // With every group set to 0 the highest number is 0, so the next group must be 0 + 1 = 1.
        calistir(QStringLiteral("update tb_stoksabit set MUADILID=0"));
        QCOMPARE(TfrmStokMuadil::muadilYap({m_kod[4], m_kod[5]}), 1);
        // Removing one of two members puts that code back to 0 and leaves its partner alone in
        // group 1.
        TfrmStokMuadil::muadildenCikar({m_kod[4]});
        QCOMPARE(grubu(m_kod[4]), 0);
        QCOMPARE(grubu(m_kod[5]), 1);
    }

    void uyeListesi_data()
    {
        QTest::addColumn<QStringList>("kodlar");
        QTest::addColumn<QString>("metin");
        // Each code is wrapped in single quotes after a leading space, inside parentheses; a quote
        // inside a code is doubled, and an empty list gives an empty string rather than " ()".
        QTest::newRow("iki kod") << QStringList{"A", "B"} << " ('A','B')";
        QTest::newRow("tırnaklı kod") << QStringList{"O'NEIL-1", "B"} << " ('O''NEIL-1','B')";
        QTest::newRow("boş grup") << QStringList{} << "";
    }
    void uyeListesi()
    {
        QFETCH(QStringList, kodlar);
        QFETCH(QString, metin);
        QCOMPARE(TfrmTamamlayiciUrun::uyeListesi(kodlar), metin);
    }

    // The search finds exactly the group's members, also one whose code holds a quote.
    void tirnakliUyeAramadaBulunur()
    {
        TestSorgu::GeriAl stok(QStringLiteral("tb_stoksabit"), QStringLiteral("stok_kodu like 'TST%'"));
        TestSorgu::GeriAl grup(QStringLiteral("tb_tamamlayici_urun"));
        TestSorgu::GeriAl uye(QStringLiteral("tb_tamamlayici_urundetay"));
        // The stock code holds a single quote, written doubled in this SQL literal; stock rows are
        // limited to the TST prefix for this test.
        calistir(QStringLiteral("insert into tb_stoksabit (stok_kodu,stok_adi,kod_norm) values ('TST''01','DENEME PARCA','TST''01')"));
        const int g = TfrmTamamlayici::grupEkle(QStringLiteral("DENEME SETİ"));
        QVERIFY(g > 0);
        QVERIFY(TfrmTamamlayici::uyeEkle(g, QStringLiteral("TST'01")));
        QVERIFY(TfrmTamamlayici::uyeEkle(g, m_kod[2]));
        // The group-number form of uyeListesi builds the text that is passed below as the
        // TAMAMLAYICI filter of ap_Liste.
        const QString metin = TfrmTamamlayiciUrun::uyeListesi(g);
        Query q;
        q.sql(QStringLiteral("EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,"
                             ":TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER"));
        // Every other filter is bound null, so only the member list narrows the result.
        for (const char* p : {"METIN", "MARKA", "ANAGRUP", "ALTGRUP1", "ALTGRUP2", "ARACMARKA", "ARACMODEL", "MUADIL", "STOKDURUM"})
            q.bindNull(QString::fromLatin1(p));
        q.bind(QStringLiteral("CARIKOD"), QStringLiteral("B1001")).bind(QStringLiteral("TAMAMLAYICI"), metin);
        q.bind(QStringLiteral("KMP"), false).bind(QStringLiteral("YENI"), false).bind(QStringLiteral("ISPLASIYER"), true);
        QStringList bulunan;
        for (q.open(); !q.eof(); q.next())
            bulunan << q.text(QStringLiteral("stok_kodu"));
        // Both lists are sorted because the procedure's row order is not part of what is checked.
        bulunan.sort();
        QStringList beklenen{QStringLiteral("TST'01"), m_kod[2]};
        beklenen.sort();
        QCOMPARE(bulunan, beklenen);
    }

    void tamamlayiciKurallari()
    {
        TestSorgu::GeriAl grup(QStringLiteral("tb_tamamlayici_urun"));
        TestSorgu::GeriAl uye(QStringLiteral("tb_tamamlayici_urundetay"));
        // A name of only spaces creates no group and returns 0.
        QCOMPARE(TfrmTamamlayici::grupEkle(QStringLiteral("   ")), 0);
        const int g = TfrmTamamlayici::grupEkle(QStringLiteral("FİLTRE SETİ"));
        QVERIFY(g > 0);
        // uyeEkle returns false for an unknown code, an empty code and a code already in the
        // group, so exactly two member rows remain.
        QVERIFY(!TfrmTamamlayici::uyeEkle(g, QStringLiteral("YOK-0000000")));
        QVERIFY(!TfrmTamamlayici::uyeEkle(g, QString()));
        QVERIFY(TfrmTamamlayici::uyeEkle(g, m_kod[0]));
        QVERIFY(!TfrmTamamlayici::uyeEkle(g, m_kod[0]));
        QVERIFY(TfrmTamamlayici::uyeEkle(g, m_kod[1]));
        const QVariantMap id{{QStringLiteral("g"), g}};
        QCOMPARE(deger(QStringLiteral("select count(*) from tb_tamamlayici_urundetay where tamamlayici_id=:g"), id).toInt(), 2);
        // The group goes with its members: no product stays marked complementary.
        TfrmTamamlayici::grupSil(g);
        QCOMPARE(deger(QStringLiteral("select count(*) from tb_tamamlayici_urundetay where tamamlayici_id=:g"), id).toInt(), 0);
        QCOMPARE(deger(QStringLiteral("select count(*) from tb_tamamlayici_urun where tamamlayici_id=:g"), id).toInt(), 0);
    }
};

QTEST_MAIN(TstMuadil)
#include "tst_muadil.moc"
