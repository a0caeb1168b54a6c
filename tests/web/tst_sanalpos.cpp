// The payment pages, the catalogue and campaign pages' loading, and the POS receipts, with a
// browser of the test's own in place of the engine.
#include "TestOrtami.h"
#include "TestSorgu.h"

#include "base/DialogResponder.h"
#include "base/Kurulum.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "base/WebAdresi.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"
#include "support/report/Rapor.h"
#include "support/tarayici/Tarayici.h"
#include "support/tarayici/WebSayfasi.h"
#include "web/KampanyaSayfasi.h"
#include "web/PosMakbuzu.h"
#include "web/SanalPosSayfasi.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

namespace {

// Records what the page asks of it; loads succeed at once.
struct SahteTarayici : TarayiciArayuzu {
    // The view widget is given the page's widget as its Qt parent, which deletes it; the struct
    // only keeps the pointer.
    explicit SahteTarayici(QWidget* parent) : w(new QWidget(parent)) {}
    QWidget* gorunum() override { return w; }
    // Each load is appended to yuklenen in call order and becomes the current address, and when
    // the interface's yuklemeBitti callback is set it is told of success before yukle returns, so
    // the page sees the load finish synchronously.
    void yukle(const QUrl& a) override
    {
        yuklenen << a;
        m_adres = a;
        if (yuklemeBitti)
            yuklemeBitti(true);
    }
    // A reload only bumps the counter and never touches yuklenen, which lets the tests tell
    // "Sayfayı Yenile" apart from a fresh load.
    void yenile() override { ++yenileme; }
    QUrl adres() const override { return m_adres; }
    QString baslik() const override { return {}; }
    QWidget* w;
    QList<QUrl> yuklenen;
    int yenileme = 0;
    QUrl m_adres;
};

// Ends with a slash, so the expected payment address is this base followed directly by
// "Home/IndexNewLite?SiparisOnNo=" and the request number.
const QString PosTaban = QStringLiteral("https://odeme.example.com/sanalpos/");

} // namespace

class TestSanalPos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void odemeIstegiAcilistaBirKez();
    void siparistenGelisIsaretBirakmaz();
    void hariciTarayici();
    void ikinciOdemeSayfasi_data();
    void ikinciOdemeSayfasi();
    void kampanyaAdresleri_data();
    void kampanyaAdresleri();
    void kartNoMaskesi_data();
    void kartNoMaskesi();
    void makbuzlar();

private:
    int istekSayisi() const;
    // The cast holds only for browsers made by the factory set in initTestCase; a page that
    // created no browser gives null, which the tests check for.
    SahteTarayici* sahte(WebSayfasi* w) const { return static_cast<SahteTarayici*>(w->tarayici()); }
    QTabWidget* sekmeler() const { return m_pos->altSayfalar(); }
    void sekmeTikla(const QString& ad)
    {
        // As the user does: a click on the tab.
        const int i = sekmeler()->indexOf(m_pos->findChild<QWidget*>(ad));
        // Clicking the tab bar at the tab's centre goes through the same signals as a user's
        // click, unlike setting the current index directly.
        QTest::mouseClick(sekmeler()->tabBar(), Qt::LeftButton, {}, sekmeler()->tabBar()->tabRect(i).center());
    }

    // Lives for the whole run; the profile, user and page below are rebuilt for every test in
    // init.
    std::unique_ptr<TestOrtami> m_ortam;
    Kurulum m_kurulum;
    std::unique_ptr<TProperties> m_profil;
    std::unique_ptr<TProgramUser> m_kullanici;
    std::unique_ptr<SanalPosSayfasi> m_pos;
    // Created in init before the page and reset in cleanup after it.
    std::unique_ptr<TestSorgu::GeriAl> m_istekler;
    // Every address handed to the system-browser opener hook, in order.
    QList<QUrl> m_sistemTarayicisi;
};

