/*
 * Converts between QString and single-byte Windows-1254 bytes, using a high-byte table and a
 * lazily built reverse hash. On top of that it provides an upper-case MD5 hex of the bytes, a
 * 6-bit packing over a fixed 64-character alphabet with its inverse, and Turkish-aware case
 * mapping. It also has a substitution of six Turkish letters and the writing of amounts in Turkish
 * words.
 */
#include "base/Metin.h"

#include <QCryptographicHash>
#include <QHash>

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// Windows-1254 from 0x80 up. The unassigned bytes (0x81, 0x8D–0x90, 0x9D, 0x9E) map to the
// control character of the same number, as the Windows converter does.
constexpr std::array<char16_t, 128> kYuksekBaytlar = [] {
    // Every entry starts as its own code point, so a byte not overridden below maps to the
    // character of the same number.
    std::array<char16_t, 128> t{};
    for (int i = 0; i < 128; ++i)
        t[i] = char16_t(0x80 + i);
    const char16_t c1[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,
    };
    for (int i = 0; i < 32; ++i)
        t[i] = c1[i];
    // The six places where Windows-1254 differs from Latin-1.
    t[0xD0 - 0x80] = 0x011E; // Ğ
    t[0xDD - 0x80] = 0x0130; // İ
    t[0xDE - 0x80] = 0x015E; // Ş
    t[0xF0 - 0x80] = 0x011F; // ğ
    t[0xFD - 0x80] = 0x0131; // ı
    t[0xFE - 0x80] = 0x015F; // ş
    return t;
}();

const QHash<char16_t, char>& tersTablo()
{
    // Built once, on first use, from the forward table.
    static const QHash<char16_t, char> tablo = [] {
        QHash<char16_t, char> h;
        for (int i = 0; i < 128; ++i)
            h.insert(kYuksekBaytlar[i], char(0x80 + i));
        return h;
    }();
    return tablo;
}

} // namespace

const char* const MetinKodlaAlfabesi =
    "pmcCDfv5rdI6jNnEWXAz4RJY9OslQx2o3gu1.VK8iZBthPb0LS7eMywqakTG_HFU";

QByteArray TekBaytaCevir(const QString& text)
{
    const auto& ters = tersTablo();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        // ASCII passes through unchanged.
        if (u < 0x80) {
            out.append(char(u));
            continue;
        }
        // A character outside the basic plane is one '?', not two.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size()
            && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;
            out.append('?');
            continue;
        }
        const auto it = ters.constFind(u);
        // A character with no byte becomes '?', so the conversion loses such characters.
        out.append(it == ters.constEnd() ? '?' : it.value());
    }
    return out;
}

QString TekBayttan(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Every byte has an entry, so decoding never fails.
        out.append(QChar(b < 0x80 ? char16_t(b) : kYuksekBaytlar[b - 0x80]));
    }
    return out;
}

QString Md5Hex1254(const QString& text)
{
    // Hashes the single-byte form, giving 32 upper-case hex digits. A text matches a stored hash
    // only if it converts to the same bytes.
    return QString::fromLatin1(
        QCryptographicHash::hash(TekBaytaCevir(text), QCryptographicHash::Md5).toHex().toUpper());
}

namespace {

// Runs of ordinary characters go through Qt's locale-free case mapping; the dotted and dotless
// i are handled here because that mapping would lose the Turkish distinction.
template <typename Ozel, typename Genel>
QString harfCevir(const QString& text, Ozel ozel, Genel genel)
{
    QString out;
    out.reserve(text.size());
    qsizetype parcaBasi = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t karsilik = 0;
        // A run of ordinary characters is collected and mapped in one call at the next special
        // character.
        if (!ozel(text.at(i).unicode(), karsilik))
            continue;
        out.append(genel(text.mid(parcaBasi, i - parcaBasi)));
        out.append(QChar(karsilik));
        parcaBasi = i + 1;
    }
    // Maps the remainder after the last special character; it may be empty.
    out.append(genel(text.mid(parcaBasi)));
    return out;
}

} // namespace

