#include "TfrmListeMain.h"
#include "ZamanlayiciAraliklari.h"
#include "EkSayfaBaglantilari.h"

#include "base/DbError.h"
#include "base/Dialogs.h"
#include "base/IniAyarlari.h"
#include "base/Kurulum.h"
#include "base/Platform.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "base/TFormArkaplan.h"
#include "base/TfrmAbout.h"
#include "base/TfrmTusBilgi.h"
#include "base/Updater.h"
#include "session/ProgramAktif.h"
#include "session/TDataListeModul.h"
#include "session/TfrmGirisEkrani.h"
#include "session/TfrmUserPasswordChange.h"
#include "session/Yetkiler.h"
#include "support/grid/GridModel.h"
#include "support/grid/PropertiesStore.h"
#include "support/pages/CalismaSayfasi.h"
#include "support/rehber/TRehber.h"
#include "web/TfrmBildirim.h"

#include "base/TfrmCalculator.h"
#include "basket/CariPaneli.h"
#include "basket/SepetSayfasi.h"
#include "basket/SiparisEkleme.h"
#include "basket/SiparisGonderimi.h"
#include "basket/TStokBilgi.h"
#include "basket/TfrmSepetCariDegistirme.h"
#include "basket/TfrmUrunSepetListesi.h"
#include "catalogue/AramaIzgarasi.h"
#include "catalogue/AramaSayfasi.h"
#include "catalogue/IkonAciklamalari.h"
#include "catalogue/UrunBilgiPaneli.h"
#include "catalogue/KatalogSayfasi.h"
#include "finance/FinansSayfasi.h"
#include "finance/BolgeYaslandirmaSayfasi.h"
#include "finance/CariHareketSayfasi.h"
#include "finance/FinansListesi.h"
#include "finance/PlasiyerSayfasi.h"
#include "finance/TFrmVade.h"
#include "finance/YaslandirmaRaporu.h"
#include "finance/StokSayfasi.h"
#include "orders/BekleyenIrsaliyeListesi.h"
#include "orders/SatisDestekSayfasi.h"
#include "orders/SiparisBakiyeListesi.h"
#include "orders/SiparisOnayListesi.h"
#include "orders/SiparisSayfasi.h"
#include "web/IadeSayfasi.h"
#include "web/KampanyaSayfasi.h"
#include "web/OemFiyatlarSayfasi.h"
#include "web/OemWebSayfasi.h"
#include "web/SanalPosSayfasi.h"
#include "web/KayanYazi.h"
#include "web/MesajYoklayici.h"
#include "web/BannerYeri.h"
#include "web/PlasiyerBildirimEkrani.h"
#include "base/YoklamaKorumasi.h"
#include "web/TfrmIstekSikayet.h"
#include "web/TfrmMusteriBilgi.h"
#include "web/TeccatSayfasi.h"
#include "support/tarayici/WebSayfasi.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDateTime>
#include "base/WebAdresi.h"
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QProcess>
#include <QShowEvent>
#include <QStatusBar>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

struct TfrmListeMain::YetkiDurumu {
    Yetkiler yetkiler;
};

namespace {

QTimer* zamanlayici(QObject* sahip, const char* ad, int aralik)
{
    auto* t = new QTimer(sahip);
    t->setObjectName(QString::fromLatin1(ad));
    t->setInterval(ZamanlayiciAraliklari::guvenli(aralik));
    return t;
}

QString rgb(const QColor& c)
{
    return c.name(QColor::HexRgb);
}

// The sections of the toolbar, in toolbar order.
struct Bolum {
    const char* dugme;
    const char* baslik;
    const char* sayfa;
    bool baslangictaGorunur;
};

const Bolum Bolumler[] = {
    {"btnSepet", "Sepet", "tabSepet", true},
    {"btnKampanya", "Kampanya ve\nDuyurular", "tabKampanya", false},
    {"btnTaccat", "Repxpert", "tabTeccat", true},
    {"btnFinans", "Finans", "tabFinans", true},
    {"btnStok", "Stok", "tabStok", true},
    {"btnSiparis", "Sipariş", "tabSiparis", true},
    {"btnArama", "Arama", "tabArama", true},
    {"btnKatalog", "Kataloglar", "tabKatalog", true},
    {"btnPlasiyer", "Plasiyer", "tabPlasiyer", false},
    {"btnSatisDestek", "Satış\nDestek", "tabSatisDestek", false},
    {"btnOemFiyatlar", "Oem Fiyatlar", "TabOemFiyatlar", false},
    {"btnSanalPos", "Sanal Pos", "tabSanalPOS", false},
    {"btnIstekSikayet", "İstek Öneri", nullptr, true},
    {"btnIade", "İade", "TabIade", false},
};

// The pages of the work area, each with how it is made, in the section toolbar's order: the
// work area keeps the pages built so far in this order too.
template <class Sayfa>
CalismaSayfasi* yap()
{
    return new Sayfa;
}

struct SayfaTanimi {
    const char* ad;
    CalismaSayfasi* (*yap)();
};

const SayfaTanimi Sayfalar[] = {
    {"tabSepet", yap<SepetSayfasi>},
    {"tabKampanya", yap<KampanyaSayfasi>},
    {"tabTeccat", yap<TeccatSayfasi>},
    {"tabFinans", yap<FinansSayfasi>},
    {"tabStok", yap<StokSayfasi>},
    {"tabSiparis", yap<SiparisSayfasi>},
    {"tabArama", yap<AramaSayfasi>},
    {"tabKatalog", yap<KatalogSayfasi>},
    {"tabPlasiyer", yap<PlasiyerSayfasi>},
    {"tabSatisDestek", yap<SatisDestekSayfasi>},
    {"TabOemFiyatlar", yap<OemFiyatlarSayfasi>},
    {"tabOemWeb", yap<OemWebSayfasi>},
    {"tabSanalPOS", yap<SanalPosSayfasi>},
    {"TabIade", yap<IadeSayfasi>},
};

// Runs a task once a window has been painted for the first time (a turn of the event loop
// later, so that the picture reaches the screen first), or at once should the window hide
// before that. Lives as long as the window's modal loop.
class IlkBoyamaninArdindan : public QObject {
public:
    IlkBoyamaninArdindan(QWidget* pencere, std::function<void(bool kapaniyor)> is)
        : m_is(std::move(is))
    {
        pencere->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* olay) override
    {
        if (olay->type() == QEvent::Paint && m_is && !m_bekliyor) {
            m_bekliyor = true;
            QTimer::singleShot(0, this, [this] { calistir(false); });
        } else if (olay->type() == QEvent::Hide) {
            calistir(true);
        }
        return false;
    }

private:
    void calistir(bool kapaniyor)
    {
        if (auto is = std::exchange(m_is, nullptr))
            is(kapaniyor);
    }

    std::function<void(bool)> m_is;
    bool m_bekliyor = false;
};

} // namespace

TfrmListeMain::TfrmListeMain(QWidget* parent, SayfaKurulumu sayfaKurulumu)
    : QMainWindow(parent)
    , m_yetki(std::make_unique<YetkiDurumu>())
{
    setObjectName(QStringLiteral("frmListeMain"));
    // The profile and the session user come first: everything after reads them.
    Kurulum kurulum;
    kurulum.oku();
    m_profil = std::make_unique<TProperties>(kurulum);
    m_kullanici = std::make_unique<TProgramUser>();
    m_kullanici->setMainWindow(this);
    m_kullanici->KullaniciKodu = kurulum.Musteri.trimmed();
    m_kullanici->TerninalNo = kurulum.TerminalNo.trimmed().toInt();

    m_stokBilgi = std::make_unique<TStokBilgi>();
    zamanlayicilariKur();
    stilKur();
    if (sayfaKurulumu == SayfaKurulumu::Hemen)
        sayfalariKur();   // the window's content, the toolbars and the status bar come with them
    // Every modal dialog dims the window behind it when the company settings ask for it.
    FormArkaplan = new TFormArkaplan(this);
    KarartmaAyarla([this](bool on) {
        if (m_profil->EkrarKarartma || !on)
            FormArkaplan->karart(on);
    });
    // The close question counts the whole basket of the customer ("Tüm Sepet"), whatever scope
    // the basket page shows.
    m_sepetSayaci = [this]() -> int {
        Query spSepet;
        SepetSayfasi::sepetCagrisi(spSepet, *m_kullanici, true);
        spSepet.open();
        int n = 0;
        for (; !spSepet.eof(); spSepet.next())
            ++n;
        return n;
    };
    // Staff choose from their own customers; a customer with sibling accounts from its group.
    m_musteriSecici = [this]() -> QString {
        if (m_kullanici->personel())
            return TRehber::RehberCreate(rbCari, true, m_kullanici->PlasiyerCariKisit, this);
        return TRehber::RehberCreate(rbMusteri, false, {TRehber::AyniCariKisit(m_kullanici->AyniCari)}, this);
    };
    m_ozellikYaz = [this] { PropertiesStore::forMainWindow(m_profil->FCompanyBr).yaz(this); };
}

