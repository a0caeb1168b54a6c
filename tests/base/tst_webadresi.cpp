// The one way out to the system browser: only http and https addresses with a host leave the
// program, and addresses built from data carry every value percent-encoded, keys in order.
#include "base/WebAdresi.h"

#include <QtTest>

class TstWebAdresi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each row and clears the fake opener, so a recording lambda never outlives the row
    // that installed it.
    void cleanup() { TarayiciAciciAyarla({}); }

    void acilir_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("https") << "https://kargo.example/takip?no=12" << true;
        QTest::newRow("http") << "http://kargo.example/" << true;
        // The scheme check ignores letter case.
        QTest::newRow("büyük harf şema") << "HTTPS://kargo.example/" << true;
        QTest::newRow("betik") << "javascript:alert(1)" << false;
        QTest::newRow("dosya") << "file:///etc/passwd" << false;
        QTest::newRow("ftp") << "ftp://kargo.example/x" << false;
        QTest::newRow("posta") << "mailto:a@b.example" << false;
        QTest::newRow("göreli") << "home/index?uuid=1" << false;
        // Even an http scheme is refused when the address has no host.
        QTest::newRow("sunucusuz") << "http:///yol" << false;
        QTest::newRow("boş") << "" << false;
    }
    void acilir()
    {
        QFETCH(QString, adres);
        QFETCH(bool, acilir);
        QList<QUrl> acilan;
        // Records instead of launching a browser and reports success, so the test sees each
        // address that would have left the program.
        TarayiciAciciAyarla([&acilan](const QUrl& u) {
            acilan << u;
            return true;
        });
        QCOMPARE(WebAdresiAc(QUrl(adres)), acilir);
        // A refused address must never reach the opener, and an accepted one reaches it exactly
        // once.
        QCOMPARE(acilan.size(), acilir ? 1 : 0);
    }

    void olustur_data()
    {
        QTest::addColumn<QString>("taban");
        QTest::addColumn<QString>("beklenen");
        // Parameters stay in the order given, and every value is percent-encoded, including '&',
        // '=', space, '+' and UTF-8 bytes such as "Ç" as %C3%87.
        QTest::newRow("kök") << "https://ebelge.example/" << "https://ebelge.example/home/index?MusteriId=13&uuid=a%26b%3Dc%20d&Tip=%C3%87%2B1";
        QTest::newRow("eğik çizgisiz") << "https://ebelge.example" << "https://ebelge.example/home/index?MusteriId=13&uuid=a%26b%3Dc%20d&Tip=%C3%87%2B1";
        // Surrounding spaces are trimmed, and the relative path is appended after the base's own
        // path, with a slash added where the base has none.
        QTest::newRow("alt yol") << " https://x.example/ebelge " << "https://x.example/ebelge/home/index?MusteriId=13&uuid=a%26b%3Dc%20d&Tip=%C3%87%2B1";
        QTest::newRow("tanımsız") << "" << "";
        QTest::newRow("web değil") << "file:///tmp/" << "";
    }
    void olustur()
    {
        QFETCH(QString, taban);
        QFETCH(QString, beklenen);
        const QUrl u = WebAdresiOlustur(taban, QStringLiteral("home/index"),
                                        {{QStringLiteral("MusteriId"), QStringLiteral("13")},
                                         {QStringLiteral("uuid"), QStringLiteral("a&b=c d")},
                                         {QStringLiteral("Tip"), QStringLiteral("Ç+1")}});
        QCOMPARE(u.toString(QUrl::FullyEncoded), beklenen);
        // An empty result must also be an invalid QUrl.
        QCOMPARE(u.isValid(), !beklenen.isEmpty());
    }
};

QTEST_MAIN(TstWebAdresi)
#include "tst_webadresi.moc"
