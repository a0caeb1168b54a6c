/*
 * Tests the HTTP update path against a local HTTP server. It covers version comparison, which
 * description addresses are allowed, parsing of the JSON description, the update check, and the
 * wizard that downloads, verifies and swaps in a new program file. Helpers at the top build fake
 * program files that carry a version mark, JSON descriptions and SHA-256 digests, and a fake
 * installed program that lives in its own temporary folder. The test class passes a restart
 * callback through secenek, so the updater never starts a process; each restart request is
 * recorded in m_baslatilan. A DialogResponder plays the user and captures every message box. init
 * clears routes, recorded requests, dialog handlers and restart records before each test, so every
 * test publishes its own routes.
 */
#include "support/update/GuncellemeAciklamasi.h"
#include "support/update/GuncellemeSihirbazi.h"
#include "support/update/HttpUpdater.h"
#include "support/update/ProgramDegisimi.h"

#include "base/DialogResponder.h"
#include "base/Dialogs.h"
#include "base/Kurulum.h"
#include "base/Platform.h"

#include "LocalHttpServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Exact text that the sihirbaz_reddeder rows expect when the digest or the declared size does not
// match the downloaded package.
const QString kDogrulanamadi = QStringLiteral("Güncelleme dosyası doğrulanamadı. Güncelleme yapılmadı.");
// Start of the message for other failed updates. Rows marked with "^" only require the shown text
// to begin with this and be longer, so details may follow it.
const QString kBasarisiz = QStringLiteral("Güncelleme başarısız..");

// A port on which nothing listens: taken from the system, then released.
quint16 kapaliPort()
{
    QTcpServer s;
    // Port 0 lets the system pick a free port. Closing the server at once leaves that port
    // normally without a listener, so a connection to it is refused quickly instead of timing out.
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

// A file that carries the program's version mark for `versiyon`, as a real build would.
QByteArray paketIcerigi(const QByteArray& versiyon, const QByteArray& govde = "yeni program\n")
{
    // The body is followed by the mark prefix, the version and a NUL byte, and more bytes come
    // after that. The mark therefore sits inside the file rather than at its end;
    // sihirbaz_programiDegistirir reads it back with DosyaVersiyonu.
    QByteArray p = "#!/bin/true\n" + govde;
    p += VersiyonIsaretiOneki() + versiyon;
    p += '\0';
    p += "\nson\n";
    return p;
}

// Gives the lower-case hex SHA-256 of the data, 64 characters long, which is the form the
// description's sha256 field carries.
QString ozet(const QByteArray& veri)
{
    return QString::fromLatin1(QCryptographicHash::hash(veri, QCryptographicHash::Sha256).toHex());
}

// Builds a compact JSON description with versiyon, paket and sha256. notlar is added only when
// non-empty and boyut only when positive, so the default arguments leave both keys out. The size
// is stored as a double, because QJsonObject holds numbers as doubles.
QByteArray aciklama(const QString& versiyon, const QString& paket, const QString& sha256,
                    const QString& notlar = {}, qint64 boyut = 0)
{
    QJsonObject o{{QStringLiteral("versiyon"), versiyon},
                  {QStringLiteral("paket"), paket},
                  {QStringLiteral("sha256"), sha256}};
    if (!notlar.isEmpty())
        o.insert(QStringLiteral("notlar"), notlar);
    if (boyut > 0)
        o.insert(QStringLiteral("boyut"), double(boyut));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray dosyaOku(const QString& yol)
{
    QFile f(yol);
    // A file that cannot be opened yields a marker text instead of an empty array, so a comparison
    // with expected content cannot pass by accident.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<okunamadı>");
}

QStringList klasorIcerigi(const QString& klasor)
{
    // Hidden and system entries are listed too, so a leftover dot-named temporary file would show
    // up in the folder checks. Sorting makes the comparison with a fixed list independent of
    // directory order.
    QStringList l = QDir(klasor).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    l.sort();
    return l;
}

// The first IPv4 address of this machine that is not a loopback one; empty when there is none.
QString disAdres()
{
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    return {};
}

// Answers on every IPv4 address of the machine with one fixed HTTP answer and counts the
// connections, so that a test can tell whether anything reached it.
class HerAdresteSunucu : public QObject {
public:
    // Listens on port 0 of every IPv4 interface. port() returns 0 if listening failed, which
    // duzHttpYalnizcaYerelAdrese checks.
    explicit HerAdresteSunucu(QByteArray govde) : m_govde(std::move(govde))
    {
        connect(&m_sunucu, &QTcpServer::newConnection, this, [this] {
            // Each connection is counted as soon as it is accepted, before any bytes arrive. Even
            // an attempt that never sends a request therefore raises the count.
            while (QTcpSocket* s = m_sunucu.nextPendingConnection()) {
                ++m_baglanti;
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // Request bytes may arrive in several pieces. They are collected per socket
                    // until the blank line that ends the headers appears; any request body is not
                    // waited for.
                    m_tampon[s] += s->readAll();
                    if (!m_tampon[s].contains("\r\n\r\n"))
                        return;
                    // The same body is sent for every path. Content-Length and Connection: close
                    // tell the client where the answer ends.
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                             + QByteArray::number(m_govde.size()) + "\r\nConnection: close\r\n\r\n" + m_govde);
                    s->disconnectFromHost();
                });
                // The socket deletes itself once the connection has closed, either from the peer's
                // side or after disconnectFromHost.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        m_sunucu.listen(QHostAddress::AnyIPv4, 0);
    }
    quint16 port() const { return m_sunucu.serverPort(); }
    int baglanti() const { return m_baglanti; }

private:
    QTcpServer m_sunucu;
    QByteArray m_govde;
    // Partial request text, keyed by the socket pointer.
    QHash<QTcpSocket*, QByteArray> m_tampon;
    // Number of accepted connections so far. The test compares it after each attempt to see
    // whether anything connected.
    int m_baglanti = 0;
};

// A stand-in for the installed program: an "executable" with the running version's mark in a
// folder of its own.
struct SahteProgram {
    // Owns the folder, so the program file and anything the updater leaves beside it are removed
    // together with it.
    QTemporaryDir klasor;
    QString yol;
    QByteArray icerik;

    SahteProgram()
    {
        yol = klasor.path() + QStringLiteral("/program");
        // The content carries the running program's version, so a description with a higher
        // version counts as newer than this file.
        icerik = paketIcerigi(ProgramVersiyonu().toLatin1(), "eski program\n");
        QFile f(yol);
        if (f.open(QIODevice::WriteOnly))
            f.write(icerik);
        f.close();
        // Sets read, write and execute for the owner, plus read and execute for the group. The
        // tests compare exactly these permissions after a replace, to check that they carried over
        // to the new file.
        QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                                       | QFile::WriteUser | QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup);
    }
};

} // namespace

