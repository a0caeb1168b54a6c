// The search result grid: which columns a user sees (own flags, the company's number of stock
// columns, permissions, firm profile), the hints of every icon column (also those that ask the
// database), balance and row colours, and where Enter, a double-click and the menu lead.
#include "AramaSonucuOrnek.h"
#include "TestOrtami.h"
#include "TestSorgu.h"

#include "base/Database.h"
#include "base/DialogResponder.h"
#include "base/Kurulum.h"
#include "base/ProcedureRegistry.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "catalogue/AramaIzgarasi.h"
#include "catalogue/TfrmResim.h"
#include "standin/Standin.h"
#include "support/KolonAyarlari.h"
#include "support/TfrmKolonAyar.h"
#include "support/grid/GridFooter.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

namespace Ornek = AramaSonucuOrnek;

namespace {

// Each flag and the search columns it switches.
const QList<QPair<QString, QStringList>>& bayrakKolonlari()
{
    // Each column flag with the grid columns it switches. The stock status and balance flags
    // switch three columns each, as many as the StokDurum of 3 set in init shows.
    // kolonBayraklari_data and hepsiAcikGorunenler both read this table.
    static const QList<QPair<QString, QStringList>> t = {
        {"kl_resim", {"grdAramaViewResim"}},
        {"kl_stok_kodu", {"grdAramaViewstokkodu"}},
        {"kl_stok_adi", {"grdAramaViewStokAdi"}},
        {"kl_marka", {"grdAramaViewMarka"}},
        {"KL_ARAC", {"grdAramaViewArac"}},
        {"kl_min_siparisadet", {"grdAramaViewMinSipAdet"}},
        {"KL_KOLIADEDI", {"grdAramaViewKoliAdet"}},
        {"kl_kampanya_fiyati", {"grdAramaViewKampanyaFiyati"}},
        {"kl_sizin_fiyatiniz", {"grdAramaViewSizinFiat"}},
        {"kl_isk_fiat", {"grdAramaViewIskFiat"}},
        {"kl_muadil", {"grdAramaViewmuadil"}},
        {"kl_tamamlayici", {"grdAramaViewtamamlayici"}},
        {"kl_kampanya", {"grdAramaViewKampanya"}},
        {"kl_stoknot", {"grdAramaViewStokNot"}},
        {"kl_dovizfiat", {"grdAramaViewDovizFiat"}},
        {"kl_doviztipi", {"grdAramaViewDovizTipi"}},
        {"kl_birim", {"grdAramaViewBirim"}},
        {"kl_stok_durumu", {"grdAramaViewStokDurumu", "grdAramaViewStokDurumu1", "grdAramaViewStokDurumu2"}},
        {"kl_TedarikciDurum", {"grdAramaViewFabrikaStok"}},
        {"kl_bakiye", {"grdAramaViewBakiye", "grdAramaViewBakiye1", "grdAramaViewBakiye2"}},
        {"kl_liste_fiyati", {"grdAramaViewListeFiyati"}},
        {"kl_isk1", {"grdAramaViewIsk1"}},
        {"kl_isk2", {"grdAramaViewIsk2"}},
        {"kl_isk3", {"grdAramaViewIsk3"}},
        {"kl_isk4", {"grdAramaViewIsk4"}},
        {"kl_isk5", {"grdAramaViewIsk5"}},
        {"kl_isk6", {"grdAramaViewIsk6"}},
        {"kl_isk7", {"grdAramaViewIsk7"}},
        {"kl_net_maliyet", {"grdAramaViewNetMaliyet"}},
        {"kl_kdv_dahil_net_maliyet", {"grdAramaViewKDVDahilMaliyet"}},
        {"kl_ureticikodu", {"grdAramaViewUreticiKodu"}},
        {"kl_rafkodu", {"grdAramaViewRafKodu"}},
    };
    return t;
}

// Settings with every KolonAyarlari flag at 1 and the price caption; tests start from these and
// change one value.
KolonAyarlari hepsiAcik()
{
    KolonAyarlari a;
    for (const QString& k : KolonAyarlari::kolonlar())
        a.setDeger(k, 1);
    a.baslik = QStringLiteral("SATIŞ FİYATINIZ");
    return a;
}

// Object names of the visible columns, sorted so the comparison does not depend on column order.
QStringList gorunenler(const AramaIzgarasi& g)
{
    QStringList out;
    for (const GridColumn* c : g.view()->columns())
        if (c->isVisible())
            out << c->objectName();
    out.sort();
    return out;
}

// With every flag on and three stock columns: the flag columns and the purchase/basket column.
QStringList hepsiAcikGorunenler()
{
    // The purchase/basket column is added by hand because it also shows with every flag off, as
    // baslangictaYalnizAlimSepet checks. The fourth status and balance columns are in no flag's
    // list, so they are expected hidden.
    QStringList out = {QStringLiteral("grdAramaViewStokIcon")};
    for (const auto& [bayrak, kolonlar] : bayrakKolonlari())
        out << kolonlar;
    out.sort();
    return out;
}

// Writes the column flags of a user record: every flag 1, then the given values.
void bayraklariYaz(const QString& tablo, const QString& kod, const QVariantMap& degerler, const QString& baslik)
{
    // Staff records are keyed by login code, customer records by cari_kod.
    const QString anahtar = tablo == QLatin1String("tb_plasiyer") ? QStringLiteral("plasiyer_giris_kodu") : QStringLiteral("cari_kod");
    QStringList atamalar;
    // Flags missing from degerler get 1. Values are written as integers into the statement, while
    // the caption and the key are bound.
    for (const QString& k : KolonAyarlari::kolonlar())
        atamalar << QStringLiteral("%1=%2").arg(k).arg(degerler.value(k, 1).toInt());
    Query q;
    q.sql(QStringLiteral("update %1 set %2, kl_baslik=:baslik where %3=:kod").arg(tablo, atamalar.join(QLatin1Char(',')), anahtar));
    q.bind(QStringLiteral("baslik"), baslik).bind(QStringLiteral("kod"), kod);
    // Exactly one updated row is required, so a missing record fails here rather than in the later
    // checks.
    QCOMPARE(q.exec(), 1);
}

// Inserts one order line into the ERP database with fixed document type '6' and line kind 'H';
// teslim goes into FIRMA_DOVTUT and gcmik2 into the second-unit quantity. 'G' lines feed the dated
// line of the staff hint, and 'C' lines feed the customer order line.
void siparisSatiri(const QString& stok, const QString& fisNo, const QString& gcKod, const QString& tarih, double gcmik,
                   double teslim, int sube = 0, const QString& yedek6 = {}, int lYedek9 = 0, double gcmik2 = 0)
{
    // Runs on the Netsis connection, unlike the default queries of the other helpers.
    Query q(Database::Netsis);
    q.sql(QStringLiteral("INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR, STHAR_TARIH,"
                         " SUBE_KODU, STHAR_GCMIK, STHAR_GCMIK2, FIRMA_DOVTUT, C_YEDEK6, L_YEDEK9)"
                         " VALUES (:s, :f, '6', :g, 'H', :t, :sube, :m, :m2, :d, :y6, :l9)"));
    q.bind(QStringLiteral("s"), stok).bind(QStringLiteral("f"), fisNo).bind(QStringLiteral("g"), gcKod);
    q.bind(QStringLiteral("t"), tarih).bind(QStringLiteral("sube"), sube).bind(QStringLiteral("m"), gcmik);
    q.bind(QStringLiteral("m2"), gcmik2).bind(QStringLiteral("d"), teslim);
    // An empty yedek6 goes in as NULL, not as an empty string.
    q.bind(QStringLiteral("y6"), yedek6.isNull() ? QVariant() : QVariant(yedek6)).bind(QStringLiteral("l9"), lYedek9);
    q.exec();
}

// One-column result. An invalid deger yields the column with no rows, which the basket hint reads
// as 0, as the "başka sepette satır yok" row expects.
ProcedureResult tekDeger(const QString& kolon, const QVariant& deger)
{
    ProcedureResult r;
    r.columns = {kolon};
    if (deger.isValid())
        r.addRow({deger});
    return r;
}

// PNG bytes of a solid image of the given size, for the catalogue picture field.
QByteArray pngVerisi(const QSize& boyut)
{
    QImage img(boyut, QImage::Format_RGB32);
    img.fill(QColor(10, 120, 200));
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

// Colour of one pixel of the icon drawn at 16x16.
QColor pikselRengi(const QIcon& i, int x, int y)
{
    return i.pixmap(16, 16).toImage().pixelColor(x, y);
}

} // namespace

// Checks the search grid's column visibility, hints, icons, colours and handlers. Before each test
// a fresh grid is bound to a fresh profile and a customer user.
class TstAramaIzgarasi : public QObject {
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_env;
    // Passed to every TProperties built in init.
    Kurulum m_kurulum;
    std::unique_ptr<TProperties> m_profil;
    std::unique_ptr<TProgramUser> m_kullanici;
    std::unique_ptr<AramaIzgarasi> m_izgara;

