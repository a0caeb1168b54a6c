/*
 * Exercises the system helpers from Platform.h: UrlVarMi and DisIpAdresi against a LocalHttpServer
 * with fixed routes, PortAcik against bare QTcpServer sockets, DosyaVersiyonu on generated files,
 * DiskSeriNo on fake system trees, and RegistryYaz through a redirected QSettings system scope.
 * initTestCase registers every route once; urlVarMi clears the recorded requests before each row
 * so it can check exactly which GET, if any, reached the server. Checks that read this machine
 * itself test only the shape and stability of the result, since the values differ from host to
 * host.
 */
#include "base/Platform.h"

#include "LocalHttpServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A port on which nothing listens: taken from the system, then released.
quint16 kapaliPort()
{
    QTcpServer s;
    // Port 0 lets the system choose a free port.
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 port = s.serverPort();
    // After close nothing listens there, so a connect is refused.
    s.close();
    return port;
}

bool dosyaYaz(const QString& path, const QByteArray& content)
{
    // Parent folders are created first, so nested paths such as sys/block/sda/device/serial work
    // in one call.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // True only when every byte was written.
    return f.write(content) == content.size();
}

} // namespace

class TestPlatform : public QObject
{
    Q_OBJECT
    LocalHttpServer* m_http = nullptr;
    QTemporaryDir m_tmp;

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // Parented to the test object, so it is deleted with it.
        m_http = new LocalHttpServer(this);
        QVERIFY(m_http->isListening());
        m_http->route("/ok", 200, "var");
        // A 302 leading to a 404 and a 301 leading to a 200, so the expected results show that
        // UrlVarMi judges the first response without following either.
        m_http->route("/yonlendir", 302, "", {{"Location", "/eksik"}});
        m_http->route("/kalici", 301, "", {{"Location", "/ok"}});
        m_http->route("/hata", 500, "sunucu hatası");
        // Spaces and CRLF around the body show that DisIpAdresi trims.
        m_http->route("/ip", 200, "  203.0.113.77 \r\n");
        // 31 characters, more than the 20 DisIpAdresi keeps.
        m_http->route("/uzun", 200, "0123456789012345678901234567890");
        m_http->route("/turkce", 200, "  şğüİı  ");
    }

    void urlVarMi_data()
    {
        QTest::addColumn<QString>("address"); // "%1" = the local server's port
        QTest::addColumn<bool>("expected");
        QTest::addColumn<QString>("requestedPath"); // empty: nothing may reach the server
        QTest::newRow("200") << "http://127.0.0.1:%1/ok" << true << "/ok";
        // Not followed: following it would end on a 404.
        QTest::newRow("302") << "http://127.0.0.1:%1/yonlendir" << true << "/yonlendir";
        // Not followed either: following it would end on a 200.
        QTest::newRow("301") << "http://127.0.0.1:%1/kalici" << false << "/kalici";
        // 404 and 500 both count as absent.
        QTest::newRow("404") << "http://127.0.0.1:%1/eksik" << false << "/eksik";
        QTest::newRow("500") << "http://127.0.0.1:%1/hata" << false << "/hata";
        // Without a scheme http is assumed; an upper-case scheme and surrounding spaces are
        // accepted too.
        QTest::newRow("no scheme") << "127.0.0.1:%1/ok" << true << "/ok";
        QTest::newRow("upper-case scheme") << "HTTP://127.0.0.1:%1/ok" << true << "/ok";
        QTest::newRow("spaces around") << "  127.0.0.1:%1/ok " << true << "/ok";
        // Empty and ftp addresses are refused before any request, as their empty requestedPath
        // asserts.
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("ftp") << "ftp://127.0.0.1:%1/ok" << false << "";
    }

    void urlVarMi()
    {
        QFETCH(QString, address);
        QFETCH(bool, expected);
        QFETCH(QString, requestedPath);
        m_http->clearRequests();
        // Only addresses that contain "%1" get the server's port filled in.
        if (address.contains("%1"))
            address = address.arg(m_http->port());
        QCOMPARE(UrlVarMi(address), expected);
        const auto requests = m_http->requests();
        if (requestedPath.isEmpty()) {
            QVERIFY(requests.isEmpty());
            return;
        }
        // Exactly one GET per call: no retry and no follow-up request to a redirect target.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("GET"));
        QCOMPARE(requests[0].path, requestedPath);
    }

    void urlVarMiClosedPort()
    {
        // A refused connection gives false, with or without a scheme.
        QVERIFY(!UrlVarMi(QString("http://127.0.0.1:%1/ok").arg(kapaliPort())));
        QVERIFY(!UrlVarMi(QString("127.0.0.1:%1").arg(kapaliPort())));
    }

    void urlVarMiRequestHeaders()
    {
        m_http->clearRequests();
        QVERIFY(UrlVarMi(m_http->url("/ok")));
        QCOMPARE(m_http->requests().size(), 1);
        const LocalHttpServer::Request r = m_http->requests().first();
        // The request must carry this user agent and both no-cache headers.
        QCOMPARE(r.header("user-agent"), QByteArray("InetURL:/1.0"));
        QCOMPARE(r.header("Cache-Control"), QByteArray("no-cache"));
        QCOMPARE(r.header("Pragma"), QByteArray("no-cache"));
    }

    void portAcik()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QVERIFY(PortAcik("127.0.0.1", server.serverPort()));
        QVERIFY(PortAcik("localhost", server.serverPort(), 1000));
        server.close();
        // Once closed, the same port must read as closed.
        QVERIFY(!PortAcik("127.0.0.1", server.serverPort()));
        QVERIFY(!PortAcik("127.0.0.1", kapaliPort()));
        // An empty host, port 0 and a port above 65535 all give false.
        QVERIFY(!PortAcik("", m_http->port()));
        QVERIFY(!PortAcik("127.0.0.1", 0));
        QVERIFY(!PortAcik("127.0.0.1", 70000));
    }

    void disIpAdresi_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("trimmed") << "/ip" << "203.0.113.77";
        // Only the first 20 characters of the body are kept.
        QTest::newRow("first 20 characters") << "/uzun" << "01234567890123456789";
        // The body is read as UTF-8, then trimmed.
        QTest::newRow("utf-8 text") << "/turkce" << "şğüİı";
        QTest::newRow("404") << "/eksik" << "";
        // A failing status gives an empty result even when the body has text.
        QTest::newRow("500 with a body") << "/hata" << "";
    }

    void disIpAdresi()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(DisIpAdresi(m_http->url(path)), expected);
    }

    void disIpAdresiUnreachable()
    {
        QCOMPARE(DisIpAdresi(QString()), QString());
        QCOMPARE(DisIpAdresi(QString("http://127.0.0.1:%1/ip").arg(kapaliPort())), QString());
        // Empty, unreachable or malformed addresses give an empty string.
        QCOMPARE(DisIpAdresi("bir adres değil"), QString());
    }

    void dosyaVersiyonuOfThisProgram()
    {
        QStringList parts = QString(VELTRA_VERSION).split('.');
        while (parts.size() < 4)
            parts << "0";
        const QString expected = parts.join('.');
        QCOMPARE(DosyaVersiyonu(QCoreApplication::applicationFilePath()), expected);
        QCOMPARE(ProgramVersiyonu(), expected);
    }

    void dosyaVersiyonu_data()
    {
        // The marker prefix comes from the code under test, so the rows depend on none of its
        // bytes.
        const QByteArray mark = VersiyonIsaretiOneki();
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text file") << QByteArray("sadece metin\nversiyon yok\n") << "";
        QTest::newRow("empty file") << QByteArray() << "";
        // The version runs from the marker up to a NUL; bytes before and after are ignored.
        QTest::newRow("four parts") << QByteArray("\x7f" "ELF..." + mark + "2.3.40.5" + '\0' + "tail")
                                    << "2.3.40.5";
        // Fewer than four parts are padded with zeros.
        QTest::newRow("two parts padded") << QByteArray(mark + "7.1" + '\0') << "7.1.0.0";
        // A marker followed by a bad version is skipped and the search goes on to the next marker.
        QTest::newRow("broken mark skipped") << QByteArray(mark + "x.y" + '\0' + "..." + mark + "3.0.0.9" + '\0')
                                             << "3.0.0.9";
        // Five parts, an empty part or a missing NUL reject the candidate.
        QTest::newRow("five parts") << QByteArray(mark + "1.2.3.4.5" + '\0') << "";
        QTest::newRow("unterminated at end") << QByteArray("abc" + mark + "1.2.3.4") << "";
        QTest::newRow("empty part") << QByteArray(mark + "1..3.4" + '\0') << "";
        // A prefix one byte short of the marker does not match.
        QTest::newRow("prefix only") << QByteArray(mark.left(mark.size() - 1) + "1.2.3.4" + '\0') << "";
    }

    void dosyaVersiyonu()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        const QString path = m_tmp.filePath("surum.bin");
        QVERIFY(dosyaYaz(path, content));
        QCOMPARE(DosyaVersiyonu(path), expected);
    }

    void dosyaVersiyonuUnreadable()
    {
        QCOMPARE(DosyaVersiyonu(m_tmp.filePath("yok.exe")), QString());
        // A directory path also gives an empty string.
        QCOMPARE(DosyaVersiyonu(m_tmp.path()), QString());
    }

    void diskSeriNoOfThisMachine()
    {
        // Only letters, digits and '-' may appear; an empty serial is allowed.
        static const QRegularExpression allowed("^[0-9A-Za-z-]*$");
        const QString serial = DiskSeriNo();
        QVERIFY2(allowed.match(serial).hasMatch(), qPrintable(serial));
        // A second call gives the same text.
        QCOMPARE(DiskSeriNo(), serial);
    }

    void diskSeriNo_data()
    {
        // Files of a fake root: "relative/path=content", content percent-encoded where needed.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expected");
        // Only letters, digits and '-' are kept, so spaces, '!', '_' and the newline disappear.
        QTest::newRow("filtered")
            << QStringList{"sys/block/sda/size=1", "sys/block/sdb/device/serial=  WD-ABC 123!_x\n"}
            << "WD-ABC123x";
        // sdb wins over hda although hda sorts first, so device kinds are ranked before names.
        QTest::newRow("fixed order before name order")
            << QStringList{"sys/block/hda/device/serial=H1", "sys/block/sdb/device/serial=S2"} << "S2";
        // A device with removable=1 is passed over.
        QTest::newRow("removable skipped")
            << QStringList{"sys/block/sda/removable=1", "sys/block/sda/device/serial=USB1",
                           "sys/block/sdb/removable=0", "sys/block/sdb/device/serial=DISK2"}
            << "DISK2";
        // loop and zram devices never give a serial.
        QTest::newRow("virtual devices skipped")
            << QStringList{"sys/block/loop0/serial=L0", "sys/block/zram0/serial=Z0"} << "";
        // vda is used when nothing better exists.
        QTest::newRow("virtio")
            << QStringList{"sys/block/loop0/serial=L0", "sys/block/vda/serial=overlayblk0"} << "overlayblk0";
        // An nvme disk outranks vda, and its serial is trimmed.
        QTest::newRow("nvme before virtio")
            << QStringList{"sys/block/vda/serial=V1", "sys/block/nvme0n1/device/serial=  S4EWNX0R1234  "}
            << "S4EWNX0R1234";
        // The dev file's "8:0" names the udev record b8:0, whose ID_SERIAL_SHORT line gives the
        // serial.
        QTest::newRow("udev record")
            << QStringList{"sys/block/sda/dev=8:0\n", "run/udev/data/b8:0=S:disk/by-id/x\nE:ID_SERIAL_SHORT=Z1X2-9\nE:ID_BUS=ata\n"}
            << "Z1X2-9";
        // From a binary page the non-printable bytes and the space fall away, leaving K9P-2.
        QTest::newRow("unit serial page")
            << QStringList{"sys/block/sda/device/vpd_pg80=%00%80%00%06 K9P-2%FF"} << "K9P-2";
        // From by-id names: the wwn, partition and usb entries are passed over, and the serial is
        // what follows the last '_' of the remaining ata name.
        QTest::newRow("by-id names")
            << QStringList{"dev/disk/by-id/wwn-0x5002538e40a1b2c3=", "dev/disk/by-id/ata-Samsung_SSD_860_S3Z9NB0K1-part1=",
                           "dev/disk/by-id/ata-Samsung_SSD_860_S3Z9NB0K1=", "dev/disk/by-id/usb-Stick_123="}
            << "S3Z9NB0K1";
        QTest::newRow("nothing") << QStringList{"sys/block/sda/size=1"} << "";
    }

    void diskSeriNo()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        QTemporaryDir root;
        for (const QString& entry : files) {
            // Split at the first '=', so the content itself may contain '='.
            const qsizetype eq = entry.indexOf('=');
            QVERIFY(dosyaYaz(root.filePath(entry.left(eq)),
                             QByteArray::fromPercentEncoding(entry.mid(eq + 1).toUtf8())));
        }
        // Given a root, DiskSeriNo reads the fake tree rather than the system's own.
        QCOMPARE(DiskSeriNo(root.path()), expected);
    }

    void cpuKimlik()
    {
        // Four groups of four upper-case hex digits joined by '-'.
        static const QRegularExpression shape("^[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}$");
        const QString first = CpuKimlik();
        QVERIFY2(shape.match(first).hasMatch(), qPrintable(first));
        // Stable: the same machine gives the same code, whichever core runs the code.
        for (int i = 0; i < 20; ++i)
            QCOMPARE(CpuKimlik(), first);
    }

    void yerelIpAdresi()
    {
        const QHostAddress ip(YerelIpAdresi());
        // Whatever the address is, it must be IPv4.
        QCOMPARE(ip.protocol(), QAbstractSocket::IPv4Protocol);
    }

    void registryYaz()
    {
        const QString dir = m_tmp.filePath("sistem");
        // Redirects system-scope INI settings into the temporary folder, where the writes can be
        // read back.
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir);
        // The backslash path is found below under SOFTWARE with '/' separators, as beginGroup
        // shows.
        const QString path = "\\Microsoft\\MSSQLServer\\Client\\ConnectTo";
        QVERIFY(RegistryYaz(path, "10.0.0.5,1433", "DBMSSOCN,10.0.0.5,1433"));
        QVERIFY(RegistryYaz(path, "sunucu\\SQLEXPRESS,1433", "DBMSSOCN,sunucu\\SQLEXPRESS,1433"));

        QSettings s(QSettings::IniFormat, QSettings::SystemScope, "Veltra", "Registry");
        QVERIFY(QFile::exists(dir + "/Veltra/Registry.ini"));
        s.beginGroup("SOFTWARE/Microsoft/MSSQLServer/Client/ConnectTo");
        // A value with commas stays one text, and a "\" in a value name adds no key level.
        QCOMPARE(s.value("10.0.0.5,1433"), QVariant(QString("DBMSSOCN,10.0.0.5,1433")));
        QCOMPARE(s.childKeys().size(), 2);
        QVERIFY(s.childGroups().isEmpty());
        QVERIFY(s.childKeys().join(' ').contains("SQLEXPRESS"));

        // A place nobody can write, root included.
        const QString file = m_tmp.filePath("duz-dosya");
        QVERIFY(dosyaYaz(file, "x"));
        // Points the scope below a plain file, so its folder can never be created.
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, file + "/alt");
        QVERIFY(!RegistryYaz(path, "10.0.0.5,1433", "DBMSSOCN,10.0.0.5,1433"));
        QVERIFY(!RegistryYaz(path, QString(), "x"));
    }
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