TfrmListeMain::~TfrmListeMain()
{
    if (!m_kapandi)
        ProgramClose();
    KarartmaAyarla({});
}

void TfrmListeMain::setDataModul(TDataListeModul* modul)
{
    m_modul = modul;
    if (m_modul)
        m_modul->setAnaPencereyiKapat([this] { sorusuzKapat(); });
}

void TfrmListeMain::zamanlayicilariKur()
{
    using Z = ZamanlayiciAraliklari;
    tmrTakipListesi = zamanlayici(this, "tmrTakipListesi", Z::TakipListesi);
    tmrReklam = zamanlayici(this, "tmrReklam", Z::Reklam);
    tmrReklam2 = zamanlayici(this, "tmrReklam2", Z::Reklam2);
    tmrSiparisOnay = zamanlayici(this, "tmrSiparisOnay", Z::SiparisOnay);
    tmrYuruyenYazi = zamanlayici(this, "tmrYuruyenYazi", Z::YuruyenYazi);
    tmrBannerLeft = zamanlayici(this, "tmrBannerLeft", Z::BannerIlk);
    tmrBannerRight = zamanlayici(this, "tmrBannerRight", Z::BannerIlk);
    tmrFooter = zamanlayici(this, "tmrFooter", Z::BannerIlk);
    TimerPos = zamanlayici(this, "TimerPos", Z::Pos);
    TimerVersiyonKontrol = zamanlayici(this, "TimerVersiyonKontrol", Z::VersiyonKontrol);
    tmrAktif = zamanlayici(this, "tmrAktif", Z::Aktif);
    connect(TimerVersiyonKontrol, &QTimer::timeout, this, &TfrmListeMain::TimerVersiyonKontrolTimer);
    connect(tmrAktif, &QTimer::timeout, this, [this] {
        if (lblAktif)
            lblAktif->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    });
}

// The window's own look, which the login window shares (its fields take the focus colour).
void TfrmListeMain::stilKur()
{
    const TProperties& p = *m_profil;
    setWindowTitle(QStringLiteral("Veltra Sipariş"));
    resize(1280, 800);
    setStyleSheet(QStringLiteral(
        "QMainWindow#frmListeMain, QWidget#pnlMain { background: %1; color: %2; }"
        "QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %3, stop:1 %4); border: none; spacing: 3px; padding: 2px; }"
        "QToolBar#tbrMain QToolButton { color: %5; font-weight: bold; min-width: 74px; padding: 4px 6px;"
        " border: 1px solid rgba(0,0,0,60); border-radius: 3px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %6, stop:1 %7); }"
        "QToolBar#tbrMain QToolButton:checked { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %7, stop:1 %6);"
        " border: 1px solid #003060; }"
        "QLabel#pnlMusteriAdi { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %8, stop:1 %9);"
        " color: %10; font-weight: bold; font-size: 14pt; padding: 4px 10px; }"
        "QLineEdit:focus, QComboBox:focus { background: %11; }")
        .arg(rgb(p.FP_FormColor), rgb(p.FP_FormTextColor), rgb(p.FP_TopBarColorStart), rgb(p.FP_TopBarColorStop),
             rgb(p.FP_TopBarTextColor), rgb(p.FP_TopBarButtonColorStart), rgb(p.FP_TopBarButtonColorStop),
             rgb(p.FP_NameBarColorStar), rgb(p.FP_NameBarColorStop))
        .arg(rgb(p.FP_NameBarTextColor), rgb(p.FP_ComponentsFocusColor)));
}

// The name bar, the work area and the banner places. Their first use of text loads the fonts,
// which the login window need not wait for when it comes first.
void TfrmListeMain::arayuzKur()
{
    if (pgcWorkArea)
        return;
    const TProperties& p = *m_profil;
    auto* merkez = new QWidget(this);
    merkez->setObjectName(QStringLiteral("pnlMain"));
    auto* dikey = new QVBoxLayout(merkez);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    auto* ustSerit = new QHBoxLayout;
    pnlMusteriAdi = new QLabel(merkez);
    pnlMusteriAdi->setObjectName(QStringLiteral("pnlMusteriAdi"));
    pnlMusteriAdi->setMinimumHeight(32);
    ustSerit->addWidget(pnlMusteriAdi, 1);

    pnlDoviz = new QWidget(merkez);
    pnlDoviz->setObjectName(QStringLiteral("pnlDoviz"));
    auto* doviz = new QHBoxLayout(pnlDoviz);
    doviz->setContentsMargins(6, 0, 6, 0);
    pnlEuro = new QLabel(pnlDoviz);
    pnlEuro->setObjectName(QStringLiteral("pnlEuro"));
    pnlDolar = new QLabel(pnlDoviz);
    pnlDolar->setObjectName(QStringLiteral("pnlDolar"));
    doviz->addWidget(pnlEuro);
    doviz->addWidget(pnlDolar);
    pnlDoviz->hide();
    ustSerit->addWidget(pnlDoviz);

    grpTemsilci = new QGroupBox(QStringLiteral("Müşteri Temsilciniz"), merkez);
    grpTemsilci->setObjectName(QStringLiteral("grpTemsilci"));
    auto* temsilci = new QHBoxLayout(grpTemsilci);
    temsilci->setContentsMargins(6, 2, 6, 2);
    lblTemsilciAdi = new QLabel(grpTemsilci);
    lblTemsilciAdi->setObjectName(QStringLiteral("lblTemsilciAdi"));
    lblTemsilciCep = new QLabel(grpTemsilci);
    lblTemsilciCep->setObjectName(QStringLiteral("lblTemsilciCep"));
    lblTemsilciMail = new QLabel(grpTemsilci);
    lblTemsilciMail->setObjectName(QStringLiteral("lblTemsilciMail"));
    temsilci->addWidget(lblTemsilciAdi);
    temsilci->addWidget(lblTemsilciCep);
    temsilci->addWidget(lblTemsilciMail);
    grpTemsilci->hide();
    ustSerit->addWidget(grpTemsilci);

    rdoSevkiyatYeri = new QComboBox(merkez);
    rdoSevkiyatYeri->setObjectName(QStringLiteral("rdoSevkiyatYeri"));
    rdoSevkiyatYeri->setToolTip(QStringLiteral("Sevkiyat Yeri"));
    rdoSevkiyatYeri->hide();
    ustSerit->addWidget(rdoSevkiyatYeri);
    dikey->addLayout(ustSerit);

    pgcWorkArea = new QTabWidget(merkez);
    pgcWorkArea->setObjectName(QStringLiteral("pgcWorkArea"));
    pgcWorkArea->tabBar()->hide();
    pgcWorkArea->setDocumentMode(true);
    // The work area with the side banner place on its right (filled by the banner rotation).
    auto* orta = m_orta = new QHBoxLayout;
    orta->setContentsMargins(0, 0, 0, 0);
    orta->addWidget(pgcWorkArea, 1);
    pnlBanner = new QWidget(merkez);
    pnlBanner->setObjectName(QStringLiteral("pnlBanner"));
    pnlBanner->setFixedWidth(0);   // given its width once shown: bannerGenisligiAyarla
    pnlBanner->hide();
    orta->addWidget(pnlBanner);
    ledHaber = new KayanYazi(merkez);
    ledHaber->hide();
    dikey->addWidget(ledHaber);
    dikey->addLayout(orta, 1);

    pnlFooter = new QWidget(merkez);
    pnlFooter->setObjectName(QStringLiteral("pnlFooter"));
    pnlFooter->setFixedHeight(p.FooterHeight);
    pnlFooter->hide();
    dikey->addWidget(pnlFooter);
    setCentralWidget(merkez);
}

// The window's content, the toolbars with their shortcuts and the status bar: most of the
// window's making, which the login window does not wait for (they come once it has been
// painted). Their pictures follow.
void TfrmListeMain::araclariKur()
{
    if (tbrMain) {
        simgeleriKoy();
        return;
    }
    arayuzKur();
    bolumleriKur();
    kucukAraclariKur();
    sepetKisayollariniKur();
    durumCubugunuKur();
    simgeleriKoy();
}

