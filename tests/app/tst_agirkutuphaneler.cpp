// The program starts without the libraries of its heavy parts: printing, mail (libcurl and its
// TLS stack), Excel, sound, the embedded browser and the desktop keyring come with modules loaded
// on first use.
#include "support/Modul.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

// Reads the client executable's dynamic dependency list once, checks that none of the heavy
// libraries appears in it, then checks that each module file can be found and gives its named
// entry symbol.
class TstAgirKutuphaneler : public QObject {
    Q_OBJECT

    QString m_bagimliliklar;

private slots:
    // Runs once before every data row, so all rows of baslangictaYuklenmez search the same ldd
    // output.
    void initTestCase()
    {
        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), {QStringLiteral(VELTRA_ISTEMCI)});
        // A timeout of 30 s or a failure to start makes waitForFinished return false, so the test
        // stops here instead of leaving an empty list that every absence check would pass.
        QVERIFY(ldd.waitForFinished(30000));
        QCOMPARE(ldd.exitCode(), 0);
        m_bagimliliklar = QString::fromLocal8Bit(ldd.readAllStandardOutput());
        // The program's own list, not an empty or failed answer.
        QVERIFY2(m_bagimliliklar.contains(QLatin1String("libQt6Widgets")), qPrintable(m_bagimliliklar));
    }

    void baslangictaYuklenmez_data()
    {
        QTest::addColumn<QString>("kutuphane");
        QTest::newRow("baskı") << QStringLiteral("libQt6PrintSupport");
        QTest::newRow("e-posta") << QStringLiteral("libcurl");
        QTest::newRow("tls") << QStringLiteral("libgnutls");
        QTest::newRow("excel") << QStringLiteral("libxlsxwriter");
        QTest::newRow("ses") << QStringLiteral("libQt6Multimedia");
        QTest::newRow("tarayıcı") << QStringLiteral("libQt6WebEngine");
        QTest::newRow("anahtarlık") << QStringLiteral("libqt6keychain");
    }
    void baslangictaYuklenmez()
    {
        QFETCH(QString, kutuphane);
        // This is a plain substring search over the whole ldd text, so a row matches any soname
        // that contains it: "libcurl" also matches "libcurl-gnutls.so.4". The full list is printed
        // when the check fails.
        QVERIFY2(!m_bagimliliklar.contains(kutuphane), qPrintable(m_bagimliliklar));
    }

    // Each module is found and gives its entry; an unknown one gives nothing.
    void modulGirisi_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QByteArray>("giris");
        QTest::addColumn<bool>("bulunur");
        const QString bin = QStringLiteral(VELTRA_BUILD_BIN);
        QTest::newRow("önizleme") << bin + "/libveltra_onizleme.so" << "veltra_onizleme" << QByteArray("veltraRaporOnizle") << true;
        QTest::newRow("e-posta") << bin + "/libveltra_posta.so" << "veltra_posta" << QByteArray("veltraPostaGonder") << true;
        QTest::newRow("excel") << bin + "/libveltra_excel.so" << "veltra_excel" << QByteArray("veltraXlsxAc") << true;
        QTest::newRow("ses") << bin + "/libveltra_ses.so" << "veltra_ses" << QByteArray("veltraBildirimSesiCal") << true;
        QTest::newRow("tarayıcı") << bin + "/libveltra_tarayici.so" << "veltra_tarayici" << QByteArray("veltraTarayiciOlustur") << true;
        QTest::newRow("anahtarlık") << bin + "/libveltra_kasa.so" << "veltra_kasa" << QByteArray("veltraKasaIsi") << true;
        // The file exists but the symbol does not, so a null result here comes from the symbol
        // lookup and not from loading the file.
        QTest::newRow("olmayan giriş") << bin + "/libveltra_excel.so" << "veltra_excel" << QByteArray("yok") << false;
        QTest::newRow("olmayan modül") << bin + "/libveltra_yok.so" << "veltra_yok" << QByteArray("yok") << false;
    }
    void modulGirisi()
    {
        QFETCH(QString, yol);
        QFETCH(QString, ad);
        QFETCH(QByteArray, giris);
        QFETCH(bool, bulunur);
        // Only null versus non-null is compared; the returned entry is never called.
        QCOMPARE(ModulGirisi(ad, giris.constData(), yol) != nullptr, bulunur);
    }
};

QTEST_MAIN(TstAgirKutuphaneler)
#include "tst_agirkutuphaneler.moc"