    // Staff get Plasiyermi "E", type 1 unless tip says otherwise, and code P001; customers get
    // type 0 and code B1001. CariKodu is B1001 for both, the customer the registered procedures
    // answer for.
    void kullaniciAyarla(bool personel, int tip = -1)
    {
        m_kullanici->Plasiyermi = personel ? QStringLiteral("E") : QStringLiteral("H");
        m_kullanici->KullaniciTipi = tip >= 0 ? tip : (personel ? 1 : 0);
        m_kullanici->KullaniciKodu = personel ? QStringLiteral("P001") : QStringLiteral("B1001");
        m_kullanici->CariKodu = QStringLiteral("B1001");
    }

private slots:
    // Registers procedures whose answers the hint tests compare. The other-basket quantity is 7
    // only for SEPET-7 of B1001 and has no row otherwise; the stock note echoes the code; the
    // factory text names the code and whether PLASIYERMI was set.
    void initTestCase()
    {
        m_env = std::make_unique<TestOrtami>();
        // Stand-ins for the hint procedures whose answers these tests fix.
        Standin::prosedurEkle(QStringLiteral("ap_StokDigerSepetMiktar"), [](ProcedureCall& c) {
            if (c.text(QStringLiteral("STOKKODU")) == QLatin1String("SEPET-7") && c.text(QStringLiteral("CARIKODU")) == QLatin1String("B1001"))
                return tekDeger(QStringLiteral("MIKTAR"), 7);
            return tekDeger(QStringLiteral("MIKTAR"), QVariant());
        });
        Standin::prosedurEkle(QStringLiteral("ap_GetStokBilgi"), [](ProcedureCall& c) {
            return tekDeger(QStringLiteral("BILGI"), QStringLiteral("Not: ") + c.text(QStringLiteral("STOKKODU")));
        });
        Standin::prosedurEkle(QStringLiteral("ap_TedarikciStokAciklama"), [](ProcedureCall& c) {
            return tekDeger(QStringLiteral("ACIKLAMA"), QStringLiteral("Fabrikada %1 (%2)")
                                                            .arg(c.text(QStringLiteral("STOKKODU")),
                                                                 c.boolean(QStringLiteral("PLASIYERMI")) ? QStringLiteral("personel")
                                                                                                         : QStringLiteral("müşteri")));
        });
        // The picture table of the viewer, kept apart from whatever the stand-in holds.
        Query(Database::Sirket)
            .sql(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS TBLEVRAK (INCKEYNO INTEGER PRIMARY KEY AUTOINCREMENT,"
                                " KOD TEXT NOT NULL, DOSYAADI TEXT NOT NULL, BILGI BLOB)"))
            .exec();

        // Open order lines of the ERP for the staff hints.
        siparisSatiri("YOL-1", "G1", "G", "2024-03-05 00:00:00", 10, 4);
        // Of YOL-1's 'G' lines only G1 and G2 stay open; personelYolIpucu expects their sum 8,
        // from (10-4)+(2-0), dated with G1, the later of the two.
        siparisSatiri("YOL-1", "G2", "G", "2024-01-10 00:00:00", 2, 0);
        siparisSatiri("YOL-1", "G3", "G", "2024-04-01 00:00:00", 5, 5);            // delivered
        siparisSatiri("YOL-1", "G4", "G", "2024-04-02 00:00:00", 7, 0, 0, "P");    // marked P
        siparisSatiri("YOL-1", "G5", "G", "2024-04-03 00:00:00", 9, 0, 1);         // another branch
        siparisSatiri("YOL-1", "C1", "C", "2024-02-01 00:00:00", 5, 2);
        siparisSatiri("YOL-1", "C2", "C", "2024-02-02 00:00:00", 4, 1, 0, {}, -1, 3);   // second unit
        siparisSatiri("YOL-1", "C3", "C", "2024-02-03 00:00:00", 4, 1, 0, {}, -1, 1);   // second unit delivered
    }

    void cleanupTestCase()
    {
        m_env.reset();
    }

    // Each test gets a new profile with three stock columns, a customer user and a new grid bound
    // to both. The procedure call log is cleared so alimSepet counts only its own calls.
    void init()
    {
        m_env->responder().clear();
        Standin::cagriKaydiniTemizle();
        m_profil = std::make_unique<TProperties>(m_kurulum);
        m_profil->StokDurum = 3;
        m_kullanici = std::make_unique<TProgramUser>();
        kullaniciAyarla(false);
        m_izgara = std::make_unique<AramaIzgarasi>();
        // The grid keeps using these objects: tests change the profile or the user after binding
        // and the grid follows, as muadilIkonlari shows by changing the profile after loading
        // rows.
        m_izgara->baglan(*m_profil, *m_kullanici);
    }

    // The grid is destroyed first, before the user and the profile it was bound to.
    void cleanup()
    {
        m_izgara.reset();
        m_kullanici.reset();
        m_profil.reset();
    }

    // ---- which columns a user sees ----

    void baslangictaYalnizAlimSepet()
    {
        // The names matter because the column and menu tests look items up by object name.
        QCOMPARE(m_izgara->objectName(), QStringLiteral("grdArama"));
        QCOMPARE(m_izgara->view()->objectName(), QStringLiteral("grdAramaView"));
        QCOMPARE(gorunenler(*m_izgara), QStringList{QStringLiteral("grdAramaViewStokIcon")});
        QCOMPARE(m_izgara->grdAramaViewStokIcon->caption(), QStringLiteral("Alım / Sepet"));
    }

    // For each flag, 0 and 2 hide its columns. The picture flag at 3 and the balance flag at -1
    // still show theirs, so not every value other than 1 hides.
    void kolonBayraklari_data()
    {
        QTest::addColumn<QString>("bayrak");
        QTest::addColumn<int>("deger");
        QTest::addColumn<QStringList>("kolonlar");
        QTest::addColumn<bool>("gorunur");
        for (const auto& [bayrak, kolonlar] : bayrakKolonlari()) {
            QTest::addRow("%s=0", qPrintable(bayrak)) << bayrak << 0 << kolonlar << false;
            QTest::addRow("%s=2", qPrintable(bayrak)) << bayrak << 2 << kolonlar << false;
        }
        QTest::addRow("kl_resim=3") << QStringLiteral("kl_resim") << 3 << QStringList{"grdAramaViewResim"} << true;
        QTest::addRow("kl_bakiye=-1") << QStringLiteral("kl_bakiye") << -1
                                      << QStringList{"grdAramaViewBakiye", "grdAramaViewBakiye1", "grdAramaViewBakiye2"} << true;
    }

    void kolonBayraklari()
    {
        QFETCH(QString, bayrak);
        QFETCH(int, deger);
        QFETCH(QStringList, kolonlar);
        QFETCH(bool, gorunur);
        KolonAyarlari a = hepsiAcik();
        a.setDeger(bayrak, deger);
        // Only the changed flag differs from hepsiAcik, so the expected list is the all-on list
        // minus that flag's columns when they are hidden.
        m_izgara->kolonAyarlariniUygula(a);
        QStringList beklenen = hepsiAcikGorunenler();
        if (!gorunur)
            for (const QString& k : kolonlar)
                beklenen.removeAll(k);
        QCOMPARE(gorunenler(*m_izgara), beklenen);
    }

    // StokDurum sets how many status and balance columns show, and 0 counts as 1. A status flag of
    // 0 hides all status columns, and a balance flag of 2 hides all balance columns while the
    // status ones stay. The fourth column of each kind never shows in these rows.
    void stokKolonSayisi_data()
    {
        QTest::addColumn<int>("stokDurum");
        QTest::addColumn<int>("durumBayragi");
        QTest::addColumn<int>("bakiyeBayragi");
        QTest::addColumn<int>("durumKolonu");
        QTest::addColumn<int>("bakiyeKolonu");
        QTest::newRow("bir sütun") << 1 << 1 << 1 << 1 << 1;
        QTest::newRow("iki sütun") << 2 << 1 << 1 << 2 << 2;
        QTest::newRow("üç sütun") << 3 << 1 << 1 << 3 << 3;
        QTest::newRow("ayar yok") << 0 << 1 << 1 << 1 << 1;
        QTest::newRow("üç sütun, durum kapalı") << 3 << 0 << 1 << 0 << 3;
        QTest::newRow("iki sütun, bakiye verilmez") << 2 << 1 << 2 << 2 << 0;
    }

    void stokKolonSayisi()
    {
        QFETCH(int, stokDurum);
        QFETCH(int, durumBayragi);
        QFETCH(int, bakiyeBayragi);
        QFETCH(int, durumKolonu);
        QFETCH(int, bakiyeKolonu);
        m_profil->StokDurum = stokDurum;
        KolonAyarlari a = hepsiAcik();
        a.setDeger(QStringLiteral("kl_stok_durumu"), durumBayragi);
        a.setDeger(QStringLiteral("kl_bakiye"), bakiyeBayragi);
        m_izgara->kolonAyarlariniUygula(a);
        // Column i of each kind must be visible exactly when i is below the expected count; for
        // example, "iki sütun" shows indexes 0 and 1 and hides 2 and 3.
        GridColumn* durum[4] = {m_izgara->grdAramaViewStokDurumu, m_izgara->grdAramaViewStokDurumu1,
                                m_izgara->grdAramaViewStokDurumu2, m_izgara->grdAramaViewStokDurumu3};
        GridColumn* bakiye[4] = {m_izgara->grdAramaViewBakiye, m_izgara->grdAramaViewBakiye1,
                                 m_izgara->grdAramaViewBakiye2, m_izgara->grdAramaViewBakiye3};
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(durum[i]->isVisible() == (i < durumKolonu), qPrintable(durum[i]->objectName()));
            QVERIFY2(bakiye[i]->isVisible() == (i < bakiyeKolonu), qPrintable(bakiye[i]->objectName()));
        }
    }

    // Each point setting switches its own column, and applying the same settings again after the
    // profile change updates both columns.
    void puanKolonlari()
    {
        m_profil->PuanUygulamasi = true;
        m_profil->PuanDeger = false;
        m_izgara->kolonAyarlariniUygula(hepsiAcik());
        QVERIFY(m_izgara->grdAramaViewPuan->isVisible());
        QVERIFY(!m_izgara->grdAramaViewPuanDeger->isVisible());
        m_profil->PuanUygulamasi = false;
        m_profil->PuanDeger = true;
        m_izgara->kolonAyarlariniUygula(hepsiAcik());
        QVERIFY(!m_izgara->grdAramaViewPuan->isVisible());
        QVERIFY(m_izgara->grdAramaViewPuanDeger->isVisible());
    }