void TfrmListeMain::durumCubugunuKur()
{
    // Six status panels: customer code, title, terminal, condition code, telephone, company note.
    static const int genislikler[] = {160, 380, 100, 80, 150, 0};
    for (int i = 0; i < 6; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("stPanel%1").arg(i));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        if (genislikler[i] > 0)
            l->setFixedWidth(genislikler[i]);
        statusBar()->addWidget(l, genislikler[i] > 0 ? 0 : 1);
        statusPanels << l;
    }
    statusBar()->setObjectName(QStringLiteral("StBarMain"));
    lblAktif = new QLabel(this);
    lblAktif->setObjectName(QStringLiteral("lblAktif"));
    // Room for the whole time from the start: the clock must not be cut or push the panels.
    lblAktif->setMinimumWidth(lblAktif->fontMetrics().horizontalAdvance(QStringLiteral("88:88:88")) + 12);
    lblAktif->setAlignment(Qt::AlignCenter);
    statusBar()->addPermanentWidget(lblAktif);
}

// The small toolbars' pictures: finding them in the desktop's icon theme takes a noticeable
// moment, which the login window does not wait for.
void TfrmListeMain::simgeleriKoy()
{
    for (const auto& [eylem, simge] : std::as_const(m_simgeler))
        eylem->setIcon(style()->standardIcon(simge));
    m_simgeler.clear();
}

void TfrmListeMain::sayfalariKur()
{
    araclariKur();
    if (arama)
        return;
    sayfaKur(QStringLiteral("tabArama"));
    sayfaAc(QStringLiteral("tabArama"));
}

CalismaSayfasi* TfrmListeMain::sayfaKur(const QString& ad)
{
    if (CalismaSayfasi* s = m_sayfalar.value(ad))
        return s;
    // The work area comes with the window's content, built once the login window is painted.
    if (!pgcWorkArea)
        araclariKur();
    int sira = -1;
    for (int i = 0; i < int(std::size(Sayfalar)); ++i)
        if (ad == QLatin1String(Sayfalar[i].ad))
            sira = i;
    if (sira < 0)
        return nullptr;
    // Every other page reaches the search grid or the add-to-basket made with it.
    if (!arama && ad != QLatin1String("tabArama"))
        sayfaKur(QStringLiteral("tabArama"));

    CalismaSayfasi* s = Sayfalar[sira].yap();
    int yer = 0;
    for (int i = 0; i < sira; ++i)
        if (m_sayfalar.contains(QLatin1String(Sayfalar[i].ad)))
            ++yer;
    pgcWorkArea->insertTab(yer, s, s->baslik());
    m_sayfalar.insert(ad, s);
    sayfayiBagla(s);
    // Stored control properties live under the firm profile name: restored on each page as it
    // is built, written from the pages there are at the end (a page never opened keeps its
    // stored values untouched).
    PropertiesStore::forMainWindow(m_profil->FCompanyBr).yukle(s);
    if (m_girisKuruldu)
        sayfaGirisSonrasi(s);
    yetkileriUygula(s);
    return s;
}

void TfrmListeMain::sayfayiBagla(CalismaSayfasi* s)
{
    const QString ad = s->objectName();
    if (ad == QLatin1String("tabArama"))
        aramaSayfasiniBagla();
    else if (ad == QLatin1String("tabKatalog"))
        katalogSayfasiniBagla();
    else if (ad == QLatin1String("tabSepet"))
        sepetSayfasiniBagla();
    else if (ad == QLatin1String("tabKampanya"))
        static_cast<KampanyaSayfasi*>(s)->baglan(*m_profil);
    else if (ad == QLatin1String("tabTeccat"))
        static_cast<TeccatSayfasi*>(s)->baglan(*m_profil);
    else if (ad == QLatin1String("tabFinans"))
        finansSayfasiniBagla();
    else if (ad == QLatin1String("tabSiparis")) {
        siparis = static_cast<SiparisSayfasi*>(s);
        siparis->baglan(*m_profil, *m_kullanici);
    } else if (ad == QLatin1String("tabPlasiyer"))
        plasiyerSayfasiniBagla();
    else if (ad == QLatin1String("tabSatisDestek"))
        satisDestekSayfasiniBagla();
    else if (ad == QLatin1String("tabSanalPOS")) {
        sanalPos = static_cast<SanalPosSayfasi*>(s);
        sanalPos->baglan(*m_profil, *m_kullanici);
    }
    // The equivalents, tracking list and report pieces that sit on this page.
    if (ekler && s != arama)
        ekler->sayfaBagla(s);
}

SanalPosSayfasi* TfrmListeMain::sanalPosSayfasi()
{
    return static_cast<SanalPosSayfasi*>(sayfaKur(QStringLiteral("tabSanalPOS")));
}

void TfrmListeMain::aramaSayfasiniBagla()
{
    arama = static_cast<AramaSayfasi*>(m_sayfalar.value(QStringLiteral("tabArama")));
    arama->baglan(*m_profil, *m_kullanici);
    arama->setSayfaAcici([this] { sayfaAc(QStringLiteral("tabArama")); });
    arama->setBaglantiKontrol([this] { return !m_modul || m_modul->BaglantiKontrol(); });
    arama->setAktifSure([this] {
        return m_girisZamani.isValid() ? m_girisZamani.secsTo(QDateTime::currentDateTime()) / 60.0 : 0.0;
    });
    arama->kisayollariEkle(this);
    pnlIskonto = new UrunBilgiPaneli(arama);
    pnlIskonto->izgarayaBagla(arama->grdArama);
    pnlIskonto->setMaximumHeight(190);
    arama->izgaraYaninaEkle(pnlIskonto);
    Panel12 = new IkonAciklamalari(arama);
    arama->izgaraYaninaEkle(Panel12);
    arama->addAction(pnlIskonto->ackIskonto);
    arama->grdArama->setSiparisEkle([this](const QString& stok, const QString& kaynak) { SiparisEkle(stok, kaynak); });
    // Adding to the basket needs the search grid only: the basket page is built when it is opened.
    m_siparisEkleme = std::make_unique<SiparisEkleme>(*m_profil, *m_kullanici, *m_stokBilgi, arama->grdArama, this);
    // The search grid's "Ürün Sepet Müşteri Listesi" (staff).
    arama->grdArama->menuIslemiAyarla(arama->grdArama->mnUrunSepetMusteri, [this](const AramaIzgarasi::OdakSatiri& s) {
        TfrmUrunSepetListesi::Ac(s.stokKodu, this);
    });
    ekler = new EkSayfaBaglantilari(*this);
}

void TfrmListeMain::katalogSayfasiniBagla()
{
    katalog = static_cast<KatalogSayfasi*>(m_sayfalar.value(QStringLiteral("tabKatalog")));
    // The chosen catalogue opens in the page's own browser (web addresses only).
    auto* WebBrowserKatalog = new WebSayfasi(QStringLiteral("WebBrowserKatalog"));
    katalog->tarayiciYerlestir(WebBrowserKatalog);
    connect(katalog, &KatalogSayfasi::katalogSecildi, WebBrowserKatalog, [WebBrowserKatalog](const QUrl& adres) { WebBrowserKatalog->ac(adres); });
}

void TfrmListeMain::sepetSayfasiniBagla()
{
    sepet = static_cast<SepetSayfasi*>(m_sayfalar.value(QStringLiteral("tabSepet")));
    sepet->baglan(*m_profil, *m_kullanici);
    sepet->setAramaIzgarasi(arama->grdArama);
    sepet->setSiparisEkle([this](const QString& stok, const QString& kaynak) { SiparisEkle(stok, kaynak); });
    sepet->setCariAktar([this] {
        TfrmSepetCariDegistirme::Ac(*m_kullanici, m_kullanici->CariKodu, m_kullanici->Cariisim, sepet->tumSepet(), this);
    });
    connect(sepet, &SepetSayfasi::siparisGonderIstendi, this, &TfrmListeMain::actHemenSiparisExecute);
    connect(sepet, &SepetSayfasi::cariPaneliYenilenmeli, this, [this] {
        if (pnlCari)
            pnlCari->CariPaneliYukle();
    });

    m_siparisGonderimi = std::make_unique<SiparisGonderimi>(*m_profil, *m_kullanici, *sepet, rdoSevkiyatYeri, this);
    m_siparisGonderimi->vadeKontrol = [this] { VadeKontrol(); };
    // The order brings its own payment request: the switch to the payment page records none.
    m_siparisGonderimi->posSayfasinaGec = [this] {
        sanalPosSayfasi()->siparistenGec([this] { sayfaAc(QStringLiteral("tabSanalPOS"), QStringLiteral("tabPos")); });
    };
    m_siparisGonderimi->odemeSayfasiAc = [this](const QUrl& adres) { sanalPosSayfasi()->odemeAdresiAc(adres); };
}

