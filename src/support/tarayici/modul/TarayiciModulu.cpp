// The browser module: Qt WebEngine and Chromium behind it are loaded with it, when the first web
// page is opened, not at start-up.
#include "support/tarayici/Tarayici.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// One profile for the program run: its cookies stay in memory for the session (a payment page
// and its 3-D Secure window share them) and nothing is written to disk.
QWebEngineProfile* oturumProfili()
{
    static QWebEngineProfile* profil = [] {
        auto* p = new QWebEngineProfile(QCoreApplication::instance());
        p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        p->setHttpAcceptLanguage(QStringLiteral("tr-TR,tr;q=0.9"));
        return p;
    }();
    return profil;
}

bool webSemasi(const QUrl& u, bool anaCerceve)
{
    const QString s = u.scheme().toLower();
    if (s == QLatin1String("http") || s == QLatin1String("https"))
        return true;
    // Frames of a payment page may be blank or built from data; the page itself never.
    if (s == QLatin1String("about"))
        return true;
    return !anaCerceve && (s == QLatin1String("data") || s == QLatin1String("blob"));
}

class AcilirPencere;

// The page kind of every browser of the program: only web addresses (no local files, no other
// schemes), and windows a page opens (the bank's 3-D Secure step) come up as windows of ours.
class GuvenliSayfa : public QWebEnginePage {
public:
    GuvenliSayfa(QWidget* pencere, QObject* parent)
        : QWebEnginePage(oturumProfili(), parent)
        , m_pencere(pencere)
    {
        settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool anaCerceve) override
    {
        return webSemasi(url, anaCerceve);
    }
    QWebEnginePage* createWindow(WebWindowType tur) override;

private:
    QWidget* m_pencere;
};

// A window opened by a page: a browser of its own in a window of the program, closed when the
// page closes it (or the user does).
class AcilirPencere : public QWidget {
public:
    explicit AcilirPencere(QWidget* sahip)
        : QWidget(sahip ? sahip->window() : nullptr, Qt::Window)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setObjectName(QStringLiteral("frmWebAcilir"));
        resize(820, 640);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        gorunum = new QWebEngineView(this);
        sayfa = new GuvenliSayfa(this, gorunum);
        gorunum->setPage(sayfa);
        l->addWidget(gorunum);
        connect(sayfa, &QWebEnginePage::windowCloseRequested, this, &QWidget::close);
        connect(sayfa, &QWebEnginePage::titleChanged, this, &QWidget::setWindowTitle);
        // The size the page asked for, within reason.
        connect(sayfa, &QWebEnginePage::geometryChangeRequested, this, [this](const QRect& r) {
            if (r.width() >= 200 && r.height() >= 150)
                resize(r.size().boundedTo(QSize(1600, 1200)));
        });
    }
    QWebEngineView* gorunum;
    GuvenliSayfa* sayfa;
};

QWebEnginePage* GuvenliSayfa::createWindow(WebWindowType)
{
    auto* p = new AcilirPencere(m_pencere);
    p->show();
    return p->sayfa;
}

class Tarayici : public QWebEngineView, public TarayiciArayuzu {
public:
    explicit Tarayici(QWidget* parent)
        : QWebEngineView(parent)
    {
        setObjectName(QStringLiteral("webTarayici"));
        setPage(new GuvenliSayfa(this, this));
        connect(this, &QWebEngineView::loadStarted, this, [this] {
            if (yuklemeBasladi)
                yuklemeBasladi();
        });
        connect(this, &QWebEngineView::loadProgress, this, [this](int y) {
            if (ilerleme)
                ilerleme(y);
        });
        connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
            if (yuklemeBitti)
                yuklemeBitti(ok);
        });
    }
    QWidget* gorunum() override { return this; }
    void yukle(const QUrl& adres) override { load(adres); }
    void yenile() override { reload(); }
    QUrl adres() const override { return url(); }
    QString baslik() const override { return title(); }
};

} // namespace

extern "C" Q_DECL_EXPORT TarayiciArayuzu* veltraTarayiciOlustur(QWidget* parent)
{
    return new Tarayici(parent);
}
