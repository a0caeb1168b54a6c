/*
 * Funnels every unhandled error into one main-thread path. HataYakala(QObject*, exception_ptr)
 * turns a stored exception into a Hata through hataBilgisi. HataYakala(Hata) moves to the main
 * thread, fills in the time and the active form, then either runs the connection re-check or logs
 * the error and shows the error window. m_mesgul lets only one error be handled at a time: errors
 * that arrive meanwhile are queued and handled in order after it. setBaglam hands this singleton
 * to HataYoluAyarla as the path for errors that operations caught themselves, and m_bitti stops
 * all further windows once the program is ending.
 */
#include "support/HataYakalayici.h"

#include "base/Clock.h"
#include "base/DbError.h"
#include "base/Dialogs.h"
#include "base/IniAyarlari.h"
#include "base/Platform.h"
#include "base/TProgramUser.h"
#include "base/TfrmPreloader.h"
#include "support/TfrmHata.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>

#include <typeinfo>
#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#include <cstdlib>
// Set only when the Itanium ABI header exists; it enables demangled names in sinifAdi and the
// in-flight type lookup in hataBilgisi, and without it the raw stored names are used.
#define VELTRA_CXXABI 1
#endif

namespace {

// True only under a QApplication, where widgets can exist; under a plain QCoreApplication, or with
// none, the handler writes warnings instead of opening windows.
bool widgetUygulamasi()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

QString formAdi(const QWidget* w)
{
    if (!w)
        return {};
    // An unnamed widget is still identified in the log, by its meta-class name.
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

} // namespace

HataYakalayici& HataYakalayici::instance()
{
    // A function-local static, so every caller shares the one handler and its queue and flags.
    static HataYakalayici yakalayici;
    return yakalayici;
}

void HataYakalayici::setBaglam(Baglam baglam)
{
    m_baglam = std::move(baglam);
    // Clearing m_bitti gives a new main window error windows again; the lambdas go through
    // instance() and capture nothing.
    m_bitti = false;
    HataYoluAyarla([] { return HataYakalayici::instance().baglantiKoptu(); },
                   [](const QString& sinif, const QString& teknik) { HataYakalayici::instance().kaydet(sinif, teknik); });
}

bool HataYakalayici::baglantiKoptu()
{
    // With no re-check installed the caller is told to go on and report the failure as an ordinary
    // error.
    if (!m_baglantiKontrol)
        return true;
    // The program is already ending, so the caller stays quiet.
    if (m_bitti)
        return false;
    Hata h;
    h.sinif = QStringLiteral("DbError");
    h.baglantiKoptu = true;
    // While the error window or a re-check is up the re-check is queued or already running.
    const bool sirada = m_mesgul;
    // This runs the re-check at once only when nothing else is being handled; otherwise it is
    // queued or dropped. So true means the check ran here and succeeded: with the error window
    // open, sirada is true and the answer is false.
    HataYakala(h);
    return !sirada && !m_bitti;
}

void HataYakalayici::kaydet(const QString& sinif, const QString& teknik)
{
    // An error with no technical text leaves nothing to record.
    if (teknik.isEmpty())
        return;
    Hata h;
    h.sinif = sinif;
    h.mesaj = teknik;
    h.zaman = Clock::now();
    // Takes the form the user is on, in this order: modal widget, active window, then the
    // context's main window.
    if (widgetUygulamasi()) {
        QWidget* aktif = QApplication::activeModalWidget();
        if (!aktif)
            aktif = QApplication::activeWindow();
        if (!aktif)
            aktif = m_baglam.anaPencere.data();
        h.aktifForm = formAdi(aktif);
    }
    // Only logged; the operation has already shown its own message.
    logYaz(h);
}

void HataYakalayici::setBaglantiKontrol(std::function<bool()> kontrol)
{
    m_baglantiKontrol = std::move(kontrol);
}

bool HataYakalayici::HataKontrol(const QString& message)
{
    return DbError::saysConnectionLost(message);
}

bool HataYakalayici::HataKontrol(const DbError& error)
{
    // Any one of three signs is enough: the error's flag, its cause, or a lost-connection text in
    // its message.
    return error.connectionLost() || error.cause() == DbError::Cause::Lost || HataKontrol(error.message());
}

QString HataYakalayici::sinifAdi(const char* mangled)
{
    if (!mangled)
        return {};
#ifdef VELTRA_CXXABI
    // __cxa_demangle returns a malloc'd buffer and status 0 on success; the buffer is freed on
    // both paths, and any failure keeps the stored name as it is.
    int durum = 0;
    char* ad = abi::__cxa_demangle(mangled, nullptr, nullptr, &durum);
    if (durum == 0 && ad) {
        const QString sonuc = QString::fromLatin1(ad);
        std::free(ad);
        return sonuc;
    }
    std::free(ad);
#endif
    return QString::fromLatin1(mangled);
}

HataYakalayici::Hata HataYakalayici::hataBilgisi(const QString& gonderenSinif, std::exception_ptr hata)
{
    Hata h;
    h.gonderenSinif = gonderenSinif;
    try {
        // A null exception_ptr skips the rethrow and is described as unknown; otherwise the catch
        // clauses classify it, with DbError tried before std::exception.
        if (hata)
            std::rethrow_exception(hata);
        h.sinif = QStringLiteral("Bilinmeyen hata");
        h.mesaj = QStringLiteral("Bilinmeyen hata");
    } catch (const DbError& e) {
        h.sinif = QStringLiteral("DbError");
        // The user reads what happened; the log and the error mail keep the driver's words.
        h.mesaj = e.userText();
        h.teknik = e.message();
        h.baglantiKoptu = HataKontrol(e);
    } catch (const std::exception& e) {
        h.sinif = sinifAdi(typeid(e).name());
        h.mesaj = QString::fromUtf8(e.what());
    } catch (...) {
        h.mesaj = QStringLiteral("Bilinmeyen hata");
#ifdef VELTRA_CXXABI
        // Asks the runtime which type is in flight, so even a throw of a non-class type still gets
        // a name.
        const std::type_info* tur = abi::__cxa_current_exception_type();
        h.sinif = tur ? sinifAdi(tur->name()) : QStringLiteral("Bilinmeyen hata");
#else
        h.sinif = QStringLiteral("Bilinmeyen hata");
#endif
    }
    return h;
}

void HataYakalayici::HataYakala(QObject* gonderen, std::exception_ptr hata)
{
    try {
        // The outer catch keeps the handler from throwing, even if describing the error fails.
        const QString sinif = gonderen ? QString::fromLatin1(gonderen->metaObject()->className()) : QString();
        HataYakala(hataBilgisi(sinif, hata));
    } catch (...) {
        qWarning() << "error handler failed";
    }
}

QString HataYakalayici::logDosyasi()
{
    QString ad = QStringLiteral("program");
    // Before the application object exists the name is program.log; afterwards the executable's
    // base name is used, for example veltra gives veltra.log in ProgramKlasoru().
    if (QCoreApplication::instance())
        ad = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QDir(ProgramKlasoru()).filePath(ad + QStringLiteral(".log"));
}

QString HataYakalayici::logSatiri(const Hata& hata)
{
    // One line per error, whatever the message holds.
    QString mesaj = hata.teknik.isEmpty() ? hata.mesaj : hata.teknik;
    // CRLF is replaced first, so a Windows line end becomes one space rather than two.
    mesaj.replace(QLatin1String("\r\n"), QLatin1String(" "));
    mesaj.replace(QLatin1Char('\r'), QLatin1Char(' '));
    mesaj.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QDateTime zaman = hata.zaman.isValid() ? hata.zaman : Clock::now();
    return zaman.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + QStringLiteral(" : ") + hata.aktifForm
        + QStringLiteral(" : ") + QStringLiteral(" : ") + hata.sinif + QStringLiteral(" : ") + mesaj;
}

void HataYakalayici::logYaz(const Hata& hata)
{
    QFile dosya(logDosyasi());
    // If the file cannot be opened, the line still reaches the warning output.
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qWarning().noquote() << "error log cannot be written:" << dosya.fileName() << logSatiri(hata);
        return;
    }
    dosya.write((logSatiri(hata) + QLatin1Char('\n')).toUtf8());
}