void TfrmListeMain::finansSayfasiniBagla()
{
    finans = static_cast<FinansSayfasi*>(m_sayfalar.value(QStringLiteral("tabFinans")));
    finans->baglan(*m_profil, *m_kullanici);
    connect(finans, &FinansSayfasi::aramayaDonulmeli, this, [this] { sayfaAc(QStringLiteral("tabArama")); });
    connect(finans, &FinansSayfasi::ozelYaslandirmaGosterilmeli, this, [this] { sayfaAc(QStringLiteral("tabFinans"), QStringLiteral("tabYaslandirma")); });
}

void TfrmListeMain::plasiyerSayfasiniBagla()
{
    plasiyer = static_cast<PlasiyerSayfasi*>(m_sayfalar.value(QStringLiteral("tabPlasiyer")));
    plasiyer->baglan(*m_profil, *m_kullanici);
    // The statement is printed by the finance page, built for it when needed.
    plasiyer->bolgeYaslandirma->setEkstreYazici([this](const QString& kod) {
        static_cast<FinansSayfasi*>(sayfaKur(QStringLiteral("tabFinans")))->cariHareket->cariHesapYazdir(kod);
    });
    plasiyer->altSayfaYerlestir(QStringLiteral("tabBekleyenIrsaliye"), new BekleyenIrsaliyeListesi(*m_profil, *m_kullanici));
}

void TfrmListeMain::satisDestekSayfasiniBagla()
{
    satisDestek = static_cast<SatisDestekSayfasi*>(m_sayfalar.value(QStringLiteral("tabSatisDestek")));
    satisDestek->altSayfaYerlestir(QStringLiteral("tabBABSFull"), FinansListesi::babsTumu(*m_kullanici));
    satisDestek->baglan(*m_profil, *m_kullanici, tmrSiparisOnay);
    satisDestek->onay->yaslandirmaGoster = [this](const QString& kod) {
        try {
            YaslandirmaYazdir(*m_profil, *m_kullanici, kod, this);
        } catch (const std::exception& e) {
            HataGoster(QString(), e);
        }
    };
    connect(satisDestek->onay, &SiparisOnayListesi::onayaGidilmeli, this, [this] {
        sayfaAc(QStringLiteral("tabSatisDestek"), QStringLiteral("tabSiparisOnay"));
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
    });
}

void TfrmListeMain::sayfaGirisSonrasi(CalismaSayfasi* s)
{
    const TProperties& p = *m_profil;
    TProgramUser& u = *m_kullanici;
    if (s == sepet) {
        sepet->girisSonrasiKur();
        if (CariPaneli::gorunmeli(p, u) && !pnlCari) {
            pnlCari = new CariPaneli(*m_profil, u);
            connect(pnlCari, &CariPaneli::cariSecildi, this, &TfrmListeMain::cvPersonsDblClick);
            sepet->cariPaneliEkle(pnlCari);
        }
    } else if (s == finans) {
        finans->girisSonrasiKur();
    } else if (s == sanalPos) {
        sanalPos->girisSonrasiKur();
    } else if (s == siparis) {
        if (u.personel())
            siparis->bakiye->btnSiparisIslem->setVisible(true);
        // Its answer (the balance list has rows) counts at the login only: girisSonrasiKurulum.
        siparis->girisSonrasiKur();
    } else if (s == plasiyer) {
        if (u.personel())
            if (QTabWidget* alt = plasiyer->altSayfalar())
                alt->addTab(new PlasiyerBildirimEkrani, QStringLiteral("Plasiyer Bildirim Ekranı"));
    }
    if (ekler && s != arama)
        ekler->sayfaGirisSonrasi(s);
}

void TfrmListeMain::musteriDegisti()
{
    if (!sayfalarKuruldu())
        return;   // pages built later start with the customer of that moment
    if (finans)
        finans->musteriDegisti();
    if (siparis)
        siparis->musteriDegisti();
    ekler->musteriDegisti();
}

void TfrmListeMain::SiparisEkle(const QString& stokKodu, const QString& kaynak)
{
    if (!m_siparisEkleme->SiparisEkle(stokKodu, kaynak))
        return;
    // The basket callers reload the basket themselves; the others see it when they come back.
    if (pgcWorkArea->currentWidget() == sepet && kaynak != QLatin1String("sepet"))
        sepet->actSepetOpenExecute();
}

void TfrmListeMain::actHemenSiparisExecute()
{
    sayfaKur(QStringLiteral("tabSepet"));   // the submission works on the basket page
    if (m_siparisGonderimi->calisiyor())
        return;
    // One press, one submission: the button comes back only with a basket that loaded.
    sepet->setGonderiliyor(true);
    struct Geri {
        SepetSayfasi* s;
        ~Geri() { s->setGonderiliyor(false); }
    } geri{sepet};
    m_siparisGonderimi->actHemenSiparisExecute();
}

void TfrmListeMain::kilitBildirimi()
{
    if (m_kullanici->Durumu == QLatin1String("B"))
        MesajGoster(QStringLiteral("Müşteri Fatura işlemlerine kilitli"), mtDikkat);
    else if (m_kullanici->Durumu == QLatin1String("C"))
        MesajGoster(QStringLiteral("Müşteri Tüm işlemlere Kilitli"), mtDikkat);
}

void TfrmListeMain::secilenMusteriyiYukle(const QString& kod)
{
    if (!kod.isEmpty())
        m_kullanici->MusteriYukle(kod);
}

void TfrmListeMain::ackCariSecimExecute()
{
    arama->actTemizleExecute();
    if (m_modul && !m_modul->BaglantiKontrol())
        return;
    if (m_kullanici->personel()) {
        secilenMusteriyiYukle(TRehber::RehberCreate(rbCari, false, m_kullanici->PlasiyerCariKisit, this));
        // Chosen or not, the notices speak of the customer now current.
        kilitBildirimi();
        VadeKontrol();
    } else if (m_profil->CokluCari) {
        secilenMusteriyiYukle(TRehber::RehberCreate(
            rbMusteri, false, {QStringLiteral("AND AYNICARI <> '' AND AYNICARI =") + SqlMetni(m_kullanici->AyniCari)}, this));
    }
}

void TfrmListeMain::ackSepetSecimExecute()
{
    if (!m_kullanici->personel())
        return;
    secilenMusteriyiYukle(TRehber::RehberCreate(
        rbPlsAcikSepet, false, {QStringLiteral("and plasiyer_kodu=") + SqlMetni(m_kullanici->KullaniciKodu)}, this));
}

void TfrmListeMain::ackTumSepetSecimExecute()
{
    if (m_kullanici->KullaniciTipi != 2)
        return;
    secilenMusteriyiYukle(TRehber::RehberCreate(rbTumAcikSepet, false, {}, this));
}

void TfrmListeMain::ackMusteriSepetSecimExecute()
{
    if (!m_kullanici->personel())
        return;
    secilenMusteriyiYukle(TRehber::RehberCreate(rbMusteriAcikSepet, false, m_kullanici->PlasiyerCariKisit, this));
}

void TfrmListeMain::cvPersonsDblClick(const QString& cariKodu)
{
    secilenMusteriyiYukle(cariKodu);
    kilitBildirimi();
}