QString TurkceBuyukHarf(const QString& text)
{
    return harfCevir(
        text,
        [](char16_t u, char16_t& k) {
            // "istanbul" becomes "İSTANBUL", where a plain toUpper would give "ISTANBUL".
            if (u == u'i') { k = u'\u0130'; return true; }
            if (u == u'\u0131') { k = u'I'; return true; }
            return false;
        },
        [](const QString& s) { return s.toUpper(); });
}

QString TurkceKucukHarf(const QString& text)
{
    return harfCevir(
        text,
        [](char16_t u, char16_t& k) {
            if (u == u'I') { k = u'\u0131'; return true; }
            if (u == u'\u0130') { k = u'i'; return true; }
            return false;
        },
        [](const QString& s) { return s.toLower(); });
}

QString MetinKodla(const QString& text)
{
    const QByteArray bytes = TekBaytaCevir(text);
    QString out;
    // Reserves the ceiling of bits / 6 characters.
    out.reserve((bytes.size() * 8 + 5) / 6);
    quint32 biriken = 0;
    int bit = 0;
    for (const char c : bytes) {
        // At most 5 leftover bits plus 8 new ones are held, so 13 bits always fit.
        biriken = (biriken << 8) | static_cast<unsigned char>(c);
        bit += 8;
        while (bit >= 6) {
            bit -= 6;
            out.append(QLatin1Char(MetinKodlaAlfabesi[(biriken >> bit) & 0x3F]));
        }
        // Keeps only the bits not yet written out.
        biriken &= (1u << bit) - 1;
    }
    // Leftover bits are padded with zeros on the right. One byte makes two characters and three
    // bytes make four.
    if (bit > 0)
        out.append(QLatin1Char(MetinKodlaAlfabesi[(biriken << (6 - bit)) & 0x3F]));
    return out;
}

QString MetinCoz(const QString& text)
{
    // Reverse index of the alphabet, where -1 marks characters not in it.
    static const std::array<int, 128> konum = [] {
        std::array<int, 128> k{};
        k.fill(-1);
        for (int i = 0; i < 64; ++i)
            k[static_cast<unsigned char>(MetinKodlaAlfabesi[i])] = i;
        return k;
    }();

    QByteArray bytes;
    bytes.reserve(text.size() * 6 / 8 + 1);
    quint32 biriken = 0;
    int bit = 0;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        const int deger = u < 128 ? konum[u] : -1;
        // Decoding stops at the first character outside the alphabet, and the rest of the text is
        // ignored.
        if (deger < 0)
            break;
        biriken = (biriken << 6) | quint32(deger);
        bit += 6;
        // Two characters give 12 bits, which is one byte plus 4 bits. Trailing bits that never
        // fill a byte are padding and are dropped.
        if (bit >= 8) {
            bit -= 8;
            bytes.append(char((biriken >> bit) & 0xFF));
            biriken &= (1u << bit) - 1;
        }
    }
    return TekBayttan(bytes);
}

QString NetsisMetni(const QString& text)
{
    static const QString turkce = QStringLiteral(u"ŞşİıĞğ");
    static const QString netsis = QStringLiteral(u"þÞÝýÐð");
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        // Characters not in the first string stay as they are. A found one is replaced by the
        // character at the same position in the second string.
        const qsizetype yer = turkce.indexOf(out.at(i));
        if (yer >= 0)
            out[i] = netsis.at(yer);
    }
    return out;
}

