/*
 * Tests banner loading and display against the test database. A helper fills TB_BANNER with dated
 * rows, each carrying a small one-colour JPEG, and each test then drives either BannerYukleyici
 * directly or a BannerYeri place. The BannerYeri tests connect a timer whose interval is one hour
 * and advance the place by hand with adim(), so every step happens at a known point. Each test
 * holds a TestSorgu::GeriAl for TB_BANNER for its whole body.
 */
#include "TestOrtami.h"
#include "TestSorgu.h"

#include "base/WebAdresi.h"
#include "standin/Standin.h"
#include "web/BannerYeri.h"
#include "web/BannerYukleyici.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Builds a 24x12 picture filled with one colour whose hue is renk modulo 360, then encodes it as
// JPEG. donmeVeTiklama reads that hue back to tell which row is on screen; for example, row 2 gets
// hue 80.
QByteArray jpeg(int renk)
{
    QImage i(24, 12, QImage::Format_RGB32);
    // Saturation is not zero, so the colour has a defined hue; QColor reports hue -1 for greys.
    i.fill(QColor::fromHsv(renk % 360, 200, 200));
    QByteArray b;
    // The buffer writes straight into b, so the encoded bytes are what the function returns.
    QBuffer tampon(&b);
    tampon.open(QIODevice::WriteOnly);
    i.save(&tampon, "JPEG");
    return b;
}

// `adet` current banners for the place, plus one that ended yesterday and one for the other side.
void bannerlar(const QString& konum, int adet, const QStringList& isLink = {}, const QStringList& link = {})
{
    // The table is emptied first, so the current rows for the place number exactly adet.
    TestSorgu::calistir(QStringLiteral("DELETE FROM TB_BANNER"));
    const QString ekle = QStringLiteral(
        "INSERT INTO TB_BANNER (KONUM, RESIM, ARAMATEXT, MARKA, LINK, ISLINK, BASLAMA_ZAMANI, BITIS_ZAMANI)"
        " VALUES (:K, :R, :A, :M, :L, :I, :B, :S)");
    // Rows start thirty days back and end thirty days ahead, so every row added in the loop is
    // current today.
    const QString gecmis = QDate::currentDate().addDays(-30).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    const QString gelecek = QDate::currentDate().addDays(30).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    // Row i gets search text ARA<i>, brand MRK and hue i * 40. Its link and ISLINK come from the
    // lists by index; a list that is too short gives an empty link, and ISLINK falls back to "A".
    for (int i = 0; i < adet; ++i)
        TestSorgu::calistir(ekle, {{QStringLiteral("K"), konum}, {QStringLiteral("R"), jpeg(i * 40)},
                                   {QStringLiteral("A"), QStringLiteral("ARA%1").arg(i)}, {QStringLiteral("M"), QStringLiteral("MRK")},
                                   {QStringLiteral("L"), link.value(i)}, {QStringLiteral("I"), isLink.value(i, QStringLiteral("A"))},
                                   {QStringLiteral("B"), gecmis}, {QStringLiteral("S"), gelecek}});
    // This extra row is for the same place but ended yesterday. Counts equal adet only if the
    // loader drops it.
    TestSorgu::calistir(ekle, {{QStringLiteral("K"), konum}, {QStringLiteral("R"), jpeg(7)}, {QStringLiteral("A"), QString()},
                               {QStringLiteral("M"), QString()}, {QStringLiteral("L"), QString()}, {QStringLiteral("I"), QString()},
                               {QStringLiteral("B"), gecmis},
                               {QStringLiteral("S"), QDate::currentDate().addDays(-1).toString(Qt::ISODate) + QStringLiteral(" 00:00:00")}});
    // This extra row is current but belongs to the other place ("R" when konum is "L", otherwise
    // "L"), so a load for konum must leave it out.
    TestSorgu::calistir(ekle, {{QStringLiteral("K"), konum == QLatin1String("L") ? QStringLiteral("R") : QStringLiteral("L")},
                               {QStringLiteral("R"), jpeg(9)}, {QStringLiteral("A"), QString()}, {QStringLiteral("M"), QString()},
                               {QStringLiteral("L"), QString()}, {QStringLiteral("I"), QString()}, {QStringLiteral("B"), gecmis},
                               {QStringLiteral("S"), gelecek}});
}

} // namespace