    // The record of the session user: the customer's for customers, the staff member's for staff
    // whichever customer is current.
    void kullaniciKaydindanOkunur()
    {
        // Both records are held by GeriAl objects before bayraklariYaz changes them.
        const TestSorgu::GeriAl cari(QStringLiteral("tb_carisabit"), QStringLiteral("cari_kod = 'B1001'"));
        const TestSorgu::GeriAl personel(QStringLiteral("tb_plasiyer"), QStringLiteral("plasiyer_giris_kodu = 'P001'"));
        // Customer record: picture 0 and balance 2 hide their columns, discount 3 at 5 still
        // shows, and the price column takes the record's caption.
        bayraklariYaz(QStringLiteral("tb_carisabit"), QStringLiteral("B1001"),
                      {{"kl_resim", 0}, {"kl_bakiye", 2}, {"kl_isk3", 5}}, QStringLiteral("Bayi Fiyatı"));
        bayraklariYaz(QStringLiteral("tb_plasiyer"), QStringLiteral("P001"), {{"kl_stok_adi", 0}}, QStringLiteral("Plasiyer Fiyatı"));
        m_izgara->GetGridValues();
        QVERIFY(!m_izgara->grdAramaViewResim->isVisible());
        QVERIFY(!m_izgara->grdAramaViewBakiye->isVisible());
        QVERIFY(m_izgara->grdAramaViewIsk3->isVisible());
        QVERIFY(m_izgara->grdAramaViewStokAdi->isVisible());
        QCOMPARE(m_izgara->grdAramaViewSizinFiat->caption(), QStringLiteral("Bayi Fiyatı"));

        // As staff the grid reads the P001 record, where only the product name flag is 0. It
        // ignores the customer record although CariKodu is still B1001.
        kullaniciAyarla(true);
        m_izgara->GetGridValues();
        QVERIFY(m_izgara->grdAramaViewResim->isVisible());
        QVERIFY(m_izgara->grdAramaViewBakiye->isVisible());
        QVERIFY(!m_izgara->grdAramaViewStokAdi->isVisible());
        QCOMPARE(m_izgara->grdAramaViewSizinFiat->caption(), QStringLiteral("Plasiyer Fiyatı"));
    }

    // No record: every flag reads 0. A code that would change the statement if it were pasted
    // into it finds no record either.
    void kayitYoksaHepsiGizli_data()
    {
        // The quoted code would match every row if it were pasted into the where clause; expecting
        // all flag columns hidden shows that it matched none.
        QTest::addColumn<bool>("personel");
        QTest::addColumn<QString>("kod");
        QTest::newRow("müşteri") << false << QStringLiteral("YOK-01");
        QTest::newRow("müşteri, tırnaklı kod") << false << QStringLiteral("X' OR '1'='1");
        QTest::newRow("personel, tırnaklı kod") << true << QStringLiteral("X' OR '1'='1");
    }

    void kayitYoksaHepsiGizli()
    {
        QFETCH(bool, personel);
        QFETCH(QString, kod);
        // Everything is switched on first, so the hiding after GetGridValues comes from the
        // missing record.
        m_izgara->kolonAyarlariniUygula(hepsiAcik());
        kullaniciAyarla(personel);
        m_kullanici->KullaniciKodu = kod;
        m_kullanici->CariKodu = kod;
        m_izgara->GetGridValues();
        QCOMPARE(gorunenler(*m_izgara), QStringList{QStringLiteral("grdAramaViewStokIcon")});
        // The caption is also cleared rather than keeping hepsiAcik's.
        QCOMPARE(m_izgara->grdAramaViewSizinFiat->caption(), QString());
    }

    // A permission withholds its column whatever the flags say, also after the user saved new
    // column settings.
    void yetkilerKolonAyarindanSonraDaGecerli()
    {
        const TestSorgu::GeriAl cari(QStringLiteral("tb_carisabit"), QStringLiteral("cari_kod = 'B1001'"));
        bayraklariYaz(QStringLiteral("tb_carisabit"), QStringLiteral("B1001"), {}, QStringLiteral("SATIŞ FİYATINIZ"));
        m_izgara->GetGridValues();
        // satirVar marks the permission row as present. RESIM_GOSTER false hides the picture
        // column, and MIKTAR_GOSTERME true hides the main balance column but not Bakiye1.
        Yetkiler y;
        y.satirVar = true;
        y.RESIM_GOSTER = false;
        y.MIKTAR_GOSTERME = true;
        m_izgara->yetkileriUygula(y);
        QVERIFY(!m_izgara->grdAramaViewResim->isVisible());
        QVERIFY(!m_izgara->grdAramaViewBakiye->isVisible());
        QVERIFY(m_izgara->grdAramaViewmuadil->isVisible());
        QVERIFY(m_izgara->grdAramaViewBakiye1->isVisible());

        // The settings dialog is answered in code: clicking the product name row switches it off,
        // and saving closes the dialog.
        m_env->responder().onDialog(QStringLiteral("TfrmKolonAyar"), [](QDialog& d) {
            auto& f = static_cast<TfrmKolonAyar&>(d);
            f.satir(QStringLiteral("st_stok_adi"))->click();
            f.btnKaydet->click();
            return d.result();
        });
        // The menu item opens the dialog. Afterwards the grid must show the saved settings with
        // the permissions still applied on top.
        m_izgara->AlanAyarlar1->trigger();
        QVERIFY2(m_env->responder().problems().isEmpty(), qPrintable(m_env->responder().problems()));
        QVERIFY(!m_izgara->grdAramaViewStokAdi->isVisible());   // the new settings are applied
        QVERIFY(!m_izgara->grdAramaViewResim->isVisible());     // and the permissions still hold
        QVERIFY(!m_izgara->grdAramaViewBakiye->isVisible());
        QVERIFY(m_izgara->grdAramaViewStokNot->isVisible());
    }

    // Without satirVar the permission fields are ignored, so RESIM_GOSTER false leaves the picture
    // column shown.
    void yetkiSatiriYoksaDegismez()
    {
        m_izgara->kolonAyarlariniUygula(hepsiAcik());
        Yetkiler y;   // no row: every field at its default, nothing applies
        y.RESIM_GOSTER = false;
        m_izgara->yetkileriUygula(y);
        QCOMPARE(gorunenler(*m_izgara), hepsiAcikGorunenler());
    }

    // Each caption goes to the status and balance columns with the same index. An empty caption,
    // or one never set, keeps the column's designed caption, as the fourth status column and
    // discount 2 show.
    void sirketBasliklari()
    {
        m_profil->StokDurumCaption = QStringLiteral("Merkez");
        m_profil->StokDurumCaption1 = QStringLiteral("Şube");
        m_profil->StokDurumCaption2 = QStringLiteral("İzmir");
        m_profil->StokDurumCaption3 = QString();
        m_profil->IskKolon1 = QStringLiteral("Genel 1");
        m_profil->IskKolon4 = QStringLiteral("Satır 1");
        m_profil->IskKolon5 = QStringLiteral("KMP");
        m_izgara->sirketAyarlariniUygula();
        QCOMPARE(m_izgara->grdAramaViewStokDurumu->caption(), QStringLiteral("Merkez"));
        QCOMPARE(m_izgara->grdAramaViewBakiye->caption(), QStringLiteral("Merkez"));
        QCOMPARE(m_izgara->grdAramaViewStokDurumu1->caption(), QStringLiteral("Şube"));
        QCOMPARE(m_izgara->grdAramaViewBakiye1->caption(), QStringLiteral("Şube"));
        QCOMPARE(m_izgara->grdAramaViewStokDurumu2->caption(), QStringLiteral("İzmir"));
        QCOMPARE(m_izgara->grdAramaViewBakiye2->caption(), QStringLiteral("İzmir"));
        QCOMPARE(m_izgara->grdAramaViewStokDurumu3->caption(), QStringLiteral("4"));   // empty setting: designed caption
        QCOMPARE(m_izgara->grdAramaViewIsk1->caption(), QStringLiteral("Genel 1"));
        QCOMPARE(m_izgara->grdAramaViewIsk2->caption(), QStringLiteral("İSK2 %"));
        QCOMPARE(m_izgara->grdAramaViewIsk4->caption(), QStringLiteral("Satır 1"));
        QCOMPARE(m_izgara->grdAramaViewIsk5->caption(), QStringLiteral("KMP"));
    }

