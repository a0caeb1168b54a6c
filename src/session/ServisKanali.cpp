/*
 * Runs the presence channel over one TCP socket. baglan starts an IPv4 attempt guarded by a
 * single-shot timer; the connected signal stops the timer and sends the identity line; each
 * kalpAtisi either writes a PNG line or starts a new attempt. Errors, time-outs and failed writes
 * all abort the socket, which leaves it unconnected, so the next tick reconnects. Host and
 * identity come from callbacks that are called again at every attempt.
 */
#include "ServisKanali.h"

#include "base/Platform.h"
#include "base/TProgramUser.h"

#include <QTcpSocket>
#include <QTimer>

// The socket is either the borrowed one or a new one parented to this channel; the destructor
// tells the two apart by that parent.
ServisKanali::ServisKanali(Saglayici host, Saglayici kimlik, QObject* parent, QTcpSocket* soket)
    : QObject(parent)
    , m_host(std::move(host))
    , m_kimlik(std::move(kimlik))
    , m_soket(soket ? soket : new QTcpSocket(this))
    , m_zamanlayici(new QTimer(this))
{
    m_zamanlayici->setSingleShot(true);
    m_zamanlayici->setInterval(VarsayilanZamanAsimiMs);
    connect(m_zamanlayici, &QTimer::timeout, this, &ServisKanali::zamanAsimi);
    connect(m_soket, &QTcpSocket::connected, this, &ServisKanali::baglandi);
    connect(m_soket, &QTcpSocket::errorOccurred, this, &ServisKanali::hataOldu);
    // Nothing the host sends is used; it is thrown away so the buffer cannot grow and a closed
    // connection is still noticed.
    connect(m_soket, &QTcpSocket::readyRead, this, [this] { m_soket->skip(m_soket->bytesAvailable()); });
}

ServisKanali::~ServisKanali()
{
    // A borrowed socket outlives the channel: leave it without our handlers.
    if (m_soket && m_soket->parent() != this)
        m_soket->disconnect(this);
}

void ServisKanali::setBaglantiZamanAsimi(int ms)
{
    // Zero or negative values become 1 ms, so setBaglantiZamanAsimi(0) gives up an attempt almost
    // at once rather than disabling the limit.
    m_zamanlayici->setInterval(qMax(1, ms));
}

bool ServisKanali::bagli() const
{
    return m_soket && m_soket->state() == QAbstractSocket::ConnectedState;
}

QAbstractSocket::SocketState ServisKanali::durum() const
{
    return m_soket ? m_soket->state() : QAbstractSocket::UnconnectedState;
}

void ServisKanali::baglan()
{
    // Only an unconnected socket starts an attempt, so ticks that arrive during host lookup or
    // connecting do not stack attempts.
    if (!m_soket || m_soket->state() != QAbstractSocket::UnconnectedState)
        return;
    const QString host = m_host ? m_host().trimmed() : QString();
    // With no host provider or a blank host, nothing starts and the timer stays off.
    if (host.isEmpty())
        return;
    m_zamanlayici->start();
    m_soket->connectToHost(host, m_port, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
}

void ServisKanali::kalpAtisi()
{
    if (bagli())
        satirYaz(QStringLiteral("PNG"));
    else
        baglan();
}

void ServisKanali::durdur()
{
    m_zamanlayici->stop();
    if (m_soket)
        m_soket->abort();
}

void ServisKanali::baglandi()
{
    m_zamanlayici->stop();
    // Without an identity provider, an empty line (just CRLF) is still sent.
    satirYaz(m_kimlik ? m_kimlik() : QString());
}

void ServisKanali::hataOldu()
{
    // No message: the channel only tells the server who is online; the next tick retries.
    m_zamanlayici->stop();
    m_soket->abort();
}

void ServisKanali::zamanAsimi()
{
    // The abort happens only if the connection has not been made by the time the timer fires.
    if (m_soket && !bagli())
        m_soket->abort();
}

bool ServisKanali::satirYaz(const QString& satir)
{
    // Each line is sent as UTF-8 followed by CRLF; "PNG" goes out as 5 bytes. A negative return
    // from write drops the connection.
    if (m_soket->write(satir.toUtf8() + "\r\n") < 0) {
        m_soket->abort();
        return false;
    }
    return true;
}

QString ServisKimligi(const QString& kod, int terminalNo, const QString& versiyon)
{
    return kod + QStringLiteral(".t") + QString::number(terminalNo) + QStringLiteral(".v") + versiyon;
}

QString ServisKimligi(const TProgramUser& kullanici)
{
    // Staff are identified by PlasiyerKodu, customers by CariKodu.
    const QString kod = kullanici.personel() ? kullanici.PlasiyerKodu : kullanici.CariKodu;
    return ServisKimligi(kod, kullanici.TerninalNo, ProgramVersiyonu());
}
