// The presence channel against a real TCP server on this machine: identity line after each
// connection, "PNG" on each heartbeat, silent loss and reconnection, unreachable hosts.
#include "base/DialogResponder.h"
#include "base/Platform.h"
#include "base/TProgramUser.h"
#include "session/ServisKanali.h"

#include <QNetworkProxy>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// The service host: accepts connections and records the lines of each one.
class Sunucu : public QObject {
public:
    QTcpServer server;
    QList<QPointer<QTcpSocket>> baglantilar;
    QList<QStringList> satirlar;   // per connection

    Sunucu()
    {
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                const int i = int(baglantilar.size());
                baglantilar << s;
                satirlar << QStringList();
                auto* tampon = new QByteArray;
                connect(s, &QObject::destroyed, this, [tampon] { delete tampon; });
                connect(s, &QTcpSocket::readyRead, this, [this, s, i, tampon] {
                    tampon->append(s->readAll());
                    int n;
                    while ((n = tampon->indexOf("\r\n")) >= 0) {
                        satirlar[i] << QString::fromUtf8(tampon->left(n));
                        tampon->remove(0, n + 2);
                    }
                });
            }
        });
    }

    bool dinle(quint16 port = 0) { return server.listen(QHostAddress::LocalHost, port); }
    quint16 port() const { return server.serverPort(); }

    // The host goes away: no more listening and every open connection dropped.
    void kapat()
    {
        server.close();
        for (const auto& s : std::as_const(baglantilar))
            if (s)
                s->abort();
    }
    QStringList tumSatirlar() const
    {
        QStringList all;
        for (const QStringList& l : satirlar)
            all << l;
        return all;
    }
};

} // namespace

class TstServisKanali : public QObject {
    Q_OBJECT

    DialogResponder m_responder;

private slots:
    void init()
    {
        m_responder.clear();
        DialogResponder::install(&m_responder);
    }
    void cleanup()
    {
        QVERIFY2(m_responder.messages().isEmpty(), qPrintable(m_responder.messageTexts().join(QLatin1Char('|'))));
        DialogResponder::uninstall();
    }

    void kimlikVeKalpAtisi()
    {
        Sunucu sunucu;
        QVERIFY(sunucu.dinle());
        ServisKanali kanal([] { return QStringLiteral("127.0.0.1"); },
                           [] { return QStringLiteral("B1001.t3.v1.2.3.4"); });
        kanal.setPort(sunucu.port());

        kanal.kalpAtisi();   // unconnected: the tick connects
        QTRY_COMPARE(sunucu.satirlar.size(), 1);
        QTRY_COMPARE(sunucu.satirlar.at(0), QStringList{QStringLiteral("B1001.t3.v1.2.3.4")});
        QVERIFY(kanal.bagli());

        kanal.kalpAtisi();
        kanal.kalpAtisi();
        QTRY_COMPARE(sunucu.satirlar.at(0),
                     (QStringList{QStringLiteral("B1001.t3.v1.2.3.4"), QStringLiteral("PNG"), QStringLiteral("PNG")}));
        QCOMPARE(sunucu.satirlar.size(), 1);   // the same connection all along

        // Connecting while connected does not open a second connection or repeat the identity.
        kanal.baglan();
        kanal.kalpAtisi();
        QTRY_COMPARE(sunucu.satirlar.at(0).size(), 4);
        QCOMPARE(sunucu.satirlar.size(), 1);

        kanal.durdur();
        QVERIFY(!kanal.bagli());
        QTRY_COMPARE(sunucu.baglantilar.at(0)->state(), QAbstractSocket::UnconnectedState);
    }

    // The host goes away and comes back on the same port: ticks meanwhile fail silently, the
    // first tick after its return reconnects and announces the (current) identity again.
    void sunucuGidipGelince()
    {
        Sunucu sunucu;
        QVERIFY(sunucu.dinle());
        const quint16 port = sunucu.port();
        QString kod = QStringLiteral("B1001");
        ServisKanali kanal([] { return QStringLiteral("127.0.0.1"); }, [&kod] { return kod + QStringLiteral(".t1.v9"); });
        kanal.setPort(port);

        kanal.baglan();
        QTRY_COMPARE(sunucu.tumSatirlar(), QStringList{QStringLiteral("B1001.t1.v9")});

        sunucu.kapat();
        QTRY_VERIFY(!kanal.bagli());
        kanal.kalpAtisi();   // refused: swallowed
        QTRY_COMPARE(kanal.durum(), QAbstractSocket::UnconnectedState);
        kanal.kalpAtisi();
        QTRY_COMPARE(kanal.durum(), QAbstractSocket::UnconnectedState);

        kod = QStringLiteral("B1002");
        QVERIFY(sunucu.dinle(port));
        kanal.kalpAtisi();
        QTRY_COMPARE(sunucu.satirlar.size(), 2);
        QTRY_COMPARE(sunucu.satirlar.at(1), QStringList{QStringLiteral("B1002.t1.v9")});
        kanal.kalpAtisi();
        QTRY_COMPARE(sunucu.satirlar.at(1), (QStringList{QStringLiteral("B1002.t1.v9"), QStringLiteral("PNG")}));
    }