void TfrmListeMain::sepetKisayollariniKur()
{
    auto eylem = [this](const char* ad, const QString& metin, QKeySequence tus, void (TfrmListeMain::*yap)()) {
        auto* a = new QAction(metin, this);
        a->setObjectName(QString::fromLatin1(ad));
        a->setShortcut(tus);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setEnabled(false);
        if (yap)
            connect(a, &QAction::triggered, this, yap);
        addAction(a);
        return a;
    };
    ackSepetSecim = eylem("ackSepetSecim", QStringLiteral("Plasiyer Açık Sepetler"), QKeySequence(Qt::CTRL | Qt::Key_M),
                          &TfrmListeMain::ackSepetSecimExecute);
    ackTumSepetSecim = eylem("ackTumSepetSecim", QStringLiteral("Tüm Açık Sepetler"), QKeySequence(Qt::CTRL | Qt::Key_N),
                             &TfrmListeMain::ackTumSepetSecimExecute);
    ackMusteriSepetSecim = eylem("ackMusteriSepetSecim", QStringLiteral("Müşteri Açık Sepetleri"),
                                 QKeySequence(Qt::CTRL | Qt::Key_B), &TfrmListeMain::ackMusteriSepetSecimExecute);
    ackCalculator = eylem("ackCalculator", QStringLiteral("Hesap Makinesi"), QKeySequence(Qt::CTRL | Qt::Key_H), nullptr);
    ackCalculator->setEnabled(true);
    connect(ackCalculator, &QAction::triggered, this, [this] {
        // The calculator frees itself when it closes: it lives on the heap and is watched, so a
        // window still open when ModalCalistir returns (a test responder) is freed here.
        QPointer<TfrmCalculator> d = new TfrmCalculator(this);
        ModalCalistir(*d);
        delete d.data();
    });
}

void TfrmListeMain::bolumleriKur()
{
    tbrMain = new QToolBar(QStringLiteral("Bölümler"), this);
    tbrMain->setObjectName(QStringLiteral("tbrMain"));
    tbrMain->setMovable(false);
    tbrMain->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(Qt::TopToolBarArea, tbrMain);
    m_bolumGrubu = new QButtonGroup(this);
    m_bolumGrubu->setExclusive(true);

    actSepet = new QAction(QStringLiteral("Sepet"), this);
    actSepet->setObjectName(QStringLiteral("actSepet"));
    actSepet->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    actSepet->setCheckable(true);
    connect(actSepet, &QAction::triggered, this, [this] {
        // Unchecking the basket's button while another section opens activates this action too:
        // that is no request for the basket.
        if (!m_bolumIsaretleniyor)
            sayfaAc(QStringLiteral("tabSepet"));
    });

    for (const Bolum& b : Bolumler) {
        auto* d = new QToolButton(tbrMain);
        d->setObjectName(QString::fromLatin1(b.dugme));
        if (qstrcmp(b.dugme, "btnSepet") == 0)
            d->setDefaultAction(actSepet);
        else
            d->setText(QString::fromUtf8(b.baslik));
        d->setCheckable(b.sayfa != nullptr);
        d->setAutoRaise(false);
        d->setMinimumHeight(42);
        QAction* a = tbrMain->addWidget(d);
        a->setObjectName(QString::fromLatin1(b.dugme) + QStringLiteral("Eylem"));
        a->setVisible(b.baslangictaGorunur);
        m_dugmeler.insert(d->objectName(), d);
        if (b.sayfa) {
            m_bolumGrubu->addButton(d);
            const QString sayfaAdi = QString::fromLatin1(b.sayfa);
            if (qstrcmp(b.dugme, "btnSepet") != 0)
                connect(d, &QToolButton::clicked, this, [this, sayfaAdi, ad = d->objectName()] {
                    if (ad == QLatin1String("btnFinans")) {
                        static_cast<FinansSayfasi*>(sayfaKur(sayfaAdi))->kilitle();
                        sayfaAc(sayfaAdi, QStringLiteral("tabCariHareket"));
                    }
                    else if (ad == QLatin1String("btnOemFiyatlar") && m_profil->WebOem)
                        sayfaAc(QStringLiteral("tabOemWeb"));
                    else if (ad == QLatin1String("btnSanalPos"))
                        sayfaAc(sayfaAdi, QStringLiteral("tabPosMakbuz"));
                    else if (ad == QLatin1String("btnKatalog")) {
                        sayfaAc(sayfaAdi);
                        katalog->actKatalogExecute();
                    }
                    else
                        sayfaAc(sayfaAdi);
                });
        }
    }
}

void TfrmListeMain::kucukAraclariKur()
{
    auto arac = [this](const char* ad) {
        auto* t = new QToolBar(this);
        t->setObjectName(QString::fromLatin1(ad));
        t->setMovable(false);
        t->setIconSize(QSize(22, 22));
        t->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        addToolBar(Qt::TopToolBarArea, t);
        return t;
    };
    auto eylem = [this](QToolBar* t, const char* ad, const QString& metin, QStyle::StandardPixmap ikon, const QString& ipucu) {
        auto* a = new QAction(metin, this);
        m_simgeler.append({a, ikon});
        a->setObjectName(QString::fromLatin1(ad));
        a->setToolTip(ipucu.isEmpty() ? metin : ipucu);
        t->addAction(a);
        if (QWidget* w = t->widgetForAction(a))
            w->setObjectName(QString::fromLatin1(ad));
        return a;
    };
    // The small toolbars take a row of their own under the sections.
    addToolBarBreak(Qt::TopToolBarArea);
    RzToolbar1 = arac("RzToolbar1");
    RzToolbar2 = arac("RzToolbar2");
    RzToolbar3 = arac("RzToolbar3");
    RzToolbar4 = arac("RzToolbar4");

    QAction* help = eylem(RzToolbar1, "btnHelp", QString(), QStyle::SP_MessageBoxInformation, QStringLiteral("Zavro Yazılım"));
    connect(help, &QAction::triggered, this, [this] { TfrmAbout d(this); ModalCalistir(d); });
    QAction* uzak = eylem(RzToolbar1, "btnRemoteDesktop", QString(), QStyle::SP_ComputerIcon, QStringLiteral("Uzaktan Yardım"));
    connect(uzak, &QAction::triggered, this, [this] {
        const QString yol = QDir(ProgramKlasoru()).filePath(m_profil->kurulum().DestekProgrami);
        if (!QFileInfo::exists(yol) || !QProcess::startDetached(yol, {}, ProgramKlasoru()))
            MesajGoster(QStringLiteral("Uzaktan destek programı bulunamadı."), mtDikkat);
    });
    actSifreDegistir = eylem(RzToolbar1, "btnPasswordChange", QString(), QStyle::SP_DialogResetButton, QStringLiteral("Şifre değiştir"));
    connect(actSifreDegistir, &QAction::triggered, this, [this] {
        TfrmUserPasswordChange d(*m_kullanici, false, this);
        ModalCalistir(d);
    });
    eylem(RzToolbar2, "btnTakipDenetle", QStringLiteral("Takip Listesi Denetle"), QStyle::SP_BrowserReload, QString());
    QAction* tus = eylem(RzToolbar2, "RzToolButton1", QString(), QStyle::SP_DialogHelpButton, QStringLiteral("Kısayol Tuşları"));
    connect(tus, &QAction::triggered, this, [this] {
        TfrmTusBilgi d(m_kullanici->personel(), this);
        ModalCalistir(d);
    });
    ackCariSecim = eylem(RzToolbar3, "btnCariRehber", QStringLiteral("Müşteri Seç"), QStyle::SP_DirOpenIcon, QString());
    ackCariSecim->setObjectName(QStringLiteral("ackCariSecim"));
    ackCariSecim->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_1)});
    ackCariSecim->setVisible(false);
    ackCariSecim->setEnabled(false);
    connect(ackCariSecim, &QAction::triggered, this, &TfrmListeMain::ackCariSecimExecute);
    QAction* vade = eylem(RzToolbar3, "btnVade", QStringLiteral("Tüm Mesajları Göster"), QStyle::SP_FileDialogDetailedView, QStringLiteral("Ortalama Vade Hesabı"));
    connect(vade, &QAction::triggered, this, [this] { TFrmVade::Ac(this); });
    actMusteriBilgileri = eylem(RzToolbar4, "btnMusteriBilgi", QStringLiteral("Müşteri Bilgileri"), QStyle::SP_FileDialogInfoView, QString());
    actMusteriBilgileri->setObjectName(QStringLiteral("actMusteriBilgileri"));
    actMusteriBilgileri->setVisible(false);
    actMusteriBilgileri->setEnabled(false);
}

