// The equivalents order screen's add button and the stock tracking list against the stand-in:
// minimum multiples, a row already in the basket, a product without a price; adding to the
// list; the arrivals and their move into the basket, with a row already there and with a failure.
#include "TestOrtami.h"
#include "TestSorgu.h"

#include "base/DbError.h"
#include "base/DialogResponder.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "basket/TfrmMuadilSiparis.h"
#include "basket/TfrmTakipListesi.h"
#include "basket/TfrmTakipListesiEkle.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"

#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

using TestSorgu::calistir;
using TestSorgu::deger;
using TestSorgu::liste;

namespace {

// Customer code of the session user set in init; every basket and tracking row these tests write
// or read is filtered by it.
const QString Cari = QStringLiteral("B1001");

// Reads the basket rows of Cari for one product and returns the columns of the last row read plus
// "satir", the number of rows. With no row the map holds only satir=0, so value("miktar") is
// invalid and reads as 0.
QVariantMap sepetSatiri(const QString& stok)
{
    Query q;
    q.sql(QStringLiteral("select miktar, cep_isk, sp_not, kayit_id from tb_sepet where cari_kodu=:c and stok_kodu=:s"))
        .bind(QStringLiteral("c"), Cari)
        .bind(QStringLiteral("s"), stok);
    q.open();
    QVariantMap m;
    int n = 0;
    // n counts the rows. With several rows, later ones overwrite the same keys, which is why the
    // tests check satir before they read the values.
    for (; !q.eof(); q.next(), ++n)
        for (const QString& k : q.columns())
            m.insert(k, q.value(k));
    m.insert(QStringLiteral("satir"), n);
    return m;
}

} // namespace

// Drives the equivalents order dialog, the tracking list add dialog and the tracking list screen
// against the database. Each test starts from an empty basket and an empty list.
class TstTakipListesi : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOrtami> m_ortam;
    // Rebuilt in init, so a test that changes the user does not carry that change into the next
    // test.
    std::unique_ptr<TProgramUser> m_kullanici;
    QString m_grup;        // an equivalence group of the fixture
    QString m_uye;         // one of its members
    QStringList m_var;     // products in stock (1VAR)
    QString m_yok;         // a product out of stock (5YOK)
    // The environment's responder records message texts and unexpected dialogs; cleanup fails any
    // test that left a problem behind.
    DialogResponder& responder() { return m_ortam->responder(); }