class TestBanner : public QObject {
    Q_OBJECT
private slots:
    // One environment is created for all the tests in the class and destroyed after the last one.
    void initTestCase() { m_ortam = std::make_unique<TestOrtami>(); }
    void cleanupTestCase() { m_ortam.reset(); }

    void sayfalama_data();
    void sayfalama();
    void yenidenYuklemeDonemi();
    void donmeVeTiklama();
    void kapanistaYukleyici();

private:
    std::unique_ptr<TestOrtami> m_ortam;
};

// Each row pairs a banner count with the IPOS offsets that ap_GetBannerTr is expected to receive.
// With 23 banners the offsets are 0, 10 and 20. With 20 banners the loader still asks at 20, where
// the page is empty. With 10 banners it asks only at 0, and with none it makes no call.
void TestBanner::sayfalama_data()
{
    QTest::addColumn<int>("adet");
    QTest::addColumn<QList<int>>("konumlar");
    QTest::newRow("23 banner") << 23 << QList<int>{0, 10, 20};
    QTest::newRow("20 banner: son sayfa bos") << 20 << QList<int>{0, 10, 20};
    QTest::newRow("10 banner") << 10 << QList<int>{0};
    QTest::newRow("hic yok") << 0 << QList<int>{};
}

void TestBanner::sayfalama()
{
    QFETCH(int, adet);
    QFETCH(QList<int>, konumlar);
    TestSorgu::GeriAl geri(QStringLiteral("TB_BANNER"));
    bannerlar(QStringLiteral("L"), adet);
    Standin::cagriKaydiniTemizle();
    const BannerYuklemesi y = BannerYukleyici::yukle(QStringLiteral("L"));
    QVERIFY(y.basarili);
    QCOMPARE(y.satirlar.size(), adet);
    QList<int> gorulen;
    // Every recorded call must ask for place L. The IPOS values, in call order, must equal the
    // expected list.
    for (const Standin::Cagri& c : Standin::cagrilar(QStringLiteral("ap_GetBannerTr"))) {
        QCOMPARE(c.params.value(QStringLiteral("KONUM")).toString(), QStringLiteral("L"));
        gorulen << c.params.value(QStringLiteral("IPOS")).toInt();
    }
    QCOMPARE(gorulen, konumlar);
    // Every loaded row's picture must decode to an image.
    for (const BannerSatiri& s : y.satirlar)
        QVERIFY(!s.resmiCoz().isNull());
}

void TestBanner::yenidenYuklemeDonemi()
{
    TestSorgu::GeriAl geri(QStringLiteral("TB_BANNER"));
    BannerYeri yer(QStringLiteral("R"));
    QTimer t;
    t.setInterval(3600000);   // steps are driven by hand
    // The argument 20 is the period that tekrar() is expected to report while the list is full.
    yer.baglan(&t, 20);
    // Starts a reload, waits up to 20 s for yuklendi, and then requires the timer to be running
    // again.
    auto yukle = [&] {
        QSignalSpy bitti(&yer, &BannerYeri::yuklendi);
        yer.yenidenYukle();
        QVERIFY(bitti.wait(20000));
        QVERIFY(t.isActive());
    };
    bannerlar(QStringLiteral("R"), 7);
    yukle();
    QCOMPARE(yer.satirSayisi(), 7);
    QCOMPARE(yer.tekrar(), 20);
    // With 3 rows instead of 7, the period drops to AzTekrar.
    bannerlar(QStringLiteral("R"), 3);
    yukle();
    QCOMPARE(yer.tekrar(), BannerYeri::AzTekrar);
    // A failed load: nothing to show, and the next try comes soon rather than after hours.
    TestSorgu::calistir(QStringLiteral("ALTER TABLE TB_BANNER RENAME TO TB_BANNER_YOK"));
    // The load runs while the table is renamed, so its query fails. The name is restored before
    // the checks, so later loads find the table again.
    yukle();
    TestSorgu::calistir(QStringLiteral("ALTER TABLE TB_BANNER_YOK RENAME TO TB_BANNER"));
    QCOMPARE(yer.satirSayisi(), 0);
    QCOMPARE(yer.tekrar(), BannerYeri::BosTekrar);
    // After BosTekrar - 1 steps taken by hand, the place must already be loading on its own.
    for (int i = 1; i < BannerYeri::BosTekrar; ++i)
        yer.adim();
    QVERIFY(yer.yukleniyor());
    // Waits for that automatic load to finish before the next load is started by hand.
    QSignalSpy bitti(&yer, &BannerYeri::yuklendi);
    QVERIFY(bitti.wait(20000));
    // The configured period comes back with a full list.
    bannerlar(QStringLiteral("R"), 8);
    yukle();
    QCOMPARE(yer.satirSayisi(), 8);
    QCOMPARE(yer.tekrar(), 20);
}