void TfrmListeMain::sayfaAc(const QString& sayfaAdi, const QString& altSayfa)
{
    CalismaSayfasi* s = sayfaKur(sayfaAdi);
    if (!s)
        return;
    pgcWorkArea->setCurrentWidget(s);
    if (!altSayfa.isEmpty() && !s->altSayfaSec(altSayfa) && sayfaAdi == QLatin1String("tabFinans"))
        s->altSayfaSec(QStringLiteral("tabBankaHesaplari"));
    // A deliberate opening: the web pages load on it (a window restore is none).
    s->acildi();
    const QScopedValueRollback isaretleniyor(m_bolumIsaretleniyor, true);
    for (const Bolum& b : Bolumler) {
        if (b.sayfa && sayfaAdi == QLatin1String(b.sayfa)) {
            if (QToolButton* d = m_dugmeler.value(QString::fromLatin1(b.dugme)))
                d->setChecked(true);
        }
    }
    if (sayfaAdi == QLatin1String("tabOemWeb"))
        m_dugmeler.value(QStringLiteral("btnOemFiyatlar"))->setChecked(true);
    actSepet->setChecked(sayfaAdi == QLatin1String("tabSepet"));
    // The program-passive check runs again whenever the search or basket page comes up.
    if (Oturum::GirisBasarili && (sayfaAdi == QLatin1String("tabArama") || sayfaAdi == QLatin1String("tabSepet")))
        ProgramAktifMi(m_kullanici->KullaniciTipi);
}

void TfrmListeMain::showCustomer(const QString& nameBar, const QStringList& panels)
{
    araclariKur();   // the customer may come before the login window's first turn
    pnlMusteriAdi->setText(nameBar);
    for (int i = 0; i < panels.size() && i < 5; ++i)
        statusPanels.at(i)->setText(panels.at(i));
}

void TfrmListeMain::customerChanged()
{
    if (m_kullanici->CariKodu != m_sonCari) {
        m_sonCari = m_kullanici->CariKodu;
        musteriDegisti();
    }
    // The basket shows the new customer's basket; elsewhere the search runs again for its prices.
    if (sepet && pgcWorkArea->currentWidget() == sepet)
        sepet->actSepetOpenExecute();
    else if (arama)
        arama->musteriDegisti();
}

int TfrmListeMain::basketRowCount()
{
    return m_sepetSayaci ? m_sepetSayaci() : 0;
}

bool TfrmListeMain::event(QEvent* e)
{
    // The activity clock runs while the program is the active application.
    if (e->type() == QEvent::WindowActivate) {
        tmrAktif->start();
        if (lblAktif)   // the status bar comes once the login window is shown
            lblAktif->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    } else if (e->type() == QEvent::WindowDeactivate) {
        tmrAktif->stop();
    }
    return QMainWindow::event(e);
}

bool TfrmListeMain::FormCloseQuery()
{
    if (!Oturum::GirisBasarili)
        return true;

    bool sepetDolu = false;
    if (m_profil->IsSepetSorgu) {
        try {
            sepetDolu = basketRowCount() > 0;
        } catch (...) {
            sepetDolu = false;   // an unreadable basket counts as empty
        }
    }
    if (sepetDolu) {
        if (!OnayAl(QStringLiteral("Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz."))) {
            if (m_sepetiAc)
                m_sepetiAc();
            else
                sayfaAc(QStringLiteral("tabSepet"));
            return false;
        }
    } else if (!OnayAl(QStringLiteral("Programdan çıkılacak eminmisiniz?."))) {
        return false;
    }
    cikisYap();
    return true;
}

void TfrmListeMain::cikisYap()
{
    try {
        Query qryLogout;
        qryLogout.sql(QStringLiteral("exec ap_Logout :ID"));
        qryLogout.bind(QStringLiteral("ID"), Oturum::fBaglantiID);
        qryLogout.exec();
    } catch (const DbError& e) {
        // The close is already confirmed: report and go on with the shutdown.
        HataGoster(QStringLiteral("Hata : "), e);
    }
}

void TfrmListeMain::closeEvent(QCloseEvent* event)
{
    if (m_kapandi) {
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    ProgramClose();
    event->accept();
}

void TfrmListeMain::ProgramClose()
{
    if (m_kapandi)
        return;
    m_kapandi = true;
    if (m_modul)
        m_modul->durdur();
    if (m_mesajlar)
        m_mesajlar->durdur();
    BannerYukleyici::kapaniyor();
    for (QTimer* t : {tmrTakipListesi, tmrReklam, tmrReklam2, tmrSiparisOnay, tmrYuruyenYazi, tmrBannerLeft,
                      tmrBannerRight, tmrFooter, TimerPos, TimerVersiyonKontrol, tmrAktif})
        t->stop();
    if (m_modul)
        m_modul->sirketKapat();
    m_kullanici->setMainWindow(nullptr);
    if (m_ozellikYaz)
        m_ozellikYaz();
    KarartmaAyarla({});
}

void TfrmListeMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_ilkGosterim)
        return;
    m_ilkGosterim = false;
    // The login opens once the window is on the screen.
    QTimer::singleShot(0, this, &TfrmListeMain::girisYap);
}

void TfrmListeMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // After the layouts have taken the new size.
    QTimer::singleShot(0, this, &TfrmListeMain::bannerGenisligiAyarla);
}

// The side banners take what the work area leaves, up to their own width: on a narrow screen
// they get narrower instead of pushing the window beyond the screen.
void TfrmListeMain::bannerGenisligiAyarla()
{
    if (!pnlBanner || !isVisible() || !pnlBanner->isVisibleTo(this))
        return;
    // The row holds the work area and the banners; the work area keeps at least its minimum.
    const int isAlani = m_orta->itemAt(0)->minimumSize().width();
    const int yeni = qBound(0, m_orta->geometry().width() - isAlani - m_orta->spacing(), m_profil->BannerWidth);
    if (yeni != pnlBanner->width())
        pnlBanner->setFixedWidth(yeni);
}

void TfrmListeMain::sorusuzKapat()
{
    Oturum::GirisBasarili = false;
    // A dialog open over the window (a password change, a lookup) would keep its own loop and
    // the program alive: hiding it ends that loop without asking the dialog's own close rules.
    const auto pencereler = QApplication::topLevelWidgets();
    for (QWidget* w : pencereler) {
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->isModal())
            d->hide();
    }
    close();
}

bool TfrmListeMain::ProgramAktifMi(int kullaniciTipi)
{
    if (::ProgramAktifMi(kullaniciTipi))
        return true;
    QTimer::singleShot(0, this, &TfrmListeMain::sorusuzKapat);
    Oturum::GirisBasarili = false;
    return false;
}

void TfrmListeMain::girisYap()
{
    if (!m_modul)
        return;
    {
        TfrmGirisEkrani giris(*m_modul, this);
        if (!giris.kimlikTamam()) {
            if (!isVisible())
                showMaximized();   // the message stands over the main window
            MesajGoster(TfrmGirisEkrani::KimlikYokMesaji, mtDikkat);
            sorusuzKapat();
            return;
        }
        IlkBoyamaninArdindan ardindan(&giris, [this, &giris](bool kapaniyor) { girisEkraniBoyandi(&giris, kapaniyor); });
        ModalCalistir(giris);
    }
    if (!Oturum::GirisBasarili) {
        sorusuzKapat();
        return;
    }
    if (Oturum::SifreDegismeli) {
        TfrmUserPasswordChange d(*m_kullanici, true, this);
        ModalCalistir(d);
    }
    try {
        girisSonrasiKurulum();
    } catch (const DbError& e) {
        HataGoster(QStringLiteral("Hata : "), e);
    }
}

void TfrmListeMain::girisleBaslat()
{
    // No second login from the first showing.
    m_ilkGosterim = false;
    QTimer::singleShot(0, this, &TfrmListeMain::girisYap);
}

// What the login window does not wait for, once it has been painted: the rest of the main
// window and, when the login came first, the main window itself, maximised behind it. The
// login window stays in front and keeps the focus, with or without a window manager. Should it
// close before its first painting, the main window comes at once, so that the program never
// runs without a window.
void TfrmListeMain::girisEkraniBoyandi(QWidget* giris, bool kapaniyor)
{
    araclariKur();
    if (isVisible())
        return;
    if (kapaniyor) {
        showMaximized();
        return;
    }
    // A window manager leaves a window shown this way under the active one.
    setAttribute(Qt::WA_ShowWithoutActivating);
    showMaximized();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    // Owned by the main window from now on, as when the main window came first: closing it is
    // not closing the program's last window.
    if (QWindow* pencere = giris->windowHandle())
        pencere->setTransientParent(windowHandle());
    giris->raise();
    giris->activateWindow();
}