// The factory makes every WebSayfasi use SahteTarayici, and the opener hook records the address
// and reports success, so no real browser is ever started.
void TestSanalPos::initTestCase()
{
    m_ortam = std::make_unique<TestOrtami>();
    QVERIFY(m_kurulum.oku());
    WebSayfasi::ureticiAyarla([](QWidget* p) { return new SahteTarayici(p); });
    TarayiciAciciAyarla([this](const QUrl& u) {
        m_sistemTarayicisi << u;
        return true;
    });
}

// Both hooks are cleared before the environment goes.
void TestSanalPos::cleanupTestCase()
{
    WebSayfasi::ureticiAyarla({});
    TarayiciAciciAyarla({});
    m_ortam.reset();
}

// Responder messages left by an earlier test are dropped so they are not blamed on this one; the
// user is customer B1001 with Plasiyermi "H".
void TestSanalPos::init()
{
    m_ortam->responder().clear();
    m_sistemTarayicisi.clear();
    m_istekler = std::make_unique<TestSorgu::GeriAl>(QStringLiteral("tb_odemeistek"));
    m_profil = std::make_unique<TProperties>(m_kurulum);
    m_profil->SanalPosUrl = PosTaban;
    m_kullanici = std::make_unique<TProgramUser>();
    m_kullanici->CariKodu = QStringLiteral("B1001");
    m_kullanici->Plasiyermi = QStringLiteral("H");
    m_kullanici->TerninalNo = 1;
    m_pos = std::make_unique<SanalPosSayfasi>();
    m_pos->baglan(*m_profil, *m_kullanici);
    m_pos->resize(900, 600);
}

// The page is destroyed first, then m_istekler; any problem the responder collected during the
// test then fails it with its text.
void TestSanalPos::cleanup()
{
    m_pos.reset();
    m_istekler.reset();
    QVERIFY2(m_ortam->responder().problems().isEmpty(), qPrintable(m_ortam->responder().problems()));
}

// Counts only direct-POS requests with zero amount whose customer and sender are both B1001, the
// user set up in init.
int TestSanalPos::istekSayisi() const
{
    return TestSorgu::deger(QStringLiteral("SELECT COUNT(*) FROM tb_odemeistek WHERE siparis_not = 'DIREK POS' AND tutar = 0"
                                           " AND cari_kodu = 'B1001' AND gonderen_id = 'B1001'")).toInt();
}

// One request per opening on purpose: restoring the window and "Sayfayı Yenile" make none.
void TestSanalPos::odemeIstegiAcilistaBirKez()
{
    m_pos->girisSonrasiKur();
    m_pos->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pos.get()));
    // Setup and showing alone must record nothing.
    QCOMPARE(istekSayisi(), 0);
    m_pos->altSayfaSec(QStringLiteral("tabPos"));
    m_pos->acildi();
    QCOMPARE(istekSayisi(), 1);
    // The newest request's number builds the expected address; if it were 42 the page must have
    // loaded PosTaban + "Home/IndexNewLite?SiparisOnNo=42".
    const int no = TestSorgu::deger(QStringLiteral("SELECT MAX(odeme_no) FROM tb_odemeistek")).toInt();
    SahteTarayici* t = sahte(m_pos->webPos);
    QVERIFY(t);
    QCOMPARE(t->yuklenen, QList<QUrl>{QUrl(PosTaban + QStringLiteral("Home/IndexNewLite?SiparisOnNo=%1").arg(no))});

    // Minimise, restore, hide and show again, then a reload: the request count, the reload counter
    // and the load list must show one request, one reload and still a single load.
    m_pos->showMinimized();
    m_pos->showNormal();
    m_pos->hide();
    m_pos->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pos.get()));
    m_pos->webPos->btnYenile->click();
    QCOMPARE(istekSayisi(), 1);
    QCOMPARE(t->yenileme, 1);
    QCOMPARE(t->yuklenen.size(), 1);

    // Going to the receipts and back by the tabs is a new opening.
    sekmeTikla(QStringLiteral("tabPosMakbuz"));
    QCOMPARE(istekSayisi(), 1);
    sekmeTikla(QStringLiteral("tabPos"));
    // Returning to tabPos records the second request and a second load.
    QCOMPARE(istekSayisi(), 2);
    QCOMPARE(t->yuklenen.size(), 2);
}

