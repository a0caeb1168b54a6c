/*
 * Builds an HTML mail and sends it through a mail module loaded on first use. SendMesaj checks the
 * recipients, sender and server, then mesajOlustur writes the headers, with non-ASCII text as
 * ISO-8859-9 encoded words, and a base64 HTML body in the same charset. The module entry receives
 * the message with its envelope, credentials and time limits. Any failure returns false with
 * m_sonHata set, and fIdMessage keeps the message last built.
 */
#include "support/TMailSend.h"

#include "base/Clock.h"
#include "support/Modul.h"
#include "support/posta/PostaGonderimi.h"

#include <QLocale>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QUuid>


namespace {

// Both limits go to the module with each send.
constexpr long kBaglantiSuresi = 10;   // seconds to reach the server
constexpr long kToplamSure = 30;       // seconds for the whole send

// The six letters where ISO-8859-9 differs from Latin-1.
char32_t latin5Harfi(unsigned char b)
{
    switch (b) {
    case 0xD0: return 0x011E;   // Ğ
    case 0xDD: return 0x0130;   // İ
    case 0xDE: return 0x015E;   // Ş
    case 0xF0: return 0x011F;   // ğ
    case 0xFD: return 0x0131;   // ı
    case 0xFE: return 0x015F;   // ş
    default: return b;
    }
}

// The ISO-8859-9 byte of a code point, or -1 when the set has none.
int latin5Bayti(char32_t c)
{
    switch (c) {
    case 0x011E: return 0xD0;
    case 0x0130: return 0xDD;
    case 0x015E: return 0xDE;
    case 0x011F: return 0xF0;
    case 0x0131: return 0xFD;
    case 0x015F: return 0xFE;
    default: break;
    }
    // Code points above 0xFF have no byte; below that, a code point is kept only when its byte
    // means the same in ISO-8859-9.
    if (c > 0xFF)
        return -1;
    // The Latin-1 letters that ISO-8859-9 gave away to the Turkish ones.
    if (latin5Harfi(static_cast<unsigned char>(c)) != c)
        return -1;
    return static_cast<int>(c);
}

// The HTML body in ISO-8859-9; characters outside the set travel as character references, so
// an error message in any script arrives intact.
QByteArray htmlLatin5(const QString& text)
{
    QByteArray out;
    // Reserves one byte per character; each reference makes the output longer.
    out.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        // Characters without a byte become decimal references, for example € becomes &#8364;.
        const int b = latin5Bayti(c);
        if (b >= 0)
            out.append(static_cast<char>(b));
        else
            out.append("&#" + QByteArray::number(static_cast<quint32>(c)) + ';');
    }
    return out;
}

bool duzAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    // Only printable ASCII without "=?" goes out as it is; a literal "=?" could be read as the
    // start of an encoded word.
    return !text.contains(QLatin1String("=?"));
}

QByteArray base64Satirlari(const QByteArray& data)
{
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    // Reserves room for the base64 text plus a CRLF for each 76-character line.
    out.reserve(b64.size() + b64.size() / 76 * 2 + 2);
    // Every line ends in CRLF, the last one too; for example, 100 bytes give 136 characters, split
    // into lines of 76 and 60.
    for (qsizetype i = 0; i < b64.size(); i += 76)
        out += b64.mid(i, 76) + "\r\n";
    return out;
}

