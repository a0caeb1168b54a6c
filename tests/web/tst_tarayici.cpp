// The real embedded browser on the demo's web site: a page loads and its title is read; a site
// that cannot be reached gives the page's note.
#include "support/tarayici/Tarayici.h"
#include "support/tarayici/WebSayfasi.h"

#include <QApplication>
#include <QDir>
#include <QOpenGLContext>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

class TestTarayici : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // No OpenGL before the first page: the application starts without it.
        QVERIFY(!QOpenGLContext::globalShareContext());
        const QString betik = QDir(qEnvironmentVariable("VELTRA_TEST_DATA")).filePath(QStringLiteral("../scripts/demo-web"));
        m_sunucu.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_sunucu.start(QStringLiteral("python3"), {betik, QStringLiteral("--port"), QStringLiteral("0")});
        QVERIFY(m_sunucu.waitForStarted());
        QVERIFY(m_sunucu.waitForReadyRead(30000));
        const QByteArray satir = m_sunucu.readLine().trimmed();
        QVERIFY2(satir.startsWith("PORT "), satir.constData());
        m_taban = QStringLiteral("http://127.0.0.1:%1").arg(QString::fromLatin1(satir.mid(5)));
    }
    void cleanupTestCase()
    {
        m_sunucu.kill();
        m_sunucu.waitForFinished();
    }

    void sayfaYuklenir_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("basarili");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("kampanyalar") << "/kampanya" << true << "Kampanyalar";
        QTest::newRow("ödeme sayfası") << "/sanalpos/Home/IndexNewLite?SiparisOnNo=77" << true << "Sanal Pos - Ödeme İsteği 77";
        QTest::newRow("ulaşılamayan site") << "http://127.0.0.1:9/kampanya" << false << "";
    }
    void sayfaYuklenir()
    {
        QFETCH(QString, adres);
        QFETCH(bool, basarili);
        QFETCH(QString, baslik);
        WebSayfasi w(QStringLiteral("WebDeneme"));
        w.resize(800, 600);
        w.show();
        QSignalSpy bitti(&w, &WebSayfasi::yuklendi);
        QVERIFY(w.ac(QUrl(adres.startsWith(QLatin1Char('/')) ? m_taban + adres : adres)));
        QVERIFY(w.tarayici());
        QVERIFY(QOpenGLContext::globalShareContext());
        QVERIFY(bitti.wait(60000));
        QCOMPARE(bitti.first().first().toBool(), basarili);
        if (basarili) {
            QTRY_COMPARE_WITH_TIMEOUT(w.tarayici()->baslik(), baslik, 20000);
            QVERIFY(w.notMetni().isEmpty());
        } else {
            QCOMPARE(w.notMetni(), WebSayfasi::Ulasilamadi.arg(QStringLiteral("127.0.0.1")));
        }
        QVERIFY(!w.yukleniyor());
    }

private:
    QProcess m_sunucu;
    QString m_taban;
};

int main(int argc, char** argv)
{
    // As the program does: the browser module, and the GL context it shares, come after the
    // application exists.
    QApplication app(argc, argv);
    TestTarayici t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_tarayici.moc"