// The order's switch records no request, and leaves nothing behind that would swallow the
// user's next opening, whether or not the page was current already.
void TestSanalPos::siparistenGelisIsaretBirakmaz()
{
    m_pos->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pos.get()));
    // Turn 0 starts from whatever sub-page is current after show; turn 1 starts with tabPos
    // already current from turn 0, covering both cases.
    for (int tur = 0; tur < 2; ++tur) {
        const int once = istekSayisi();
        // The switch runs the callback that selects and opens tabPos, and no request may come of
        // it.
        m_pos->siparistenGec([this] {
            m_pos->altSayfaSec(QStringLiteral("tabPos"));
            m_pos->acildi();
        });
        QCOMPARE(istekSayisi(), once);
        // "9%1" gives SiparisOnNo=90 then 91, so comparing with last() proves this turn's own
        // load.
        const QUrl siparisAdresi(PosTaban + QStringLiteral("Home/IndexNewLite?SiparisOnNo=9%1").arg(tur));
        m_pos->odemeAdresiAc(siparisAdresi);
        QCOMPARE(sahte(m_pos->webPos)->yuklenen.last(), siparisAdresi);
        // The user's next opening must still record exactly one request.
        m_pos->acildi();
        QCOMPARE(istekSayisi(), once + 1);
    }
    QVERIFY(m_sistemTarayicisi.isEmpty());
}

void TestSanalPos::hariciTarayici()
{
    // Set before girisSonrasiKur, so the page is set up in external mode from the start.
    m_profil->PosExternal = true;
    m_pos->girisSonrasiKur();
    m_pos->show();
    m_pos->altSayfaSec(QStringLiteral("tabPos"));
    m_pos->acildi();
    QCOMPARE(istekSayisi(), 1);
    const int no = TestSorgu::deger(QStringLiteral("SELECT MAX(odeme_no) FROM tb_odemeistek")).toInt();
    QCOMPARE(m_sistemTarayicisi, QList<QUrl>{QUrl(PosTaban + QStringLiteral("Home/IndexNewLite?SiparisOnNo=%1").arg(no))});
    // The embedded page is hidden, the label shows HariciMetin, and no browser is ever created for
    // it.
    QVERIFY(!m_pos->webPos->isVisible());
    QVERIFY(m_pos->lblHarici->isVisible());
    QCOMPARE(m_pos->lblHarici->text(), SanalPosSayfasi::HariciMetin);
    QVERIFY(!m_pos->webPos->tarayici());
    // The order's own address goes the same way.
    m_pos->odemeAdresiAc(QUrl(QStringLiteral("https://odeme.example.com/x")));
    // The order address is appended to the opener's list rather than loaded inside.
    QCOMPARE(m_sistemTarayicisi.size(), 2);
}

void TestSanalPos::ikinciOdemeSayfasi_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("aktif");
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<QString>("kullId");
    // The dealer's expected KullId is the same string as the customer code set below; its &, #, +
    // and non-ASCII letter must come back unchanged once fully decoded.
    QTest::newRow("bayi") << "https://pos2.example.com/odeme/" << true << false << "B&1 Ş#+";
    // Without the trailing slash the path must still come out as "/odeme/sanalpos3".
    QTest::newRow("plasiyer, eğik çizgisiz") << "https://pos2.example.com/odeme" << true << true << "P 01";
    // An inactive row hides the tab and the test stops there.
    QTest::newRow("pasif") << "https://pos2.example.com/odeme/" << false << false << "";
    QTest::newRow("yerel dosya") << "file:///etc/passwd" << true << false << "";
}