QByteArray tarihBasligi(const QDateTime& an)
{
    const QLocale c = QLocale::c();
    // The UTC offset in minutes, written with its sign as hours and minutes: UTC+3 gives 180,
    // which becomes +0300. The C locale keeps the day and month names in English.
    const int fark = an.offsetFromUtc() / 60;
    const int mutlak = fark < 0 ? -fark : fark;
    return (c.toString(an, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss"))
            + QStringLiteral(" %1%2%3")
                  .arg(fark < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                  .arg(mutlak / 60, 2, 10, QLatin1Char('0'))
                  .arg(mutlak % 60, 2, 10, QLatin1Char('0')))
        .toLatin1();
}

bool gecerliAdres(const QString& adres)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^[A-Za-z0-9!#$%&'*+/=?^_`{|}~.-]+@[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?$)"));
    // The whole address may be at most 254 characters; the domain must begin and end with a letter
    // or digit.
    return adres.size() <= 254 && re.match(adres).hasMatch();
}

bool gecerliSunucu(const QString& host)
{
    // A host name or a bracketed IP literal, so spaces, slashes and other characters cannot reach
    // the smtp URL built later.
    static const QRegularExpression re(QStringLiteral(
        R"(^(?:[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?|\[[0-9A-Fa-f:.]+\])$)"));
    return re.match(host).hasMatch();
}

} // namespace

TMailSend::TMailSend(const QString& HostName, const QString& SendUserName, const QString& Password,
                     const QString& UserName, int port, bool yerelSunucu)
    : m_host(HostName.trimmed())
    , m_gonderenAdi(SendUserName)
    , m_sifre(Password)
    , m_kullanici(UserName.trimmed())
    , m_port(port)
    , m_yerel(yerelSunucu)
{
}

// fill overwrites this string's own buffer; the UTF-8 copy made for a send is wiped separately in
// SendMesaj.
TMailSend::~TMailSend()
{
    // The password does not outlive the sender in this object's memory.
    m_sifre.fill(QLatin1Char('\0'));
}

QByteArray TMailSend::latin5(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        const int b = latin5Bayti(c);
        // Characters with no byte become '?', since this is used for header text where references
        // are not decoded.
        out.append(b >= 0 ? static_cast<char>(b) : '?');
    }
    return out;
}

QByteArray TMailSend::baslikKodla(const QString& text)
{
    // Text that needs no encoding is passed through as it is.
    if (duzAscii(text))
        return text.toLatin1();
    // 42 bytes give 56 base64 characters: with "=?iso-8859-9?B?" and "?=" 73 in all.
    const QByteArray bytes = latin5(text);
    QByteArray out;
    // Example: 50 bytes give two encoded words of 42 and 8 bytes, joined by CRLF and a space as a
    // folded header line.
    for (qsizetype i = 0; i < bytes.size(); i += 42) {
        if (i)
            out += "\r\n ";
        out += "=?iso-8859-9?B?" + bytes.mid(i, 42).toBase64() + "?=";
    }
    return out;
}

QStringList TMailSend::adresler(const QString& liste)
{
    QStringList out;
    static const QRegularExpression ayirac(QStringLiteral("[,;]"));
    // Commas and semicolons both separate addresses, and empty entries are skipped.
    for (QString a : liste.split(ayirac)) {
        a = a.trimmed();
        if (a.isEmpty())
            continue;
        // One bad address rejects the whole list; SendMesaj reports the empty result as an invalid
        // recipient.
        if (!gecerliAdres(a))
            return {};
        out << a;
    }
    return out;
}

QByteArray TMailSend::mesajOlustur(const QStringList& alicilar, const QString& Subject,
                                   const QStringList& sMessage) const
{
    QByteArray gonderen;
    QString ad = m_gonderenAdi;
    // Removing CR and LF keeps the name from starting new header lines.
    ad.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (ad.isEmpty()) {
        gonderen = m_kullanici.toLatin1();
    } else if (duzAscii(ad)) {
        QString kacisli = ad;
        // Backslashes and quotes are escaped inside the quoted display name.
        kacisli.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        gonderen = '"' + kacisli.toLatin1() + "\" <" + m_kullanici.toLatin1() + '>';
    } else {
        gonderen = baslikKodla(ad) + " <" + m_kullanici.toLatin1() + '>';
    }

    // The Message-ID domain is the sender's domain, or localhost when the user name has no part
    // after '@'.
    const QString alanAdi = m_kullanici.section(QLatin1Char('@'), 1);
    const QByteArray kimlik = QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@'
        + (alanAdi.isEmpty() ? QByteArray("localhost") : alanAdi.toLatin1());

    QByteArray m;
    m += "Date: " + tarihBasligi(Clock::now()) + "\r\n";
    m += "From: " + gonderen + "\r\n";
    m += "To: " + alicilar.join(QStringLiteral(", ")).toLatin1() + "\r\n";
    m += "Subject: " + baslikKodla(Subject) + "\r\n";
    m += "Message-ID: <" + kimlik + ">\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/html; charset=\"iso-8859-9\"\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "\r\n";
    QString govde = sMessage.join(QStringLiteral("\r\n"));
    // The body always ends in CRLF before it is encoded.
    if (!govde.endsWith(QLatin1String("\r\n")))
        govde += QStringLiteral("\r\n");
    m += base64Satirlari(htmlLatin5(govde));
    return m;
}

