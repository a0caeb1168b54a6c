/*
 * Machine-facing helpers on Linux: a version mark compiled into the executable and found again by
 * scanning a file's bytes for its prefix, disk and processor identity read from /sys, udev and
 * CPUID, machine-wide settings through an INI-format QSettings, and blocking network probes. The
 * HTTP probes share httpGet, which runs one request in a local event loop under a timer and
 * returns the status and a size-limited body. Small file reads go through dosyaOku, and every
 * serial found passes seriSuz. Failures come back as empty text or false, not as exceptions.
 */
#include "base/Platform.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#ifndef VELTRA_VERSION
#define VELTRA_VERSION "0.0.0.0"
#endif

namespace {

// Linux executables have no version resource: the program carries this mark instead, and
// DosyaVersiyonu finds it by its prefix. "used" keeps it even where nothing reads it directly.
__attribute__((used)) const char kVersiyonIsareti[] = "\x01" "VeltraDosya" "Versiyonu=" VELTRA_VERSION;

// "1.2" -> "1.2.0.0"; empty for anything that is not one to four dot-separated numbers.
QString dortParca(QByteArrayView text)
{
    // Splits at every dot and keeps empty parts: "1..2" gives "1", "", "2" and is then refused, as
    // is a leading or trailing dot.
    const QList<QByteArrayView> parts = [&] {
        QList<QByteArrayView> list;
        qsizetype start = 0;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == '.') {
                list.append(text.sliced(start, i - start));
                start = i + 1;
            }
        }
        return list;
    }();
    if (parts.size() > 4)
        return {};
    QStringList numbers;
    for (QByteArrayView p : parts) {
        if (p.isEmpty() || p.size() > 9)
            return {};
        for (char c : p)
            if (c < '0' || c > '9')
                return {};
        numbers.append(QString::number(p.toInt()));
    }
    while (numbers.size() < 4)
        numbers.append(QStringLiteral("0"));
    return numbers.join(QLatin1Char('.'));
}

// The version text that follows a mark prefix at `pos`: digits and dots up to a NUL.
QString isaretiOku(QByteArrayView data, qsizetype pos)
{
    // Four parts of at most nine digits plus three dots make 39 characters; the scan stops one
    // past that, so a longer run without a NUL is refused.
    constexpr qsizetype kEnUzun = 4 * 9 + 3;
    qsizetype end = pos;
    while (end < data.size() && end - pos <= kEnUzun && data[end] != '\0')
        ++end;
    if (end >= data.size() || data[end] != '\0')
        return {};
    return dortParca(data.sliced(pos, end - pos));
}

QString isaretAra(QByteArrayView data)
{
    const QByteArray needle = VersiyonIsaretiOneki();
    qsizetype from = 0;
    while (true) {
        const qsizetype idx = data.indexOf(needle, from);
        if (idx < 0)
            return {};
        const QString v = isaretiOku(data, idx + needle.size());
        if (!v.isEmpty())
            return v;
        // A prefix without a valid version after it is passed over, and the search resumes one
        // byte after that prefix's start, so a later mark is still found.
        from = idx + 1;
    }
}

struct HttpSonuc {
    bool yanitVar = false; // a complete HTTP answer arrived (any status)
    int status = 0;
    QByteArray govde;
};

HttpSonuc httpGet(const QUrl& url, int timeoutMs, QNetworkRequest::RedirectPolicy policy,
                  const QList<QPair<QByteArray, QByteArray>>& headers, qint64 govdeSiniri)
{
    HttpSonuc sonuc;
    const QString scheme = url.scheme().toLower();
    // QNetworkAccessManager needs an application object; only absolute http or https URLs with a
    // host are tried.
    if (!QCoreApplication::instance() || !url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return sonuc;

    QNetworkAccessManager nam;
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, policy);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setTransferTimeout(timeoutMs);
    for (const auto& h : headers)
        req.setRawHeader(h.first, h.second);

    QNetworkReply* reply = nam.get(req);
    bool zamanAsimi = false;
    // The wait blocks the caller but keeps the thread's other events flowing, leaving out user
    // input so no click reaches the screens meanwhile.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // On timeout the reply is aborted, which finishes it and ends the loop; zamanAsimi then makes
    // the result count as no answer even if a status was set.
    QObject::connect(&timer, &QTimer::timeout, reply, [&] {
        zamanAsimi = true;
        reply->abort();
    });
    timer.start(timeoutMs);
    // A reply that had already finished would never emit finished into this loop, which would then
    // wait for nothing.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!zamanAsimi && status.isValid()) {
        sonuc.yanitVar = true;
        sonuc.status = status.toInt();
        // At most govdeSiniri bytes of the body are kept; 0 keeps none.
        sonuc.govde = reply->read(govdeSiniri);
    }
    // Deleted here, while the manager that made it still exists.
    delete reply;
    return sonuc;
}