void HataYakalayici::HataYakala(Hata hata)
{
    try {
        QCoreApplication* app = QCoreApplication::instance();
        // Without an application object there is no main thread to post to, so the error only
        // reaches the warning output.
        if (!app) {
            qWarning().noquote() << "unhandled error:" << hata.sinif << hata.mesaj;
            return;
        }
        // Windows and the log belong to the main thread.
        if (QThread::currentThread() != app->thread()) {
            // The Hata is copied into the queued lambda, so it outlives this call and is handled
            // again on the main thread.
            QMetaObject::invokeMethod(app, [hata] { HataYakalayici::instance().HataYakala(hata); },
                                      Qt::QueuedConnection);
            return;
        }

        if (!hata.zaman.isValid())
            hata.zaman = Clock::now();
        TfrmPreloader* bekleyin = TfrmPreloader::instance();
        // The preloader window is passed over when looking for the user's form, and it is hidden
        // before any window opens.
        if (hata.aktifForm.isEmpty() && widgetUygulamasi()) {
            QWidget* aktif = QApplication::activeWindow();
            if (!aktif)
                aktif = QApplication::activeModalWidget();
            if (!aktif || aktif == bekleyin)
                aktif = m_baglam.anaPencere.data();
            hata.aktifForm = formAdi(aktif);
        }
        if (bekleyin)
            bekleyin->gizle();

        // An error goes to the re-check when it was flagged or its message names a lost
        // connection, and only if a re-check is installed.
        Bekleyen b{hata, (hata.baglantiKoptu || HataKontrol(hata.mesaj)) && m_baglantiKontrol};

        if (m_bitti) {
            // The program is on its way out: keep the record, show nothing more.
            if (!b.baglanti)
                logYaz(hata);
            return;
        }
        // While busy, a connection error is dropped if a re-check is running and queued otherwise.
        // Any other error is logged now and queued, which is why isle skips the log for queued
        // errors.
        if (m_mesgul) {
            if (b.baglanti) {
                // The same outage the running re-check is already answering.
                if (m_kontrolEdiliyor)
                    return;
            } else {
                logYaz(hata);
            }
            m_kuyruk.enqueue(b);
            return;
        }

        // The first caller becomes the loop that works through the queue. The guard clears
        // m_mesgul even if isle throws, and whatever is left when the program ends is discarded.
        m_mesgul = true;
        const auto serbest = qScopeGuard([this] { m_mesgul = false; });
        isle(b, false);
        // Queued errors are handled in the order they arrived; an error raised during one of them
        // is added to the end.
        while (!m_kuyruk.isEmpty() && !m_bitti)
            isle(m_kuyruk.dequeue(), true);
        m_kuyruk.clear();
    } catch (...) {
        qWarning() << "error handler failed";
    }
}

