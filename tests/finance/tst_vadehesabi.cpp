// The amount-weighted average due date and the due-date calculator: rounding halves to the
// even day, a total of zero, the running rows, a new base date, deleting rows and clearing.
#include "base/Clock.h"
#include "base/DialogResponder.h"
#include "finance/TFrmVade.h"
#include "finance/VadeOrtalamasi.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QtTest>

namespace {
// A fixed base date. initTestCase also pins the clock to it, so "today" equals this date in every
// test.
const QDate Baz(2026, 12, 13);
}

// Covers two things: the weighted-average class on its own, and the calculator form that builds
// running rows from successive entries.
class TstVadeHesabi : public QObject {
    Q_OBJECT

    // Amount and days after the base date, one entry after another.
    static void gir(TFrmVade& f, int gun, double tutar)
    {
        // The due date is derived from the form's current base date, not from the constant. After
        // a base date change, new entries follow the new base.
        f.dtVade->setDate(f.dtBAZ->date().addDays(gun));
        f.numTutar->setValue(tutar);
        // tutarTamam() commits the entry. The form then adds a row, or ignores zero and negative
        // amounts, and resets the inputs.
        f.tutarTamam();
    }

private Q_SLOTS:
    // 09:30 on the base date, so every today() in these tests returns the base date.
    void initTestCase() { Clock::set(QDateTime(Baz, QTime(9, 30))); }
    // An empty date-time undoes the pinned clock for tests that run later.
    void cleanupTestCase() { Clock::set({}); }

    void ortalama_data()
    {
        QTest::addColumn<QList<int>>("gunler");
        QTest::addColumn<QList<double>>("tutarlar");
        QTest::addColumn<bool>("var");
        QTest::addColumn<int>("ortalama");
        QTest::addColumn<double>("toplam");
        QTest::newRow("iki tahsilat") << QList<int>{10, 30} << QList<double>{1000, 3000} << true << 25 << 4000.0;
        // 15 and 16 days with equal amounts give 15.5, which rounds to the even 16. The next row
        // gives 16.5, which also goes to 16.
        QTest::newRow("buçuk yukarı çifte") << QList<int>{15, 16} << QList<double>{100, 100} << true << 16 << 200.0;
        QTest::newRow("buçuk aşağı çifte") << QList<int>{16, 17} << QList<double>{100, 100} << true << 16 << 200.0;
        // -14.5 rounds to the even -14, not to -15.
        QTest::newRow("eksi buçuk") << QList<int>{-14, -15} << QList<double>{100, 100} << true << -14 << 200.0;
        QTest::newRow("geçmiş vade") << QList<int>{-5} << QList<double>{500} << true << -5 << 500.0;
        // (0×100 + 1×200) / 300 ≈ 0.67, which is not a half, so it rounds normally to 1.
        QTest::newRow("buçuk değil") << QList<int>{0, 1} << QList<double>{100, 200} << true << 1 << 300.0;
        QTest::newRow("toplam sıfır") << QList<int>{10, 40} << QList<double>{100, -100} << false << 0 << 0.0;
        QTest::newRow("toplam eksi") << QList<int>{10} << QList<double>{-250} << false << 0 << -250.0;
        // In floating point, 0.1 + 0.2 - 0.3 is not exactly zero. The class must still treat this
        // total as zero and give no average.
        QTest::newRow("kuruş kalıntısı") << QList<int>{5, 9, 9} << QList<double>{0.1, 0.2, -0.3} << false << 0 << 0.0;
        QTest::newRow("boş") << QList<int>{} << QList<double>{} << false << 0 << 0.0;
    }
    void ortalama()
    {
        QFETCH(QList<int>, gunler);
        QFETCH(QList<double>, tutarlar);
        QFETCH(bool, var);
        QFETCH(int, ortalama);
        QFETCH(double, toplam);
        VadeOrtalamasi o(Baz);
        for (int i = 0; i < gunler.size(); ++i)
            o.ekle(Baz.addDays(gunler.at(i)), tutarlar.at(i));
        // Without an average, the day is 0 and the date is a null QDate.
        QCOMPARE(o.ortalamasiVar(), var);
        QCOMPARE(o.ortalamaGun(), ortalama);
        // The total is compared within half a cent, so floating-point residues pass.
        QVERIFY(qAbs(o.toplam() - toplam) < 0.005);
        QCOMPARE(o.ortalamaVade(), var ? Baz.addDays(ortalama) : QDate());
    }

