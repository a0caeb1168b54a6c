#pragma once
#include <QAbstractSocket>
#include <QTcpSocket>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QTimer;
class TProgramUser;

// The presence channel: a plain TCP line connection to the distributor's service host on
// which the client announces itself (identity line) after every connection and then sends
// "PNG" on each heartbeat. Everything is asynchronous, so an unreachable host never holds the
// user interface; a connection attempt that does not succeed within the time-out is given up.
// Errors are swallowed without a message: the socket is dropped and the next heartbeat tries
// again. Replies are discarded unread.
//
// Host and identity are asked for at each connection attempt, so they follow the session
// (customer code or staff code). Whether the channel is used at all (ZavroHost) is the
// caller's decision.
class ServisKanali : public QObject {
    Q_OBJECT
public:
    using Saglayici = std::function<QString()>;

    static constexpr quint16 VarsayilanPort = 10255;
    static constexpr int VarsayilanZamanAsimiMs = 5000;

    // `soket` (optional, not owned) lets an existing client object carry the channel.
    ServisKanali(Saglayici host, Saglayici kimlik, QObject* parent = nullptr, QTcpSocket* soket = nullptr);
    ~ServisKanali() override;

    void setPort(quint16 port) { m_port = port; }
    quint16 port() const { return m_port; }
    void setBaglantiZamanAsimi(int ms);

    // Starts a connection attempt unless connected or already connecting; the identity line
    // follows when the connection is made.
    void baglan();
    // The heartbeat tick: connected → "PNG"; unconnected → a new attempt.
    void kalpAtisi();
    // Drops the connection (shutdown).
    void durdur();

    bool bagli() const;
    QAbstractSocket::SocketState durum() const;
    QTcpSocket* soket() const { return m_soket.data(); }

private:
    void baglandi();
    void hataOldu();
    void zamanAsimi();
    bool satirYaz(const QString& satir);

    Saglayici m_host;
    Saglayici m_kimlik;
    QPointer<QTcpSocket> m_soket;   // a borrowed socket may go first at shutdown
    QTimer* m_zamanlayici;
    quint16 m_port = VarsayilanPort;
};

// The identity line's content: code + ".t" + terminal + ".v" + version.
QString ServisKimligi(const QString& kod, int terminalNo, const QString& versiyon);
// The session's identity: the customer code for customers, the staff code for staff, with the
// terminal number and the running program's version.
QString ServisKimligi(const TProgramUser& kullanici);