// Reads at most siniri bytes; an unreadable file and an empty one both give empty bytes.
QByteArray dosyaOku(const QString& path, qint64 siniri = 4096)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(siniri);
}

QString seriSuz(const QString& text)
{
    QString out;
    for (QChar c : text) {
        const ushort u = c.unicode();
        // Only ASCII letters, digits and "-" stay: " AB-12 x\n" becomes "AB-12x".
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '-')
            out.append(c);
    }
    return out;
}

bool sanalAygit(const QString& name)
{
    // A plain prefix match: any name starting with one of these is not taken for a fixed disk.
    static const char* const onekler[] = {"loop", "ram", "zram", "sr", "fd", "md", "dm-", "nbd"};
    for (const char* p : onekler)
        if (name.startsWith(QLatin1String(p)))
            return true;
    return false;
}

// The serial a block device reports, trying the places the kernel and udev put it.
QString aygitSerisi(const QString& root, const QString& name)
{
    const QString dir = root + QStringLiteral("/sys/block/") + name;
    for (const char* rel : {"/device/serial", "/serial"}) {
        const QString s = seriSuz(QString::fromUtf8(dosyaOku(dir + QLatin1String(rel))));
        if (!s.isEmpty())
            return s;
    }
    // SATA/SCSI disks: udev's record of the device, then the unit serial number page.
    const QString majorMinor = QString::fromLatin1(dosyaOku(dir + QStringLiteral("/dev"))).trimmed();
    if (!majorMinor.isEmpty()) {
        const QList<QByteArray> lines =
            dosyaOku(root + QStringLiteral("/run/udev/data/b") + majorMinor, 65536).split('\n');
        for (const QByteArray& line : lines) {
            // 18 is the length of "E:ID_SERIAL_SHORT=".
            if (line.startsWith("E:ID_SERIAL_SHORT=")) {
                const QString s = seriSuz(QString::fromUtf8(line.mid(18)));
                if (!s.isEmpty())
                    return s;
            }
        }
    }
    const QByteArray page = dosyaOku(dir + QStringLiteral("/device/vpd_pg80"), 260);
    if (page.size() > 4) {
        // In VPD page 0x80, byte 3 gives the serial's length and the serial starts at byte 4; 260
        // bytes cover the four-byte header plus the largest length, 255.
        const int len = static_cast<unsigned char>(page[3]);
        return seriSuz(QString::fromLatin1(page.mid(4, len)));
    }
    return {};
}

QString kimlikYaz(const QByteArray& data)
{
    // The first 8 bytes of the SHA-256 give 16 hex digits, grouped by four, such as
    // "1A2B-3C4D-5E6F-7A8B".
    const QByteArray hex =
        QCryptographicHash::hash(data, QCryptographicHash::Sha256).left(8).toHex().toUpper();
    QStringList groups;
    for (int i = 0; i < hex.size(); i += 4)
        groups.append(QString::fromLatin1(hex.mid(i, 4)));
    return groups.join(QLatin1Char('-'));
}

} // namespace

QByteArray VersiyonIsaretiOneki()
{
    // Built from two pieces at run time so that the scanning code holds no second copy of the
    // mark that a scan of this very executable could find.
    QByteArray needle("\x01" "VeltraDosya");
    needle += "Versiyonu=";
    return needle;
}