void TestSanalPos::ikinciOdemeSayfasi()
{
    QFETCH(QString, url);
    QFETCH(bool, aktif);
    QFETCH(bool, plasiyer);
    QFETCH(QString, kullId);
    // The row's URL and active flag come from the data; ISAKTIF is written as 1 or 0.
    TestSorgu::GeriAl geri(QStringLiteral("tb_snlps_DigerOdemeSistemleri"));
    TestSorgu::calistir(QStringLiteral("INSERT INTO tb_snlps_DigerOdemeSistemleri (SISTEM_ADI, URL, ISAKTIF) VALUES ('DELMARTEK', :U, :A)"),
                        {{QStringLiteral("U"), url}, {QStringLiteral("A"), aktif ? 1 : 0}});
    const QString cari = QStringLiteral("B&1 Ş#+");
    m_kullanici->CariKodu = cari;
    if (plasiyer) {
        m_kullanici->Plasiyermi = QStringLiteral("E");
        m_kullanici->PlasiyerKodu = kullId;
    }
    m_pos->girisSonrasiKur();
    m_pos->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pos.get()));
    const int sekme = sekmeler()->indexOf(m_pos->webPos2);
    // The tab is visible exactly when the row is active.
    QCOMPARE(sekmeler()->isTabVisible(sekme), aktif);
    if (!aktif)
        return;
    sekmeTikla(QStringLiteral("tabPos2"));
    SahteTarayici* t = sahte(m_pos->webPos2);
    // Any address not starting with "https" is treated here as not a web address: no browser, and
    // the page shows AdresYok.
    if (!url.startsWith(QLatin1String("https"))) {
        // Not a web address: nothing is loaded.
        QVERIFY(!t);
        QCOMPARE(m_pos->webPos2->notMetni(), WebSayfasi::AdresYok);
        return;
    }
    QVERIFY(t);
    QCOMPARE(t->yuklenen.size(), 1);
    const QUrl a = t->yuklenen.first();
    QCOMPARE(a.host(), QStringLiteral("pos2.example.com"));
    QCOMPARE(a.path(), QStringLiteral("/odeme/sanalpos3"));
    const QUrlQuery q(a);
    QCOMPARE(q.queryItemValue(QStringLiteral("KullId"), QUrl::FullyDecoded), kullId);
    QCOMPARE(q.queryItemValue(QStringLiteral("CariKod"), QUrl::FullyDecoded), cari);
    QCOMPARE(q.queryItemValue(QStringLiteral("Tutar")), QStringLiteral("0"));
    QCOMPARE(q.queryItemValue(QStringLiteral("SabitTutar")), QStringLiteral("false"));
    // Opened from the tab alone, with no order, amount and order number are zero and the amount is
    // not fixed.
    QCOMPARE(q.queryItemValue(QStringLiteral("SiparisNo")), QStringLiteral("0"));
    // "Sayfayı Yenile" reloads it and records no payment request.
    m_pos->webPos2->btnYenile->click();
    QCOMPARE(t->yenileme, 1);
    // Counts every direct-POS request, whatever the customer, so neither the opening of this
    // second page nor its reload may have recorded one.
    QCOMPARE(TestSorgu::deger(QStringLiteral("SELECT COUNT(*) FROM tb_odemeistek WHERE siparis_not = 'DIREK POS'")).toInt(), 0);
}

void TestSanalPos::kampanyaAdresleri_data()
{
    QTest::addColumn<QString>("adres");
    QTest::addColumn<bool>("yuklenir");
    QTest::newRow("web") << "https://www.example.com/kampanya?x=1" << true;
    // Empty, local-file and script addresses must all leave the page without a browser.
    QTest::newRow("boş") << "" << false;
    QTest::newRow("yerel dosya") << "file:///home/kullanici/a.html" << false;
    QTest::newRow("betik") << "javascript:alert(1)" << false;
}

