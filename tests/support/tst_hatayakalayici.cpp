// The global error handler: connection failures go to the re-check, everything else to the log
// and the error window; errors never nest, never cross the event loop, and the window's choices
// do what they say.
#include "base/Clock.h"
#include "base/DbError.h"
#include "base/DialogResponder.h"
#include "base/IniAyarlari.h"
#include "base/Platform.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "base/TfrmPreloader.h"
#include "support/HataYakalayici.h"
#include "support/TfrmHata.h"
#include "support/VeltraApplication.h"

#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QThread>
#include <QtTest>

#include <stdexcept>

namespace testler {
// Lives in namespace testler so the handler's class-name text can be checked as the qualified
// "testler::OzelHata".
struct OzelHata : std::runtime_error {
    using std::runtime_error::runtime_error;
};
} // namespace testler

namespace {

// An object whose event handler fails, as a screen's handler might.
class HataliNesne : public QObject {
public:
    // The event type is registered once, through the function-local static, and the same value is
    // returned on every call. Posting and delivering the event therefore use one id.
    static QEvent::Type tur()
    {
        static const auto t = static_cast<QEvent::Type>(QEvent::registerEventType());
        return t;
    }
    // Throws a Statement DbError only for the registered type; every other event goes to
    // QObject::event as usual.
    bool event(QEvent* e) override
    {
        if (e->type() == tur())
            throw DbError(DbError::Kind::Statement, QStringLiteral("olay içinde hata"));
        return QObject::event(e);
    }
};

// What the error window showed, read from its controls.
struct Gorulen {
    // Snapshot fields: the texts of the time, title, class, sender and version boxes, the memo,
    // and the window title.
    QString zaman, baslik, sinif, gonderen, versiyon, memo, pencereBasligi;
    QSize boyut;
    QWidget* sahip = nullptr;
    Qt::WindowFlags bayraklar;
};

// Copies the controls at the moment the dialog is answered, before any button click can change or
// close it.
Gorulen oku(TfrmHata& f)
{
    return {f.edtZAMAN->text(), f.edtBASLIK->text(), f.edtSINIF->text(), f.edtGONDEREN->text(),
            f.edtVersiyon->text(), f.memHATA->toPlainText(), f.windowTitle(), f.size(), f.parentWidget(),
            f.windowFlags()};
}

} // namespace

