/*
 * Hosts one web page inside the program: a refresh button and a loading bar above a stacked widget
 * that shows either a centred note label or the embedded browser's view. The browser is made on
 * the first successful `ac` call by `tarayiciHazirla`, either from a maker set with
 * `ureticiAyarla` or from the browser module's entry point, after a shared GL context has been set
 * up. The browser's callbacks move the bar and, when a load ends, switch the stack to the view or
 * to a note and emit `yuklendi`. `yenile` reloads the stored address, or emits `ilkYuklemeIstendi`
 * when there is no address or no browser.
 */
#include "tarayici/WebSayfasi.h"

#include "base/WebAdresi.h"
#include "support/Modul.h"
#include "tarayici/Tarayici.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QOpenGLContext>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

// Qt GUI's exported setter for the global share context; the two helpers below use it to install
// the context made here and to clear it again.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

const QString WebSayfasi::AdresYok = QStringLiteral("Bu sayfanın adresi tanımlı değil. Lütfen firmanızla iletişime geçiniz.");
const QString WebSayfasi::Ulasilamadi =
    QStringLiteral("Sayfa açılamadı (%1). İnternet bağlantınızı kontrol edip \"Sayfayı Yenile\" ile tekrar deneyiniz.");
const QString WebSayfasi::TarayiciYok = QStringLiteral("Tarayıcı bileşeni yüklenemedi; sayfa gösterilemiyor.");