bool TMailSend::SendMesaj(const QString& EMailAdres, const QString& Subject, const QStringList& sMessage)
{
    // Cleared first, so a failed call never leaves an earlier message or error behind.
    m_sonHata.clear();
    fIdMessage.clear();
    try {
        const QStringList alicilar = adresler(EMailAdres);
        if (alicilar.isEmpty()) {
            m_sonHata = QStringLiteral("alıcı adresi geçersiz");
            return false;
        }
        if (!gecerliAdres(m_kullanici)) {
            m_sonHata = QStringLiteral("gönderen adresi geçersiz");
            return false;
        }
        if (!gecerliSunucu(m_host) || m_port <= 0 || m_port > 65535) {
            m_sonHata = QStringLiteral("sunucu adresi geçersiz");
            return false;
        }
        fIdMessage = mesajOlustur(alicilar, Subject, sMessage);

        // libcurl and its TLS libraries come with the mail module, loaded on the first send.
        using Giris = bool (*)(const PostaIstegi*, QString*);
        // Being static, the lookup runs once per process; if it fails, the pointer stays null for
        // every later send.
        static const auto gonder = reinterpret_cast<Giris>(ModulGirisi(QStringLiteral("veltra_posta"), "veltraPostaGonder",
#ifdef VELTRA_POSTA_YOLU
                                                                       QStringLiteral(VELTRA_POSTA_YOLU)
#else
                                                                       QString()
#endif
                                                                       ));
        // Without the module no send is possible, so only the error text is set.
        if (!gonder) {
            m_sonHata = QStringLiteral("e-posta modülü yüklenemedi");
            return false;
        }

        PostaIstegi istek;
        // Port 465 speaks TLS from the first byte; elsewhere STARTTLS upgrades the connection.
        istek.adres = (m_port == 465 ? QByteArrayLiteral("smtps://") : QByteArrayLiteral("smtp://"))
            + m_host.toLatin1() + ':' + QByteArray::number(m_port);
        istek.kullanici = m_kullanici.toUtf8();
        istek.sifre = m_sifre.toUtf8();
        // The guard wipes the UTF-8 copy of the password on every exit from this block, errors
        // included.
        const auto sifreyiSil = qScopeGuard([&istek] { istek.sifre.fill('\0'); });
        // TLS is required unless the server was marked local.
        istek.tlsZorunlu = !m_yerel;
        // Envelope addresses are sent in angle brackets, separately from the To header.
        istek.zarfGonderen = '<' + istek.kullanici + '>';
        for (const QString& a : alicilar)
            istek.alicilar << '<' + a.toLatin1() + '>';
        istek.ileti = fIdMessage;
        istek.baglantiSuresi = kBaglantiSuresi;
        istek.toplamSure = kToplamSure;
        QString hata;
        // The module's own error text becomes m_sonHata.
        if (!gonder(&istek, &hata)) {
            m_sonHata = hata;
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        m_sonHata = QString::fromUtf8(e.what());
    } catch (...) {
        m_sonHata = QStringLiteral("bilinmeyen hata");
    }
    return false;
}