void TestBanner::donmeVeTiklama()
{
    TestSorgu::GeriAl geri(QStringLiteral("TB_BANNER"));
    // Row 0 is a search banner. Row 1 is a web banner with no link. Row 2 is a web banner whose
    // link is not a web address.
    bannerlar(QStringLiteral("L"), 3, {QStringLiteral("A"), QStringLiteral("W"), QStringLiteral("W")},
              {QString(), QString(), QStringLiteral("file:///etc/passwd")});
    QList<QUrl> acilan;
    // Every URL handed to the browser opener is recorded in acilan, and the recorder reports
    // success.
    TarayiciAciciAyarla([&](const QUrl& u) {
        acilan << u;
        return true;
    });
    QList<QPair<QString, QString>> aramalar;
    BannerYeri yer(QStringLiteral("L"));
    // Each click on a search banner is recorded as a pair of search text and brand.
    yer.setArama([&](const QString& m, const QString& k) { aramalar.append({m, k}); });
    QTimer t;
    t.setInterval(3600000);
    yer.baglan(&t, 100);
    QSignalSpy bitti(&yer, &BannerYeri::yuklendi);
    yer.adim();   // nothing loaded yet: loads
    QVERIFY(bitti.wait(20000));
    // The place shows the picture of the current row (row i is painted in hue i * 40).
    const auto gosterilenRenk = [&yer] {
        const QImage r = yer.pixmap().toImage();
        // Reads the hue of the centre pixel. An empty pixmap gives -1, which fails the check
        // further down.
        return r.isNull() ? -1 : r.pixelColor(r.width() / 2, r.height() / 2).hue();
    };
    QList<int> siralar{yer.sira()};
    QList<int> renkler{gosterilenRenk()};
    for (int i = 0; i < 4; ++i) {
        yer.adim();
        siralar << yer.sira();
        renkler << gosterilenRenk();
    }
    // The last picture stays one more interval, then the list starts again.
    QCOMPARE(siralar, (QList<int>{0, 1, 2, 2, 0}));
    for (int i = 0; i < siralar.size(); ++i) {
        // fark is the hue distance, folded around 360. The tolerance of 8 absorbs JPEG colour
        // drift; for example, row 2 expects 80, and a reading of 83 passes with a distance of 3.
        const int fark = qAbs(renkler.at(i) - siralar.at(i) * 40) % 360;
        QVERIFY2(renkler.at(i) >= 0 && qMin(fark, 360 - fark) <= 8,
                 qPrintable(QStringLiteral("step %1: hue %2").arg(i).arg(renkler.at(i))));
    }
    // The last step left row 0 showing, so this click must pass ARA0 and MRK to the search
    // callback.
    yer.tikla();
    QCOMPARE(aramalar, (QList<QPair<QString, QString>>{{QStringLiteral("ARA0"), QStringLiteral("MRK")}}));
    yer.adim();
    yer.tikla();   // a web banner without a link: nothing
    yer.adim();
    yer.tikla();   // not a web address: refused
    TarayiciAciciAyarla({});
    // Neither web banner opened anything, and the search callback ran only once.
    QVERIFY(acilan.isEmpty());
    QCOMPARE(aramalar.size(), 1);
    QVERIFY(t.isActive());
}

void TestBanner::kapanistaYukleyici()
{
    TestSorgu::GeriAl geri(QStringLiteral("TB_BANNER"));
    // Twenty-three rows make the load page three times, so it is still running when the place is
    // destroyed.
    bannerlar(QStringLiteral("L"), 23);
    auto yer = std::make_unique<BannerYeri>(QStringLiteral("L"));
    yer->yenidenYukle();
    QVERIFY(yer->yukleniyor());
    // The window goes while the loader still runs: it is neither waited for nor told.
    yer.reset();
    // The loader has to finish by itself after its place is gone; running loaders must drop to
    // zero within 20 s.
    QTRY_COMPARE_WITH_TIMEOUT(BannerYukleyici::calisanSayisi(), 0, 20000);
    // Delivers pending deleteLater events, so objects scheduled for deletion are destroyed before
    // the test returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TestBanner)
#include "tst_banner.moc"