private Q_SLOTS:
    // Picks fixture data once and fails early if the database lacks it: a visible group with at
    // least two members (so the grid check later has two rows), its smallest member, three
    // in-stock products ordered by code, and one out-of-stock product.
    void initTestCase()
    {
        m_ortam = std::make_unique<TestOrtami>();
        const QStringList g = liste(QStringLiteral(
            "select MUADILID from tb_stoksabit where MUADILID > 0 and bayi_gorsun='E' group by MUADILID having count(*) >= 2 limit 1"));
        QVERIFY(!g.isEmpty());
        m_grup = g.first();
        m_uye = deger(QStringLiteral("select min(stok_kodu) from tb_stoksabit where MUADILID=:g and bayi_gorsun='E'"),
                      {{QStringLiteral("g"), m_grup}}).toString();
        m_var = liste(QStringLiteral("select stok_kodu from tb_stoksabit where durum_kodu='1VAR' and bayi_gorsun='E' order by stok_kodu limit 3"));
        QCOMPARE(m_var.size(), 3);
        // Unlike the other picks, m_yok is not filtered by bayi_gorsun.
        m_yok = deger(QStringLiteral("select min(stok_kodu) from tb_stoksabit where durum_kodu='5YOK'")).toString();
        QVERIFY(!m_yok.isEmpty());
    }
    void cleanupTestCase() { m_ortam.reset(); }

    // Both tables are emptied before each test, so counts and "satir" below start from zero. The
    // user is a customer (Plasiyermi "H") of Cari at terminal 2.
    void init()
    {
        calistir(QStringLiteral("delete from tb_sepet"));
        calistir(QStringLiteral("delete from tb_stoktakiplistesi"));
        responder().clear();
        m_kullanici = std::make_unique<TProgramUser>();
        m_kullanici->Plasiyermi = QStringLiteral("H");
        m_kullanici->CariKodu = Cari;
        m_kullanici->TerninalNo = 2;
    }
    void cleanup()
    {
        QVERIFY2(responder().problems().isEmpty(), qPrintable(responder().problems()));
    }

    // Each row sets the member's minimum and price, an optional existing basket quantity and the
    // typed quantity. Example "katı değil": minimum 5 and typed 7; 7 is no multiple of 5, so
    // nothing is written and the multiples message shows, while "katı" with 10 passes. In "en az
    // sıfır bir sayılır" a minimum of 0 behaves as 1, so 3 is written.
    void muadilEkle_data()
    {
        QTest::addColumn<double>("enAz");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("sepette");     // 0: not in the basket yet
        QTest::addColumn<int>("miktar");
        QTest::addColumn<bool>("yazildi");
        QTest::addColumn<double>("sonMiktar");   // the basket row afterwards (0: none)
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("katı değil") << 5.0 << 100.0 << 0.0 << 7 << false << 0.0 << "Sipariş miktarı minimum adedin katları olmak zorunda";
        QTest::newRow("katı") << 5.0 << 100.0 << 0.0 << 10 << true << 10.0 << "";
        // A typed 0 returns false and shows no message.
        QTest::newRow("sıfır sessiz") << 1.0 << 100.0 << 0.0 << 0 << false << 0.0 << "";
        QTest::newRow("en az sıfır bir sayılır") << 0.0 << 100.0 << 0.0 << 3 << true << 3.0 << "";
        // The typed 8 replaces the existing 3 instead of adding to it, unlike the tracking list
        // move in gelenlerSepete.
        QTest::newRow("sepettekinin yerine") << 1.0 << 100.0 << 3.0 << 8 << true << 8.0 << "";
        QTest::newRow("fiyatsız") << 1.0 << 0.0 << 0.0 << 2 << false << 0.0
                                  << "Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız.";
    }
    void muadilEkle()
    {
        QFETCH(double, enAz);
        QFETCH(double, fiyat);
        QFETCH(double, sepette);
        QFETCH(int, miktar);
        QFETCH(bool, yazildi);
        QFETCH(double, sonMiktar);
        QFETCH(QString, mesaj);
        // Both GeriAl objects are built before the delete and update below, and they live until
        // the function returns.
        TestSorgu::GeriAl urun(QStringLiteral("tb_stoksabit"), QStringLiteral("stok_kodu=:s"), {{QStringLiteral("s"), m_uye}});
        TestSorgu::GeriAl kampanya(QStringLiteral("tb_kampanyaurun"), QStringLiteral("stok_kodu=:s"), {{QStringLiteral("s"), m_uye}});
        // With the member's campaign rows gone, only the min_siparis and liste_fiyati written next
        // vary between the data rows.
        calistir(QStringLiteral("delete from tb_kampanyaurun where stok_kodu=:s"), {{QStringLiteral("s"), m_uye}});
        calistir(QStringLiteral("update tb_stoksabit set min_siparis=:m, liste_fiyati=:f where stok_kodu=:s"),
                 {{QStringLiteral("m"), enAz}, {QStringLiteral("f"), fiyat}, {QStringLiteral("s"), m_uye}});
        // The existing row carries discount 5, note 'acil' and kayit_id 'P001', so the checks at
        // the end can tell kept values from rewritten ones.
        if (sepette > 0)
            calistir(QStringLiteral("insert into tb_sepet (cari_kodu,stok_kodu,miktar,cep_isk,sp_not,kayit_id) values (:c,:s,:m,5,'acil','P001')"),
                     {{QStringLiteral("c"), Cari}, {QStringLiteral("s"), m_uye}, {QStringLiteral("m"), sepette}});

        // The request carries the group key and the look of the balance columns. Only the first
        // balance column is made visible, so kBakiye1 stays hidden.
        AramaIzgarasi::MuadilIstegi istek;
        istek.fMuadilID = m_grup;
        istek.fStokBakiyeVisible = true;
        istek.fStokBakiyeCaption = QStringLiteral("Merkez");
        TfrmMuadilSiparis d(*m_kullanici, istek);
        d.goster();
        QVERIFY(d.grdMuadilView->rowCount() >= 2);
        QCOMPARE(d.grdMuadilView->horizontalHeaderItem(TfrmMuadilSiparis::kBakiye)->text(), QStringLiteral("Merkez"));
        QVERIFY(d.grdMuadilView->isColumnHidden(TfrmMuadilSiparis::kBakiye1));
        // Finds the member's row by its code; the test fails if the grid does not list it.
        int satir = -1;
        for (int r = 0; r < d.grdMuadilView->rowCount(); ++r)
            if (d.grdMuadilView->item(r, TfrmMuadilSiparis::kStokKodu)->text() == m_uye)
                satir = r;
        QVERIFY(satir >= 0);
        // The quantity box starts at 0 even when the product is already in the basket.
        QCOMPARE(d.miktarKutusu(satir)->value(), 0);
        d.miktarKutusu(satir)->setValue(miktar);
        // ekle returns whether a basket row was written; the basket is then checked directly.
        QCOMPARE(d.ekle(satir), yazildi);
        QCOMPARE(responder().messageTexts(), mesaj.isEmpty() ? QStringList{} : QStringList{mesaj});
        const QVariantMap s = sepetSatiri(m_uye);
        QCOMPARE(s.value(QStringLiteral("satir")).toInt(), sonMiktar > 0 ? 1 : 0);
        if (sonMiktar > 0) {
            QCOMPARE(s.value(QStringLiteral("miktar")).toDouble(), sonMiktar);
            // kayit_id ends up as Cari even when the existing row held 'P001'.
            QCOMPARE(s.value(QStringLiteral("kayit_id")).toString(), Cari);
            // An existing row keeps its discount and note.
            QCOMPARE(s.value(QStringLiteral("cep_isk")).toDouble(), sepette > 0 ? 5.0 : 0.0);
            QCOMPARE(s.value(QStringLiteral("sp_not")).toString(), sepette > 0 ? QStringLiteral("acil") : QString());
        }
    }

    // A zero quantity keeps the dialog open and writes nothing. A second dialog for the same
    // product still returns true, but it only shows the "already added" message, and the list
    // keeps a single row.
    void takibeEkle()
    {
        TfrmTakipListesiEkle d(*m_kullanici, m_yok, QStringLiteral("PARÇA"));
        d.numMiktar->setValue(0);
        QVERIFY(!d.btnTakibeEkleClick());   // no quantity: the dialog stays
        d.numMiktar->setValue(4);
        QVERIFY(d.btnTakibeEkleClick());
        const QString say = QStringLiteral("select count(*) from tb_stoktakiplistesi where cari_kodu=:c and stok_kodu=:s");
        const QVariantMap p{{QStringLiteral("c"), Cari}, {QStringLiteral("s"), m_yok}};
        QCOMPARE(deger(say, p).toInt(), 1);
        QCOMPARE(deger(QStringLiteral("select miktar from tb_stoktakiplistesi where cari_kodu=:c and stok_kodu=:s"), p).toDouble(), 4.0);
        TfrmTakipListesiEkle ikinci(*m_kullanici, m_yok, QStringLiteral("PARÇA"));
        ikinci.numMiktar->setValue(9);
        QVERIFY(ikinci.btnTakibeEkleClick());
        QCOMPARE(responder().messageTexts(), QStringList{QStringLiteral("Daha önce Takip listesine eklemişsiniz.")});
        QCOMPARE(deger(say, p).toInt(), 1);
    }

    // Two ticked arrivals out of three move; one was already in the basket and gets the tracked
    // quantity added; a product still out of stock is not offered.
    void gelenlerSepete()
    {
        // Adds a tracking row for Cari; onay is the tick that the screen reads.
        auto takip = [](const QString& s, double m, int onay) {
            calistir(QStringLiteral("insert into tb_stoktakiplistesi (CARI_KODU,STOK_KODU,MIKTAR,onay) values (:c,:s,:m,:o)"),
                     {{QStringLiteral("c"), Cari}, {QStringLiteral("s"), s}, {QStringLiteral("m"), m}, {QStringLiteral("o"), onay}});
        };
        // m_var[0] is ticked and already in the basket, m_var[1] is ticked on screen below,
        // m_var[2] stays unticked, and m_yok is ticked but out of stock.
        takip(m_var[0], 4, 1);
        takip(m_var[1], 2, 0);
        takip(m_var[2], 6, 0);
        takip(m_yok, 1, 1);
        // The existing basket row holds 3 with discount 7; both values are checked after the move.
        calistir(QStringLiteral("insert into tb_sepet (cari_kodu,stok_kodu,miktar,cep_isk,kayit_id) values (:c,:s,3,7,'B1001')"),
                 {{QStringLiteral("c"), Cari}, {QStringLiteral("s"), m_var[0]}});
        TfrmTakipListesi d(*m_kullanici);
        QVERIFY(d.yukle());
        GridModel* m = d.grdTakipListesi->model();
        QStringList gorunen;
        for (int r = 0; r < m->rowCount(); ++r)
            gorunen << m->value(r, QStringLiteral("stok_kodu")).toString();
        // m_yok is left out, and the three in-stock rows come in stock code order, the order in
        // which m_var was read.
        QCOMPARE(gorunen, (QStringList{m_var[0], m_var[1], m_var[2]}));
        // A tick followed at once by the button counts.
        d.onayDegistir(1);
        QVERIFY(d.btnSepeteEkleClick());
        QCOMPARE(responder().messageTexts(), QStringList{QStringLiteral("Takip listesindeki ürünler sepete eklendi...")});
        const QVariantMap a = sepetSatiri(m_var[0]);
        QCOMPARE(a.value(QStringLiteral("satir")).toInt(), 1);
        // The 3 already in the basket plus the tracked 4 gives 7, and the row's discount of 7
        // stays.
        QCOMPARE(a.value(QStringLiteral("miktar")).toDouble(), 7.0);
        QCOMPARE(a.value(QStringLiteral("cep_isk")).toDouble(), 7.0);
        QCOMPARE(sepetSatiri(m_var[1]).value(QStringLiteral("miktar")).toDouble(), 2.0);
        QCOMPARE(sepetSatiri(m_var[2]).value(QStringLiteral("satir")).toInt(), 0);
        // Only moved rows leave the list: the unticked m_var[2] and the unoffered m_yok remain.
        QCOMPARE(liste(QStringLiteral("select stok_kodu from tb_stoktakiplistesi where cari_kodu=:c order by stok_kodu"),
                       {{QStringLiteral("c"), Cari}}),
                 (QStringList{m_var[2], m_yok}));
    }

    // A list with no ticked row: the button returns false, shows a warning and writes no basket
    // row.
    void isaretsizUyarir()
    {
        calistir(QStringLiteral("insert into tb_stoktakiplistesi (CARI_KODU,STOK_KODU,MIKTAR,onay) values (:c,:s,1,0)"),
                 {{QStringLiteral("c"), Cari}, {QStringLiteral("s"), m_var[0]}});
        TfrmTakipListesi d(*m_kullanici);
        QVERIFY(d.yukle());
        QVERIFY(!d.btnSepeteEkleClick());
        QCOMPARE(responder().messageTexts(), QStringList{QStringLiteral("Sepete ekleme istediğiniz satırları Onaylamalısınız...")});
        QCOMPARE(sepetSatiri(m_var[0]).value(QStringLiteral("satir")).toInt(), 0);
    }

    // The list row cannot be deleted: the basket row written before it is taken back.
    void tasimaHatasindaIkisiDeKalir()
    {
        calistir(QStringLiteral("insert into tb_stoktakiplistesi (CARI_KODU,STOK_KODU,MIKTAR,onay) values (:c,:s,5,1)"),
                 {{QStringLiteral("c"), Cari}, {QStringLiteral("s"), m_var[1]}});
        // sepeteTasi picks the tracking row by its INCKEYNO.
        const qint64 key = deger(QStringLiteral("select INCKEYNO from tb_stoktakiplistesi where stok_kodu=:s"),
                                 {{QStringLiteral("s"), m_var[1]}}).toLongLong();
        // A temporary trigger makes every delete on the tracking list abort, so the move fails
        // after its basket write.
        calistir(QStringLiteral("CREATE TEMP TRIGGER tr_takip_hata BEFORE DELETE ON tb_stoktakiplistesi"
                                " BEGIN SELECT RAISE(ABORT, 'silinemedi'); END"));
        QVERIFY_THROWS_EXCEPTION(DbError, TfrmTakipListesi::sepeteTasi(*m_kullanici, key, m_var[1], 5));
        // Dropped before the checks read the tables; init of the next test deletes from the same
        // table.
        calistir(QStringLiteral("DROP TRIGGER temp.tr_takip_hata"));
        // No basket row and the tracking row is still there, so both steps were undone together.
        QCOMPARE(sepetSatiri(m_var[1]).value(QStringLiteral("satir")).toInt(), 0);
        QCOMPARE(deger(QStringLiteral("select count(*) from tb_stoktakiplistesi where INCKEYNO=:k"), {{QStringLiteral("k"), key}}).toInt(), 1);
    }
};

// QTEST_MAIN builds the application object and runs the private slots in declaration order, with
// init and cleanup around each one.
QTEST_MAIN(TstTakipListesi)
#include "tst_takiplistesi.moc"
