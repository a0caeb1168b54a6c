/*
 * Tests the desktop notification popup: where it sits on a screen, that clicking its text runs the
 * callback and deletes it, that showing it leaves the active window and keyboard focus alone, that
 * it closes by itself without running the callback, and which path the shared notification sound
 * takes. The timing fields are static and shared by every popup. initTestCase shortens them to
 * tens of milliseconds for the whole run. tiklaninca lengthens the stay and then sets it back to
 * the short value.
 */
#include "bildirim/BildirimSesi.h"
#include "bildirim/MasaustuBildirim.h"

#include <QApplication>
#include <QAudioDevice>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QVBoxLayout>
#include <QtTest>

class TestMasaustuBildirim : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void konum_data();
    void konum();
    void tiklaninca();
    void odagiAlmaz();
    void kendiKendineKapanir();
    void ses();
};

void TestMasaustuBildirim::initTestCase()
{
    MasaustuBildirim::BelirmeSuresi = 10;
    MasaustuBildirim::KalmaSuresi = 20;
    MasaustuBildirim::SonmeSuresi = 10;
}

void TestMasaustuBildirim::konum_data()
{
    QTest::addColumn<QRect>("ekran");
    QTest::addColumn<QSize>("boyut");
    QTest::addColumn<QPoint>("beklenen");
    // Bottom-right with a 12-pixel margin: 1366 - 12 - 320 = 1034 and 768 - 12 - 96 = 660.
    QTest::newRow("tek ekran") << QRect(0, 0, 1366, 768) << QSize(320, 96) << QPoint(1366 - 12 - 320, 768 - 12 - 96);
    QTest::newRow("sagdaki ikinci ekran") << QRect(1920, 0, 1280, 1024) << QSize(320, 96)
                                         << QPoint(1920 + 1280 - 12 - 320, 1024 - 12 - 96);
    // The screen starts at y 30 with height 570, so its bottom is 600. The popup's top is
    // therefore 600 - 12 - 100 = 488.
    QTest::newRow("ustte panel") << QRect(0, 30, 800, 570) << QSize(300, 100) << QPoint(800 - 12 - 300, 600 - 12 - 100);
}

void TestMasaustuBildirim::konum()
{
    QFETCH(QRect, ekran);
    QFETCH(QSize, boyut);
    QFETCH(QPoint, beklenen);
    const QPoint p = MasaustuBildirim::konum(ekran, boyut);
    QCOMPARE(p, beklenen);
    // The popup must lie entirely on the given screen.
    QVERIFY(ekran.contains(QRect(p, boyut)));
}

void TestMasaustuBildirim::tiklaninca()
{
    MasaustuBildirim::KalmaSuresi = 600000;   // stays until clicked
    int cagri = 0;
    QPointer<MasaustuBildirim> b = MasaustuBildirim::goster(MasaustuBildirim::sayiliBaslik(QStringLiteral("2")),
                                                           QStringLiteral("C001 <b>Oto</b> Parça"), [&] { ++cagri; });
    QVERIFY(b);
    QVERIFY(b->isVisible());
    QCOMPARE(b->lblBaslik->text(), QStringLiteral("Uyari (2)"));
    // The body holds tags, and plain-text format makes them show literally rather than as markup.
    QCOMPARE(b->lblMetin->textFormat(), Qt::PlainText);
    QTest::mouseClick(b->lblMetin, Qt::LeftButton);
    QCOMPARE(cagri, 1);
    // Closing deletes the popup later, so pending deferred deletes are flushed before the QPointer
    // is checked for null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(b.isNull());
    MasaustuBildirim::KalmaSuresi = 20;
}

void TestMasaustuBildirim::odagiAlmaz()
{
    QWidget pencere;
    auto* l = new QVBoxLayout(&pencere);
    auto* yazi = new QLineEdit(&pencere);
    l->addWidget(yazi);
    pencere.show();
    QApplication::setActiveWindow(&pencere);
    yazi->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&pencere));
    QPointer<MasaustuBildirim> b = MasaustuBildirim::goster(QStringLiteral("Uyari (1)"), QStringLiteral("metin"));
    QVERIFY(QTest::qWaitForWindowExposed(b.data()));
    QCoreApplication::processEvents();
    // Showing the popup must leave both the active window and the focused editor unchanged.
    QCOMPARE(QApplication::activeWindow(), &pencere);
    QCOMPARE(QApplication::focusWidget(), yazi);
    QVERIFY(!b->isActiveWindow());
    // The user types on.
    QTest::keyClicks(yazi, QStringLiteral("abc"));
    QCOMPARE(yazi->text(), QStringLiteral("abc"));
    delete b.data();
}

void TestMasaustuBildirim::kendiKendineKapanir()
{
    int cagri = 0;
    QPointer<MasaustuBildirim> b = MasaustuBildirim::goster(QStringLiteral("Uyari (1)"), QStringLiteral("x"), [&] { ++cagri; });
    // QTRY_VERIFY polls until the popup is gone. With 10 + 20 + 10 ms it closes long before the
    // polling limit.
    QTRY_VERIFY(b.isNull());
    QCOMPARE(cagri, 0);
}

void TestMasaustuBildirim::ses()
{
    const auto yol = BildirimSesi::ortak().cal();
    // The beep path is taken exactly when there are no audio outputs.
    QCOMPARE(yol == BildirimSesi::Yol::Bip, QMediaDevices::audioOutputs().isEmpty());
}

QTEST_MAIN(TestMasaustuBildirim)
#include "tst_masaustubildirim.moc"