// QtTest runs each private slot as a test. The shared LocalHttpServer and the installed dialog
// responder are set up once in initTestCase and reset before every test in init.
class tst_Guncelleme : public QObject {
    Q_OBJECT

    struct Baslatma {
        // One restart request, exactly as the yenidenBaslat callback received it: the program
        // path, its arguments and its working folder.
        QString program;
        QStringList argumanlar;
        QString klasor;
    };

    // Child of the test object through the QObject parent. It serves every route that a test
    // publishes.
    LocalHttpServer* m_http = nullptr;
    DialogResponder m_responder;
    QTemporaryDir m_gunlukKlasoru; // the program folder of updaters that never replace anything
    // Every restart the updater asked for, in call order.
    QList<Baslatma> m_baslatilan;
    // The value the fake restart returns. sihirbaz_yenidenBaslatilamazsaBildirir sets it to false
    // to simulate a start that failed.
    bool m_baslatmaSonucu = true;

    // An empty program path falls back to a "program" file in m_gunlukKlasoru, which no test
    // creates. An empty mevcut is passed on unchanged.
    HttpUpdater::Secenekler secenek(const QString& program = {}, const QString& mevcut = {})
    {
        HttpUpdater::Secenekler s;
        s.programYolu = program.isEmpty() ? m_gunlukKlasoru.path() + QStringLiteral("/program") : program;
        s.mevcutVersiyon = mevcut;
        // The restart callback only records its arguments and returns m_baslatmaSonucu, so the
        // updater under test never starts a real process.
        s.yenidenBaslat = [this](const QString& p, const QStringList& a, const QString& k) {
            m_baslatilan.append({p, a, k});
            return m_baslatmaSonucu;
        };
        return s;
    }

    // Publishes a package and its description under /g/.
    void yayinla(const QByteArray& paket, const QByteArray& aciklamaMetni)
    {
        // Both routes sit under /g/, so a relative package name "paket" in the description
        // resolves to /g/paket next to it.
        m_http->route(QStringLiteral("/g/paket"), 200, paket, {{"Content-Type", "application/octet-stream"}});
        m_http->route(QStringLiteral("/g/aciklama.json"), 200, aciklamaMetni, {{"Content-Type", "application/json"}});
    }

    int istekSayisi(const QString& yol) const
    {
        // Counts the recorded requests with exactly this path since init last cleared the list.
        int n = 0;
        for (const auto& r : m_http->requests())
            n += r.path == yol;
        return n;
    }

    // Plays the user who presses "Güncelle" and records what the wizard showed.
    struct SihirbazKaydi {
        // Number of times the wizard was shown; 0 means the updater decided not to open it.
        int acilma = 0;
        QString mevcut;
        QString yeni;
        QString notlar;
        bool sonuc = false;
        // Stays -1 until the handler runs, so an untouched record differs from a bar that stands
        // at 0.
        int ilerleme = -1;
    };
    // Registers a handler for the wizard that reads its labels and notes, calls guncelle() as the
    // button would, then returns the dialog's result code. The handler holds the record by
    // reference, so the record must outlive the updater call.
    void guncelleDugmesineBas(SihirbazKaydi& kayit)
    {
        m_responder.onDialog(QStringLiteral("GuncellemeSihirbazi"), [&kayit](QDialog& d) {
            auto& s = dynamic_cast<GuncellemeSihirbazi&>(d);
            ++kayit.acilma;
            kayit.mevcut = s.lblMevcutVersiyon->text();
            kayit.yeni = s.lblYeniVersiyon->text();
            kayit.notlar = s.memNotlar->toPlainText();
            // guncelle() has finished when it returns, so the progress value read next is the
            // final one.
            kayit.sonuc = s.guncelle();
            kayit.ilerleme = s.prbIlerleme->value();
            return s.result();
        });
    }

private slots:
    // Runs once. The responder is installed globally, so dialogs the updater opens go to its
    // handlers instead of waiting for a user.
    void initTestCase()
    {
        QVERIFY(m_gunlukKlasoru.isValid());
        m_http = new LocalHttpServer(this);
        QVERIFY(m_http->isListening());
        DialogResponder::install(&m_responder);
    }

    void cleanupTestCase()
    {
        DialogResponder::uninstall();
        // Clears the global updater, which guncelleyiciKur may have set.
        Updater::set(nullptr);
    }

