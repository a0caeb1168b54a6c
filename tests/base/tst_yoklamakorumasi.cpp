/*
 * Tests YoklamaKorumasi, which times periodic polls and decides whether a poll may show its
 * pop-up. aralik and saniyeAraligi turn a wait into a timer interval clamped between the base and
 * the int range; modalGoster runs its action only when no modal window is open and reports whether
 * it ran. The modal cases cover a dialog played by the DialogResponder, a real application-modal
 * window, and a pop-up whose own modal loop is still running.
 */
#include "base/DialogResponder.h"
#include "base/Dialogs.h"
#include "base/YoklamaKorumasi.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>

#include <limits>

namespace Y = YoklamaKorumasi;

class TestYoklamaKorumasi : public QObject {
    Q_OBJECT
private slots:
    void aralik_data();
    void aralik();
    void saniyeAraligi_data();
    void saniyeAraligi();
    void modalYokkenGosterir();
    void responderPenceresiAcikkenBekler();
    void gercekModalPencereAcikkenBekler();
    void zamanlayiciModalDonguIcindeBekler();
};

void TestYoklamaKorumasi::aralik_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<int>("taban");
    QTest::addColumn<int>("beklenen");
    QTest::newRow("sifir") << qint64(0) << 1000 << 1000;
    QTest::newRow("eksi") << qint64(-30) << 1000 << 1000;
    QTest::newRow("tabanin altinda") << qint64(999) << 1000 << 1000;
    QTest::newRow("tabanda") << qint64(1000) << 1000 << 1000;
    QTest::newRow("ustunde") << qint64(20000) << 1000 << 20000;
    QTest::newRow("taban 1") << qint64(1) << 1 << 1;
    QTest::newRow("int sinirini asan") << (qint64(std::numeric_limits<int>::max()) + 5) << 1000
                                       << std::numeric_limits<int>::max();
    // A base of 0 is raised to 1, so the interval is never zero.
    QTest::newRow("taban sifir") << qint64(0) << 0 << 1;
}

void TestYoklamaKorumasi::aralik()
{
    QFETCH(qint64, ms);
    QFETCH(int, taban);
    QFETCH(int, beklenen);
    QCOMPARE(Y::aralik(ms, taban), beklenen);
}

void TestYoklamaKorumasi::saniyeAraligi_data()
{
    QTest::addColumn<qint64>("saniye");
    QTest::addColumn<int>("taban");
    QTest::addColumn<int>("beklenen");
    QTest::newRow("banner suresi 0") << qint64(0) << 5000 << 5000;
    QTest::newRow("eksi") << qint64(-1) << 5000 << 5000;
    // Seconds become milliseconds before clamping: 20 s gives 20000, and 5000000 s gives
    // 5000000000 ms, above the int range, so the result is INT_MAX.
    QTest::newRow("20 saniye") << qint64(20) << 5000 << 20000;
    QTest::newRow("tasan") << qint64(5000000) << 5000 << std::numeric_limits<int>::max();
}

void TestYoklamaKorumasi::saniyeAraligi()
{
    QFETCH(qint64, saniye);
    QFETCH(int, taban);
    QFETCH(int, beklenen);
    QCOMPARE(Y::saniyeAraligi(saniye, taban), beklenen);
}

void TestYoklamaKorumasi::modalYokkenGosterir()
{
    // Precondition: no modal window is left open by an earlier test.
    QVERIFY(!Y::modalPencereAcik());
    int gosterilen = 0;
    QVERIFY(Y::modalGoster([&] { ++gosterilen; }));
    QCOMPARE(gosterilen, 1);
}

void TestYoklamaKorumasi::responderPenceresiAcikkenBekler()
{
    // A dialog of the user's is open (played by the responder); a poll firing meanwhile waits.
    DialogResponder r;
    DialogResponder::install(&r);
    int gosterilen = 0;
    bool calistiMi = true;
    r.onDialog(QStringLiteral("dlgKullanici"), [&](QDialog&) {
        calistiMi = Y::modalGoster([&] { ++gosterilen; });
        return int(QDialog::Accepted);
    });
    QDialog d;
    d.setObjectName(QStringLiteral("dlgKullanici"));
    // While the responder answers, the dialog is still running modally, so the poll inside the
    // handler must be held back.
    ModalCalistir(d);
    DialogResponder::uninstall();
    QVERIFY(!calistiMi);
    QCOMPARE(gosterilen, 0);
    // Its next chance, with the dialog closed, shows it.
    QVERIFY(Y::modalGoster([&] { ++gosterilen; }));
    QCOMPARE(gosterilen, 1);
}

void TestYoklamaKorumasi::gercekModalPencereAcikkenBekler()
{
    QDialog d;
    d.setWindowModality(Qt::ApplicationModal);
    d.show();
    // Waits until the window is actually shown before the check relies on it.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    int gosterilen = 0;
    QVERIFY(!Y::modalGoster([&] { ++gosterilen; }));
    d.hide();
    QVERIFY(Y::modalGoster([&] { ++gosterilen; }));
    QCOMPARE(gosterilen, 1);
}

void TestYoklamaKorumasi::zamanlayiciModalDonguIcindeBekler()
{
    // The first poll's pop-up runs a modal loop; the second poll fires inside it and must not
    // stack another pop-up over it.
    int acilan = 0;
    bool ikinciCalisti = true;
    auto ikinciYoklama = [&] {
        ikinciCalisti = Y::modalGoster([&] { ++acilan; });
    };
    Y::modalGoster([&] {
        ++acilan;
        QDialog d;
        // A zero-delay timer owned by the dialog fires only inside ModalCalistir's loop, then
        // accepts the dialog to end that loop.
        QTimer::singleShot(0, &d, [&] {
            ikinciYoklama();
            d.accept();
        });
        ModalCalistir(d);
    });
    QCOMPARE(acilan, 1);
    // The nested poll is refused because the first pop-up is still open, so only one pop-up was
    // counted.
    QVERIFY(!ikinciCalisti);
}

QTEST_MAIN(TestYoklamaKorumasi)
#include "tst_yoklamakorumasi.moc"