void HataYakalayici::isle(const Bekleyen& b, bool kuyruktan)
{
    // Any throw while handling is passed back to HataYakala; m_mesgul is still set, so it is
    // queued behind the current error rather than opening a nested window.
    try {
        if (b.baglanti) {
            // While this flag is set, further connection errors are dropped instead of starting a
            // second check; the guard clears it on every exit.
            m_kontrolEdiliyor = true;
            const auto bitti = qScopeGuard([this] { m_kontrolEdiliyor = false; });
            // Runs a copy, so a setBaglantiKontrol call during the check cannot destroy the
            // function being run.
            const auto kontrol = m_baglantiKontrol;
            // A failed re-check has told the user and closed the main window.
            if (kontrol && !kontrol())
                m_bitti = true;
            return;
        }
        // Queued errors were already logged when they arrived.
        if (!kuyruktan)
            logYaz(b.hata);
        pencereGoster(b.hata);
    } catch (...) {
        // An error of the handling itself: recorded and shown after the current one.
        HataYakala(hataBilgisi(QString(), std::current_exception()));
    }
}

void HataYakalayici::pencereGoster(const Hata& hata)
{
    if (!widgetUygulamasi()) {
        qWarning().noquote() << "unhandled error:" << hata.sinif << hata.mesaj;
        return;
    }
    // The error window's owner is the context's main window, else the dialogs' default main
    // window.
    QWidget* sahip = m_baglam.anaPencere ? m_baglam.anaPencere.data() : mainWindowForDialogs();
    // QPointer becomes null if the form dies with its owner during the modal run, so the guard
    // deletes only a form that still exists.
    QPointer<TfrmHata> form = new TfrmHata(sahip);
    const auto birak = qScopeGuard([&form] { delete form.data(); });
    form->fSenderClassName = hata.gonderenSinif;
    form->fClassName = hata.sinif;
    form->fCaption = sahip ? sahip->windowTitle() : QString();
    form->fVersion = ProgramVersiyonu();
    form->fHata = QStringLiteral("DİKKAT! Hata Algılandı!\nTespit Edilen hata türü : \n") + hata.mesaj;
    form->fTeknik = hata.teknik;
    form->fZaman = hata.zaman;
    form->ayarlar = m_baglam.ayarlar;
    form->kullanici = m_baglam.kullanici;
    form->alanlariDoldur();
    QApplication::beep();
    ModalCalistir(*form);
    // m_bitti is set before ending, so errors raised during shutdown are only logged; the form is
    // deleted here, leaving the guard nothing to do.
    if (form && form->cikisSecildi()) {
        m_bitti = true;
        delete form.data();
        programiBitir();
    }
}

void HataYakalayici::programiBitir()
{
    // The context's function takes precedence; without it, the login flag is cleared and the main
    // window closed.
    if (const auto bitir = m_baglam.programiBitir) {
        bitir();
        return;
    }
    Oturum::GirisBasarili = false;
    if (m_baglam.anaPencere)
        m_baglam.anaPencere->close();
}
