/*
 * Connects the main window's extra pages to their dialogs and sub-pages: the search grid's
 * equivalent, complementary and supplier choosers, the basket and order pages, the report
 * sub-pages and the tracking-list checks. The constructor wires the search grid and the tracking
 * timers once. sayfaBagla is then called per work page: it picks what to attach by the page's
 * object name and adds that page's reports. Each report page is kept in `raporlar`, so
 * sayfaGirisSonrasi can refill its salesperson list and set the outgoing-goods tab for the
 * logged-in user. The tracking check runs from two timers: the window's hourly tmrTakipListesi and
 * the single-shot m_bekleme retry.
 */
#include "EkSayfaBaglantilari.h"
#include "StokHareketBaglantilari.h"
#include "TfrmListeMain.h"

#include "base/DbError.h"
#include "base/Dialogs.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "base/YoklamaKorumasi.h"
#include "basket/SepetSayfasi.h"
#include "basket/TakipKontrolSayfasi.h"
#include "basket/TakipListesiSayfasi.h"
#include "basket/TfrmMuadilSiparis.h"
#include "basket/TfrmTakipListesi.h"
#include "basket/TfrmTakipListesiEkle.h"
#include "catalogue/AramaIzgarasi.h"
#include "catalogue/AramaSayfasi.h"
#include "catalogue/TfrmStokMuadil.h"
#include "catalogue/TfrmTamamlayici.h"
#include "catalogue/TfrmTamamlayiciUrun.h"
#include "catalogue/TfrmTedarikci.h"
#include "finance/RaporSayfalari.h"
#include "orders/SiparisBakiyeListesi.h"
#include "orders/SiparisSayfasi.h"
#include "orders/TFrmFaturaDetay.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"
#include "support/pages/CalismaSayfasi.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolBar>

EkSayfaBaglantilari::EkSayfaBaglantilari(TfrmListeMain& ana)
    : QObject(&ana)
    , m_ana(ana)
{
    setObjectName(QStringLiteral("ekSayfaBaglantilari"));
    // The retry timer runs the same handler as the hourly timer. Being single-shot, it fires once
    // per start, BeklemeAraligi after a check found another modal window open.
    m_bekleme = new QTimer(this);
    m_bekleme->setObjectName(QStringLiteral("tmrTakipBekleme"));
    m_bekleme->setSingleShot(true);
    m_bekleme->setInterval(BeklemeAraligi);
    connect(m_bekleme, &QTimer::timeout, this, &EkSayfaBaglantilari::tmrTakipListesiTimer);
    // The equivalent-window callbacks wired next call stokHareket->hareketli when they fire, so it
    // must exist before any of them can run.
    stokHareket = new StokHareketBaglantilari(ana);
    muadilPenceresiniBagla();
    takipListesiniBagla();
}

// Page-specific wiring comes first, then reports for every page. The sales-support corner buttons
// are added after that page's report sub-pages.
void EkSayfaBaglantilari::sayfaBagla(CalismaSayfasi* sayfa)
{
    const QString ad = sayfa->objectName();
    if (ad == QLatin1String("tabSepet")) {
        m_ana.sepet->setMuadilPenceresi([this](const AramaIzgarasi::MuadilIstegi& istek) {
            TfrmMuadilSiparis::Ac(m_ana.kullanici(), stokHareket->hareketli(istek), &m_ana);
        });
        stokHareket->sepetBagla();
    } else if (ad == QLatin1String("tabSiparis")) {
        siparisSayfasiniBagla();
    } else if (ad == QLatin1String("tabPlasiyer")) {
        // The tracking-list control sub-page exists only under tabPlasiyer, and takipKontrol is
        // set only here.
        takipKontrol = new TakipKontrolSayfasi(m_ana.kullanici());
        sayfa->altSayfaEkle(QStringLiteral("tabTakipKontrol"), QStringLiteral("Takip Listesi Kontrol"), takipKontrol);
    }
    raporlariBagla(sayfa);
    if (ad == QLatin1String("tabSatisDestek"))
        satisDestekDugmeleri();
}

// Opens the equivalent-order window from a report page, building the request through the search
// grid's muadilIstegi for the given code.
void EkSayfaBaglantilari::muadilAc(const QString& muadilKod)
{
    TfrmMuadilSiparis::Ac(m_ana.kullanici(), stokHareket->hareketli(m_ana.arama->grdArama->muadilIstegi(muadilKod)), &m_ana);
}

