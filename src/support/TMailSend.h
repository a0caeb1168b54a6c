#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// A small SMTP sender for HTML mails in ISO-8859-9 (body and encoded headers). Outside a local
// relay the connection must be upgraded with STARTTLS (port 465: TLS from the start) before the
// account's password is sent; a server that cannot do that is refused. SendMesaj never throws and
// never shows or logs anything: the caller tells the user.
class TMailSend {
public:
    // HostName: the SMTP server; SendUserName: the sender's display name; Password and UserName:
    // the account (the user name is also the sender address); yerelSunucu: a local relay where
    // STARTTLS is not required.
    TMailSend(const QString& HostName, const QString& SendUserName, const QString& Password,
              const QString& UserName, int port = 587, bool yerelSunucu = false);
    ~TMailSend();
    TMailSend(const TMailSend&) = delete;
    TMailSend& operator=(const TMailSend&) = delete;

    // Sends the lines as one HTML mail to the address (several may be separated by "," or ";").
    // False on any failure, including an address that is not a plain mail address.
    bool SendMesaj(const QString& EMailAdres, const QString& Subject, const QStringList& sMessage);

    // The reason for the last failure (no secrets in it); empty after a success.
    QString sonHata() const { return m_sonHata; }

    // The mail as it goes over the wire (CRLF lines), for the given recipients. Public so that the
    // encoding can be checked without a server.
    QByteArray mesajOlustur(const QStringList& alicilar, const QString& Subject,
                            const QStringList& sMessage) const;

    // ISO-8859-9 bytes of a text; a character outside that set becomes '?'.
    static QByteArray latin5(const QString& text);
    // An RFC 2047 header value: plain ASCII stays as it is, anything else becomes base64
    // encoded-words in ISO-8859-9, folded so that no word exceeds 75 characters.
    static QByteArray baslikKodla(const QString& text);
    // The addresses of a "," or ";" separated list; empty when any of them is not a plain address
    // (so that nothing can be smuggled into the envelope or the headers).
    static QStringList adresler(const QString& liste);

private:
    QString m_host;
    QString m_gonderenAdi;
    QString m_sifre;
    QString m_kullanici;
    int m_port;
    bool m_yerel;
    QString m_sonHata;

    QByteArray fIdMessage;     // the message being sent
};