void TfrmListeMain::girisMesaji()
{
    try {
        Query qryReklam;
        qryReklam.sql(QStringLiteral("EXEC ap_GetMessage :PLAKODU,:CARIKOD,:TERMINALNO,:YERI"));
        const bool personel = m_kullanici->personel();
        qryReklam.bind(QStringLiteral("PLAKODU"), personel ? m_kullanici->PlasiyerKodu : QString());
        qryReklam.bind(QStringLiteral("CARIKOD"), personel ? QString() : m_kullanici->CariKodu);
        qryReklam.bind(QStringLiteral("TERMINALNO"), m_kullanici->TerninalNo);
        qryReklam.bind(QStringLiteral("YERI"), QStringLiteral("A"));
        qryReklam.open();
        if (qryReklam.eof())
            return;
        TfrmBildirim b(*m_profil, *m_kullanici);
        b.fTip = qryReklam.text(QStringLiteral("TIP"));
        b.fMesaj = qryReklam.text(QStringLiteral("ACIKLAMA"));
        b.fYeri = QStringLiteral("A");
        b.fIslem = QStringLiteral("INSERT");
        b.finckeyno = qryReklam.integer(QStringLiteral("INCKEYNO"));
        if (b.fTip == QLatin1String("R"))
            b.resimAyarla(qryReklam.value(QStringLiteral("RESIM")).toByteArray());
        b.hazirla();
        ModalCalistir(b);
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
    }
}

void TfrmListeMain::turEkleri()
{
    const TProgramUser& u = *m_kullanici;
    const TProperties& p = *m_profil;
    auto goster = [this](const char* ad, bool v) {
        if (QAction* a = tbrMain->findChild<QAction*>(QString::fromLatin1(ad) + QStringLiteral("Eylem")))
            a->setVisible(v);
    };
    goster("btnKampanya", p.KampanyaSekmesi);
    if (p.KatalogButonu) {
        goster("btnTaccat", true);
        if (!p.KatalogAdi.isEmpty())
            m_dugmeler.value(QStringLiteral("btnTaccat"))->setText(p.KatalogAdi);
    }
    goster("btnIade", p.IadeAktif);
    goster("btnSanalPos", p.SanalPos);
    if (u.personel()) {
        goster("btnPlasiyer", true);
        actMusteriBilgileri->setVisible(true);
        actMusteriBilgileri->setEnabled(true);
    }
    if (u.KullaniciTipi == 2) {
        goster("btnSatisDestek", true);
        if (u.SiparisMessage)
            tmrSiparisOnay->start();
        if (u.PosMessage)
            TimerPos->start();
    }
    mesajlariBaslat();
    bannerlariBaslat();
    temsilciKutusu();
    subeler();
}

void TfrmListeMain::bannerlariKur()
{
    const TProperties& p = *m_profil;
    auto* bl = new QVBoxLayout(pnlBanner);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(4);
    imgBannerL = new BannerYeri(QStringLiteral("L"), pnlBanner);
    imgBannerR = new BannerYeri(QStringLiteral("R"), pnlBanner);
    for (BannerYeri* b : {imgBannerL, imgBannerR}) {
        // The place ignores its picture's size across, but not down: a column layout gives an
        // ignored height nothing, and the two places would be drawn over each other.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->setFixedHeight(qMax(40, p.BannerHeight));
        bl->addWidget(b);
    }
    bl->addStretch(1);
    auto* fl = new QHBoxLayout(pnlFooter);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(2);
    auto dugme = [this](const char* ad, QStyle::StandardPixmap simge, const QString& ipucu) {
        auto* d = new QToolButton(pnlFooter);
        d->setObjectName(QString::fromLatin1(ad));
        d->setIcon(style()->standardIcon(simge));
        d->setToolTip(ipucu);
        d->setAutoRaise(true);
        return d;
    };
    QToolButton* geri = dugme("btnFooterPrior", QStyle::SP_ArrowLeft, QStringLiteral("Geri"));
    imgFooter = new BannerYeri(QString(), pnlFooter);
    QToolButton* ileri = dugme("btnFooterNext", QStyle::SP_ArrowRight, QStringLiteral("İleri"));
    fl->addWidget(geri);
    fl->addWidget(imgFooter, 1);
    fl->addWidget(ileri);
    connect(geri, &QToolButton::clicked, imgFooter, &BannerYeri::geri);
    connect(ileri, &QToolButton::clicked, imgFooter, &BannerYeri::ileri);
    // A banner's search runs on the search page with its text and brand, which are emptied again.
    const auto ara = [this](const QString& metin, const QString& marka) {
        sayfaAc(QStringLiteral("tabArama"));
        arama->edtHizliArama->setText(metin);
        arama->cmbMarka->setCurrentText(marka);
        const auto bosalt = qScopeGuard([this] {
            arama->edtHizliArama->clear();
            arama->cmbMarka->setCurrentText(QString());
        });
        arama->btnBul->click();
    };
    for (BannerYeri* b : {imgBannerL, imgBannerR, imgFooter})
        b->setArama(ara);
    auto* footerAc = new QAction(QStringLiteral("Footer Aç"), this);
    footerAc->setObjectName(QStringLiteral("actFooterAc"));
    footerAc->setShortcut(QKeySequence(Qt::Key_F11));
    footerAc->setShortcutContext(Qt::WindowShortcut);
    connect(footerAc, &QAction::triggered, this, [this] {
        if (m_profil->FooterIsActive)
            pnlFooter->setVisible(!pnlFooter->isVisible());
    });
    addAction(footerAc);
}

void TfrmListeMain::bannerlariBaslat()
{
    const TProperties& p = *m_profil;
    if (!imgBannerL)
        bannerlariKur();
    // A period of 0 from the settings would spin: the places then load once and stand still.
    const bool doner = p.BannerSure > 0;
    const int aralik = YoklamaKorumasi::saniyeAraligi(p.BannerSure, 1000);
    auto baslat = [&](QTimer* t, BannerYeri* yer, int tekrar) {
        t->setInterval(aralik);
        if (!m_bannerBagli)
            yer->baglan(t, tekrar);
        if (doner)
            t->start();
        yer->adim();
        if (!doner)
            t->stop();
    };
    pnlBanner->setVisible(p.UstBanner);
    QTimer::singleShot(0, this, &TfrmListeMain::bannerGenisligiAyarla);
    if (p.UstBanner) {
        baslat(tmrBannerRight, imgBannerR, p.BannerRightTekrar);
        baslat(tmrBannerLeft, imgBannerL, p.BannerLeftTekrar);
    }
    pnlFooter->setVisible(p.FooterIsActive);
    if (p.FooterIsActive)
        baslat(tmrFooter, imgFooter, p.FootherTekrar);
    m_bannerBagli = true;
}

void TfrmListeMain::mesajlariBaslat()
{
    if (!m_mesajlar) {
        m_mesajlar = new MesajYoklayici(*m_profil, *m_kullanici, this);
        m_mesajlar->baglan(tmrReklam, tmrReklam2, tmrYuruyenYazi, TimerPos, ledHaber);
        // A click on a payment alert brings the window forward on the order approvals.
        connect(m_mesajlar, &MesajYoklayici::uyariTiklandi, this, [this] {
            if (isMinimized())
                showNormal();
            raise();
            activateWindow();
            if (m_kullanici->KullaniciTipi == 2)
                sayfaAc(QStringLiteral("tabSatisDestek"), QStringLiteral("tabSiparisOnay"));
        });
        // One return request per press of "İade" (the page itself only says what happens).
        if (QToolButton* b = m_dugmeler.value(QStringLiteral("btnIade")))
            connect(b, &QToolButton::clicked, this, [this] {
                auto* iade = static_cast<IadeSayfasi*>(sayfaKur(QStringLiteral("TabIade")));
                try {
                    iade->iadeBaslat(*m_profil, *m_kullanici);
                } catch (const std::exception& e) {
                    HataGoster(QStringLiteral("Hata : "), e);
                }
            });
        if (QToolButton* b = m_dugmeler.value(QStringLiteral("btnIstekSikayet")))
            connect(b, &QToolButton::clicked, this, [this] {
                TfrmIstekSikayet f(*m_kullanici, this);
                ModalCalistir(f);
            });
        actMusteriBilgileri->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
        connect(actMusteriBilgileri, &QAction::triggered, this, [this] {
            TfrmMusteriBilgi f(*m_kullanici, this);
            ModalCalistir(f);
        });
    }
    tmrReklam->start();
    tmrReklam2->start();
    ledHaber->setVisible(m_profil->YuruyenYazi);
    if (m_profil->YuruyenYazi)
        tmrYuruyenYazi->start();
}

void TfrmListeMain::temsilciKutusu()
{
    Query q;
    q.sql(QStringLiteral("SELECT * FROM TB_PLSKAYIT WHERE KOD=:KOD")).bind(QStringLiteral("KOD"), m_kullanici->CariPlasiyerKodu);
    q.open();
    if (q.eof())
        return;
    lblTemsilciAdi->setText(q.text(QStringLiteral("ACIKLAMA")));
    lblTemsilciCep->setText(q.text(QStringLiteral("CEPTEL")));
    lblTemsilciMail->setText(q.text(QStringLiteral("EMAIL")));
    grpTemsilci->show();
}