bool RegistryYaz(const QString& subPath, const QString& valueName, const QString& value)
{
    if (valueName.isEmpty())
        return false;
    // Backslash paths become QSettings' "/" groups: "A\B" gives "SOFTWARE/A/B".
    QString key = QStringLiteral("SOFTWARE/") + QString(subPath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Separators inside a value name would make QSettings nest it under more keys.
    QString name = valueName;
    // "%" is escaped first so that the "%" of the later escapes is not escaped again: "a/b%"
    // becomes "a%2Fb%25".
    name.replace(QLatin1Char('%'), QLatin1String("%25"))
        .replace(QLatin1Char('\\'), QLatin1String("%5C"))
        .replace(QLatin1Char('/'), QLatin1String("%2F"));
    // SystemScope means one INI file for every user of the machine; sync() writes it at once, so a
    // file that cannot be written shows up in the status.
    QSettings s(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("Veltra"),
                QStringLiteral("Registry"));
    if (s.status() != QSettings::NoError)
        return false;
    s.setValue(key + QLatin1Char('/') + name, value);
    s.sync();
    return s.status() == QSettings::NoError;
}

QString DosyaVersiyonu(const QString& filePath)
{
    QFile f(filePath);
    if (!QFileInfo(filePath).isFile() || !f.open(QIODevice::ReadOnly))
        return {};
    if (f.size() <= 0)
        return {};
    if (uchar* p = f.map(0, f.size())) {
        // The view points into the mapping, so the search ends before unmap; a file that cannot be
        // mapped is read into memory instead.
        const QString v = isaretAra(QByteArrayView(reinterpret_cast<const char*>(p), f.size()));
        f.unmap(p);
        return v;
    }
    return isaretAra(f.readAll());
}

QString ProgramVersiyonu()
{
    // The mark is compiled into this very executable, so its text is known without reading the
    // file (several megabytes before the first window).
    static const QString surum = dortParca(QByteArrayView(kVersiyonIsareti).sliced(VersiyonIsaretiOneki().size()));
    return surum;
}

QString DisIpAdresi(const QString& serviceUrl)
{
    if (serviceUrl.trimmed().isEmpty())
        return {};
    // Three seconds; redirects are followed unless they go from https to http; only a 2xx status
    // counts.
    const HttpSonuc r = httpGet(QUrl(serviceUrl.trimmed()), 3000,
                                QNetworkRequest::NoLessSafeRedirectPolicy,
                                {{"Cache-Control", "no-cache"}, {"Pragma", "no-cache"}}, 4096);
    if (!r.yanitVar || r.status < 200 || r.status > 299)
        return {};
    // The cut to 20 characters comes before trimming, so leading blanks count toward the 20.
    return QString::fromUtf8(r.govde).left(20).trimmed();
}

QString DiskSeriNo()
{
    // An empty root reads the live /sys, /run/udev and /dev.
    return DiskSeriNo(QString());
}

QString DiskSeriNo(const QString& rootDir)
{
    // The eight old IDE positions first, then the usual names of NVMe, virtio and Xen disks,
    // then whatever else the kernel lists, always in the same order.
    static const char* const sira[] = {"sda", "sdb", "sdc", "sdd", "hda", "hdb", "hdc", "hdd",
                                       "nvme0n1", "nvme1n1", "nvme2n1", "nvme3n1",
                                       "vda", "vdb", "vdc", "vdd", "xvda", "xvdb", "xvdc", "xvdd"};
    QStringList names;
    for (const char* n : sira)
        names.append(QLatin1String(n));
    // Names outside the fixed list follow in alphabetical order, so the disk chosen does not
    // depend on directory order.
    QStringList rest = QDir(rootDir + QStringLiteral("/sys/block"))
                           .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& n : rest)
        if (!names.contains(n))
            names.append(n);

    const QString blockDir = rootDir + QStringLiteral("/sys/block/");
    for (const QString& n : names) {
        if (sanalAygit(n) || !QFileInfo(blockDir + n).isDir())
            continue;
        // Devices the kernel marks removable are passed over.
        if (dosyaOku(blockDir + n + QStringLiteral("/removable")).trimmed() == "1")
            continue;
        const QString s = aygitSerisi(rootDir, n);
        if (!s.isEmpty())
            return s;
    }

    // Without /sys details: udev's by-id names carry "<bus>-<model>_<serial>".
    const QStringList ids = QDir(rootDir + QStringLiteral("/dev/disk/by-id"))
                                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                                           QDir::Name);
    // The bus is the outer loop: every "ata-" name is tried before any "nvme-" name, whatever
    // their alphabetical order.
    for (const char* bus : {"ata-", "nvme-", "scsi-", "virtio-"}) {
        for (const QString& id : ids) {
            if (!id.startsWith(QLatin1String(bus)) || id.contains(QLatin1String("-part"))
                || id.startsWith(QLatin1String("nvme-eui.")) || id.startsWith(QLatin1String("nvme-nvme.")))
                continue;
            // The serial is what follows the last "_": "ata-MODEL_X_SER-1" gives "SER-1"; a name
            // without "_" keeps everything after the bus.
            QString serial = id.mid(int(std::strlen(bus)));
            const int us = serial.lastIndexOf(QLatin1Char('_'));
            if (us >= 0)
                serial = serial.mid(us + 1);
            serial = seriSuz(serial);
            if (!serial.isEmpty())
                return serial;
        }
    }
    return {};
}