    void init()
    {
        // Drops the previous test's dialog handlers, messages, routes and recorded requests, so
        // counts such as istekSayisi start from zero.
        m_responder.clear();
        m_http->clearRoutes();
        m_http->clearRequests();
        m_baslatilan.clear();
        m_baslatmaSonucu = true;
    }

    void versiyonKarsilastir_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("gecerli");
        QTest::addColumn<int>("beklenen");
        // Parts compare as numbers: 10 is greater than 9, although "10" sorts before "9" as text.
        QTest::newRow("numbers, not text") << "1.0.10.0" << "1.0.9.0" << true << 1;
        QTest::newRow("numbers, not text, reversed") << "1.0.9.0" << "1.0.10.0" << true << -1;
        QTest::newRow("first part wins") << "2.0.0.0" << "1.99.99.99" << true << 1;
        QTest::newRow("last part") << "1.0.0.1" << "1.0.0.2" << true << -1;
        // A short version is padded with zero parts, so 1.2 equals 1.2.0.0. Leading zeros in a
        // part are ignored.
        QTest::newRow("missing parts are 0") << "1.2" << "1.2.0.0" << true << 0;
        QTest::newRow("leading zeros") << "1.0.0.01" << "1.0.0.1" << true << 0;
        // For rows with gecerli false no result is expected at all, and beklenen goes unused.
        QTest::newRow("letter") << "1.0.x.0" << "1.0.0.0" << false << 0;
        QTest::newRow("five parts") << "1.2.3.4.5" << "1.2.3.4" << false << 0;
        QTest::newRow("empty part") << "1..2" << "1.0.2" << false << 0;
        QTest::newRow("empty") << "" << "1.0.0.0" << false << 0;
        QTest::newRow("negative") << "1.-1.0.0" << "1.0.0.0" << false << 0;
    }

    void versiyonKarsilastir()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, gecerli);
        QFETCH(int, beklenen);
        const auto sonuc = VersiyonKarsilastir(a, b);
        QCOMPARE(sonuc.has_value(), gecerli);
        if (gecerli) {
            QCOMPARE(*sonuc, beklenen);
            // Swapping the arguments must negate the result, which checks the comparison in both
            // directions for each valid row.
            QCOMPARE(*VersiyonKarsilastir(b, a), -beklenen);
        }
    }

    void adresIzinli_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("izinli");
        // Plain http is allowed only to loopback hosts (any 127.x address, localhost in any case,
        // ::1). https is allowed to any host, a private address included.
        QTest::newRow("https") << "https://guncelleme.example.com/veltra/aciklama.json" << true;
        QTest::newRow("https to an address") << "https://10.0.0.5:8443/a" << true;
        QTest::newRow("http 127.0.0.1") << "http://127.0.0.1:8080/a" << true;
        QTest::newRow("http elsewhere in 127/8") << "http://127.9.8.7/a" << true;
        QTest::newRow("http localhost") << "http://localhost/a" << true;
        QTest::newRow("http LOCALHOST") << "http://LOCALHOST:81/a" << true;
        QTest::newRow("http ::1") << "http://[::1]:8080/a" << true;
        QTest::newRow("http to a name") << "http://guncelleme.example.com/a" << false;
        QTest::newRow("http to a private address") << "http://10.0.0.5/a" << false;
        QTest::newRow("http to 0.0.0.0") << "http://0.0.0.0/a" << false;
        // Names that merely begin with a loopback address or with localhost are refused, so the
        // whole host must match.
        QTest::newRow("loopback look-alike name") << "http://127.0.0.1.example.com/a" << false;
        QTest::newRow("localhost look-alike name") << "http://localhost.example.com/a" << false;
        QTest::newRow("ftp to loopback") << "ftp://127.0.0.1/a" << false;
        QTest::newRow("ftp") << "ftp://guncelleme.example.com/a" << false;
        QTest::newRow("file") << "file:///tmp/a" << false;
        QTest::newRow("relative") << "aciklama.json" << false;
        // https with an empty host is refused, as are relative and empty addresses.
        QTest::newRow("no host") << "https:///a" << false;
        QTest::newRow("empty") << "" << false;
    }

    void adresIzinli()
    {
        QFETCH(QString, adres);
        QFETCH(bool, izinli);
        QCOMPARE(GuncellemeAdresiIzinli(QUrl(adres)), izinli);
    }

    void aciklamaCoz_data()
    {
        // 64 hex 'a' characters decode to 32 bytes of 0xaa, which aciklamaCoz checks on every
        // accepted row.
        const QString sha = QString(64, QLatin1Char('a'));
        const QString base = QStringLiteral("https://g.example.com/veltra/aciklama.json");
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("versiyon"); // empty: the description must be refused
        QTest::addColumn<QString>("paket");

        // The short version 9.1 comes back as 9.1.0.0. A relative package resolves against the
        // description's folder, giving .../veltra/ plus the package name.
        QTest::newRow("relative package, short version")
            << aciklama("9.1", "VeltraSiparis-9.1", sha) << base << "9.1.0.0"
            << "https://g.example.com/veltra/VeltraSiparis-9.1";
        // "../paketler/p" against .../veltra/aciklama.json climbs out of veltra and gives
        // /paketler/p on the same host.
        QTest::newRow("package in a parent folder")
            << aciklama("9.1.0.0", "../paketler/p", sha) << base << "9.1.0.0" << "https://g.example.com/paketler/p";
        // An absolute https package may sit on a different host than the description.
        QTest::newRow("absolute package on another host")
            << aciklama("9.1.0.0", "https://cdn.example.net/p", sha) << base << "9.1.0.0" << "https://cdn.example.net/p";
        // When the description has a loopback address, a relative package stays on plain http to
        // the same host and port.
        QTest::newRow("relative package on a local server")
            << aciklama("2.0.0.0", "p", sha) << "http://127.0.0.1:9/g/a.json" << "2.0.0.0" << "http://127.0.0.1:9/g/p";
        QTest::newRow("upper-case digest") << aciklama("2.0.0.0", "p", sha.toUpper()) << base << "2.0.0.0"
                                            << "https://g.example.com/veltra/p";

        // Refused cases: plain http to a non-loopback host, another scheme, a missing package, a
        // digest that is not 64 hex digits, a missing or non-numeric version, and a size that is
        // negative, fractional or a string.
        QTest::newRow("plain http package elsewhere")
            << aciklama("9.1.0.0", "http://cdn.example.net/p", sha) << base << "" << "";
        QTest::newRow("ftp package") << aciklama("9.1.0.0", "ftp://g.example.com/p", sha) << base << "" << "";
        QTest::newRow("no package") << aciklama("9.1.0.0", "", sha) << base << "" << "";
        QTest::newRow("no digest") << aciklama("9.1.0.0", "p", "") << base << "" << "";
        QTest::newRow("short digest") << aciklama("9.1.0.0", "p", sha.left(63)) << base << "" << "";
        QTest::newRow("digest not hex") << aciklama("9.1.0.0", "p", sha.left(63) + "g") << base << "" << "";
        QTest::newRow("no version") << aciklama("", "p", sha) << base << "" << "";
        QTest::newRow("bad version") << aciklama("9.1-beta", "p", sha) << base << "" << "";
        // This JSON is written by hand, because aciklama() only adds a positive whole size.
        QTest::newRow("negative size")
            << QByteArray(R"({"versiyon":"9.1","paket":"p","sha256":")" + sha.toLatin1() + R"(","boyut":-5})")
            << base << "" << "";
        QTest::newRow("fractional size")
            << QByteArray(R"({"versiyon":"9.1","paket":"p","sha256":")" + sha.toLatin1() + R"(","boyut":1.5})")
            << base << "" << "";
        QTest::newRow("size as text")
            << QByteArray(R"({"versiyon":"9.1","paket":"p","sha256":")" + sha.toLatin1() + R"(","boyut":"12"})")
            << base << "" << "";
        QTest::newRow("not json") << QByteArray("versiyon=9.1\npaket=p\n") << base << "" << "";
        QTest::newRow("json array") << QByteArray("[1,2]") << base << "" << "";
    }

    void aciklamaCoz()
    {
        QFETCH(QByteArray, metin);
        QFETCH(QString, adres);
        QFETCH(QString, versiyon);
        QFETCH(QString, paket);
        QString hata;
        const auto a = GuncellemeAciklamasiCoz(metin, QUrl(adres), &hata);
        if (versiyon.isEmpty()) {
            QVERIFY(!a);
            QVERIFY(!hata.isEmpty());
            return;
        }
        QVERIFY2(a, qPrintable(hata));
        QCOMPARE(a->versiyon, versiyon);
        QCOMPARE(a->paket.toString(), paket);
        // Every accepted row uses the all-'a' digest, upper case included, so the decoded bytes
        // are always 32 times 0xaa.
        QCOMPARE(a->sha256, QByteArray(32, char(0xaa)));
    }

    void aciklamaCoz_notlarVeBoyut()
    {
        // Notes with non-ASCII letters and a newline must come back unchanged, and the size must
        // come back as the whole number 1234.
        const QByteArray metin = aciklama("3.0", "p", QString(64, QLatin1Char('0')), "Satır 1\nŞ satırı", 1234);
        const auto a = GuncellemeAciklamasiCoz(metin, QUrl("https://g.example.com/a.json"));
        QVERIFY(a);
        QCOMPARE(a->notlar, QStringLiteral("Satır 1\nŞ satırı"));
        QCOMPARE(a->boyut, qint64(1234));
    }

    void yeniVersiyonVar_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("mevcut"); // empty: the running program's version
        QTest::addColumn<bool>("beklenen");
        const QString sha = QString(64, QLatin1Char('1'));
        QTest::newRow("newer") << 200 << aciklama("9.0.0.0", "p", sha) << "" << true;
        QTest::newRow("same") << 200 << aciklama(ProgramVersiyonu(), "p", sha) << "" << false;
        QTest::newRow("same, written short") << 200 << aciklama("1.2", "p", sha) << "1.2.0.0" << false;
        QTest::newRow("older") << 200 << aciklama("0.9.0.0", "p", sha) << "" << false;
        QTest::newRow("1.0.10.0 over 1.0.9.0") << 200 << aciklama("1.0.10.0", "p", sha) << "1.0.9.0" << true;
        QTest::newRow("1.0.9.0 under 1.0.10.0") << 200 << aciklama("1.0.9.0", "p", sha) << "1.0.10.0" << false;
        // Failed HTTP answers, an unparsable body and a refused package address all count as "no
        // new version", not as errors.
        QTest::newRow("not found") << 404 << aciklama("9.0.0.0", "p", sha) << "" << false;
        QTest::newRow("server error") << 500 << aciklama("9.0.0.0", "p", sha) << "" << false;
        QTest::newRow("unreadable") << 200 << QByteArray("versiyon=9.0.0.0") << "" << false;
        QTest::newRow("package on plain http elsewhere")
            << 200 << aciklama("9.0.0.0", "http://cdn.example.net/p", sha) << "" << false;
        // 70 KiB of notes make the body larger than the updater accepts for a description, so the
        // check answers false.
        QTest::newRow("description too large")
            << 200 << aciklama("9.0.0.0", "p", sha, QString(70 * 1024, QLatin1Char('x'))) << "" << false;
    }

    void yeniVersiyonVar()
    {
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        QFETCH(QString, mevcut);
        QFETCH(bool, beklenen);
        m_http->route(QStringLiteral("/g/aciklama.json"), durum, govde);
        HttpUpdater u(m_http->url(QStringLiteral("/g/aciklama.json")), secenek({}, mevcut));
        QCOMPARE(u.yeniVersiyonVar(), beklenen);
        // Exactly one description request is made per check, whatever the answer was.
        QCOMPARE(istekSayisi(QStringLiteral("/g/aciklama.json")), 1);
        QCOMPARE(istekSayisi(QStringLiteral("/g/p")), 0); // the check never fetches the package
        // The check stays silent on every row: no message box appears, whether it succeeded or
        // failed.
        QVERIFY2(m_responder.messages().isEmpty(), qPrintable(m_responder.messageTexts().join(" | ")));
    }

    void yeniVersiyonVar_yonlendirme()
    {
        // A 302 with a relative Location, which the updater follows to /g/aciklama.json.
        m_http->route(QStringLiteral("/eski/aciklama.json"), 302, "", {{"Location", "/g/aciklama.json"}});
        m_http->route(QStringLiteral("/g/aciklama.json"), 200, aciklama("9.0.0.0", "p", QString(64, QLatin1Char('1'))));
        HttpUpdater u(m_http->url(QStringLiteral("/eski/aciklama.json")), secenek());
        QVERIFY(u.yeniVersiyonVar());
        QCOMPARE(istekSayisi(QStringLiteral("/g/aciklama.json")), 1);
        // A relative package address counts from where the description really was.
        const auto a = u.aciklamaOku();
        // The description is fetched again here, and "p" resolves to /g/p, not /eski/p.
        QVERIFY(a);
        QCOMPARE(a->paket, QUrl(m_http->url(QStringLiteral("/g/p"))));
    }

    void yeniVersiyonVar_sunucuYok()
    {
        // The closed port refuses the connection. ignoreMessage expects a warning that starts with
        // "update check:", so the test also fails if no such warning is logged.
        HttpUpdater u(QStringLiteral("http://127.0.0.1:%1/g/aciklama.json").arg(kapaliPort()), secenek());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^update check:")));
        QVERIFY(!u.yeniVersiyonVar());
        // A failed check shows no dialog.
        QVERIFY(m_responder.messages().isEmpty());
    }

    void yeniVersiyonVar_ftpVeBosAdres_data()
    {
        QTest::addColumn<QString>("adres");
        // %1 is filled in with the local server's port, so the ftp and scheme-less forms point at
        // a real listener. None of them may reach it.
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1:%1/g/aciklama.json");
        QTest::newRow("no scheme") << QStringLiteral("127.0.0.1:%1/g/aciklama.json");
        QTest::newRow("empty") << QString();
    }

    void yeniVersiyonVar_ftpVeBosAdres()
    {
        QFETCH(QString, adres);
        m_http->route(QStringLiteral("/g/aciklama.json"), 200, aciklama("9.0.0.0", "p", QString(64, QLatin1Char('1'))));
        HttpUpdater u(adres.contains(QLatin1String("%1")) ? adres.arg(m_http->port()) : adres, secenek());
        QVERIFY(!u.yeniVersiyonVar());
        // No request reached the server, so these addresses are refused before any connection is
        // made.
        QVERIFY(m_http->requests().isEmpty());
        QVERIFY(m_responder.messages().isEmpty());
    }

    // Plain HTTP to this machine's network address is as unprotected as to any other host: it
    // is refused before a connection is made, also as the target of a redirect.
    void duzHttpYalnizcaYerelAdrese()
    {
        const QString dis = disAdres();
        if (dis.isEmpty())
            QSKIP("depends on the machine: it has no network address besides the loopback one");
        HerAdresteSunucu sunucu(aciklama("9.0.0.0", "p", QString(64, QLatin1Char('1'))));
        // A port of 0 means the server could not listen on IPv4.
        QVERIFY(sunucu.port() != 0);

        // The same server through the loopback address: reachable, and it offers a newer version.
        HttpUpdater yerel(QStringLiteral("http://127.0.0.1:%1/a.json").arg(sunucu.port()), secenek());
        QVERIFY(yerel.yeniVersiyonVar());
        // One connection through loopback proves that the server is reachable and counts
        // connections.
        QCOMPARE(sunucu.baglanti(), 1);

        // Same server and port, but through the non-loopback address. The count must stay at 1,
        // which shows that no connection was even attempted.
        HttpUpdater uzak(QStringLiteral("http://%1:%2/a.json").arg(dis).arg(sunucu.port()), secenek());
        QVERIFY(!uzak.yeniVersiyonVar());
        QCOMPARE(sunucu.baglanti(), 1);

        // A loopback route redirects to the external address. The first hop is made, but the
        // redirect target is refused before connecting.
        m_http->route(QStringLiteral("/disari"), 302, "",
                      {{"Location", QStringLiteral("http://%1:%2/a.json").arg(dis).arg(sunucu.port()).toLatin1()}});
        HttpUpdater yonlenen(m_http->url(QStringLiteral("/disari")), secenek());
        QVERIFY(!yonlenen.yeniVersiyonVar());
        QCOMPARE(istekSayisi(QStringLiteral("/disari")), 1);
        QCOMPARE(sunucu.baglanti(), 1);
        QVERIFY(m_responder.messages().isEmpty());
    }

    void sihirbaz_programiDegistirir_data()
    {
        QTest::addColumn<bool>("baglantiyla"); // the program is started through a symbolic link
        QTest::addColumn<bool>("boyutVar");    // the description gives the package size
        QTest::newRow("program file") << false << true;
        QTest::newRow("through a link, no size") << true << false;
    }

    void sihirbaz_programiDegistirir()
    {
        QFETCH(bool, baglantiyla);
        QFETCH(bool, boyutVar);
        SahteProgram program;
        QVERIFY(program.klasor.isValid());
        // The permissions are read before the update, so the new file can be compared with them
        // afterwards.
        const QFile::Permissions izinler = QFile::permissions(program.yol);
        QString calistirilan = program.yol;
        if (baglantiyla) {
            // The link lives in a separate bin folder. The updater must follow it and replace the
            // real file in program.klasor, while the link keeps pointing there.
            QVERIFY(QDir(program.klasor.path()).mkdir(QStringLiteral("bin")));
            calistirilan = program.klasor.path() + QStringLiteral("/bin/veltra");
            QVERIFY(QFile::link(program.yol, calistirilan));
        }

        const QByteArray paket = paketIcerigi("9.0.0.0");
        // When boyutVar is false, the size 0 leaves boyut out of the JSON, so the download is
        // checked by digest alone.
        yayinla(paket, aciklama("9.0.0.0", "paket", ozet(paket), QStringLiteral("Yeni rapor ekranı"),
                                boyutVar ? paket.size() : 0));

        // The running program keeps its file open; it must go on reading its own version.
        QFile calisan(program.yol);
        // The handle is opened before the update and must still read the old content afterwards.
        // That holds only if the old file was moved aside and not rewritten in place.
        QVERIFY(calisan.open(QIODevice::ReadOnly));

        SihirbazKaydi kayit;
        guncelleDugmesineBas(kayit);
        // The updater gets the path the program was started from, which is the link in the link
        // row.
        HttpUpdater u(m_http->url(QStringLiteral("/g/aciklama.json")), secenek(calistirilan));
        QVERIFY(u.sihirbaziCalistir());

        QCOMPARE(kayit.acilma, 1);
        QVERIFY(kayit.sonuc);
        QVERIFY(kayit.mevcut.contains(ProgramVersiyonu()));
        QVERIFY(kayit.yeni.contains(QStringLiteral("9.0.0.0")));
        QCOMPARE(kayit.notlar, QStringLiteral("Yeni rapor ekranı"));
        QCOMPARE(kayit.ilerleme, 1000);
        QVERIFY2(m_responder.messages().isEmpty(), qPrintable(m_responder.messageTexts().join(" | ")));

        QCOMPARE(dosyaOku(program.yol), paket);
        QCOMPARE(QFile::permissions(program.yol), izinler);
        QVERIFY(QFileInfo(program.yol).isExecutable());
        // The previous file stays beside the new one with the .eski suffix, byte for byte.
        QCOMPARE(dosyaOku(program.yol + QStringLiteral(".eski")), program.icerik);
        QCOMPARE(calisan.readAll(), program.icerik);
        QCOMPARE(DosyaVersiyonu(program.yol), QStringLiteral("9.0.0.0"));
        if (baglantiyla)
            QCOMPARE(QFileInfo(calistirilan).symLinkTarget(), program.yol);
        // Nothing half-done is left beside it.
        QCOMPARE(klasorIcerigi(program.klasor.path()),
                 (QStringList{"UPDATE.LOG", "program", "program.eski"}));

        // Exactly one restart, of the real file path and not the link, with the current arguments
        // minus the program name and in the current folder.
        QCOMPARE(m_baslatilan.size(), 1);
        QCOMPARE(m_baslatilan[0].program, program.yol);
        QCOMPARE(m_baslatilan[0].argumanlar, QCoreApplication::arguments().mid(1));
        QCOMPARE(m_baslatilan[0].klasor, QDir::currentPath());
    }

    void sihirbaz_reddeder_data()
    {
        QTest::addColumn<QByteArray>("paket");       // what the server delivers
        QTest::addColumn<QByteArray>("aciklamaMetni");
        QTest::addColumn<int>("paketDurumu");
        QTest::addColumn<QString>("mesaj");          // exact text, or the start after "^"

        // dogru and bozuk differ only in their body text, so the digest of one never matches the
        // other.
        const QByteArray dogru = paketIcerigi("9.0.0.0");
        const QByteArray bozuk = paketIcerigi("9.0.0.0", "yeni program, değiştirilmiş\n");
        QTest::newRow("digest mismatch")
            << bozuk << aciklama("9.0.0.0", "paket", ozet(dogru)) << 200 << kDogrulanamadi;
        // A declared size one byte larger than what is delivered gives the exact verification
        // message.
        QTest::newRow("size mismatch")
            << dogru << aciklama("9.0.0.0", "paket", ozet(dogru), {}, dogru.size() + 1) << 200 << kDogrulanamadi;
        // A declared size one byte smaller than what is delivered gives the general failure
        // message with more text, not the verification message.
        QTest::newRow("larger than described")
            << dogru << aciklama("9.0.0.0", "paket", ozet(dogru), {}, dogru.size() - 1) << 200 << "^" + kBasarisiz;
        const QByteArray sekiz = paketIcerigi("8.0.0.0");
        QTest::newRow("package of another version")
            << sekiz << aciklama("9.0.0.0", "paket", ozet(sekiz)) << 200 << "^" + kBasarisiz;
        const QByteArray isaretsiz = "#!/bin/true\nyeni program\n";
        QTest::newRow("package without version mark")
            << isaretsiz << aciklama("9.0.0.0", "paket", ozet(isaretsiz)) << 200 << "^" + kBasarisiz;
        // The description is fine, but the package route answers 404.
        QTest::newRow("package missing")
            << dogru << aciklama("9.0.0.0", "paket", ozet(dogru)) << 404 << "^" + kBasarisiz;
    }

    void sihirbaz_reddeder()
    {
        QFETCH(QByteArray, paket);
        QFETCH(QByteArray, aciklamaMetni);
        QFETCH(int, paketDurumu);
        QFETCH(QString, mesaj);
        SahteProgram program;
        QVERIFY(program.klasor.isValid());
        const QFile::Permissions izinler = QFile::permissions(program.yol);
        yayinla(paket, aciklamaMetni);
        // Replaces the package route with the row's status, overriding the 200 that yayinla set.
        m_http->route(QStringLiteral("/g/paket"), paketDurumu, paket);

        SihirbazKaydi kayit;
        guncelleDugmesineBas(kayit);
        HttpUpdater u(m_http->url(QStringLiteral("/g/aciklama.json")), secenek(program.yol));
        QVERIFY(!u.sihirbaziCalistir());

        QCOMPARE(kayit.acilma, 1);
        QVERIFY(!kayit.sonuc);
        QCOMPARE(istekSayisi(QStringLiteral("/g/paket")), 1);
        // Each refusal shows exactly one message, and it is of the mtUyari kind.
        QCOMPARE(m_responder.messages().size(), 1);
        const auto& m = m_responder.messages().first();
        if (mesaj.startsWith(QLatin1Char('^')))
            QVERIFY2(m.text.startsWith(mesaj.mid(1)) && m.text.size() > mesaj.size(), qPrintable(m.text));
        else
            QCOMPARE(m.text, mesaj);
        QCOMPARE(m.kind, int(mtUyari));

        // The program, its permissions and its folder are unchanged apart from UPDATE.LOG, so no
        // .eski copy and no partial download remain.
        QCOMPARE(dosyaOku(program.yol), program.icerik);
        QCOMPARE(QFile::permissions(program.yol), izinler);
        QCOMPARE(klasorIcerigi(program.klasor.path()), (QStringList{"UPDATE.LOG", "program"}));
        QVERIFY(m_baslatilan.isEmpty());
    }

    void sihirbaz_indirmeIptalEdilir()
    {
        SahteProgram program;
        const QByteArray paket = paketIcerigi("9.0.0.0");
        yayinla(paket, aciklama("9.0.0.0", "paket", ozet(paket)));

        // Points to the wizard only while its handler runs, so the server callback can click İptal
        // only during that window.
        GuncellemeSihirbazi* acik = nullptr;
        // "İptal" is pressed while the server has the package request in hand.
        const auto baglanti = connect(m_http, &LocalHttpServer::requestReceived, this,
                                      [&acik](const LocalHttpServer::Request& r) {
                                          // The package request arrives while guncelle() is still
                                          // running, so the click cancels a download that is in
                                          // progress.
                                          if (r.path == QLatin1String("/g/paket") && acik)
                                              acik->btnIptal->click();
                                      });
        bool dondu = true;
        bool hala = true;
        m_responder.onDialog(QStringLiteral("GuncellemeSihirbazi"), [&](QDialog& d) {
            acik = &dynamic_cast<GuncellemeSihirbazi&>(d);
            dondu = acik->guncelle();
            // Read after guncelle() has returned, and expected to be false: cancelling leaves
            // nothing running.
            hala = acik->calisiyor();
            acik = nullptr;
            return d.result();
        });
        HttpUpdater u(m_http->url(QStringLiteral("/g/aciklama.json")), secenek(program.yol));
        const bool sonuc = u.sihirbaziCalistir();
        // The lambda captures locals by reference, so it is disconnected before they go out of
        // scope.
        disconnect(baglanti);

        QVERIFY(!sonuc);
        QVERIFY(!dondu);
        QVERIFY(!hala);
        QCOMPARE(istekSayisi(QStringLiteral("/g/paket")), 1);
        QVERIFY(m_responder.messages().isEmpty()); // the user's own choice needs no message
        QCOMPARE(dosyaOku(program.yol), program.icerik);
        QCOMPARE(klasorIcerigi(program.klasor.path()), (QStringList{"UPDATE.LOG", "program"}));
        QVERIFY(m_baslatilan.isEmpty());
    }

    void sihirbaz_baslamadanKapatilir()
    {
        SahteProgram program;
        const QByteArray paket = paketIcerigi("9.0.0.0");
        yayinla(paket, aciklama("9.0.0.0", "paket", ozet(paket)));
        // Pressing İptal before guncelle() is ever called closes the wizard without a download, so
        // no package request is made.
        m_responder.onDialog(QStringLiteral("GuncellemeSihirbazi"), [](QDialog& d) {
            dynamic_cast<GuncellemeSihirbazi&>(d).btnIptal->click();
            return d.result();
        });
        HttpUpdater u(m_http->url(QStringLiteral("/g/aciklama.json")), secenek(program.yol));
        QVERIFY(!u.sihirbaziCalistir());
        QCOMPARE(istekSayisi(QStringLiteral("/g/paket")), 0);
        QCOMPARE(dosyaOku(program.yol), program.icerik);
        QVERIFY(m_baslatilan.isEmpty());
    }

    void sihirbaz_yeniVersiyonYoksaAcilmaz_data()
    {
        QTest::addColumn<QString>("versiyon");
        // For the same or an older version, the wizard does not open, the package is not fetched,
        // and a single message is shown instead.
        QTest::newRow("same") << ProgramVersiyonu();
        QTest::newRow("older") << QStringLiteral("0.1.0.0");
    }

    void sihirbaz_yeniVersiyonYoksaAcilmaz()
    {
        QFETCH(QString, versiyon);
        SahteProgram program;
        const QByteArray paket = paketIcerigi(versiyon.toLatin1());
        yayinla(paket, aciklama(versiyon, "paket", ozet(paket)));
        SihirbazKaydi kayit;
        guncelleDugmesineBas(kayit);
        HttpUpdater u(m_http->url(QStringLiteral("/g/aciklama.json")), secenek(program.yol));
        QVERIFY(!u.sihirbaziCalistir());
        QCOMPARE(kayit.acilma, 0);
        QCOMPARE(istekSayisi(QStringLiteral("/g/paket")), 0);
        QCOMPARE(m_responder.messages().size(), 1);
        QCOMPARE(dosyaOku(program.yol), program.icerik);
    }

    void sihirbaz_aciklamaAlinamaz()
    {
        SahteProgram program;
        SihirbazKaydi kayit;
        guncelleDugmesineBas(kayit);
        // The closed port makes the description unreachable. A warning starting with "update
        // wizard:" must be logged, the wizard never opens, and one message beginning with
        // kBasarisiz appears.
        HttpUpdater u(QStringLiteral("http://127.0.0.1:%1/g/aciklama.json").arg(kapaliPort()), secenek(program.yol));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^update wizard:")));
        QVERIFY(!u.sihirbaziCalistir());
        QCOMPARE(kayit.acilma, 0);
        QCOMPARE(m_responder.messages().size(), 1);
        QVERIFY(m_responder.messages().first().text.startsWith(kBasarisiz));
    }

    void sihirbaz_yenidenBaslatilamazsaBildirir()
    {
        SahteProgram program;
        const QByteArray paket = paketIcerigi("9.0.0.0");
        yayinla(paket, aciklama("9.0.0.0", "paket", ozet(paket)));
        // The fake restart reports failure, although the file swap succeeds.
        m_baslatmaSonucu = false;
        SihirbazKaydi kayit;
        guncelleDugmesineBas(kayit);
        HttpUpdater u(m_http->url(QStringLiteral("/g/aciklama.json")), secenek(program.yol));
        // Replaced is replaced: the old program must end even though the new one did not start.
        QVERIFY(u.sihirbaziCalistir());
        QCOMPARE(dosyaOku(program.yol), paket);
        QCOMPARE(m_baslatilan.size(), 1);
        QCOMPARE(m_responder.messages().size(), 1);
        // The single message must contain the text that asks the user to restart.
        QVERIFY(m_responder.messages().first().text.contains(QStringLiteral("yeniden başlatınız")));
    }

    // The real restart: a harmless program, once in an existing and once in a missing folder
    // (a start that cannot happen must be reported, so that the user is told to start it).
    void yenidenBaslatma()
    {
        // The arguments contain a space and "$(x)", and the start must still succeed in an
        // existing folder.
        QVERIFY(ProgramiYenidenBaslat(QStringLiteral("/bin/true"), {QStringLiteral("a b"), QStringLiteral("$(x)")},
                                      m_gunlukKlasoru.path()));
        // A missing working folder makes the start fail, and that failure must come back as false.
        QVERIFY(!ProgramiYenidenBaslat(QStringLiteral("/bin/true"), {},
                                       m_gunlukKlasoru.path() + QStringLiteral("/olmayan-klasor")));
    }

    void guncelleyiciKur()
    {
        // Starts with no global updater installed.
        Updater::set(nullptr);
        Kurulum bos;
        // An address of only spaces installs an updater that is not an HttpUpdater and reports no
        // new version.
        bos.GuncellemeAdresi = QStringLiteral("   ");
        GuncelleyiciKur(bos);
        QVERIFY(!dynamic_cast<HttpUpdater*>(&Updater::current()));
        QVERIFY(!Updater::current().yeniVersiyonVar());

        m_http->route(QStringLiteral("/g/aciklama.json"), 200, aciklama("9.0.0.0", "p", QString(64, QLatin1Char('1'))));
        Kurulum k;
        // Spaces around the address are trimmed, as the comparison of aciklamaAdresi with the bare
        // URL shows.
        k.GuncellemeAdresi = QLatin1Char(' ') + m_http->url(QStringLiteral("/g/aciklama.json")) + QLatin1Char(' ');
        GuncelleyiciKur(k);
        auto* u = dynamic_cast<HttpUpdater*>(&Updater::current());
        QVERIFY(u);
        QCOMPARE(u->aciklamaAdresi(), m_http->url(QStringLiteral("/g/aciklama.json")));
        // The installed updater targets the test executable itself. Only the check runs here; no
        // update is applied.
        QCOMPARE(u->programYolu(), QCoreApplication::applicationFilePath());
        QVERIFY(Updater::current().yeniVersiyonVar());
        // Unset again, so later tests and the cleanup do not see this updater.
        Updater::set(nullptr);
    }
};

QTEST_MAIN(tst_Guncelleme)
#include "tst_guncelleme.moc"