class TstHataYakalayici : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Installed in init and uninstalled in cleanup; it answers modal dialogs in place of a user
    // and records messages and questions.
    std::unique_ptr<DialogResponder> m_responder;
    std::unique_ptr<QMainWindow> m_ana;
    std::unique_ptr<TProperties> m_ayarlar;
    TProgramUser m_kullanici;
    // One entry is appended for every error window that a responder handler reads.
    QList<Gorulen> m_pencereler;
    // Counts calls of the programiBitir callback set in init; the exit tests expect exactly 1.
    int m_bitirme = 0;

    // Returns an empty list when the log cannot be opened, for example when nothing has been
    // written yet. The trailing empty element left by the final newline is removed, so the size
    // equals the number of written lines.
    QStringList logSatirlari() const
    {
        QFile f(HataYakalayici::logDosyasi());
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Every error window is read and answered with the given button.
    void pencereyiCevapla(const char* dugme)
    {
        // The button name is copied into a QByteArray captured by value, so the stored handler
        // does not keep the caller's pointer.
        const QByteArray ad(dugme);
        // For each TfrmHata window, the handler records the window, clicks the named button, and
        // returns whatever result that click left on the dialog.
        m_responder->onDialog(QStringLiteral("TfrmHata"), [this, ad](QDialog& d) {
            auto& f = static_cast<TfrmHata&>(d);
            m_pencereler << oku(f);
            f.findChild<QPushButton*>(QString::fromLatin1(ad))->click();
            return d.result();
        });
    }

    // Wraps the message in a std::runtime_error; toStdString converts it as UTF-8, so Turkish
    // letters survive to the handler's class and message fields.
    static std::exception_ptr hata(const QString& mesaj)
    {
        return std::make_exception_ptr(std::runtime_error(mesaj.toStdString()));
    }

private slots:
    // The order matters. The temporary folder becomes the program folder before anything can write
    // the log. The responder is installed before any window exists. The main window gets the
    // object name and title that the log and the title field are checked against. The clock is
    // fixed at 01.02.2024 10:20:30. Every error window is answered with btnDEVAM unless a test
    // says otherwise.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        ProgramKlasoruAyarla(m_dir->path());
        m_responder = std::make_unique<DialogResponder>();
        DialogResponder::install(m_responder.get());
        m_ana = std::make_unique<QMainWindow>();
        m_ana->setObjectName(QStringLiteral("frmListeMain"));
        m_ana->setWindowTitle(QStringLiteral("Veltra Otomotiv - Sipariş"));
        m_ana->resize(800, 600);
        m_ana->show();
        QApplication::setActiveWindow(m_ana.get());
        m_ayarlar = std::make_unique<TProperties>(Kurulum{});
        m_ayarlar->Company = QStringLiteral("Veltra");
        m_kullanici.CariKodu = QStringLiteral("B1001");
        m_kullanici.Cariisim = QStringLiteral("Öz Şişli Oto & <Yedek>");
        m_pencereler.clear();
        m_bitirme = 0;
        HataYakalayici::Baglam b;
        b.ayarlar = m_ayarlar.get();
        b.kullanici = &m_kullanici;
        b.anaPencere = m_ana.get();
        b.programiBitir = [this] { ++m_bitirme; };
        HataYakalayici::instance().setBaglam(b);
        // By default the connection re-check reports success; individual tests replace or clear
        // it.
        HataYakalayici::instance().setBaglantiKontrol([] { return true; });
        Clock::set(QDateTime(QDate(2024, 2, 1), QTime(10, 20, 30)));
        pencereyiCevapla("btnDEVAM");
    }

    // Undoes init, including the static save-path chooser, the re-check and the context. A test
    // that changes one of them therefore cannot leak into the next.
    void cleanup()
    {
        TfrmHata::kayitYoluSecici = {};
        HataYakalayici::instance().setBaglantiKontrol({});
        HataYakalayici::instance().setBaglam({});
        Clock::set(QDateTime());
        DialogResponder::uninstall();
        m_responder.reset();
        m_ana.reset();
        ProgramKlasoruAyarla(QString());
        m_dir.reset();
    }

    // The match is exact. Texts without Turkish letters, a lowercase "[dbnetlib][connection", and
    // socket error 10061 are not connection failures, while 10053 and 10054 are.
    void hataKontrol_data()
    {
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("baglanti");
        QTest::newRow("parametre") << "[OLE DB] Parametre nesnesi hatalı tanımlanmış. Eksik bilgi." << true;
        QTest::newRow("kapali veri kumesi") << "qryX: cannot perform this operation on a closed dataset" << true;
        QTest::newRow("dbnetlib") << "[DBNETLIB][ConnectionWrite (send())]General network error." << true;
        QTest::newRow("baglanti basarisiz") << "Sunucuya Bağlantı başarısız oldu" << true;
        QTest::newRow("10053") << "Socket Error # 10053 Software caused connection abort." << true;
        QTest::newRow("10054") << "Socket Error # 10054 Connection reset by peer." << true;
        QTest::newRow("turkce harfsiz") << "Baglanti basarisiz oldu" << false;
        QTest::newRow("baska soket hatasi") << "Socket Error # 10061" << false;
        QTest::newRow("buyuk kucuk harf") << "[dbnetlib][connection" << false;
        QTest::newRow("siradan") << "Stok bulunamadı" << false;
    }

    void hataKontrol()
    {
        QFETCH(QString, mesaj);
        QFETCH(bool, baglanti);
        QCOMPARE(HataYakalayici::HataKontrol(mesaj), baglanti);
        QCOMPARE(HataYakalayici::HataKontrol(DbError(DbError::Kind::Statement, mesaj)), baglanti);
        // A Connection-kind DbError counts as a lost connection whatever its text, even "Stok
        // bulunamadı".
        QVERIFY(HataYakalayici::HataKontrol(DbError(DbError::Kind::Connection, mesaj)));
    }

    void hataBilgisi_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("baglanti");
        QTest::newRow("std") << 0 << "std::runtime_error" << "Stok okunamadı" << false;
        QTest::newRow("kendi sinifi") << 1 << "testler::OzelHata" << "özel" << false;
        QTest::newRow("DbError") << 2 << "DbError" << "sözdizimi" << false;
        QTest::newRow("DbError baglanti") << 3 << "DbError" << "bağlantı yok" << true;
        // Row 4 throws an int, which the handler reports with class "int" and message "Bilinmeyen
        // hata".
        QTest::newRow("baska tur") << 4 << "int" << "Bilinmeyen hata" << false;
    }

    void hataBilgisi()
    {
        QFETCH(int, tur);
        QFETCH(QString, sinif);
        QFETCH(QString, mesaj);
        QFETCH(bool, baglanti);
        std::exception_ptr p;
        switch (tur) {
        case 0: p = std::make_exception_ptr(std::runtime_error(mesaj.toStdString())); break;
        case 1: p = std::make_exception_ptr(testler::OzelHata(mesaj.toStdString())); break;
        case 2: p = std::make_exception_ptr(DbError(DbError::Kind::Statement, mesaj)); break;
        case 3: p = std::make_exception_ptr(DbError(DbError::Kind::Connection, mesaj)); break;
        default: p = std::make_exception_ptr(42); break;
        }
        const auto h = HataYakalayici::hataBilgisi(QStringLiteral("QPushButton"), p);
        QCOMPARE(h.sinif, sinif);
        if (tur == 2 || tur == 3) {
            // A database error speaks Turkish to the user and keeps the driver's text for the log.
            QCOMPARE(h.teknik, mesaj);
            QCOMPARE(h.mesaj, DbError(tur == 3 ? DbError::Kind::Connection : DbError::Kind::Statement, mesaj).userText());
            // The log line ends with " : DbError : " followed by the driver text, not the user
            // text.
            QVERIFY(HataYakalayici::logSatiri(h).endsWith(QStringLiteral(" : DbError : ") + mesaj));
        } else {
            QCOMPARE(h.mesaj, mesaj);
        }
        QCOMPARE(h.baglantiKoptu, baglanti);
        QCOMPARE(h.gonderenSinif, QStringLiteral("QPushButton"));
    }

    // A lost connection is answered by the re-check alone: nothing logged, nothing shown.
    void baglantiHatasiYenidenDener_data()
    {
        QTest::addColumn<bool>("dbHatasi");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("metin") << false << "[DBNETLIB][ConnectionRead (recv()).]General network error.";
        QTest::newRow("DbError baglanti") << true << "server has gone away";
    }

    void baglantiHatasiYenidenDener()
    {
        QFETCH(bool, dbHatasi);
        QFETCH(QString, mesaj);
        int kontrol = 0;
        HataYakalayici::instance().setBaglantiKontrol([&kontrol] { ++kontrol; return true; });
        // The preloader is shown first so the test can check that handling the error hides it.
        TfrmPreloader bekleyin(m_ana.get());
        bekleyin.goster();
        QVERIFY(bekleyin.isVisible());

        const auto p = dbHatasi ? std::make_exception_ptr(DbError(DbError::Kind::Connection, mesaj)) : hata(mesaj);
        HataYakalayici::instance().HataYakala(m_ana.get(), p);

        // The re-check ran exactly once, the preloader is hidden, no window opened, no log file
        // exists, and the responder saw nothing unexpected.
        QCOMPARE(kontrol, 1);
        QVERIFY(!bekleyin.isVisible());
        QVERIFY(m_pencereler.isEmpty());
        QVERIFY(!QFile::exists(HataYakalayici::logDosyasi()));
        QCOMPARE(m_responder->problems(), QString());
    }

    // A failed re-check ends the program: errors that were waiting are no longer shown.
    void basarisizYenidenDenemeSonrasiPencereYok()
    {
        int kontrol = 0;
        // The re-check fails, and while it runs a second, ordinary error arrives.
        HataYakalayici::instance().setBaglantiKontrol([&kontrol] {
            ++kontrol;
            // Meanwhile a timer of the main window fails too.
            HataYakalayici::instance().HataYakala(nullptr, hata(QStringLiteral("zamanlayıcı")));
            return false;
        });
        HataYakalayici::instance().HataYakala(nullptr, hata(QStringLiteral("Socket Error # 10054")));
        // The waiting error is logged but not shown. The connection error itself is neither logged
        // nor shown, so the only log line is the nested one.
        QCOMPARE(kontrol, 1);
        QVERIFY(m_pencereler.isEmpty());
        QCOMPARE(logSatirlari().size(), 1);
        QVERIFY(logSatirlari().first().endsWith(QStringLiteral(" : zamanlayıcı")));
    }

    void siradanHataLoglanirVeGosterilir()
    {
        TfrmPreloader bekleyin(m_ana.get());
        bekleyin.goster();
        QPushButton dugme;
        // The message contains a newline. The log writes it as a space ("Stok okunamadı satır 2"),
        // while the memo keeps the line break.
        HataYakalayici::instance().HataYakala(&dugme, hata(QStringLiteral("Stok okunamadı\nsatır 2")));

        QVERIFY(!bekleyin.isVisible());
        // Log format: time, window object name, an empty field, class name, then message, joined
        // by " : ". The sender button does not appear in the line.
        QCOMPARE(logSatirlari(),
                 QStringList{QStringLiteral("01.02.2024 10:20:30 : frmListeMain :  : std::runtime_error : Stok okunamadı satır 2")});
        // The log file is named after the executable's complete base name with ".log".
        QCOMPARE(QFileInfo(HataYakalayici::logDosyasi()).fileName(),
                 QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".log"));

        QCOMPARE(m_pencereler.size(), 1);
        const Gorulen& g = m_pencereler.first();
        QCOMPARE(g.pencereBasligi, QStringLiteral("Hata"));
        // The 432×448 size is checked with AA_Use96Dpi set in main, so it does not depend on the
        // screen's scale.
        QCOMPARE(g.boyut, QSize(432, 448));
        QCOMPARE(g.sahip, m_ana.get());
        QVERIFY(g.bayraklar.testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(g.bayraklar & Qt::WindowType_Mask, Qt::Tool);
        QCOMPARE(g.zaman, QStringLiteral("01.02.2024 10:20:30"));
        QCOMPARE(g.baslik, QStringLiteral("Veltra Otomotiv - Sipariş"));
        QCOMPARE(g.sinif, QStringLiteral("std::runtime_error"));
        QCOMPARE(g.gonderen, QStringLiteral("QPushButton"));
        QCOMPARE(g.versiyon, ProgramVersiyonu());
        QVERIFY(!g.versiyon.isEmpty());
        // Memo layout: a warning line, the label line ending in " : ", then the message with its
        // original line breaks.
        QCOMPARE(g.memo, QStringLiteral("DİKKAT! Hata Algılandı!\nTespit Edilen hata türü : \nStok okunamadı\nsatır 2"));
        QCOMPARE(m_bitirme, 0);
        QVERIFY(m_ana->isVisible());

        // The log is appended to, never rewritten.
        HataYakalayici::instance().HataYakala(nullptr, std::make_exception_ptr(DbError(DbError::Kind::Statement, QStringLiteral("sözdizimi"))));
        const QStringList satirlar = logSatirlari();
        QCOMPARE(satirlar.size(), 2);
        QCOMPARE(satirlar.at(1), QStringLiteral("01.02.2024 10:20:30 : frmListeMain :  : DbError : sözdizimi"));
        QCOMPARE(m_pencereler.size(), 2);
    }

    // A connection failure without a re-check to run is not swallowed.
    void yenidenDenemeYoksaGosterilir()
    {
        // With no re-check installed, a connection-looking error takes the ordinary path: one log
        // line and one window.
        HataYakalayici::instance().setBaglantiKontrol({});
        HataYakalayici::instance().HataYakala(nullptr, hata(QStringLiteral("Socket Error # 10053")));
        QCOMPARE(logSatirlari().size(), 1);
        QCOMPARE(m_pencereler.size(), 1);
    }

    // The second error comes while the first window is open: logged at once, shown afterwards.
    void ikiHataArdArda()
    {
        // derinlik counts handlers running at the same time and enDerin keeps the maximum; a value
        // of 2 would mean one error window opened inside another.
        int derinlik = 0, enDerin = 0;
        QList<int> logSayisi;
        m_responder->onDialog(QStringLiteral("TfrmHata"), [&](QDialog& d) {
            enDerin = std::max(enDerin, ++derinlik);
            auto& f = static_cast<TfrmHata&>(d);
            m_pencereler << oku(f);
            if (m_pencereler.size() == 1)
                HataYakalayici::instance().HataYakala(nullptr, hata(QStringLiteral("ikinci")));
            // The log size is recorded before clicking. {2, 2} means the second error was logged
            // at once, while the first window was open, and that nothing more was written when its
            // own window came.
            logSayisi << logSatirlari().size();
            f.btnDEVAM->click();
            --derinlik;
            return d.result();
        });
        HataYakalayici::instance().HataYakala(nullptr, hata(QStringLiteral("birinci")));

        // enDerin of 1 shows that the second window opened only after the first had been answered.
        QCOMPARE(enDerin, 1);
        QCOMPARE(m_pencereler.size(), 2);
        QVERIFY(m_pencereler.at(0).memo.endsWith(QStringLiteral("\nbirinci")));
        QVERIFY(m_pencereler.at(1).memo.endsWith(QStringLiteral("\nikinci")));
        QCOMPARE(logSayisi, (QList<int>{2, 2}));
        const QStringList satirlar = logSatirlari();
        QCOMPARE(satirlar.size(), 2);
        QVERIFY(satirlar.at(0).endsWith(QStringLiteral(" : birinci")));
        QVERIFY(satirlar.at(1).endsWith(QStringLiteral(" : ikinci")));

        // And two errors one after the other: two windows more, two lines more.
        HataYakalayici::instance().HataYakala(nullptr, hata(QStringLiteral("üçüncü")));
        HataYakalayici::instance().HataYakala(nullptr, hata(QStringLiteral("dördüncü")));
        QCOMPARE(m_pencereler.size(), 4);
        QCOMPARE(logSatirlari().size(), 4);
    }

    // Exceptions of slots and event handlers stop at the application object and reach the handler.
    void olayIcindekiHataYakalanir()
    {
        // The button is a child of the main window. Its clicked slot throws, and VeltraApplication
        // from main is expected to catch the exception and pass it to the handler.
        QPushButton dugme(QStringLiteral("Ara"), m_ana.get());
        dugme.show();
        connect(&dugme, &QPushButton::clicked, this, [] { throw std::runtime_error("tıklamada hata"); });
        QTest::mouseClick(&dugme, Qt::LeftButton);
        QCOMPARE(m_pencereler.size(), 1);
        QCOMPARE(m_pencereler.at(0).gonderen, QStringLiteral("QPushButton"));
        QVERIFY(m_pencereler.at(0).memo.endsWith(QStringLiteral("\ntıklamada hata")));

        HataliNesne nesne;
        // Posting and then delivering only that event type runs HataliNesne::event, whose DbError
        // must reach the handler like a slot's exception.
        QCoreApplication::postEvent(&nesne, new QEvent(HataliNesne::tur()));
        QCoreApplication::sendPostedEvents(&nesne, HataliNesne::tur());
        QCOMPARE(m_pencereler.size(), 2);
        QCOMPARE(m_pencereler.at(1).sinif, QStringLiteral("DbError"));
        QVERIFY(m_pencereler.at(1).memo.endsWith(QStringLiteral("\nolay içinde hata")));
        QCOMPARE(logSatirlari().size(), 2);
    }

    // An error of a worker thread is shown by the main thread.
    void isParcacigiHatasiAnaIplikteGosterilir()
    {
        QThread isci;
        QObject nesne;
        nesne.moveToThread(&isci);
        isci.start();
        QThread* gosteren = nullptr;
        // This handler only records the calling thread and the window, then returns Accepted
        // without clicking.
        m_responder->onDialog(QStringLiteral("TfrmHata"), [&](QDialog& d) {
            gosteren = QThread::currentThread();
            m_pencereler << oku(static_cast<TfrmHata&>(d));
            return int(QDialog::Accepted);
        });
        // BlockingQueuedConnection waits until the lambda has run on the worker thread; its
        // exception must be handed over, not shown there.
        QMetaObject::invokeMethod(&nesne, [] { throw std::runtime_error("işçide hata"); },
                                  Qt::BlockingQueuedConnection);
        QThread* ana = QThread::currentThread();
        // moveToThread must be called from the thread the object lives in, so nesne is moved back
        // from inside the worker. It is then destroyed on the main thread after the worker stops.
        QMetaObject::invokeMethod(&nesne, [&nesne, ana] { nesne.moveToThread(ana); }, Qt::BlockingQueuedConnection);
        isci.quit();
        isci.wait();
        QVERIFY(m_pencereler.isEmpty());   // handed over, not shown by the worker
        // Delivering the posted events is what shows the handed-over error, on the application's
        // own thread.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(m_pencereler.size(), 1);
        QCOMPARE(gosteren, QCoreApplication::instance()->thread());
        QVERIFY(m_pencereler.at(0).memo.endsWith(QStringLiteral("\nişçide hata")));
    }

    void cikisProgramiBitirir()
    {
        // btnExit ends the program through programiBitir.
        pencereyiCevapla("btnExit");
        HataYakalayici::instance().HataYakala(nullptr, hata(QStringLiteral("ölümcül")));
        QCOMPARE(m_bitirme, 1);
        QCOMPARE(m_pencereler.size(), 1);

        // On the way out further errors are still recorded but no longer shown.
        HataYakalayici::instance().HataYakala(nullptr, hata(QStringLiteral("kapanırken")));
        QCOMPARE(m_pencereler.size(), 1);
        QCOMPARE(logSatirlari().size(), 2);
        QCOMPARE(m_bitirme, 1);
    }

    // Without a function of the main window: the login flag is cleared and the window closed,
    // which the close question lets through without asking.
    void cikisVarsayilanAnaPencereyiKapatir()
    {
        // Copies the current context and clears only programiBitir, so the built-in exit path is
        // used.
        HataYakalayici::Baglam b = HataYakalayici::instance().baglam();
        b.programiBitir = {};
        HataYakalayici::instance().setBaglam(b);
        // Set beforehand so the test can see the exit path clear it.
        Oturum::GirisBasarili = true;
        pencereyiCevapla("btnExit");
        HataYakalayici::instance().HataYakala(nullptr, hata(QStringLiteral("ölümcül")));
        QVERIFY(!Oturum::GirisBasarili);
        QVERIFY(!m_ana->isVisible());
        // The main window closes without any question reaching the responder.
        QVERIFY(m_responder->questions().isEmpty());
    }

    void kaydetKacisliHtmlYazar()
    {
        const QString yol = QDir(m_dir->path()).filePath(QStringLiteral("rapor.html"));
        // The chooser replaces the save-file dialog and returns a fixed path in the temporary
        // folder.
        TfrmHata::kayitYoluSecici = [yol](QWidget*) { return yol; };
        pencereyiCevapla("btnKAYDET");
        HataYakalayici::instance().HataYakala(
            nullptr, hata(QStringLiteral("<script>alert(1)</script> & \"tırnak\" ğüşıöçİ")));
        QCOMPARE(m_pencereler.size(), 1);

        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        QVERIFY(!html.contains(QStringLiteral("<script>")));
        // <, >, & and " are written as entities, while the Turkish letters stay as they are under
        // the UTF-8 charset.
        QVERIFY(html.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;tırnak&quot; ğüşıöçİ")));
        QVERIFY(html.contains(QStringLiteral("charset=utf-8")));
        QVERIFY(html.contains(QStringLiteral("<title>Hata Bildirim Raporu</title>")));

        // Read as a browser would: every value is text in the table, next to its label.
        QTextDocument doc;
        doc.setHtml(html);
        const QString metin = doc.toPlainText();
        for (const QString& parca : {
                 // The company, program type, and customer lines come from fixed texts and from
                 // the code and name of m_kullanici in init.
                 QStringLiteral("Zavro Yazılım"),
                 QStringLiteral("Program Türü\nVeltra Müşteri Sipariş Otomasyonu"),
                 QStringLiteral("Hata Alan Müşteri\nB1001 - Öz Şişli Oto & <Yedek>"),
                 QStringLiteral("Program Versiyonu\n") + ProgramVersiyonu(),
                 QStringLiteral("Tarih\n01.02.2024 10:20:30"),
                 QStringLiteral("Başlık\nVeltra Otomotiv - Sipariş"),
                 QStringLiteral("Sınf Adı\nstd::runtime_error"),
                 QStringLiteral("Hata açıklaması\nDİKKAT! Hata Algılandı!"),
                 QStringLiteral("<script>alert(1)</script> & \"tırnak\" ğüşıöçİ"),
             })
            QVERIFY2(metin.contains(parca), qPrintable(parca + QStringLiteral(" not in:\n") + metin));
    }

    // A cancelled save dialog writes nothing and leaves the window open; a file that cannot be
    // written is reported and leaves it open too.
    void kaydetIptalVeYazilamayanDosya_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::newRow("iptal") << QString() << QStringList();
        QTest::newRow("olmayan klasor") << QStringLiteral("yok/yok/rapor.html")
                                         << QStringList{QStringLiteral("Hata raporu kaydedilemedi: ")};
    }

    void kaydetIptalVeYazilamayanDosya()
    {
        QFETCH(QString, yol);
        QFETCH(QStringList, mesajlar);
        // An empty path stands for a cancelled save dialog. "yok/yok/rapor.html" points into
        // subfolders of the temporary folder that do not exist.
        const QString tam = yol.isEmpty() ? QString() : QDir(m_dir->path()).filePath(yol);
        TfrmHata::kayitYoluSecici = [tam](QWidget*) { return tam; };
        // Built directly, without the handler; fHata is set and alanlariDoldur fills the fields
        // before the save button is pressed.
        TfrmHata form;
        form.fHata = QStringLiteral("x");
        form.alanlariDoldur();
        form.btnKAYDET->click();
        // The result stays Rejected in both cases, so the window has not been accepted or closed
        // by the save.
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(m_responder->messageTexts().size(), mesajlar.size());
        for (int i = 0; i < mesajlar.size(); ++i)
            QCOMPARE(m_responder->messageTexts().at(i), mesajlar.at(i) + tam);
        if (!tam.isEmpty())
            QVERIFY(!QFile::exists(tam));
    }
};

int main(int argc, char** argv)
{
    // VeltraApplication is used instead of QApplication because the event tests expect exceptions
    // from slots and event handlers to reach the handler. AA_Use96Dpi keeps the window size fixed.
    VeltraApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstHataYakalayici t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_hatayakalayici.moc"