QString CpuKimlik()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    // Leaf 0 spreads the vendor text over ebx, edx and ecx in that order; the four raw bytes of
    // each register are appended.
    if (!__get_cpuid(0, &a, &b, &c, &d))
        return {};
    QByteArray data;
    for (unsigned r : {b, d, c})
        data.append(reinterpret_cast<const char*>(&r), 4);
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return {};
    // ebx bits 24-31 hold the APIC id of the core that ran this: drop them to stay stable.
    data += '|' + QByteArray::number(a, 16) + '|' + QByteArray::number(b & 0x00FFFFFFu, 16) + '|'
        + QByteArray::number(d, 16);
    return kimlikYaz(data);
#else
    // On other processors the machine-id, hashed the same way, gives a code of the same shape.
    const QString id = UrunKimligi();
    return id.isEmpty() ? QString() : kimlikYaz(id.toUtf8());
#endif
}

QString UrunKimligi()
{
    // The first file that gives non-blank text wins.
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        const QString id = QString::fromLatin1(dosyaOku(QLatin1String(path), 256)).trimmed();
        if (!id.isEmpty())
            return id;
    }
    return {};
}

QString YerelIpAdresi()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& ni : interfaces) {
        const auto flags = ni.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)
            || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : ni.addressEntries()) {
            const QHostAddress ip = e.ip();
            if (ip.protocol() == QAbstractSocket::IPv4Protocol && !ip.isLoopback())
                return ip.toString();
        }
    }
    return QStringLiteral("127.0.0.1");
}

bool PortAcik(const QString& host, int port, int timeoutMs)
{
    if (host.trimmed().isEmpty() || port <= 0 || port > 65535)
        return false;
    QTcpSocket socket;
    socket.connectToHost(host.trimmed(), quint16(port));
    // Blocks the calling thread for up to timeoutMs.
    const bool ok = socket.waitForConnected(timeoutMs);
    if (ok) {
        socket.disconnectFromHost();
        // A disconnect that does not complete at once is waited for, again for up to timeoutMs.
        if (socket.state() != QAbstractSocket::UnconnectedState)
            socket.waitForDisconnected(timeoutMs);
    } else {
        socket.abort();
    }
    return ok;
}

bool UrlVarMi(const QString& address, int timeoutMs)
{
    QString a = address.trimmed();
    if (a.isEmpty())
        return false;
    const QString lower = a.toLower();
    if (!lower.contains(QLatin1String("https://")) && !lower.contains(QLatin1String("http://")))
        a.prepend(QLatin1String("http://"));
    // Redirects are manual so that a 302 is seen as such; the body limit is 0, since only the
    // status matters.
    const HttpSonuc r = httpGet(QUrl(a), timeoutMs, QNetworkRequest::ManualRedirectPolicy,
                                {{"User-Agent", "InetURL:/1.0"},
                                 {"Cache-Control", "no-cache"},
                                 {"Pragma", "no-cache"}},
                                0);
    return r.yanitVar && (r.status == 200 || r.status == 302);
}