    void hesapSatirlari()
    {
        TFrmVade f;
        gir(f, 15, 100);
        gir(f, 16, 100);
        gir(f, 40, 0);       // no row for nothing
        gir(f, 40, -50);     // nor for a negative amount
        // Only the two positive entries made rows.
        QCOMPARE(f.satirlar().size(), 2);
        const TFrmVade::Satir& ikinci = f.satirlar().at(1);
        // Rows are numbered from 1, so the second row's key is 2.
        QCOMPARE(ikinci.INC_KEYNO, 2);
        // Each row carries the running figures up to itself: a total of 100 + 100 = 200, and 15.5
        // days rounded to 16.
        QCOMPARE(ikinci.VD_TOPLAM, 200.0);
        QCOMPARE(ikinci.VD_GUN, 16);
        QCOMPARE(ikinci.VD_ORTVADE, Baz.addDays(16));
        // The first row keeps its own figures, 15 days.
        QCOMPARE(f.satirlar().at(0).VD_GUN, 15);
        QCOMPARE(f.numToplam->text(), QStringLiteral("200,00"));
        QCOMPARE(f.numOrtGun->text(), QStringLiteral("16"));
        QCOMPARE(f.dtOrtVade->date(), Baz.addDays(16));
        QCOMPARE(f.grdVade->model()->rowCount(), 2);
        // After an entry the base date is locked and the entry starts again from today.
        QVERIFY(!f.dtBAZ->isEnabled());
        QCOMPARE(f.dtVade->date(), Baz);
        QCOMPARE(f.numTutar->value(), 0.0);
    }

    void bazTarihDegisir()
    {
        TFrmVade f;
        gir(f, 10, 300);
        gir(f, 20, 100);
        // bazTarihDegistir() unlocks the base date, and bazTarihTamam() recomputes every row
        // against the new base and locks it again.
        f.bazTarihDegistir();
        QVERIFY(f.dtBAZ->isEnabled());
        f.dtBAZ->setDate(Baz.addDays(10));   // the due dates stay, the days shrink by ten
        f.bazTarihTamam();
        QVERIFY(!f.dtBAZ->isEnabled());
        // The first row was due in 10 days from the old base, which is 0 days from the new one.
        QCOMPARE(f.satirlar().at(0).VD_GUN, 0);
        QCOMPARE(f.satirlar().at(1).VD_GUN, 2);    // (0×300 + 10×100) / 400 = 2,5 → 2
        // The average date is counted from the new base: base + 10 + 2 = the old base + 12.
        QCOMPARE(f.satirlar().at(1).VD_ORTVADE, Baz.addDays(12));
        QCOMPARE(f.numOrtGun->text(), QStringLiteral("2"));
    }

    void satirSilVeTemizle()
    {
        TFrmVade f;
        gir(f, 10, 100);
        gir(f, 30, 300);
        // After the first row is deleted, the remaining row is recomputed alone. It was a running
        // 400 at day 25 with the deleted row, and becomes 300 at day 30.
        f.satirSil(0);
        QCOMPARE(f.satirlar().size(), 1);
        QCOMPARE(f.satirlar().at(0).VD_TOPLAM, 300.0);
        QCOMPARE(f.satirlar().at(0).VD_GUN, 30);
        QCOMPARE(f.numToplam->text(), QStringLiteral("300,00"));
        // The last row gone: no figure of it stays behind.
        f.satirSil(0);
        QVERIFY(f.satirlar().isEmpty());
        QCOMPARE(f.numToplam->text(), QStringLiteral("0,00"));
        QCOMPARE(f.numOrtGun->text(), QStringLiteral("0"));
        // With no rows left, the average date falls back to the base date, which is today here.
        QCOMPARE(f.dtOrtVade->date(), Baz);

        gir(f, 5, 50);
        // Keys 1 and 2 went to the deleted rows and are not reused, so the next row gets 3.
        QCOMPARE(f.satirlar().at(0).INC_KEYNO, 3);
        // temizle() drops every row and unlocks the base date, but keeps the key counter.
        f.temizle();
        QVERIFY(f.satirlar().isEmpty());
        QCOMPARE(f.grdVade->model()->rowCount(), 0);
        QCOMPARE(f.numToplam->text(), QStringLiteral("0,00"));
        QVERIFY(f.dtBAZ->isEnabled());
        gir(f, 5, 50);
        QCOMPARE(f.satirlar().at(0).INC_KEYNO, 4);   // the counter goes on
    }
};

QTEST_MAIN(TstVadeHesabi)
#include "tst_vadehesabi.moc"