namespace {
// The browser engine ends the whole program when started by the administrator account with its
// sandbox on; the page says so instead (a demo run as root turns the sandbox off itself).
bool sandboxYoneticiyeKapali()
{
#ifdef Q_OS_UNIX
    // True only for an effective user id of 0 while the variable is unset; setting it to any
    // value, even an empty one, counts as set.
    return geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
#else
    return false;
#endif
}
// Registered as a Qt post routine, so it runs as the application object is destroyed; it deletes
// the context and clears the global pointer so that it never points at a deleted object.
void paylasilanGlBaglaminiSil()
{
    delete QOpenGLContext::globalShareContext();
    qt_gl_set_global_share_context(nullptr);
}

// The browser draws through GL contexts shared with the application's. Qt would make the shared
// one while the application starts (when asked before it exists), loading the whole OpenGL stack
// before the first window; it is made here instead, the same way, right before the browser comes.
void paylasilanGlBaglamiKur()
{
    // A context that already exists is kept, so several pages share one context and register only
    // one cleanup.
    if (QOpenGLContext::globalShareContext())
        return;
    auto* baglam = new QOpenGLContext;
    baglam->setFormat(QSurfaceFormat::defaultFormat());
    baglam->create();
    qt_gl_set_global_share_context(baglam);
    qAddPostRoutine(paylasilanGlBaglaminiSil);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// Chosen by `ac` only when the module path would be used and the root check holds; every other
// browser failure shows `TarayiciYok`.
const QString YoneticiHesabi =
    QStringLiteral("Web sayfaları yönetici (root) hesabıyla açılamaz; programı kendi kullanıcı hesabınızla çalıştırınız.");

// A function-local static built on first use; while it is empty, browsers come from the module.
WebSayfasi::Uretici& uretici()
{
    static WebSayfasi::Uretici u;
    return u;
}
} // namespace

void WebSayfasi::ureticiAyarla(Uretici u)
{
    // Passing an empty function makes `tarayiciHazirla` use the module again for any page that has
    // no browser yet.
    uretici() = std::move(u);
}

WebSayfasi::WebSayfasi(const QString& ad, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(ad);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    auto* ust = new QHBoxLayout;
    btnYenile = new QPushButton(QStringLiteral("Sayfayı Yenile"), this);
    btnYenile->setObjectName(QStringLiteral("btnYenile"));
    connect(btnYenile, &QPushButton::clicked, this, &WebSayfasi::yenile);
    m_cubuk = new QProgressBar(this);
    m_cubuk->setObjectName(QStringLiteral("prgYukleniyor"));
    m_cubuk->setRange(0, 100);
    m_cubuk->setFormat(QStringLiteral("Yükleniyor… %p%"));
    m_cubuk->setMaximumWidth(220);
    // Starts hidden; whether it is hidden is also what `yukleniyor()` reports.
    m_cubuk->hide();
    ust->addWidget(btnYenile);
    ust->addWidget(m_cubuk);
    ust->addStretch(1);
    l->addLayout(ust);
    m_yigin = new QStackedWidget(this);
    m_not = new QLabel(m_yigin);
    m_not->setObjectName(QStringLiteral("lblWebNot"));
    m_not->setAlignment(Qt::AlignCenter);
    m_not->setWordWrap(true);
    m_not->setStyleSheet(QStringLiteral("color:#50606e; font-size:13px;"));
    // The note is the stack's first page and so its current one until a browser view is added and
    // selected.
    m_yigin->addWidget(m_not);
    l->addWidget(m_yigin, 1);
}

bool WebSayfasi::tarayiciHazirla()
{
    if (m_tarayici)
        return true;
    if (uretici()) {
        // A test maker gets the stack as parent, and the sandbox check and the GL setup are both
        // skipped.
        m_tarayici = uretici()(m_yigin);
    } else {
        if (sandboxYoneticiyeKapali())
            return false;
        // Must run before the module is loaded and the browser made, because the browser shares
        // its contexts with this one.
        paylasilanGlBaglamiKur();
        using Giris = TarayiciArayuzu* (*)(QWidget*);
        // Static, so the module lookup runs once per process; if it fails, the null result stays
        // and every later page falls back to `TarayiciYok`. The path comes from the build, or is
        // empty when the build defines none.
        static const auto olustur = reinterpret_cast<Giris>(ModulGirisi(QStringLiteral("veltra_tarayici"), "veltraTarayiciOlustur",
#ifdef VELTRA_TARAYICI_YOLU
                                                                        QStringLiteral(VELTRA_TARAYICI_YOLU)
#else
                                                                        QString()
#endif
                                                                        ));
        if (olustur)
            m_tarayici = olustur(m_yigin);
    }
    if (!m_tarayici)
        return false;
    // Added to the stack but not yet shown; `ac` or the finished callback selects it.
    m_yigin->addWidget(m_tarayici->gorunum());
    // The browser goes with this page; the callbacks must not outlive it.
    QPointer<WebSayfasi> ben(this);
    m_tarayici->yuklemeBasladi = [ben] {
        if (!ben)
            return;
        // Reset on every start, so a reload does not briefly show the last load's 100%.
        ben->m_cubuk->setValue(0);
        ben->m_cubuk->show();
    };
    m_tarayici->ilerleme = [ben](int yuzde) {
        if (ben)
            ben->m_cubuk->setValue(yuzde);
    };
    m_tarayici->yuklemeBitti = [ben](bool basarili) {
        if (!ben)
            return;
        ben->m_cubuk->hide();
        if (basarili)
            ben->m_yigin->setCurrentWidget(ben->m_tarayici->gorunum());
        else
            ben->notGoster(Ulasilamadi.arg(ben->m_adres.host()));
        // Emitted after the stack has been switched, so listeners already see the view or the
        // note.
        Q_EMIT ben->yuklendi(basarili);
    };
    return true;
}

bool WebSayfasi::ac(const QUrl& adres)
{
    // Clearing the address makes a later refresh ask the owner instead of reloading an earlier
    // page.
    if (!WebAdresiMi(adres)) {
        m_adres = QUrl();
        notGoster(AdresYok);
        return false;
    }
    // `m_adres` is left unchanged here, but with no browser `yenile` still emits
    // `ilkYuklemeIstendi`.
    if (!tarayiciHazirla()) {
        notGoster(!uretici() && sandboxYoneticiyeKapali() ? YoneticiHesabi : TarayiciYok);
        return false;
    }
    m_adres = adres;
    // The view replaces any earlier note at once, before the load reports anything.
    m_yigin->setCurrentWidget(m_tarayici->gorunum());
    m_tarayici->yukle(adres);
    return true;
}

void WebSayfasi::yenile()
{
    // Either case means there is nothing to reload, so the owner decides what to open.
    if (!m_adres.isValid() || !m_tarayici) {
        Q_EMIT ilkYuklemeIstendi();
        return;
    }
    m_yigin->setCurrentWidget(m_tarayici->gorunum());
    // After a failed load the browser may still hold another page: the address itself again.
    if (m_tarayici->adres() == m_adres)
        m_tarayici->yenile();
    else
        m_tarayici->yukle(m_adres);
}

// Hiding the bar also makes `yukleniyor()` false, even if the browser is still loading in the
// background.
void WebSayfasi::notGoster(const QString& metin)
{
    m_cubuk->hide();
    m_not->setText(metin);
    m_yigin->setCurrentWidget(m_not);
}

bool WebSayfasi::yukleniyor() const
{
    // `isHidden` reflects only the bar's own hidden flag, so the answer holds even while the page
    // itself is not on screen, where `isVisible` would be false.
    return !m_cubuk->isHidden();
}

QString WebSayfasi::notMetni() const
{
    // Empty while the browser view is current, even if the label still holds an older note.
    return m_yigin->currentWidget() == m_not ? m_not->text() : QString();
}