void TfrmListeMain::subeler()
{
    Query q;
    q.sql(m_profil->IsCokluSube ? QStringLiteral("SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_SUBELER")
                                : QStringLiteral("SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_AYARLAR"));
    rdoSevkiyatYeri->clear();
    for (q.open(); !q.eof(); q.next()) {
        rdoSevkiyatYeri->addItem(q.text(QStringLiteral("SUBE_ADI")),
                                 q.text(QStringLiteral("SUBE_KODU")) + q.text(QStringLiteral("DEPO_KODU")));
        rdoSevkiyatYeri->setItemData(rdoSevkiyatYeri->count() - 1, q.integer(QStringLiteral("DEPO_KODU")), Qt::UserRole + 1);
    }
    if (rdoSevkiyatYeri->count() > 0)
        rdoSevkiyatYeri->setCurrentIndex(0);
    rdoSevkiyatYeri->setVisible(m_profil->IsCokluSube);
}

void TfrmListeMain::dovizKurlari()
{
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    auto kur = [&tr](int id) {
        Query q;
        q.sql(QStringLiteral("SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = :DOVIZ_ID")).bind(QStringLiteral("DOVIZ_ID"), id);
        q.open();
        return tr.toString(q.eof() ? 0.0 : q.number(QStringLiteral("DOVIZ_DEGER")), 'f', 4);
    };
    pnlEuro->setText(QStringLiteral("Euro: ") + kur(m_profil->EuroID));
    pnlDolar->setText(QStringLiteral("Dolar: ") + kur(m_profil->DolarID));
    pnlDoviz->show();
}

void TfrmListeMain::basliklarVePaneller()
{
    if (m_profil->DovizVisible)
        dovizKurlari();
}

bool TfrmListeMain::musteriSecimi()
{
    if (!m_musteriSecici)
        return false;
    const QString kod = m_musteriSecici();
    if (kod.isEmpty())
        return false;
    m_kullanici->MusteriYukle(kod);
    kilitBildirimi();
    return true;
}

void TfrmListeMain::yetkileriUygula(QObject* kok)
{
    if (m_yetkilerYuklendi)
        YetkiUygula(kok, m_yetki->yetkiler);
}

void TfrmListeMain::girisSonrasiKurulum()
{
    TProperties& p = *m_profil;
    TProgramUser& u = *m_kullanici;

    sayfalariKur();
    m_girisZamani = QDateTime::currentDateTime();
    girisMesaji();
    p.SirketAyarlariYukle();
    turEkleri();

    if (u.personel()) {
        ackCariSecim->setEnabled(true);
        ackCariSecim->setVisible(true);
        if (!musteriSecimi()) {
            sorusuzKapat();
            return;
        }
    } else if (p.CokluCari && !u.AyniCari.isEmpty()) {
        Query q;
        q.sql(QStringLiteral("select count(*) as ADET from VW_CARI where AYNICARI <> '' AND AYNICARI =:AYNIKOD"))
            .bind(QStringLiteral("AYNIKOD"), u.AyniCari);
        q.open();
        const bool kardes = !q.eof() && q.integer(QStringLiteral("ADET")) > 1;
        ackCariSecim->setEnabled(kardes);
        ackCariSecim->setVisible(kardes);
    }

    if (!ProgramAktifMi(u.KullaniciTipi))
        return;
    basliklarVePaneller();
    arama->grdArama->sirketAyarlariniUygula();
    pnlIskonto->sirketAyarlariniUygula(p);
    Panel12->sirketAyarlariniUygula(p);
    if (m_modul)
        m_modul->AppUserKontrol();
    arama->girisSonrasiKur();
    arama->grdArama->GetGridValues();
    tmrTakipListesi->start();
    if (!p.Company.isEmpty())
        setWindowTitle(p.Company);
    arama->grdArama->FirmaProfiliUygula(this);
    ekler->girisSonrasi();
    // The pages there are get their after-login part now; the others when they are built.
    QList<CalismaSayfasi*> kurulanlar;
    for (const SayfaTanimi& t : Sayfalar)
        if (CalismaSayfasi* s = m_sayfalar.value(QLatin1String(t.ad)))
            kurulanlar << s;
    m_girisKuruldu = true;
    for (CalismaSayfasi* s : kurulanlar)
        sayfaGirisSonrasi(s);
    // Pages with something to say right after the login are built now: the cheques due today,
    // the open order balance, the waiting orders of sales support.
    if (p.CekSenetBugunUyari)
        sayfaKur(QStringLiteral("tabFinans"));
    if (u.KullaniciTipi == 2 && u.SiparisMessage)
        sayfaKur(QStringLiteral("tabSatisDestek"));
    if (p.SiparisBakiyeGorunsun && static_cast<SiparisSayfasi*>(sayfaKur(QStringLiteral("tabSiparis")))->bakiye->grdSiparisBakiye->model()->rowCount() > 0)
        sayfaAc(QStringLiteral("tabSiparis"), QStringLiteral("tab_SiparisBakiye"));
    if (u.personel()) {
        ackSepetSecim->setEnabled(true);
        ackMusteriSepetSecim->setEnabled(true);
        ackTumSepetSecim->setEnabled(u.KullaniciTipi == 2);
    }
    statusPanels.at(5)->setText(p.PrgBilgi);
    pnlMusteriAdi->setVisible(p.MusteriIsim);
    VadeKontrol();

    if (!u.personel()) {
        if (m_modul) {
            m_modul->YetkiYukle(u.CariKodu, u.TerninalNo);
            m_yetki->yetkiler = m_modul->yetkiler();
            m_yetkilerYuklendi = true;
            yetkileriUygula(this);
            arama->grdArama->yetkileriUygula(m_yetki->yetkiler);
            // The payment section needs the setting and, for customers, the permission.
            tbrMain->findChild<QAction*>(QStringLiteral("btnSanalPosEylem"))->setVisible(p.SanalPos && m_yetki->yetkiler.POS_KULLANIM);
        }
        if (p.FaturaKilit && u.Durumu == QLatin1String("B"))
            MesajGoster(p.FaturaMesaj, mtDikkat);
    }
    if (m_modul && !p.ZavroHost)
        m_modul->tmrKontrol->start();

    // The distributor requires this version; a different one is updated (or the program ends).
    if (p.Versiyon != ProgramVersiyonu()) {
        if (Updater::current().sihirbaziCalistir()) {
            sorusuzKapat();
            return;
        }
        MesajGoster(QStringLiteral("Güncelleme başarısız.."), mtDikkat);
        sorusuzKapat();
        return;
    }

    tmrReklam->start();
    tmrReklam2->start();
    TimerVersiyonKontrol->start();
}

void TfrmListeMain::VadeKontrol()
{
    const TProperties& p = *m_profil;
    if (!p.Vade_UyariSistemi)
        return;
    Query q;
    q.sql(QStringLiteral("EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE"));
    q.bind(QStringLiteral("CARIKOD"), m_kullanici->CariKodu);
    q.bind(QStringLiteral("VADE"), p.Vade_GecmisGun);
    q.open();
    if (q.eof())
        return;
    const double s1 = q.number(QStringLiteral("S1"));
    if (s1 > p.Vade_AltLimit) {
        const QLocale tr(QLocale::Turkish, QLocale::Turkey);
        MesajGoster(QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ") + tr.toString(s1, 'f', 2)
                        + QStringLiteral(" TL Dir.") + p.Vade_Mesaj,
                    mtDikkat);
    }
}

void TfrmListeMain::TimerVersiyonKontrolTimer()
{
    TimerVersiyonKontrol->stop();
    QString versiyon;
    Query q;
    q.sql(QStringLiteral("select VERSIYON from tb_ayarlar"));
    q.open();
    if (!q.eof())
        versiyon = q.text(QStringLiteral("VERSIYON"));
    if (versiyon != ProgramVersiyonu()) {
        MesajGoster(QStringLiteral("Uygulamada yeni versiyon güncellemesi yapılacak.."), mtDikkat);
        Updater::current().sihirbaziCalistir();
        close();
        // "Hayır" at the close question leaves the program running: keep checking.
        if (!m_kapandi)
            TimerVersiyonKontrol->start();
        return;
    }
    TimerVersiyonKontrol->start();
}