// Each opening of a sub-page loads it afresh; only web addresses are loaded.
void TestSanalPos::kampanyaAdresleri()
{
    QFETCH(QString, adres);
    QFETCH(bool, yuklenir);
    m_profil->KampanyaWeAdres = adres;
    // A valid web address, yet the announcements page must have no browser afterwards: opening the
    // campaign page does not load it.
    m_profil->DuyuruWebAdres = QStringLiteral("https://www.example.com/duyuru");
    KampanyaSayfasi k;
    k.baglan(*m_profil);
    k.show();
    k.acildi();
    // Opened twice, so a loadable address must appear twice in yuklenen.
    k.acildi();
    auto* t = static_cast<SahteTarayici*>(k.WebKampanyalar->tarayici());
    // A browser exists only when something was loaded.
    QCOMPARE(t != nullptr, yuklenir);
    if (yuklenir)
        QCOMPARE(t->yuklenen, (QList<QUrl>{QUrl(adres), QUrl(adres)}));
    else
        QCOMPARE(k.WebKampanyalar->notMetni(), WebSayfasi::AdresYok);
    QVERIFY(!k.WebDuyurular->tarayici());
}

void TestSanalPos::kartNoMaskesi_data()
{
    QTest::addColumn<QString>("kart");
    QTest::addColumn<QString>("maskeli");
    // Keeps the first four and last four digits and stars the eight between, grouped by four:
    // "5400123412341234" gives "5400 **** **** 1234".
    QTest::newRow("tam numara") << "5400123412341234" << "5400 **** **** 1234";
    // Dashes are dropped before masking, as are spaces and stars in the partly masked and
    // server-masked rows.
    QTest::newRow("tireli") << "4543-1234-5678-9876" << "4543 **** **** 9876";
    QTest::newRow("yarı maskeli") << "5400 12** **** 1234" << "5400 **** **** 1234";
    QTest::newRow("sunucunun maskesi") << "5400********1234" << "5400 **** **** 1234";
    // A number too short to keep both ends is starred whole, one star per character.
    QTest::newRow("kısa") << "123456" << "******";
    QTest::newRow("boş") << "" << "";
}

void TestSanalPos::kartNoMaskesi()
{
    QFETCH(QString, kart);
    QFETCH(QString, maskeli);
    QCOMPARE(PosMakbuzu::kartNoMaskele(kart), maskeli);
}