    // Nothing listens, or the address never answers: no message, no exception, the channel
    // stays unconnected (the connect time-out gives a silent address up).
    void ulasilamayanHost_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("kapaliPort");
        QTest::newRow("kapalı port") << "127.0.0.1" << true;
        QTest::newRow("boş host") << "" << false;
    }

    void ulasilamayanHost()
    {
        QFETCH(QString, host);
        QFETCH(bool, kapaliPort);
        quint16 port = 10255;
        if (kapaliPort) {
            QTcpServer gecici;
            QVERIFY(gecici.listen(QHostAddress::LocalHost));
            port = gecici.serverPort();
        }
        ServisKanali kanal([host] { return host; }, [] { return QStringLiteral("B1001.t1.v1"); });
        kanal.setPort(port);
        kanal.setBaglantiZamanAsimi(200);

        kanal.kalpAtisi();
        QTRY_COMPARE(kanal.durum(), QAbstractSocket::UnconnectedState);
        kanal.kalpAtisi();
        QTRY_COMPARE(kanal.durum(), QAbstractSocket::UnconnectedState);
        QVERIFY(!kanal.bagli());
    }

    // A host that takes the connection but never completes it (here: a proxy that stays
    // silent) is given up after the time-out; nothing is sent and nothing is shown.
    void baglantiZamanAsimi()
    {
        QTcpServer sessiz;
        QVERIFY(sessiz.listen(QHostAddress::LocalHost));
        ServisKanali kanal([] { return QStringLiteral("127.0.0.1"); }, [] { return QStringLiteral("B1001.t1.v1"); });
        kanal.setPort(1);
        kanal.setBaglantiZamanAsimi(300);
        kanal.soket()->setProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), sessiz.serverPort()));

        kanal.kalpAtisi();
        QVERIFY(kanal.durum() != QAbstractSocket::UnconnectedState);
        QTRY_VERIFY(sessiz.hasPendingConnections());
        QTRY_COMPARE(kanal.durum(), QAbstractSocket::UnconnectedState);
        QVERIFY(!kanal.bagli());

        // The next tick tries again.
        kanal.kalpAtisi();
        QVERIFY(kanal.durum() != QAbstractSocket::UnconnectedState);
        QTRY_COMPARE(kanal.durum(), QAbstractSocket::UnconnectedState);
    }

    // The channel can run on the data module's own client object; either may go first.
    void oduncSoket()
    {
        Sunucu sunucu;
        QVERIFY(sunucu.dinle());
        QTcpSocket istemci;
        {
            ServisKanali kanal([] { return QStringLiteral("127.0.0.1"); }, [] { return QStringLiteral("P01.t1.v1"); },
                               nullptr, &istemci);
            kanal.setPort(sunucu.port());
            kanal.kalpAtisi();
            QTRY_COMPARE(sunucu.tumSatirlar(), QStringList{QStringLiteral("P01.t1.v1")});
            QCOMPARE(kanal.soket(), &istemci);
        }
        QCOMPARE(istemci.state(), QAbstractSocket::ConnectedState);
        istemci.abort();

        auto* gecici = new QTcpSocket;
        ServisKanali kanal([] { return QStringLiteral("127.0.0.1"); }, [] { return QStringLiteral("P01.t1.v1"); },
                           nullptr, gecici);
        delete gecici;
        kanal.kalpAtisi();
        kanal.durdur();
        QVERIFY(!kanal.bagli());
    }

    // Replies of the host are not needed and must not pile up.
    void gelenVeriAtilir()
    {
        Sunucu sunucu;
        QVERIFY(sunucu.dinle());
        ServisKanali kanal([] { return QStringLiteral("127.0.0.1"); }, [] { return QStringLiteral("P01.t1.v1"); });
        kanal.setPort(sunucu.port());
        kanal.baglan();
        QTRY_COMPARE(sunucu.tumSatirlar().size(), 1);
        QSignalSpy geldi(kanal.soket(), &QIODevice::readyRead);
        sunucu.baglantilar.at(0)->write(QByteArray(64 * 1024, 'x'));
        QTRY_VERIFY(geldi.count() > 0);
        QCOMPARE(kanal.soket()->bytesAvailable(), qint64(0));
        kanal.kalpAtisi();
        QTRY_COMPARE(sunucu.tumSatirlar().size(), 2);
        QVERIFY(kanal.bagli());
    }

    // The identity: the customer's own code for customers, the staff code for staff.
    void kimlikMetni_data()
    {
        QTest::addColumn<QString>("plasiyermi");
        QTest::addColumn<QString>("beklenenKod");
        QTest::newRow("müşteri") << "H" << "B1001";
        QTest::newRow("personel") << "E" << "P01";
    }

    void kimlikMetni()
    {
        QFETCH(QString, plasiyermi);
        QFETCH(QString, beklenenKod);
        TProgramUser k;
        k.Plasiyermi = plasiyermi;
        k.CariKodu = QStringLiteral("B1001");
        k.PlasiyerKodu = QStringLiteral("P01");
        k.TerninalNo = 4;
        QCOMPARE(ServisKimligi(k), beklenenKod + QStringLiteral(".t4.v") + ProgramVersiyonu());
        QCOMPARE(ServisKimligi(QStringLiteral("X9"), 12, QStringLiteral("2.0.1.7")), QStringLiteral("X9.t12.v2.0.1.7"));
    }
};

QTEST_MAIN(TstServisKanali)
#include "tst_serviskanali.moc"