void EkSayfaBaglantilari::muadilPenceresiniBagla()
{
    AramaSayfasi* arama = m_ana.arama;
    // The search grid and the basket open the same equivalent-order window, each passing its
    // request through stokHareket->hareketli.
    arama->grdArama->setMuadilPenceresi([this](const AramaIzgarasi::MuadilIstegi& istek) {
        TfrmMuadilSiparis::Ac(m_ana.kullanici(), stokHareket->hareketli(istek), &m_ana);
    });
    arama->grdArama->setTamamlayiciGoster([this, arama](const QString& stokKodu) {
        TfrmTamamlayiciUrun d(stokKodu, [arama](const QString& liste) { arama->tamamlayiciAra(liste); }, &m_ana);
        d.yukle();
        ModalCalistir(d);
    });
    arama->setTedarikciListesi([this, arama] {
        // An empty choice leaves the brand filter as it was.
        const QString marka = TfrmTedarikci::Sec(&m_ana);
        if (marka.isEmpty())
            return;
        // A case-insensitive exact match selects that item; with no match the chosen text is set
        // directly.
        const int i = arama->cmbMarka->findText(marka, Qt::MatchFixedString);
        if (i >= 0)
            arama->cmbMarka->setCurrentIndex(i);
        else
            arama->cmbMarka->setCurrentText(marka);
    });
}

void EkSayfaBaglantilari::satisDestekDugmeleri()
{
    CalismaSayfasi* destek = m_ana.sayfa(QStringLiteral("tabSatisDestek"));
    // The buttons sit in the corner of the page's sub-page tab widget, so there is nothing to do
    // without one.
    if (!destek || !destek->altSayfalar())
        return;
    auto* kutu = new QWidget(destek);
    auto* l = new QHBoxLayout(kutu);
    l->setContentsMargins(0, 0, 4, 0);
    btnMuadil = new QPushButton(QStringLiteral("Muadil Ürün Tanımlama"), kutu);
    btnMuadil->setObjectName(QStringLiteral("btnMuadil"));
    btnTamamlayici = new QPushButton(QStringLiteral("Tamamlayıcı Ürün Tanımlama"), kutu);
    btnTamamlayici->setObjectName(QStringLiteral("btnTamamlayici"));
    l->addWidget(btnMuadil);
    l->addWidget(btnTamamlayici);
    destek->altSayfalar()->setCornerWidget(kutu, Qt::TopRightCorner);
    connect(btnMuadil, &QPushButton::clicked, this, [this] {
        // Frees itself when it closes.
        QPointer<TfrmStokMuadil> d = new TfrmStokMuadil(&m_ana);
        d->ilkAcilis();
        ModalCalistir(*d);
        delete d.data();
    });
    connect(btnTamamlayici, &QPushButton::clicked, this, [this] {
        TfrmTamamlayici d(&m_ana);
        d.yukle();
        ModalCalistir(d);
    });
}

void EkSayfaBaglantilari::takipListesiniBagla()
{
    AramaIzgarasi* grid = m_ana.arama->grdArama;
    grid->menuIslemiAyarla(grid->mmTakipListesineEkle, [this](const AramaIzgarasi::OdakSatiri& s) {
        TfrmTakipListesiEkle::Ac(m_ana.kullanici(), s.stokKodu, s.stokAdi, &m_ana);
    });
    connect(m_ana.tmrTakipListesi, &QTimer::timeout, this, &EkSayfaBaglantilari::tmrTakipListesiTimer);
    if (QAction* a = m_ana.findChild<QAction*>(QStringLiteral("btnTakipDenetle")))
        connect(a, &QAction::triggered, this, &EkSayfaBaglantilari::btnTakipDenetleClick);
}

// The order balance's "add to the tracking list" and the tracking list's own sub-page.
void EkSayfaBaglantilari::siparisSayfasiniBagla()
{
    SiparisBakiyeListesi* bakiye = m_ana.siparis->bakiye;
    bakiye->mmTakipListesineEkle->setVisible(true);
    connect(bakiye->mmTakipListesineEkle, &QAction::triggered, this, [this, bakiye] {
        GridModel* m = bakiye->grdSiparisBakiye->model();
        const int satir = bakiye->grdSiparisBakiye->view()->currentRowIndex();
        // Does nothing on an empty balance grid or when no row is current.
        if (m->rowCount() == 0 || satir < 0)
            return;
        TfrmTakipListesiEkle::Ac(m_ana.kullanici(), m->value(satir, QStringLiteral("stok_kodu")).toString(),
                                 m->value(satir, QStringLiteral("stok_Adi")).toString(), &m_ana);
    });

    takipListesi = new TakipListesiSayfasi(m_ana.kullanici());
    takipListesi->setSiparisEkle([this](const QString& stok, const QString& kaynak) { m_ana.SiparisEkle(stok, kaynak); });
    m_ana.siparis->altSayfaEkle(QStringLiteral("tab_stoktakibi"), QStringLiteral("Takip Edilecek Stok Listesi"), takipListesi);
    QTabWidget* sekmeler = m_ana.siparis->altSayfalar();
    // The tab is made visible explicitly once it has been added.
    sekmeler->setTabVisible(sekmeler->indexOf(takipListesi), true);
}