// The list reads the customer's payments with the last one current; the receipt and the consent
// form print it, never with a full card number, even when the server sends one.
void TestSanalPos::makbuzlar()
{
    TestSorgu::GeriAl geri(QStringLiteral("tb_snlps_odeme"));
    QList<Rapor> raporlar;
    // Reports are captured instead of previewed; the scope guard clears the hook even when a check
    // returns early.
    Rapor::onizleyici = [&raporlar](const Rapor& r, QWidget*) { raporlar << r; };
    const auto geriKoy = qScopeGuard([] { Rapor::onizleyici = {}; });

    m_pos->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pos.get()));
    sekmeTikla(QStringLiteral("tabPosMakbuz"));
    m_pos->makbuzYazdir();
    m_pos->muvafakatnameYazdir();
    // With no payment on the list, neither print makes a report.
    QVERIFY(raporlar.isEmpty());

    // Two payments belong to B1001 and one to B1002, so the list must show only the first two.
    const char* ekle = "INSERT INTO tb_snlps_odeme (CARI_KOD, CARI_ISIM, TUTAR, ISLEMTARIHI, BILDIRILDI, BANKAADI, TAKSITSAYISI,"
                       " KARTUZERINDEKIISIM, ONAYKODU, ISLEMNO, KOMISYONLUTUTAR, KARTNO, IPADRES)"
                       " VALUES (:C, 'X', :T, :Z, 1, 'Banka', 3, 'AD SOYAD', :O, :I, :K, :N, '10.1.2.3')";
    TestSorgu::calistir(QString::fromLatin1(ekle), {{"C", "B1001"}, {"T", 100.0}, {"Z", "2026-01-02 10:00:00"}, {"O", "111"},
                                                    {"I", "ISL-1"}, {"K", 103.0}, {"N", "4111222233334444"}});
    TestSorgu::calistir(QString::fromLatin1(ekle), {{"C", "B1001"}, {"T", 2500.5}, {"Z", "2026-03-04 11:00:00"}, {"O", "222"},
                                                    {"I", "ISL-2"}, {"K", 2600.52}, {"N", "5400123412341234"}});
    TestSorgu::calistir(QString::fromLatin1(ekle), {{"C", "B1002"}, {"T", 9.0}, {"Z", "2026-05-06 11:00:00"}, {"O", "333"},
                                                    {"I", "ISL-3"}, {"K", 9.0}, {"N", "5400123412349999"}});
    // Leaving the receipts and coming back reads the list again, picking up the new rows.
    sekmeTikla(QStringLiteral("tabPos"));
    sekmeTikla(QStringLiteral("tabPosMakbuz"));
    const GridModel* m = m_pos->grdMakbuz->model();
    QCOMPARE(m->rowCount(), 2);
    // Row 1, ISL-2, is the later of B1001's two payments and must be current.
    QCOMPARE(m_pos->grdMakbuz->view()->currentIndex().row(), 1);
    QCOMPARE(m->value(1, QStringLiteral("ISLEMNO")).toString(), QStringLiteral("ISL-2"));
    // The stand-in sends it masked already.
    QCOMPARE(m->value(1, QStringLiteral("KARTNO")).toString(), QStringLiteral("5400********1234"));

    m_pos->makbuzYazdir();
    m_pos->muvafakatnameYazdir();
    QCOMPARE(raporlar.size(), 2);
    // Joins every header row's left and right text and the closing text into one string for the
    // contains checks.
    auto metin = [](const Rapor& r) {
        QStringList s;
        for (const Rapor::BaslikSatiri& b : r.baslik)
            s << b.sol << b.sag;
        return (s + r.sonMetin).join(QLatin1Char('\n'));
    };
    const QString makbuz = metin(raporlar.at(0));
    const QString muvafakat = metin(raporlar.at(1));
    // 2500.5 must print as "2.500,50 TL", with a dot grouping thousands and a comma before the
    // decimals.
    for (const QString& beklenen : {QStringLiteral("KREDİ KARTI MAKBUZU"), QStringLiteral("ISL-2"), QStringLiteral("222"),
                                    QStringLiteral("2.500,50 TL"), QStringLiteral("5400 **** **** 1234"),
                                    QStringLiteral("10.1.2.3"), QStringLiteral("3 taksit"), m_profil->FirmaUnvan})
        QVERIFY2(makbuz.contains(beklenen), qPrintable(beklenen + QStringLiteral("\n") + makbuz));
    // The consent form prints the commission amount, 2600.52, rather than the plain amount.
    for (const QString& beklenen : {QStringLiteral("(MUAFAKATNAME)"), QStringLiteral("Müşteri Bilgileri"),
                                    QStringLiteral("Kart Bilgileri"), QStringLiteral("2.600,52 TL"),
                                    QStringLiteral("5400 **** **** 1234"), m_profil->FirmaUnvan})
        QVERIFY2(muvafakat.contains(beklenen), qPrintable(beklenen + QStringLiteral("\n") + muvafakat));
    // Neither print may hold the full number, nor "1234 1234", which middle digits left in their
    // groups would produce.
    for (const QString& metinler : {makbuz, muvafakat})
        QVERIFY(!metinler.contains(QStringLiteral("1234 1234")) && !metinler.contains(QStringLiteral("5400123412341234")));
}

QTEST_MAIN(TestSanalPos)
#include "tst_sanalpos.moc"