    // Export to Excel shows only for type 2. The staff order and basket items show for types 1 and
    // 2, and the complementary products item is hidden for all three.
    void menuKullaniciTuruneGore_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("excel");
        QTest::addColumn<bool>("personelOgeleri");
        QTest::newRow("müşteri") << 0 << false << false;
        QTest::newRow("plasiyer") << 1 << false << true;
        QTest::newRow("satış destek") << 2 << true << true;
    }

    void menuKullaniciTuruneGore()
    {
        QFETCH(int, tip);
        QFETCH(bool, excel);
        QFETCH(bool, personelOgeleri);
        kullaniciAyarla(tip > 0, tip);
        m_izgara->sirketAyarlariniUygula();
        QCOMPARE(m_izgara->mnItemArama_Excel->isVisible(), excel);
        QCOMPARE(m_izgara->mnItemArama_Excel->text(), QStringLiteral("Excel'e Aktar"));
        QCOMPARE(m_izgara->mmSiparisBakiye->isVisible(), personelOgeleri);
        QCOMPARE(m_izgara->mmSiparisBakiyeCari->isVisible(), personelOgeleri);
        QCOMPARE(m_izgara->mnUrunSepetMusteri->isVisible(), personelOgeleri);
        QVERIFY(!m_izgara->amamlaycrnleriGster1->isVisible());
    }

    // Items are listed in menu order as "name|text|shortcut", with separators skipped; an item
    // without a shortcut ends in "|".
    void menuOgeleri()
    {
        QCOMPARE(m_izgara->pmArama->objectName(), QStringLiteral("pmArama"));
        QStringList ogeler;
        for (QAction* a : m_izgara->pmArama->actions())
            if (!a->isSeparator())
                ogeler << a->objectName() + QLatin1Char('|') + a->text() + QLatin1Char('|') + a->shortcut().toString();
        const QStringList beklenen = {
            "mmTakipListesineEkle|Takip Listesine Ekle|",
            "AlanAyarlar1|Alan Ayarları|",
            "mmResimGoster|Resim Göster|Ctrl+R",
            "mmMuadilleriniGoster|Muadillerini Göster|Ctrl+D",
            "amamlaycrnleriGster1|Tamamlayıcı Ürünleri Göster|",
            "mnItemArama_Excel|Excel'e Aktar|",
            "mnItemArama_StokHareket|Cari Bazda Stok Hareket|Ctrl+W",
            "mmStokHareket|Stok Hareket|Ctrl+Q",
            "mmStokKoduKopyala|Stok Kodu Kopyala|Ctrl+C",
            "mmSiparisBakiye|Stok Bazında Sipariş Bakiyelerini Göster|",
            "mmSiparisBakiyeCari|Cari Bazında Sipariş Bakiyelerini Göster|",
            "mnUrunSepetMusteri|Ürün Sepet Müşteri Listesi|",
        };
        QCOMPARE(ogeler, beklenen);
    }

    // A menu item of another screen acts only on an open, non-empty result, with its focused row.
    void menuIslemiOdakSatiriyla()
    {
        QStringList cagrilar;
        m_izgara->menuIslemiAyarla(m_izgara->mnItemArama_StokHareket, [&](const AramaIzgarasi::OdakSatiri& s) {
            cagrilar << s.stokKodu + QLatin1Char('|') + s.stokAdi;
        });
        m_izgara->mnItemArama_StokHareket->trigger();
        Ornek::yukle(*m_izgara, {});
        m_izgara->mnItemArama_StokHareket->trigger();
        Ornek::yukle(*m_izgara, {{{"stok_kodu", "K1"}, {"stok_adi", "Bir"}}, {{"stok_kodu", "K2"}, {"stok_adi", "İki"}}});
        m_izgara->view()->setCurrentIndex(m_izgara->model()->index(1, 0));
        m_izgara->mnItemArama_StokHareket->trigger();
        QCOMPARE(cagrilar, QStringList{QStringLiteral("K2|İki")});
    }

    // ---- firm profile ----

    void firmaProfili_data()
    {
        // The firm is compared by exact text, so lowercase "veltra" gets the default profile. The
        // stock movement item and the second tab show only for Veltra's type 2 users.
        QTest::addColumn<QString>("firma");
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("veltra");
        QTest::addColumn<bool>("stokHareket");
        QTest::newRow("Veltra, bayi") << QStringLiteral("Veltra") << 0 << true << false;
        QTest::newRow("Veltra, plasiyer") << QStringLiteral("Veltra") << 1 << true << false;
        QTest::newRow("Veltra, satış destek") << QStringLiteral("Veltra") << 2 << true << true;
        QTest::newRow("küçük harfle veltra") << QStringLiteral("veltra") << 2 << false << false;
        QTest::newRow("başka firma") << QStringLiteral("Başka") << 2 << false << false;
    }

    void firmaProfili()
    {
        QFETCH(QString, firma);
        QFETCH(int, tip);
        QFETCH(bool, veltra);
        QFETCH(bool, stokHareket);
        m_profil->FCompanyBr = firma;
        kullaniciAyarla(tip > 0, tip);
        // The controls of the search criteria and the stock section, as the main window holds them.
        QWidget kok;
        auto* lblTedarikci = new QLabel(QStringLiteral("Tedarikçi"), &kok);
        lblTedarikci->setObjectName(QStringLiteral("lblTedarikci"));
        auto* btnGorunum = new QPushButton(QStringLiteral("Katalog Görünüm"), &kok);
        btnGorunum->setObjectName(QStringLiteral("btnGorunum"));
        btnGorunum->hide();
        auto* edtHizliArama = new QLineEdit(&kok);
        edtHizliArama->setObjectName(QStringLiteral("edtHizliArama"));
        edtHizliArama->setFixedWidth(150);
        auto* pgcStok = new QTabWidget(&kok);
        auto* tabBugunCikan = new QWidget;
        tabBugunCikan->setObjectName(QStringLiteral("tabBugunCikan"));
        pgcStok->addTab(new QWidget, QStringLiteral("Bugün Girenler"));
        pgcStok->addTab(tabBugunCikan, QStringLiteral("Bugün Çıkanlar"));
        // The second tab starts hidden, so the check at the end shows whether the profile revealed
        // it.
        pgcStok->setTabVisible(1, false);

        m_izgara->kolonAyarlariniUygula(hepsiAcik());
        m_izgara->FirmaProfiliUygula(&kok);
        // Applying user settings after the profile must leave the firm's captions, placement and
        // visibility in place.
        m_izgara->GetGridValues();   // the column settings applied again leave the firm's changes alone
        m_izgara->kolonAyarlariniUygula(hepsiAcik());

        const QHeaderView* h = m_izgara->view()->horizontalHeader();
        // Position of a column as drawn, after any header moves.
        auto yer = [&](GridColumn* c) { return h->visualIndex(m_izgara->model()->columnIndex(c)); };
        GridColumn* aciklama = m_izgara->grdAramaViewAciklama;
        if (veltra) {
            QCOMPARE(m_izgara->grdAramaViewMarka->caption(), QStringLiteral("Marka"));
            QCOMPARE(aciklama->caption(), QStringLiteral("ÖN ÖDEMELİ PEŞİN FİYATI"));
            QVERIFY(aciklama->isVisible());
            QCOMPARE(aciklama->alignment(), Qt::AlignRight | Qt::AlignVCenter);
            // Veltra shows the description column with its own caption, right-aligned and directly
            // left of the VAT-inclusive cost column, still bound to ACIKLAMA.
            QCOMPARE(yer(aciklama) + 1, yer(m_izgara->grdAramaViewKDVDahilMaliyet));
            QCOMPARE(aciklama->field(), QStringLiteral("ACIKLAMA"));
            // Formatted as the price with VAT beside it.
            QCOMPARE(aciklama->displayText(1610.814), QStringLiteral("1.610,81 TL"));
            QCOMPARE(aciklama->displayText(1610.81), m_izgara->grdAramaViewKDVDahilMaliyet->displayText(1610.81));
        } else {
            QCOMPARE(m_izgara->grdAramaViewMarka->caption(), QStringLiteral("TEDARİKÇİ"));
            QCOMPARE(aciklama->caption(), QStringLiteral("AÇIKLAMA"));
            QVERIFY(!aciklama->isVisible());
            // Otherwise the description keeps its default caption, stays hidden and sits right
            // after the brand column.
            QCOMPARE(yer(aciklama), yer(m_izgara->grdAramaViewMarka) + 1);
        }
        QCOMPARE(m_izgara->mmStokHareket->isVisible(), stokHareket);
        QCOMPARE(m_izgara->mmStokHareket->isEnabled(), stokHareket);
        QCOMPARE(lblTedarikci->text(), veltra ? QStringLiteral("Marka") : QStringLiteral("Tedarikçi"));
        QCOMPARE(!btnGorunum->isHidden(), veltra);
        // The quick search box is widened to 400 only for Veltra; otherwise its fixed width of 150
        // stays.
        QCOMPARE(edtHizliArama->maximumWidth(), veltra ? 400 : 150);
        QCOMPARE(pgcStok->isTabVisible(1), stokHareket);   // the same users: Veltra's sales support
    }

    // ---- hints and icons ----

    void stokDurumu_data()
    {
        // Each status code with the hint of the main and of the other status columns and its small
        // icon number. "3TOP" has a hint only in the main column, and an empty or unknown code
        // gives no hint and icon -1.
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("anaIpucu");
        QTest::addColumn<QString>("digerIpucu");
        QTest::addColumn<int>("ikon");
        QTest::newRow("1VAR") << "1VAR" << "Stok Var" << "Stok Var" << 11;
        QTest::newRow("2KRT") << "2KRT" << "Stok Kritik Miktarda" << "Stok Kritik Miktarda" << 13;
        QTest::newRow("3YOL") << "3YOL" << "Stok Tedarik Sürecinde" << "Stok Tedarik Sürecinde" << 25;
        QTest::newRow("4SU") << "4SU" << "Sipariş Üzerine Getirtilir." << "Sipariş Üzerine Getirtilir." << 15;
        QTest::newRow("5YOK") << "5YOK" << "Stok Yok" << "Stok Yok" << 12;
        QTest::newRow("3ARA") << "3ARA" << "Arayınız.." << "Arayınız.." << 19;
        QTest::newRow("3MAL") << "3MAL" << "Mal Kabul Aşamasında." << "Mal Kabul Aşamasında." << 27;
        QTest::newRow("3TOP") << "3TOP" << "Fabrikada var." << "" << 29;
        QTest::newRow("boş") << "" << "" << "" << -1;
        QTest::newRow("bilinmeyen") << "9XYZ" << "" << "" << -1;
    }

    void stokDurumu()
    {
        QFETCH(QString, kod);
        QFETCH(QString, anaIpucu);
        QFETCH(QString, digerIpucu);
        QFETCH(int, ikon);
        Ornek::yukle(*m_izgara, {{{"stok_durum", kod}, {"stok_durum1", kod}, {"stok_durum2", kod}}});
        QCOMPARE(m_izgara->ipucu(QStringLiteral("grdAramaViewStokDurumu"), 0), anaIpucu);
        QCOMPARE(m_izgara->ipucu(QStringLiteral("grdAramaViewStokDurumu1"), 0), digerIpucu);
        QCOMPARE(m_izgara->ipucu(QStringLiteral("grdAramaViewStokDurumu2"), 0), digerIpucu);
        QCOMPARE(AramaIzgarasi::stokDurumIkonNo(kod), ikon);
        // The icon is read from the second status column; with no icon the decoration is an
        // invalid variant.
        const QVariant d = m_izgara->model()->data(
            m_izgara->model()->index(0, m_izgara->model()->columnIndex(m_izgara->grdAramaViewStokDurumu1)), Qt::DecorationRole);
        if (ikon < 0) {
            QVERIFY(!d.isValid());
        } else {
            QVERIFY(!AramaIzgarasi::kucukIkon(ikon).isNull());
            QCOMPARE(d.value<QIcon>().cacheKey(), AramaIzgarasi::kucukIkon(ikon).cacheKey());
        }
        // With the second argument true, the "3ARA" hint comes from arayinizMetni.
        QCOMPARE(AramaIzgarasi::stokDurumIpucu(QStringLiteral("3ARA"), true), AramaIzgarasi::arayinizMetni());
    }

    // Staff see the open incoming and customer orders in the main stock-status column.
    void personelYolIpucu_data()
    {
        // Staff with a 3YOL code, or with YoldaSiparisMiktari on for any code, get the two-line
        // order hint, and only in the main column. Customers always get the plain status text.
        QTest::addColumn<bool>("personel");
        QTest::addColumn<bool>("yolda");
        QTest::addColumn<QString>("stok");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("kolon");
        QTest::addColumn<QString>("beklenen");
        // 8 comes from G1 (10-4) and G2 (2-0), and the date is G1's, the later of the two; G3 to
        // G5 are left out as noted in initTestCase.
        const QString ikiSatir = QStringLiteral("Siparis Tarihi:05.03.2024 8 Adet\nMüşteri Siparişi :6 Adet");
        const QString ana = QStringLiteral("grdAramaViewStokDurumu");
        QTest::newRow("müşteri 3YOL") << false << false << "YOL-1" << "3YOL" << ana << "Stok Tedarik Sürecinde";
        QTest::newRow("müşteri, yoldaki miktar açık") << false << true << "YOL-1" << "1VAR" << ana << "Stok Var";
        QTest::newRow("personel 3YOL") << true << false << "YOL-1" << "3YOL" << ana << ikiSatir;
        QTest::newRow("personel 1VAR") << true << false << "YOL-1" << "1VAR" << ana << "Stok Var";
        QTest::newRow("personel, yoldaki miktar açık, 1VAR") << true << true << "YOL-1" << "1VAR" << ana << ikiSatir;
        QTest::newRow("personel, yoldaki miktar açık, 5YOK") << true << true << "YOL-1" << "5YOK" << ana << ikiSatir;
        QTest::newRow("personel 3YOL, ikinci sütun") << true << true << "YOL-1" << "3YOL"
                                                     << "grdAramaViewStokDurumu1" << "Stok Tedarik Sürecinde";
        // A product with no order lines gives staff an empty hint, not the plain status text.
        QTest::newRow("personel 3YOL, açık sipariş yok") << true << false << "YOL-BOS" << "3YOL" << ana << "";
    }

    void personelYolIpucu()
    {
        QFETCH(bool, personel);
        QFETCH(bool, yolda);
        QFETCH(QString, stok);
        QFETCH(QString, kod);
        QFETCH(QString, kolon);
        QFETCH(QString, beklenen);
        kullaniciAyarla(personel);
        m_profil->YoldaSiparisMiktari = yolda;
        Ornek::yukle(*m_izgara, {{{"stok_kodu", stok}, {"stok_durum", kod}, {"stok_durum1", kod}}});
        QCOMPARE(m_izgara->ipucu(kolon, 0), beklenen);
    }

    // The STOKICON digits match the hint parts: 1 this year, 2 last year, 3 in this basket, 4 in
    // other baskets. Icon numbers run 0 to 14 in the order listed. Only codes with a 4 ask the
    // other-basket procedure, whose 7 lands in the text.
    void alimSepet_data()
    {
        QTest::addColumn<QString>("stok");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<int>("ikon");
        QTest::addColumn<QString>("beklenen");
        QTest::addColumn<bool>("miktarSorulur");
        const QString s = QStringLiteral("SEPET-7");
        QTest::newRow("1") << s << "1" << 0 << "Bu sene almış" << false;
        QTest::newRow("2") << s << "2" << 1 << "Geçen sene almış" << false;
        QTest::newRow("3") << s << "3" << 2 << "Sepette var" << false;
        QTest::newRow("4") << s << "4" << 3 << "Farklı sepetlerde 7 adet  var" << true;
        QTest::newRow("12") << s << "12" << 4 << "Bu Sene ve geçen sene almış" << false;
        QTest::newRow("13") << s << "13" << 5 << "Bu Sene almış ve sepette var" << false;
        QTest::newRow("14") << s << "14" << 6 << "Bu Sene almış ve farklı sepetlerde 7 adet  var" << true;
        QTest::newRow("23") << s << "23" << 7 << "Geçen Sene almış ve sepette var" << false;
        QTest::newRow("24") << s << "24" << 8 << "Geçen Sene almış ve farklı sepetlerde 7 adet  var" << true;
        QTest::newRow("34") << s << "34" << 9 << "Sepette var ve farklı sepetlerde 7 adet  var" << true;
        QTest::newRow("123") << s << "123" << 10 << "Bu Sene, geçen sene almış ve sepette var" << false;
        QTest::newRow("124") << s << "124" << 11 << "Bu Sene, geçen sene almış ve farklı sepetlerde 7 adet  var" << true;
        QTest::newRow("134") << s << "134" << 12 << "Bu Sene almış, Sepette var ve farklı sepetlerde 7 adet  var" << true;
        // "234" has icon 13 but no hint text.
        QTest::newRow("234") << s << "234" << 13 << "" << false;
        QTest::newRow("1234") << s << "1234" << 14 << "Bu Sene, geçen sene almış,sepette var ve farklı sepetlerde 7 adet  var" << true;
        // SEPET-YOK gets no row from the procedure, so the count reads 0.
        QTest::newRow("4, başka sepette satır yok") << "SEPET-YOK" << "4" << 3 << "Farklı sepetlerde 0 adet  var" << true;
        QTest::newRow("boş") << s << "" << -1 << "" << false;
    }

    void alimSepet()
    {
        QFETCH(QString, stok);
        QFETCH(QString, kod);
        QFETCH(int, ikon);
        QFETCH(QString, beklenen);
        QFETCH(bool, miktarSorulur);
        Ornek::yukle(*m_izgara, {{{"stok_kodu", stok}, {"STOKICON", kod}}});
        QCOMPARE(m_izgara->ipucu(QStringLiteral("grdAramaViewStokIcon"), 0), beklenen);
        QCOMPARE(AramaIzgarasi::stokIkonNo(kod), ikon);
        const QVariant d = m_izgara->model()->data(
            m_izgara->model()->index(0, m_izgara->model()->columnIndex(m_izgara->grdAramaViewStokIcon)), Qt::DecorationRole);
        QCOMPARE(d.isValid(), ikon >= 0);
        if (ikon >= 0)
            QCOMPARE(d.value<QIcon>().cacheKey(), AramaIzgarasi::stokIkonIkonu(ikon).cacheKey());
        // Calls were cleared in init, so this counts only the calls made by this row's hint.
        const auto cagrilar = Standin::cagrilar(QStringLiteral("ap_StokDigerSepetMiktar"));
        QCOMPARE(cagrilar.size(), miktarSorulur ? 1 : 0);
        if (miktarSorulur) {
            QCOMPARE(cagrilar.first().params.value(QStringLiteral("STOKKODU")).toString(), stok);
            QCOMPARE(cagrilar.first().params.value(QStringLiteral("CARIKODU")).toString(), QStringLiteral("B1001"));
        }
    }

    // The discount text joins the seven rates as the rows show. Amounts use dot grouping, a
    // decimal comma and two decimals. Rates may arrive as text: "2.5" reads as 2,5, while null and
    // "" behave like 0.
    void listeFiyati_data()
    {
        QTest::addColumn<QVariantList>("oranlar");
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("kdvli");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("iki genel ve kampanya") << QVariantList{10, 5, 0, 0, 3, 0, 0} << 1234.5 << 1456.71
                                               << "İskonto : %10+5++3\n\nNet Fiyat : 1.234,50 TL\nKDV'li Net Fiyat : 1.456,71 TL";
        QTest::newRow("yalnız satır iskontosu") << QVariantList{0, 0, 0, 12.5, 0, 0, 0} << 87.5 << 105.0
                                                << "İskonto : %12,5\n\nNet Fiyat : 87,50 TL\nKDV'li Net Fiyat : 105,00 TL";
        QTest::newRow("hepsi") << QVariantList{1, 2, 3, 4, 5, 6, 7} << 1000000.0 << 1200000.0
                               << "İskonto : %1+2+3+4+5+6+7\n\nNet Fiyat : 1.000.000,00 TL\nKDV'li Net Fiyat : 1.200.000,00 TL";
        QTest::newRow("hiçbiri") << QVariantList{0, 0, 0, 0, 0, 0, 0} << 0.0 << 0.0
                                 << "İskonto : %\n\nNet Fiyat : 0,00 TL\nKDV'li Net Fiyat : 0,00 TL";
        QTest::newRow("metin olarak gelen oranlar") << QVariantList{"2.5", "0", QVariant(), "", "10", "0", "0"} << 9.99 << 11.99
                                                    << "İskonto : %2,5++10\n\nNet Fiyat : 9,99 TL\nKDV'li Net Fiyat : 11,99 TL";
    }

    void listeFiyati()
    {
        QFETCH(QVariantList, oranlar);
        QFETCH(double, net);
        QFETCH(double, kdvli);
        QFETCH(QString, beklenen);
        // Only the cost fields and the seven rates change; the other fields keep the
        // AramaSonucuOrnek defaults.
        QVariantMap alanlar = {{"netmaliyet", net}, {"KDVNETMALIYET", kdvli}};
        const char* adlar[7] = {"oran1", "oran2", "oran3", "oran4", "ORAN5", "ORAN6", "ORAN7"};
        for (int i = 0; i < 7; ++i)
            alanlar.insert(QLatin1String(adlar[i]), oranlar.at(i));
        Ornek::yukle(*m_izgara, {alanlar});
        QCOMPARE(m_izgara->ipucu(QStringLiteral("grdAramaViewListeFiyati"), 0), beklenen);
    }

    // With MuadilVarYok, muadil 1 reads as in stock and 2 as not in stock; without it both read
    // "Muadili var", and the text "2" acts like 2. The factory and note hints come from the
    // procedures registered in initTestCase. The price hint is KDVNETMALIYET with two decimals and
    // no currency, and the picture column has no hint.
    void digerIpuclari_data()
    {
        QTest::addColumn<QString>("kolon");
        QTest::addColumn<QVariantMap>("alanlar");
        QTest::addColumn<bool>("muadilVarYok");
        QTest::addColumn<bool>("personel");
        QTest::addColumn<QString>("beklenen");
        const QString muadil = QStringLiteral("grdAramaViewmuadil");
        QTest::newRow("muadil 1, stok ayrımı") << muadil << QVariantMap{{"muadil", 1}} << true << false << "Muadili var, stokta mevcut";
        QTest::newRow("muadil 2, stok ayrımı") << muadil << QVariantMap{{"muadil", "2"}} << true << false << "Muadili var, stokta mevcut değil";
        QTest::newRow("muadil 1") << muadil << QVariantMap{{"muadil", 1}} << false << false << "Muadili var";
        QTest::newRow("muadil 2") << muadil << QVariantMap{{"muadil", 2}} << false << false << "Muadili var";
        QTest::newRow("muadil yok") << muadil << QVariantMap{{"muadil", 0}} << true << false << "";
        QTest::newRow("tamamlayıcı") << "grdAramaViewtamamlayici" << QVariantMap{{"tamamlayici", 1}} << false << false << "Tamamlayıcısı var";
        QTest::newRow("tamamlayıcı yok") << "grdAramaViewtamamlayici" << QVariantMap{{"tamamlayici", 0}} << false << false << "";
        QTest::newRow("net fiyat kampanyası") << "grdAramaViewKampanya" << QVariantMap{{"KAMPANYA", 1}} << false << false << "Net Fiyat Kampanyası";
        QTest::newRow("yüzde kampanyası") << "grdAramaViewKampanya" << QVariantMap{{"KAMPANYA", 2}} << false << false << "Yüzde Kampanyası";
        QTest::newRow("kampanya yok") << "grdAramaViewKampanya" << QVariantMap{{"KAMPANYA", 0}} << false << false << "";
        QTest::newRow("not") << "grdAramaViewStokNot" << QVariantMap{{"STOKNOT", 1}, {"stok_kodu", "N-1"}} << false << false << "Not: N-1";
        QTest::newRow("not yok") << "grdAramaViewStokNot" << QVariantMap{{"STOKNOT", 0}, {"stok_kodu", "N-1"}} << false << false << "";
        QTest::newRow("fabrika, müşteri") << "grdAramaViewFabrikaStok" << QVariantMap{{"TSTOKDURUM", 1}, {"stok_kodu", "F-1"}}
                                          << false << false << "Fabrikada F-1 (müşteri)";
        QTest::newRow("fabrika, personel") << "grdAramaViewFabrikaStok" << QVariantMap{{"TSTOKDURUM", "1"}, {"stok_kodu", "F-1"}}
                                           << false << true << "Fabrikada F-1 (personel)";
        QTest::newRow("fabrika stoku yok") << "grdAramaViewFabrikaStok" << QVariantMap{{"TSTOKDURUM", 0}} << false << false << "";
        QTest::newRow("satış fiyatınız") << "grdAramaViewSizinFiat" << QVariantMap{{"KDVNETMALIYET", 1456.709}} << false << false << "1.456,71";
        QTest::newRow("resim") << "grdAramaViewResim" << QVariantMap{{"IMG", 1}} << false << false << "";
    }

    void digerIpuclari()
    {
        QFETCH(QString, kolon);
        QFETCH(QVariantMap, alanlar);
        QFETCH(bool, muadilVarYok);
        QFETCH(bool, personel);
        QFETCH(QString, beklenen);
        m_profil->MuadilVarYok = muadilVarYok;
        kullaniciAyarla(personel);
        Ornek::yukle(*m_izgara, {alanlar});
        QCOMPARE(m_izgara->ipucu(kolon, 0), beklenen);
    }

    // Without the in-stock distinction one icon stands for both kinds of equivalent.
    void muadilIkonlari()
    {
        // Rows with muadil 1, 2 and 0. The profile is changed after loading and the icons follow,
        // so the grid reads MuadilVarYok on each data call.
        Ornek::yukle(*m_izgara, {{{"muadil", 1}}, {{"muadil", 2}}, {{"muadil", 0}}});
        const int k = m_izgara->model()->columnIndex(m_izgara->grdAramaViewmuadil);
        auto ikon = [&](int satir) { return m_izgara->model()->data(m_izgara->model()->index(satir, k), Qt::DecorationRole); };
        m_profil->MuadilVarYok = true;
        QCOMPARE(ikon(0).value<QIcon>().cacheKey(), AramaIzgarasi::muadilIkonu(0).cacheKey());
        QCOMPARE(ikon(1).value<QIcon>().cacheKey(), AramaIzgarasi::muadilIkonu(1).cacheKey());
        QVERIFY(!ikon(2).isValid());
        m_profil->MuadilVarYok = false;
        // Without the distinction both kinds get icon 2.
        QCOMPARE(ikon(0).value<QIcon>().cacheKey(), AramaIzgarasi::muadilIkonu(2).cacheKey());
        QCOMPARE(ikon(1).value<QIcon>().cacheKey(), AramaIzgarasi::muadilIkonu(2).cacheKey());
    }

    // The drawn icons carry the colour of their meaning.
    void ikonRenkleri_data()
    {
        QTest::addColumn<int>("ikon");
        QTest::addColumn<QString>("baskin");
        QTest::newRow("var yeşil") << 11 << "g";
        QTest::newRow("yok kırmızı") << 12 << "r";
        QTest::newRow("tedarik mavi") << 25 << "b";
    }

    void ikonRenkleri()
    {
        QFETCH(int, ikon);
        QFETCH(QString, baskin);
        const QColor c = pikselRengi(AramaIzgarasi::kucukIkon(ikon), 8, 3);
        const int r = c.red(), g = c.green(), b = c.blue();
        if (baskin == QLatin1String("g"))
            QVERIFY(g > r && g > b);
        else if (baskin == QLatin1String("r"))
            QVERIFY(r > g && r > b);
        else
            QVERIFY(b > r && b > g);
    }

    // ---- colours ----

    void bakiyeRenkleri_data()
    {
        QTest::addColumn<QVariant>("bakiye");
        QTest::addColumn<bool>("ana");
        QTest::addColumn<QVariant>("fabrika");
        QTest::addColumn<QColor>("zemin");
        QTest::addColumn<QColor>("yazi");
        const QColor yesil(121, 255, 121), mavi(9, 154, 233), kirmizi(255, 91, 91);
        QTest::newRow("ana, stok var") << QVariant(5) << true << QVariant(1) << yesil << QColor(Qt::black);
        QTest::newRow("ana, fabrikada") << QVariant(0) << true << QVariant(1) << mavi << QColor(Qt::black);
        QTest::newRow("ana, yok") << QVariant(0) << true << QVariant(0) << kirmizi << QColor(Qt::white);
        QTest::newRow("ana, eksi") << QVariant(-3) << true << QVariant() << kirmizi << QColor(Qt::white);
        QTest::newRow("depo, stok var") << QVariant(0.5) << false << QVariant(0) << yesil << QColor(Qt::black);
        QTest::newRow("depo, fabrikada sayılmaz") << QVariant(0) << false << QVariant(1) << kirmizi << QColor(Qt::white);
        QTest::newRow("depo, boş") << QVariant() << false << QVariant(1) << kirmizi << QColor(Qt::white);
    }

    void bakiyeRenkleri()
    {
        QFETCH(QVariant, bakiye);
        QFETCH(bool, ana);
        QFETCH(QVariant, fabrika);
        QFETCH(QColor, zemin);
        QFETCH(QColor, yazi);
        // The same value goes into all four balance columns so that each of them can be checked.
        Ornek::yukle(*m_izgara, {{{"stok_bakiye", bakiye}, {"stok_bakiye1", bakiye}, {"stok_bakiye2", bakiye},
                                  {"stok_bakiye3", bakiye}, {"TSTOKDURUM", fabrika}}});
        const QList<GridColumn*> kolonlar = ana ? QList<GridColumn*>{m_izgara->grdAramaViewBakiye}
                                                : QList<GridColumn*>{m_izgara->grdAramaViewBakiye1, m_izgara->grdAramaViewBakiye2,
                                                                     m_izgara->grdAramaViewBakiye3};
        for (GridColumn* c : kolonlar) {
            const QModelIndex i = m_izgara->model()->index(0, m_izgara->model()->columnIndex(c));
            QCOMPARE(m_izgara->model()->data(i, Qt::BackgroundRole).value<QColor>(), zemin);
            QCOMPARE(m_izgara->model()->data(i, Qt::ForegroundRole).value<QColor>(), yazi);
        }
    }

    // A campaign row is light green. RENK1 2 or 3 takes the colour from Renk2 or Renk3 and wins
    // over the campaign, reading the setting's low byte as red, so 0x0000FF gives (255, 0, 0).
    // RENK1 1 with an empty setting gives no colour even on a campaign row, and the unknown key 4
    // falls back to the campaign colour.
    void satirRenkleri_data()
    {
        QTest::addColumn<int>("kampanya");
        QTest::addColumn<int>("renk");
        QTest::addColumn<QVariant>("ayar");
        QTest::addColumn<QColor>("beklenen");
        QTest::newRow("kampanya") << 1 << 0 << QVariant() << QColor(198, 255, 198);
        QTest::newRow("renk 2 kırmızı") << 0 << 2 << QVariant(0x0000FF) << QColor(255, 0, 0);
        QTest::newRow("kampanya ve renk 3 mavi") << 2 << 3 << QVariant(0xFF0000) << QColor(0, 0, 255);
        QTest::newRow("renk 1, ayar boş") << 1 << 1 << QVariant() << QColor();
        QTest::newRow("sade") << 0 << 0 << QVariant(0x00FF00) << QColor();
        QTest::newRow("bilinmeyen renk anahtarı") << 1 << 4 << QVariant(0x00FF00) << QColor(198, 255, 198);
    }

    void satirRenkleri()
    {
        QFETCH(int, kampanya);
        QFETCH(int, renk);
        QFETCH(QVariant, ayar);
        QFETCH(QColor, beklenen);
        // The settings not under test hold 0x123456, so reading the wrong one would show in the
        // result.
        m_profil->Renk1 = renk == 1 ? ayar : QVariant(0x123456);
        m_profil->Renk2 = renk == 2 ? ayar : QVariant(0x123456);
        m_profil->Renk3 = renk == 3 ? ayar : QVariant(0x123456);
        Ornek::yukle(*m_izgara, {{{"KAMPANYA", kampanya}, {"RENK1", renk}}});
        // rowBackground returns no value for an uncoloured row; that case is compared here as an
        // invalid QColor.
        const auto c = m_izgara->view()->rowBackground(0);
        QCOMPARE(c.has_value() ? *c : QColor(), beklenen);
    }

    // ---- rows, keys, double-clicks ----

    void sorgudanYukleVeTemizle()
    {
        // Loading from a query takes ownership of it. The footer under the stock code shows the
        // row count, and each load or clear emits sonucDegisti once.
        QSignalSpy sonuc(m_izgara.get(), &AramaIzgarasi::sonucDegisti);
        QSignalSpy odak(m_izgara.get(), &AramaIzgarasi::odakSatiriDegisti);
        QVERIFY(!m_izgara->acikMi());
        auto q = std::make_unique<Query>();
        q->sql(QStringLiteral("SELECT 'K1' AS stok_kodu, 'Bir' AS stok_adi, '1VAR' AS stok_durum"
                              " UNION ALL SELECT 'K2', 'İki', '5YOK' UNION ALL SELECT 'K3', 'Üç', '2KRT'"));
        q->open();
        m_izgara->yukle(std::move(q));
        QVERIFY(m_izgara->acikMi());
        QCOMPARE(m_izgara->satirSayisi(), 3);
        QCOMPARE(m_izgara->footer()->text(m_izgara->grdAramaViewstokkodu), QStringLiteral("3"));
        QCOMPARE(sonuc.size(), 1);
        // Loading focuses row 0 and emits its index; clearing later emits -1.
        QCOMPARE(odak.size(), 1);
        QCOMPARE(odak.first().first().toInt(), 0);
        QCOMPARE(m_izgara->odakSatiri()->stokKodu, QStringLiteral("K1"));
        // Hints also work on rows loaded from a query that lacks most of the result columns.
        QCOMPARE(m_izgara->ipucu(QStringLiteral("grdAramaViewStokDurumu"), 1), QStringLiteral("Stok Yok"));

        m_izgara->view()->setCurrentIndex(m_izgara->model()->index(2, 1));
        QCOMPARE(odak.size(), 2);
        QCOMPARE(odak.last().first().toInt(), 2);

        m_izgara->temizle();
        QVERIFY(!m_izgara->acikMi());
        QCOMPARE(m_izgara->satirSayisi(), 0);
        QVERIFY(!m_izgara->odakSatiri());
        QCOMPARE(sonuc.size(), 2);
        QCOMPARE(odak.last().first().toInt(), -1);
    }

    // The stand-in search procedures carry every field the grid and its handlers read.
    void aramaSonucuAlanlari_data()
    {
        // Both search procedures the grid loads from: the list one and the catalogue one.
        QTest::addColumn<QString>("prosedur");
        QTest::addColumn<bool>("katalog");
        QTest::newRow("liste") << "ap_Liste" << false;
        QTest::newRow("katalog") << "ap_ListeNew" << true;
    }

    void aramaSonucuAlanlari()
    {
        QFETCH(QString, prosedur);
        QFETCH(bool, katalog);
        QVERIFY2(ProcedureRegistry::contains(prosedur), qPrintable(prosedur + QStringLiteral(" is not registered")));
        // The first product code is used as search text, so the result holds at least one row.
        Query ilk;
        ilk.sql(QStringLiteral("select stok_kodu from tb_stoksabit order by stok_kodu"));
        ilk.open();
        QVERIFY(!ilk.eof());
        auto q = std::make_unique<Query>();
        q->sql(QStringLiteral("EXEC ") + prosedur
               + QStringLiteral(" :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,"
                                ":TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER"));
        // The filters are bound as empty strings, and the flags below as false.
        for (const char* p : {"MARKA", "ANAGRUP", "ALTGRUP1", "ALTGRUP2", "ARACMARKA", "ARACMODEL", "MUADIL", "TAMAMLAYICI", "STOKDURUM"})
            q->bind(QLatin1String(p), QString(""));
        q->bind(QStringLiteral("METIN"), ilk.text(QStringLiteral("stok_kodu")));
        q->bind(QStringLiteral("CARIKOD"), QStringLiteral("B1001"));
        q->bind(QStringLiteral("KMP"), false).bind(QStringLiteral("YENI"), false).bind(QStringLiteral("ISPLASIYER"), false);
        q->open();
        // The view is set before loading, since the catalogue view binds the picture column to
        // STOK_IMG.
        m_izgara->gorunumAyarla(katalog);
        m_izgara->yukle(std::move(q));
        QVERIFY(m_izgara->satirSayisi() >= 1);
        QStringList eksik;
        // Every bound column field must be present, plus the fields the handlers and colours read.
        for (const GridColumn* c : m_izgara->view()->columns())
            if (!c->field().isEmpty() && !m_izgara->model()->hasField(c->field()))
                eksik << c->field();
        for (const char* f : {"IMG", "muadil_kod", "KAMPANYA", "RENK1", "TSTOKDURUM", "stok_kodu", "stok_adi"})
            if (!m_izgara->model()->hasField(QLatin1String(f)))
                eksik << QLatin1String(f);
        QVERIFY2(eksik.isEmpty(), qPrintable(eksik.join(QStringLiteral(", "))));
        // Every hint of the first row can be computed against the stand-in.
        kullaniciAyarla(true);
        m_profil->YoldaSiparisMiktari = true;
        for (const GridColumn* c : m_izgara->view()->columns())
            m_izgara->ipucu(c->objectName(), 0);
    }

    // Enter is consumed only when the result is open and has rows. It then sends the focused row's
    // code with source "liste", whatever column is current.
    void enterSepeteEkler()
    {
        QStringList istekler;
        m_izgara->setSiparisEkle([&](const QString& kod, const QString& kaynak) { istekler << kod + QLatin1Char('|') + kaynak; });
        auto enter = [&] {
            QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(m_izgara->view(), &e);
            return e.isAccepted();
        };

        QVERIFY(!enter());   // closed: not consumed
        Ornek::yukle(*m_izgara, {});
        QVERIFY(!enter());   // empty: not consumed
        QVERIFY(istekler.isEmpty());

        Ornek::yukle(*m_izgara, {{{"stok_kodu", "K1"}}, {{"stok_kodu", "K2"}}});
        m_izgara->view()->setCurrentIndex(m_izgara->model()->index(1, 3));
        QVERIFY(enter());
        QCOMPARE(istekler, QStringList{QStringLiteral("K2|liste")});
    }

    // Name and balance cells add to the basket. A picture cell opens the picture dialog only with
    // IMG set, passing the row's code and name with a query attached ("adım"). An equivalents cell
    // searches by muadil_kod or opens the window, depending on MuadilUygulama, and does nothing
    // with muadil 0. A complementary cell passes the code only when tamamlayici is set.
    void ciftTiklama_data()
    {
        QTest::addColumn<QString>("kolon");
        QTest::addColumn<QVariantMap>("alanlar");
        QTest::addColumn<bool>("ayriEkran");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("ürün adı") << "grdAramaViewStokAdi" << QVariantMap{} << false << "sepet:ORN-001|liste";
        QTest::newRow("bakiye") << "grdAramaViewBakiye" << QVariantMap{} << false << "sepet:ORN-001|liste";
        QTest::newRow("resim var") << "grdAramaViewResim" << QVariantMap{{"IMG", "1"}} << false << "resim:ORN-001|FREN BALATASI ÖN|adım";
        QTest::newRow("resim yok") << "grdAramaViewResim" << QVariantMap{{"IMG", 0}} << false << "";
        QTest::newRow("muadil, arama") << "grdAramaViewmuadil" << QVariantMap{{"muadil", 1}, {"muadil_kod", "M12"}} << false << "muadilArama:M12";
        QTest::newRow("muadil, ayrı ekran") << "grdAramaViewmuadil" << QVariantMap{{"muadil", 2}, {"muadil_kod", "M12"}} << true << "muadilPencere:M12";
        QTest::newRow("muadil yok") << "grdAramaViewmuadil" << QVariantMap{{"muadil", 0}, {"muadil_kod", "M12"}} << true << "";
        QTest::newRow("tamamlayıcı") << "grdAramaViewtamamlayici" << QVariantMap{{"tamamlayici", 1}} << false << "tamamlayici:ORN-001";
        QTest::newRow("tamamlayıcı yok") << "grdAramaViewtamamlayici" << QVariantMap{{"tamamlayici", 0}} << false << "";
    }

    void ciftTiklama()
    {
        QFETCH(QString, kolon);
        QFETCH(QVariantMap, alanlar);
        QFETCH(bool, ayriEkran);
        QFETCH(QString, beklenen);
        m_profil->MuadilUygulama = ayriEkran;
        QStringList olan;
        m_izgara->setSiparisEkle([&](const QString& kod, const QString& kaynak) { olan << "sepet:" + kod + "|" + kaynak; });
        m_izgara->setMuadilArama([&](const QString& m) { olan << "muadilArama:" + m; });
        m_izgara->setMuadilPenceresi([&](const AramaIzgarasi::MuadilIstegi& i) { olan << "muadilPencere:" + i.fMuadilID; });
        m_izgara->setTamamlayiciGoster([&](const QString& kod) { olan << "tamamlayici:" + kod; });
        // The picture dialog is answered in code: its fields are recorded and the dialog is
        // accepted.
        m_env->responder().onDialog(QStringLiteral("TfrmResim"), [&](QDialog& d) {
            auto& f = static_cast<TfrmResim&>(d);
            olan << "resim:" + f.edtKod->text() + "|" + f.edtIsim->text() + (f.fquery ? "|adım" : "|tek");
            return int(QDialog::Accepted);
        });
        Ornek::yukle(*m_izgara, {alanlar});
        // column looks the grid column up by its object name; the handler is then called directly
        // on that cell.
        const QModelIndex i = m_izgara->model()->index(0, m_izgara->model()->columnIndex(m_izgara->column(kolon)));
        m_izgara->grdAramaViewCellDblClick(i);
        QCOMPARE(olan.join(QLatin1Char(';')), beklenen);
    }

    // The equivalents window gets the group key and the look of this grid's stock columns.
    void muadilPenceresiIstegi()
    {
        // Two stock columns, with captions for the first two. The third gets no company caption
        // here, and the request carries "DEPO 3" for it.
        m_profil->MuadilUygulama = true;
        m_profil->StokDurum = 2;
        m_profil->StokDurumCaption = QStringLiteral("Merkez");
        m_profil->StokDurumCaption1 = QStringLiteral("Şube");
        m_izgara->sirketAyarlariniUygula();
        KolonAyarlari a = hepsiAcik();
        // Turning the factory column off makes fstokDurumFVisible false in the request.
        a.setDeger(QStringLiteral("kl_TedarikciDurum"), 0);
        m_izgara->kolonAyarlariniUygula(a);
        std::optional<AramaIzgarasi::MuadilIstegi> istek;
        m_izgara->setMuadilPenceresi([&](const AramaIzgarasi::MuadilIstegi& i) { istek = i; });
        Ornek::yukle(*m_izgara, {{{"muadil", 1}, {"muadil_kod", "GRUP-9"}}});
        // With MuadilUygulama on, the menu item uses the window callback with the row's
        // muadil_kod.
        m_izgara->mmMuadilleriniGoster->trigger();
        QVERIFY(istek);
        QCOMPARE(istek->fMuadilID, QStringLiteral("GRUP-9"));
        QVERIFY(istek->fStokDurumVisible && istek->fStokDurum1Visible && !istek->fStokDurum2Visible);
        QVERIFY(!istek->fstokDurumFVisible);
        QVERIFY(istek->fStokBakiyeVisible && istek->fStokBakiye1Visible && !istek->fStokBakiye2Visible);
        QCOMPARE(istek->fStokBakiyeCaption, QStringLiteral("Merkez"));
        QCOMPARE(istek->fStokBakiye1Caption, QStringLiteral("Şube"));
        QCOMPARE(istek->fStokBakiye2Caption, QStringLiteral("DEPO 3"));
    }

    // The real mouse and the real key reach the same handlers.
    void fareVeKlavyeIle()
    {
        // The grid is shown and exposed so that real mouse and key events reach it. The click
        // focuses row 1, and the double-click on its name adds K2 once.
        m_izgara->kolonAyarlariniUygula(hepsiAcik());
        m_izgara->resize(900, 300);
        m_izgara->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_izgara.get()));
        QStringList istekler;
        m_izgara->setSiparisEkle([&](const QString& kod, const QString&) { istekler << kod; });
        Ornek::yukle(*m_izgara, {{{"stok_kodu", "K1"}, {"stok_adi", "Bir"}}, {{"stok_kodu", "K2"}, {"stok_adi", "İki"}}});
        GridView* v = m_izgara->view();
        // The name cell of row 1 must have an on-screen rectangle to be clicked.
        const QRect r = v->visualRect(m_izgara->model()->index(1, m_izgara->model()->columnIndex(m_izgara->grdAramaViewStokAdi)));
        QVERIFY(r.isValid());
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(istekler, QStringList{QStringLiteral("K2")});

        // Ctrl+C copies the focused cell, whatever its column.
        m_izgara->activateWindow();
        v->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(m_izgara.get()));
        // Cleared first so that old clipboard text cannot pass the check.
        QApplication::clipboard()->clear();
        QTest::keyClick(v, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("İki"));
    }

    // The item copies the text of the focused cell, not always the stock code: first the name in
    // row 1, then the maker code in row 0.
    void stokKoduKopyala()
    {
        Ornek::yukle(*m_izgara, {{{"stok_kodu", "K1"}, {"uretici_kodu", "OEM-1"}}, {{"stok_kodu", "K2"}, {"stok_adi", "İKİNCİ"}}});
        GridModel* m = m_izgara->model();
        m_izgara->view()->setCurrentIndex(m->index(1, m->columnIndex(m_izgara->grdAramaViewStokAdi)));
        m_izgara->mmStokKoduKopyala->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("İKİNCİ"));
        m_izgara->view()->setCurrentIndex(m->index(0, m->columnIndex(m_izgara->grdAramaViewUreticiKodu)));
        m_izgara->mmStokKoduKopyala->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("OEM-1"));
    }

    // The view switch changes the picture column's field, width and what it draws.
    void gorunumDegisimi()
    {
        // In the list view the picture column is bound to IMG, 42 wide, and shows small icon 18
        // for IMG 1. In the catalogue view it is bound to STOK_IMG, 200 wide, with a fixed row
        // height, and the decoration is the stored picture at its own 60x40 size. Switching back
        // restores the list values.
        const QByteArray png = pngVerisi(QSize(60, 40));
        Ornek::yukle(*m_izgara, {{{"IMG", 1}, {"STOK_IMG", png}}});
        GridColumn* r = m_izgara->grdAramaViewResim;
        GridModel* m = m_izgara->model();
        const QModelIndex i = m->index(0, m->columnIndex(r));
        QCOMPARE(r->field(), QStringLiteral("IMG"));
        QCOMPARE(r->width(), 42);
        QCOMPARE(m->data(i, Qt::DecorationRole).value<QIcon>().cacheKey(), AramaIzgarasi::kucukIkon(18).cacheKey());

        m_izgara->gorunumAyarla(true);
        QVERIFY(m_izgara->katalogGorunumu());
        QCOMPARE(r->field(), QStringLiteral("STOK_IMG"));
        QCOMPARE(r->width(), 200);
        QCOMPARE(m_izgara->view()->fixedRowHeight(), AramaIzgarasi::KatalogSatirYuksekligi);
        const QVariant resim = m->data(i, Qt::DecorationRole);
        QCOMPARE(resim.typeId(), int(QMetaType::QPixmap));
        QCOMPARE(resim.value<QPixmap>().size(), QSize(60, 40));

        m_izgara->gorunumAyarla(false);
        QCOMPARE(r->field(), QStringLiteral("IMG"));
        QCOMPARE(r->width(), 42);
        QCOMPARE(m_izgara->view()->fixedRowHeight(), GridView::DefaultRowHeight);
    }

    // Only the equivalents and complementary headers carry tooltips; the product name header has
    // none.
    void basliktakiIpucu()
    {
        GridModel* m = m_izgara->model();
        auto ipucu = [&](GridColumn* c) { return m->headerData(m->columnIndex(c), Qt::Horizontal, Qt::ToolTipRole).toString(); };
        QCOMPARE(ipucu(m_izgara->grdAramaViewmuadil), QStringLiteral("Muadillerin gelmesi için çif tıklayınız.."));
        QCOMPARE(ipucu(m_izgara->grdAramaViewtamamlayici), QStringLiteral("Tamamlayıcı Ürün"));
        QCOMPARE(ipucu(m_izgara->grdAramaViewStokAdi), QString());
    }

    // While the grid has focus the Bul button loses its default state, so Enter reaches the grid;
    // when focus leaves, the default state comes back.
    void odakAlinincaBulVarsayilanDegil()
    {
        QPushButton bul(QStringLiteral("Bul"));
        bul.setDefault(true);
        m_izgara->setBulDugmesi(&bul);
        QFocusEvent giris(QEvent::FocusIn);
        QApplication::sendEvent(m_izgara->view(), &giris);
        QVERIFY(!bul.isDefault());
        QFocusEvent cikis(QEvent::FocusOut);
        QApplication::sendEvent(m_izgara->view(), &cikis);
        QVERIFY(bul.isDefault());
    }
};

// One application object runs all slots in declaration order, with init and cleanup around each
// one.
QTEST_MAIN(TstAramaIzgarasi)
#include "tst_aramaizgarasi.moc"