namespace {

// Index 0 is empty, so a zero digit writes nothing.
const char16_t* const kBirler[10] = {u"", u"BİR", u"İKİ", u"ÜÇ", u"DÖRT",
                                     u"BEŞ", u"ALTI", u"YEDİ", u"SEKİZ", u"DOKUZ"};
const char16_t* const kOnlar[10] = {u"", u"ON", u"YİRMİ", u"OTUZ", u"KIRK",
                                    u"ELLİ", u"ALTMIŞ", u"YETMİŞ", u"SEKSEN", u"DOKSAN"};
// Ordered from the highest three-digit group down to units, matching g = 0 … 5 over the 18 digits.
const char16_t* const kBolukler[6] = {u"KATRİLYON", u"TRİLYON", u"MİLYAR",
                                      u"MİLYON", u"BİN", u""};

// The amount as decimal digits rounded half-up to two places: whole part and kuruş part.
// Rounding starts from the shortest decimal text that reads back as the same double, so 1.005
// rounds the way a person reading "1.005" expects, and no locale is involved.
void kurusaYuvarla(double tutar, std::string& tam, std::string& kurus)
{
    // 1e18 would need 19 whole digits, one more than the six groups of three hold.
    if (!std::isfinite(tutar) || std::fabs(tutar) >= 1e18)
        throw std::out_of_range("TutarYaziyla: amount out of range");
    // The sign is dropped, so a negative amount is written as its absolute value.
    tutar = std::fabs(tutar);

    char tampon[64];
    // Fixed-format shortest round-trip text, for example "1.005" for 1.005.
    const auto sonuc = std::to_chars(tampon, tampon + sizeof tampon, tutar, std::chars_format::fixed);
    if (sonuc.ec != std::errc())
        throw std::out_of_range("TutarYaziyla: amount out of range");
    const std::string metin(tampon, sonuc.ptr);

    const auto nokta = metin.find('.');
    std::string basamaklar = metin.substr(0, nokta);
    std::string kesir = nokta == std::string::npos ? std::string() : metin.substr(nokta + 1);
    // Only the third decimal decides. "005" rounds up; "0049" does not.
    const bool yukari = kesir.size() > 2 && kesir[2] >= '5';
    // Pads "5" to "50", or cuts "005" to "00" before the round-up.
    kesir.resize(2, '0');
    basamaklar += kesir;

    // The carry runs from the right. 9.995 gives "999", which becomes "000" and then "1000", so
    // the whole part is "10" and kuruş "00".
    if (yukari) {
        auto i = basamaklar.size();
        while (i > 0) {
            --i;
            if (basamaklar[i] == '9') {
                basamaklar[i] = '0';
            } else {
                ++basamaklar[i];
                break;
            }
            // A carry past the leftmost digit adds a new leading '1'.
            if (i == 0)
                basamaklar.insert(basamaklar.begin(), '1');
        }
    }
    tam = basamaklar.substr(0, basamaklar.size() - 2);
    kurus = basamaklar.substr(basamaklar.size() - 2);
    // Rounding up can add a digit, so the limit is checked again here.
    if (tam.size() > 18)
        throw std::out_of_range("TutarYaziyla: amount out of range");
    // Left-padded to 18 digits so that each group g reads positions 3g to 3g+2. For example,
    // "1234" becomes fourteen zeros followed by "1234".
    tam.insert(tam.begin(), 18 - tam.size(), '0');
}

} // namespace

QString TutarYaziyla(double amount, int mode)
{
    std::string tam, kurus;
    kurusaYuvarla(amount, tam, kurus);

    QString tamYazi;
    for (int g = 0; g < 6; ++g) {
        const int yuz = tam[g * 3] - '0';
        const int on = tam[g * 3 + 1] - '0';
        const int bir = tam[g * 3 + 2] - '0';
        QString grup;
        // A single hundred is "YÜZ" without "BİR".
        if (yuz == 1)
            grup += QStringLiteral(u"YÜZ");
        else if (yuz >= 2)
            grup += QString::fromUtf16(kBirler[yuz]) + QStringLiteral(u"YÜZ");
        grup += QString::fromUtf16(kOnlar[on]);
        grup += QString::fromUtf16(kBirler[bir]);
        // An all-zero group gets no scale word, so it adds nothing to the text.
        if (!grup.isEmpty())
            grup += QString::fromUtf16(kBolukler[g]);
        // "one thousand" is said without the "one"
        if (g == 4 && grup == u"BİRBİN")
            grup = QStringLiteral(u"BİN");
        tamYazi += grup;
    }
    // Zero kuruş gives empty text, and an amount below 1 gives empty lira text.
    const QString kurusYazi = QString::fromUtf16(kOnlar[kurus[0] - '0'])
                              + QString::fromUtf16(kBirler[kurus[1] - '0']);

    switch (mode) {
    case 0:
        return tamYazi + QStringLiteral(u".TL / ") + kurusYazi + QStringLiteral(u".KR ");
    case 1:
        return tamYazi + QStringLiteral(u".TL ");
    case 2:
        return kurusYazi + QStringLiteral(u".KR ");
    // Any other mode gives empty text.
    default:
        return QString();
    }
}