void EkSayfaBaglantilari::raporlariBagla(CalismaSayfasi* s)
{
    // Report pages get the user, the profile and three callbacks: add a product to the order, open
    // the equivalent window, and open an invoice's detail.
    RaporBaglami b{m_ana.kullanici(), m_ana.profil(),
                   [this](const QString& stok, const QString& kaynak) { m_ana.SiparisEkle(stok, kaynak); },
                   [this](const QString& muadilKod) { muadilAc(muadilKod); },
                   [this](const QString& no, const QString& cari, const QDateTime& tarih, const QString& isim) {
                       TFrmFaturaDetay::Ac(m_ana.profil(), no, cari, tarih, isim, &m_ana);
                   }};
    const QString ad = s->objectName();
    // Pages other than stock, salesperson and sales support get no report sub-pages, and the loop
    // below does nothing.
    const QList<RaporSayfasi*> sayfalar = ad == QLatin1String("tabStok")           ? RaporSayfalari::stok(b)
                                          : ad == QLatin1String("tabPlasiyer")    ? RaporSayfalari::plasiyer(b)
                                          : ad == QLatin1String("tabSatisDestek") ? RaporSayfalari::satisDestek(b)
                                                                                  : QList<RaporSayfasi*>();
    for (RaporSayfasi* r : sayfalar) {
        // The salesperson bonus page took the place of the earlier "Prim" note.
        const QString yerine = r->objectName() == QLatin1String("tabPlasiyerPrim") ? QStringLiteral("tabPlsPrim") : QString();
        s->altSayfaEkle(r->objectName(), r->windowTitle(), r, yerine);
        raporlar << r;
        // Outgoing goods: sales support only, until login says otherwise.
        if (r->objectName() == QLatin1String("tabBugunCikan"))
            s->altSayfalar()->setTabVisible(s->altSayfalar()->indexOf(r), false);
    }
}

void EkSayfaBaglantilari::girisSonrasi()
{
    stokHareket->girisSonrasi();
}

void EkSayfaBaglantilari::sayfaGirisSonrasi(CalismaSayfasi* sayfa)
{
    if (sayfa == m_ana.sepet)
        stokHareket->sepetGirisSonrasi();
    // The outgoing-goods tab is shown only when KullaniciTipi is 2 and hidden for every other
    // type.
    const bool destek = m_ana.kullanici().KullaniciTipi == 2;
    for (RaporSayfasi* r : std::as_const(raporlar)) {
        // `raporlar` holds the reports of all pages; only those inside the page just entered are
        // refreshed.
        if (!sayfa->isAncestorOf(r))
            continue;
        r->plasiyerleriDoldur();
        if (r->objectName() == QLatin1String("tabBugunCikan"))
            sayfa->altSayfalar()->setTabVisible(sayfa->altSayfalar()->indexOf(r), destek);
    }
}

void EkSayfaBaglantilari::musteriDegisti()
{
    if (takipListesi)
        takipListesi->temizle();
}

void EkSayfaBaglantilari::tmrTakipListesiTimer()
{
    QTimer* saat = m_ana.tmrTakipListesi;
    // The hourly timer is stopped while the check runs, so it cannot fire again while the dialog
    // is modal. The guard restarts it on every exit, including the early returns and the caught
    // exception.
    saat->stop();
    // Whatever happens below, the hourly checks go on.
    const auto yeniden = qScopeGuard([saat] { saat->start(); });
    // Clears any pending retry, so a retry and an hourly check never both open the list.
    m_bekleme->stop();
    if (!Oturum::GirisBasarili)
        return;
    try {
        TfrmTakipListesi d(m_ana.kullanici(), &m_ana);
        // When yukle finds nothing to show, the method returns without scheduling a retry.
        if (!d.yukle())
            return;
        // Never over another modal window: the arrivals wait a little and are asked again.
        if (!YoklamaKorumasi::modalGoster([&d] { ModalCalistir(d); }))
            m_bekleme->start(BeklemeAraligi);
    } catch (const std::exception&) {
        // An hourly check that fails is tried again at the next hour; the user did not ask for it.
    }
}

void EkSayfaBaglantilari::btnTakipDenetleClick()
{
    if (!Oturum::GirisBasarili)
        return;
    try {
        TfrmTakipListesi::Denetle(m_ana.kullanici(), &m_ana);
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
    }
    // A manual check also restarts the hourly timer if it had been stopped, for example by an
    // earlier failure.
    if (!m_ana.tmrTakipListesi->isActive())
        m_ana.tmrTakipListesi->start();
}
