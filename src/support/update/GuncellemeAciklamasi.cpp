/*
 * Reads the update description JSON and applies the version and address rules it depends on.
 * `parcalar` turns a version string into four numbers, which `VersiyonNormal` formats and
 * `VersiyonKarsilastir` compares. `GuncellemeAciklamasiCoz` checks the fields in a fixed order:
 * version, package address (resolved against the description's own address, then passed through
 * `GuncellemeAdresiIzinli`), digest, optional size, notes. It stops at the first failure and
 * leaves a Turkish reason in `*hata`.
 */
#include "support/update/GuncellemeAciklamasi.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <array>
#include <cmath>

namespace {

// Splits on dots into one to four parts, each of one to nine ASCII digits; missing parts are 0, so
// "1.2" gives {1,2,0,0}. "1..2" fails on its empty part, "1.2.3.4.5" on its count, and a blank
// string yields one empty part and fails. Nine digits keep each number below 10^9, inside quint32.
std::optional<std::array<quint32, 4>> parcalar(const QString& versiyon)
{
    const QStringList list = versiyon.trimmed().split(QLatin1Char('.'));
    if (list.isEmpty() || list.size() > 4)
        return std::nullopt;
    std::array<quint32, 4> p{0, 0, 0, 0};
    for (int i = 0; i < list.size(); ++i) {
        const QString& s = list[i];
        if (s.isEmpty() || s.size() > 9)
            return std::nullopt;
        quint32 n = 0;
        for (QChar c : s) {
            // Signs, spaces inside a part and digits of other scripts are all rejected.
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
            n = n * 10 + quint32(c.unicode() - '0');
        }
        p[size_t(i)] = n;
    }
    return p;
}

// A null `hata` means the caller wants no reason, so nothing is written.
void hataYaz(QString* hata, const QString& metin)
{
    if (hata)
        *hata = metin;
}

// An empty string passes; the caller checks the length of 64 first.
bool hexMi(const QString& s)
{
    for (QChar c : s) {
        const bool ok = (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

QString VersiyonNormal(const QString& versiyon)
{
    const auto p = parcalar(versiyon);
    if (!p)
        return {};
    return QStringLiteral("%1.%2.%3.%4").arg((*p)[0]).arg((*p)[1]).arg((*p)[2]).arg((*p)[3]);
}

std::optional<int> VersiyonKarsilastir(const QString& a, const QString& b)
{
    const auto pa = parcalar(a);
    const auto pb = parcalar(b);
    if (!pa || !pb)
        return std::nullopt;
    for (size_t i = 0; i < 4; ++i) {
        if ((*pa)[i] != (*pb)[i])
            return (*pa)[i] < (*pb)[i] ? -1 : 1;
    }
    return 0;
}

bool GuncellemeAdresiIzinli(const QUrl& adres)
{
    // A relative URL has no scheme, so it could not be judged by the scheme rules below.
    if (!adres.isValid() || adres.isRelative() || adres.host().isEmpty())
        return false;
    const QString sema = adres.scheme().toLower();
    if (sema == QLatin1String("https"))
        return true;
    if (sema != QLatin1String("http"))
        return false;
    // Plain HTTP carries no protection against a changed description, so it is only for a
    // server on this machine (tests, a local mirror).
    const QString host = adres.host().toLower();
    if (host == QLatin1String("localhost"))
        return true;
    QHostAddress ip;
    return ip.setAddress(host) && ip.isLoopback();
}

QString GuncellemeAdresiMetni(const QUrl& adres)
{
    // Drops the user name and password; path and query are kept.
    return adres.toString(QUrl::RemoveUserInfo);
}

std::optional<GuncellemeAciklamasi> GuncellemeAciklamasiCoz(const QByteArray& metin,
                                                            const QUrl& aciklamaAdresi,
                                                            QString* hata)
{
    QJsonParseError hataJson;
    const QJsonDocument doc = QJsonDocument::fromJson(metin, &hataJson);
    // Both a syntax error and valid JSON whose top level is not an object, such as an array, are
    // rejected.
    if (hataJson.error != QJsonParseError::NoError || !doc.isObject()) {
        hataYaz(hata, QStringLiteral("açıklama dosyası okunamadı"));
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    GuncellemeAciklamasi a;

    // A JSON number such as 1.2 converts to an empty string here, so the version must be given as
    // a string.
    a.versiyon = VersiyonNormal(o.value(QLatin1String("versiyon")).toString());
    if (a.versiyon.isEmpty()) {
        hataYaz(hata, QStringLiteral("açıklamada geçerli bir versiyon yok"));
        return std::nullopt;
    }

    const QString paket = o.value(QLatin1String("paket")).toString().trimmed();
    // Strict mode rejects malformed characters instead of fixing them up.
    const QUrl paketAdresi(paket, QUrl::StrictMode);
    if (paket.isEmpty() || !paketAdresi.isValid()) {
        hataYaz(hata, QStringLiteral("açıklamada geçerli bir paket adresi yok"));
        return std::nullopt;
    }
    a.paket = aciklamaAdresi.resolved(paketAdresi);
    if (!GuncellemeAdresiIzinli(a.paket)) {
        hataYaz(hata, QStringLiteral("paket adresine izin verilmiyor: ") + GuncellemeAdresiMetni(a.paket));
        return std::nullopt;
    }

    const QString ozet = o.value(QLatin1String("sha256")).toString().trimmed();
    // 64 hex digits decode to the 32 raw bytes of a SHA-256 digest.
    if (ozet.size() != 64 || !hexMi(ozet)) {
        hataYaz(hata, QStringLiteral("açıklamada geçerli bir SHA-256 özeti yok"));
        return std::nullopt;
    }
    a.sha256 = QByteArray::fromHex(ozet.toLatin1());

    const QJsonValue boyut = o.value(QLatin1String("boyut"));
    // An absent or null size leaves `boyut` at 0.
    if (!boyut.isUndefined() && !boyut.isNull()) {
        const double d = boyut.toDouble(-1);
        // Must be a JSON number, a whole number and between 1 and 2^53; a string such as "123"
        // fails `isDouble`. Beyond 2^53 a double no longer holds every integer exactly.
        if (!boyut.isDouble() || d < 1 || d > 9007199254740992.0 || std::floor(d) != d) {
            hataYaz(hata, QStringLiteral("açıklamadaki paket boyutu geçersiz"));
            return std::nullopt;
        }
        a.boyut = qint64(d);
    }

    const QJsonValue notlar = o.value(QLatin1String("notlar"));
    // A non-string value is ignored and the notes stay empty.
    if (notlar.isString())
        a.notlar = notlar.toString();
    return a;
}
