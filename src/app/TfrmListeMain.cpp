#include "TfrmListeMain.h"

#include "base/DbError.h"
#include "base/Dialogs.h"
#include "base/Kurulum.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "session/TDataListeModul.h"
#include "session/TfrmGirisEkrani.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QTimer* zamanlayici(QObject* sahip, const char* ad)
{
    auto* t = new QTimer(sahip);
    t->setObjectName(QString::fromLatin1(ad));
    return t;
}

QString rgb(const QColor& c)
{
    return c.name(QColor::HexRgb);
}

} // namespace

TfrmListeMain::TfrmListeMain(QWidget* parent)
    : QMainWindow(parent)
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

    zamanlayicilariKur();
    arayuzKur();
}

TfrmListeMain::~TfrmListeMain()
{
    if (!m_kapandi)
        ProgramClose();
}

void TfrmListeMain::zamanlayicilariKur()
{
    tmrTakipListesi = zamanlayici(this, "tmrTakipListesi");
    tmrReklam = zamanlayici(this, "tmrReklam");
    tmrReklam2 = zamanlayici(this, "tmrReklam2");
    tmrSiparisOnay = zamanlayici(this, "tmrSiparisOnay");
    tmrYuruyenYazi = zamanlayici(this, "tmrYuruyenYazi");
    tmrBannerLeft = zamanlayici(this, "tmrBannerLeft");
    tmrBannerRight = zamanlayici(this, "tmrBannerRight");
    tmrFooter = zamanlayici(this, "tmrFooter");
    TimerPos = zamanlayici(this, "TimerPos");
    TimerVersiyonKontrol = zamanlayici(this, "TimerVersiyonKontrol");
}

void TfrmListeMain::arayuzKur()
{
    const TProperties& p = *m_profil;
    setWindowTitle(QStringLiteral("Veltra Sipariş"));
    resize(1280, 800);
    setStyleSheet(QStringLiteral(
        "QMainWindow#frmListeMain { background: %1; color: %2; }"
        "QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %3, stop:1 %4); border: none; }"
        "QToolBar QToolButton { color: %5; }"
        "QLabel#pnlMusteriAdi { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %6, stop:1 %7);"
        " color: %8; font-weight: bold; font-size: 14pt; padding: 4px 10px; }")
        .arg(rgb(p.FP_FormColor), rgb(p.FP_FormTextColor), rgb(p.FP_TopBarColorStart), rgb(p.FP_TopBarColorStop),
             rgb(p.FP_TopBarTextColor), rgb(p.FP_NameBarColorStar), rgb(p.FP_NameBarColorStop), rgb(p.FP_NameBarTextColor)));

    tbrMain = new QToolBar(QStringLiteral("Bölümler"), this);
    tbrMain->setObjectName(QStringLiteral("tbrMain"));
    tbrMain->setMovable(false);
    tbrMain->setMinimumHeight(48);
    addToolBar(Qt::TopToolBarArea, tbrMain);

    auto* merkez = new QWidget(this);
    merkez->setObjectName(QStringLiteral("pnlMain"));
    auto* dikey = new QVBoxLayout(merkez);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);
    pnlMusteriAdi = new QLabel(merkez);
    pnlMusteriAdi->setObjectName(QStringLiteral("pnlMusteriAdi"));
    pnlMusteriAdi->setMinimumHeight(32);
    dikey->addWidget(pnlMusteriAdi);
    pgcWorkArea = new QTabWidget(merkez);
    pgcWorkArea->setObjectName(QStringLiteral("pgcWorkArea"));
    pgcWorkArea->tabBar()->hide();
    pgcWorkArea->setDocumentMode(true);
    dikey->addWidget(pgcWorkArea, 1);
    setCentralWidget(merkez);

    // Six status panels: customer code, title, terminal, condition code, telephone, programme note.
    static const int genislikler[] = {150, 400, 110, 100, 160, 0};
    for (int i = 0; i < 6; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("stPanel%1").arg(i));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        if (genislikler[i] > 0)
            l->setMinimumWidth(genislikler[i]);
        statusBar()->addWidget(l, genislikler[i] > 0 ? 0 : 1);
        statusPanels << l;
    }
}

void TfrmListeMain::showCustomer(const QString& nameBar, const QStringList& panels)
{
    pnlMusteriAdi->setText(nameBar);
    for (int i = 0; i < panels.size() && i < 5; ++i)
        statusPanels.at(i)->setText(panels.at(i));
}

void TfrmListeMain::customerChanged()
{
    // The basket and search pages reload here once they exist.
}

int TfrmListeMain::basketRowCount()
{
    return m_sepetSayaci ? m_sepetSayaci() : 0;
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
        MesajGoster(QStringLiteral("Hata : ") + e.message(), mtDikkat);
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
    for (QTimer* t : {tmrTakipListesi, tmrReklam, tmrReklam2, tmrSiparisOnay, tmrYuruyenYazi, tmrBannerLeft,
                      tmrBannerRight, tmrFooter, TimerPos, TimerVersiyonKontrol})
        t->stop();
    if (m_modul)
        m_modul->sirketKapat();
    m_kullanici->setMainWindow(nullptr);
    m_kullanici.reset();
    if (m_ozellikYaz)
        m_ozellikYaz();
    // The profile is released with the window itself, last.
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

void TfrmListeMain::sorusuzKapat()
{
    Oturum::GirisBasarili = false;
    close();
}

void TfrmListeMain::girisYap()
{
    if (!m_modul)
        return;
    TfrmGirisEkrani giris(*m_modul, this);
    if (!giris.kimlikTamam()) {
        MesajGoster(TfrmGirisEkrani::KimlikYokMesaji, mtDikkat);
        sorusuzKapat();
        return;
    }
    ModalCalistir(giris);
    if (!Oturum::GirisBasarili) {
        sorusuzKapat();
        return;
    }
    girisSonrasiKurulum();
}

void TfrmListeMain::girisSonrasiKurulum()
{
    TProperties& p = *m_profil;
    p.SirketAyarlariYukle();
    if (!p.Company.isEmpty())
        setWindowTitle(p.Company);
    statusPanels.at(5)->setText(p.PrgBilgi);
    pnlMusteriAdi->setVisible(p.MusteriIsim);
    if (m_kullanici->personel() && m_kullanici->CariKodu.isEmpty())
        pnlMusteriAdi->setText(QStringLiteral("Müşteri seçilmedi"));
}
