// Small helpers of the main window that other screens call.
#include "base/AnaPencereYardimcilari.h"

#include <QBuffer>
#include <QtTest>

class TstAnaPencereYardimcilari : public QObject {
    Q_OBJECT
private slots:
    void reelCode_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("yok") << "BSC-001" << "BSC-001";
        QTest::newRow("bir") << "BSC-001_K2" << "BSC-001";
        QTest::newRow("iki") << "A_K1_K2" << "A";
        QTest::newRow("başta") << "_KX" << "";
        QTest::newRow("küçük k") << "A_k1" << "A_k1";
    }
    void reelCode()
    {
        QFETCH(QString, kod);
        QFETCH(QString, beklenen);
        QCOMPARE(ReelCode(kod), beklenen);
    }

    void timeToMinute()
    {
        QCOMPARE(TimeToMinute(QTime(0, 0)), 0);
        QCOMPARE(TimeToMinute(QTime(13, 45, 59)), 13 * 60 + 45);
        QCOMPARE(TimeToMinute(QTime()), 0);
    }

    // A PNG is read from the start of the stream whatever its position; anything else gives an
    // empty picture and never an error.
    void pngLoadImage()
    {
        QImage kare(7, 5, QImage::Format_ARGB32);
        kare.fill(Qt::blue);
        QByteArray png;
        QBuffer yaz(&png);
        yaz.open(QIODevice::WriteOnly);
        kare.save(&yaz, "PNG");

        QBuffer oku(&png);
        oku.open(QIODevice::ReadOnly);
        oku.seek(png.size() / 2);
        QCOMPARE(PNGLoadImage(&oku).size(), QSize(7, 5));
        QVERIFY(PNGLoadImage(QByteArray("bozuk veri")).isNull());
        QVERIFY(PNGLoadImage(QByteArray()).isNull());
        QVERIFY(PNGLoadImage(static_cast<QIODevice*>(nullptr)).isNull());
    }
};

QTEST_GUILESS_MAIN(TstAnaPencereYardimcilari)
#include "tst_anapenceryardimcilari.moc"
