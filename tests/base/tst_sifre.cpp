/*
 * Exercises the program's text cipher in its DES and AES forms, the key text derivation
 * AnahtarMetni, and the errors the decoders raise. Round trips check that the enciphered value is
 * padded Base64 of whole blocks plus one final block, and fixed answers pin the decoders to a byte
 * format produced outside the program. Malformed input must fail with a SifreHatasi whose message
 * tells a bad Base64 character apart from a bad block layout. The last test chains the pieces in
 * the order a deployment uses them: derive the key text, then encipher and decipher with it.
 */
#include "base/Metin.h"
#include "base/Sifre.h"

#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <stdexcept>

namespace {

using Cozucu = std::function<QString(const QString&, const QString&)>;

// The key text of the fixed answers below; they were enciphered with the openssl command line
// (MD5 of the key text as key, -nopad) over hand-built plain blocks.
const QString kAnahtar = QStringLiteral("3F9A0C11D2E4B756");

// Returns the SifreHatasi message so rows can compare it as text; any other exception escapes and
// fails the row, and "<no error>" makes a missing throw show up as a readable mismatch.
QString hataMetni(const std::function<void()>& islem)
{
    try {
        islem();
    } catch (const SifreHatasi& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("<no error>");
}

} // namespace

class TstSifre : public QObject {
    Q_OBJECT

private slots:
    void gidisDonus_data();
    void gidisDonus();
    void bilinenDegerler_data();
    void bilinenDegerler();
    void bozukGirdi_data();
    void bozukGirdi();
    void bosMetin();
    void yanlisAnahtarBicimHatasiVerir();
    void anahtarMetni();
    void anahtarMetniIleKurulum();
};

void TstSifre::gidisDonus_data()
{
    QTest::addColumn<bool>("aes");
    QTest::addColumn<QString>("metin");

    const QList<QPair<const char*, QString>> metinler = {
        {"0", QString()},
        {"7", QStringLiteral("1433sql")},
        {"8", QStringLiteral("sa-user1")},
        {"15", QStringLiteral("VeltraSiparis_1")},
        {"16", QStringLiteral("VeltraSiparis_16")},
        {"17", QStringLiteral("VeltraSiparis_017")},
        {"turkish", QStringLiteral(u"Şifre: ığüşöç İĞÜŞÖÇ")},
        {"server\\instance", QStringLiteral(u"10.0.0.5\\SQLEXPRESS")},
    };
    for (const bool aes : {false, true}) {
        for (const auto& [ad, metin] : metinler)
            QTest::addRow("%s %s", aes ? "aes" : "des", ad) << aes << metin;
    }
}

void TstSifre::gidisDonus()
{
    QFETCH(bool, aes);
    QFETCH(QString, metin);
    // DES works on 8-byte blocks and AES on 16-byte blocks; the size check below depends on this.
    const int blok = aes ? 16 : 8;

    const QString kapali = aes ? SifreKodlaAes(metin, kAnahtar) : SifreKodlaDes(metin, kAnahtar);
    // whole blocks of the text, then one final block
    const QByteArray ham = QByteArray::fromBase64(kapali.toLatin1());
    // Worked sizes: "1433sql" is 7 bytes, so DES gives (7/8+1)*8 = 8 bytes; "sa-user1" is 8 bytes
    // and gives (1+1)*8 = 16, because a full block still gets a final block of its own;
    // "VeltraSiparis_16" under AES gives (1+1)*16 = 32.
    QCOMPARE(ham.size(), (TekBaytaCevir(metin).size() / blok + 1) * blok);
    // Re-encoding the decoded bytes must give the same text, so the output is plain padded
    // standard Base64 with nothing extra.
    QCOMPARE(QString::fromLatin1(ham.toBase64()), kapali);
    if (!metin.isEmpty())
        QVERIFY(!ham.contains(TekBaytaCevir(metin)));

    QCOMPARE(aes ? SifreCozAes(kapali, kAnahtar) : SifreCozDes(kapali, kAnahtar), metin);
}

void TstSifre::bilinenDegerler_data()
{
    QTest::addColumn<bool>("aes");
    QTest::addColumn<QString>("kapali");
    QTest::addColumn<QString>("acik");
    // padding bytes 0xAA 0xBB must be ignored
    QTest::newRow("des turkish") << false << QStringLiteral("yxVV5h8yh04=") << QStringLiteral(u"Şifre");
    QTest::newRow("des full block + empty final") << false << QStringLiteral("CjUvE12r8A7MQkcO/B+rAQ==")
                                                  << QStringLiteral("ABCDEFGH");
    QTest::newRow("des trailing bytes ignored") << false << QStringLiteral("07hZDPds8yNYWVo=")
                                                << QStringLiteral("1433");
    // The same leading characters as the row above, without its extra bytes and without '='
    // padding, must give the same text, so the decoder accepts unpadded Base64.
    QTest::newRow("des without padding") << false << QStringLiteral("07hZDPds8yM") << QStringLiteral("1433");
    QTest::newRow("aes two blocks") << true << QStringLiteral("jpcnfST6EQIrh4NVoPhYu1IAc6Z2+Pd1ovOSIOOOWuI=")
                                    << QStringLiteral(u"sunucu.veltra.local\\SQL2019");
}

void TstSifre::bilinenDegerler()
{
    QFETCH(bool, aes);
    QFETCH(QString, kapali);
    QFETCH(QString, acik);
    QCOMPARE(aes ? SifreCozAes(kapali, kAnahtar) : SifreCozDes(kapali, kAnahtar), acik);
}

void TstSifre::bozukGirdi_data()
{
    QTest::addColumn<bool>("aes");
    QTest::addColumn<QString>("kapali");
    QTest::addColumn<QString>("hata");

    const QString bicim = QStringLiteral("Invalid file format");
    const QString karakter = QStringLiteral("Invalid Base64 Character");

    // Too little data for one block is a format error, not a character error.
    QTest::newRow("des shorter than a block") << false << QStringLiteral("AAAA") << bicim;
    // A valid one-block DES value is shorter than a single AES block.
    QTest::newRow("aes shorter than a block") << true << QStringLiteral("yxVV5h8yh04=") << bicim;
    QTest::newRow("only padding") << false << QStringLiteral("====") << bicim;
    // count byte larger than the final block can hold
    QTest::newRow("des count 8") << false << QStringLiteral("ldS7t2H/y/I=") << bicim;
    // A count of 8 in a DES final block is already refused, and so is 255.
    QTest::newRow("des count 255") << false << QStringLiteral("CjUvE12r8A7Dvph0nwlWMA==") << bicim;
    QTest::newRow("aes count 16") << true << QStringLiteral("oEKr0ZoBLrUN0g/glj5OrA==") << bicim;

    // The space and line-break rows insert one character into the valid DES value from the fixed
    // answers, so that character alone causes the error.
    QTest::newRow("space") << false << QStringLiteral("yxVV5h8y h04=") << karakter;
    QTest::newRow("line break") << false << QStringLiteral("yxVV5h8y\nh04=") << karakter;
    QTest::newRow("in range, not base64") << false << QStringLiteral("yxVV[h8yh04=") << karakter;
    QTest::newRow("colon") << true << QStringLiteral("jpcnfST6EQIrh4NVoPh:u1IAc6Z2+Pd1ovOSIOOOWuI=") << karakter;
    QTest::newRow("above z") << false << QStringLiteral("yxVV5h8yh04{") << karakter;
    QTest::newRow("non-ascii") << true << QStringLiteral(u"yxVVş5h8yh04") << karakter;
    // U+0141 shares its low byte with "A"
    QTest::newRow("non-ascii like a letter") << false << QStringLiteral(u"yxVV\u0141h8yh04=") << karakter;
    QTest::newRow("= inside") << false << QStringLiteral("yx=V5h8yh04=") << karakter;
    // The same value as the "des full block" answer with '/' and '+' swapped for '_' and '-': only
    // the standard alphabet is accepted.
    QTest::newRow("url-safe alphabet") << false << QStringLiteral("CjUvE12r8A7MQkcO_B-rAQ==") << karakter;
}

void TstSifre::bozukGirdi()
{
    QFETCH(bool, aes);
    QFETCH(QString, kapali);
    QFETCH(QString, hata);
    // Both branches return QString, so the ternary is well formed; the result is discarded because
    // only the thrown message is compared.
    QCOMPARE(hataMetni([&] { aes ? SifreCozAes(kapali, kAnahtar) : SifreCozDes(kapali, kAnahtar); }), hata);
}

void TstSifre::bosMetin()
{
    // An empty input decodes to an empty text without error, unlike "AAAA", which is refused as
    // too short.
    QCOMPARE(SifreCozDes(QString(), kAnahtar), QString());
    QCOMPARE(SifreCozAes(QString(), kAnahtar), QString());
    // an empty value still enciphers to one final block, so it is not mistaken for a missing one
    QVERIFY(!SifreKodlaAes(QString(), kAnahtar).isEmpty());
}

void TstSifre::yanlisAnahtarBicimHatasiVerir()
{
    // With a wrong key the count byte is random; whenever it is out of range the decoder must
    // refuse instead of reading past the block; most of these values must be refused.
    int reddedilen = 0;
    // Each "deger-N" is 7 or 8 bytes, so its cipher is one or two DES blocks; a decode that does
    // not throw must give a different text of fewer than 16 characters.
    for (int i = 0; i < 64; ++i) {
        const QString kapali = SifreKodlaDes(QStringLiteral("deger-%1").arg(i), kAnahtar);
        try {
            const QString acik = SifreCozDes(kapali, QStringLiteral("BASKA-ANAHTAR"));
            QVERIFY(acik != QStringLiteral("deger-%1").arg(i));
            QVERIFY(acik.size() < 16);
        } catch (const SifreHatasi& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Invalid file format"));
            ++reddedilen;
        }
    }
    // Only one refusal among the 64 is required, so the test does not depend on how the wrong key
    // scatters the count byte.
    QVERIFY(reddedilen > 0);
}

void TstSifre::anahtarMetni()
{
    QByteArray sabit;
    // The constant is the 16 bytes 0x10 to 0x1F.
    for (int i = 0x10; i < 0x20; ++i)
        sabit.append(char(i));
    const QString programKey = MetinKodla(QStringLiteral("VLT-2011-ANAHTAR-19"));

    // HMAC-SHA256 computed separately with Python's hmac module
    const QString anahtar = AnahtarMetni(programKey, sabit);
    QCOMPARE(anahtar, QStringLiteral("8A0151C9BFA638E9"));
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{16}$")).match(anahtar).hasMatch());
    // The same inputs give the same key text again.
    QCOMPARE(AnahtarMetni(programKey, sabit), anahtar);

    QVERIFY(AnahtarMetni(MetinKodla(QStringLiteral("VLT-2011-ANAHTAR-18")), sabit) != anahtar);
    QByteArray baskaSabit = sabit;
    // Changing only the last byte of the constant must change the result.
    baskaSabit[15] = char(0x7F);
    QVERIFY(AnahtarMetni(programKey, baskaSabit) != anahtar);

    // Any constant other than 16 bytes, here 15 and 0, throws std::invalid_argument.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, AnahtarMetni(programKey, sabit.left(15)));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, AnahtarMetni(programKey, QByteArray()));
}

void TstSifre::anahtarMetniIleKurulum()
{
    // what the provisioning tool writes and the program reads back
    const QByteArray sabit = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    const QString programKey = MetinKodla(QStringLiteral("KURULUM-ANAHTARI-01"));
    // AnahtarMetni is called again for each use, so both sides rely on it being deterministic; the
    // same derived text serves both ciphers.
    const QString host = SifreKodlaAes(QStringLiteral("db.veltra.example\\SQL"), AnahtarMetni(programKey, sabit));
    const QString kullanici = SifreKodlaDes(QStringLiteral(u"sipariş"), AnahtarMetni(programKey, sabit));
    QCOMPARE(SifreCozAes(host, AnahtarMetni(programKey, sabit)), QStringLiteral("db.veltra.example\\SQL"));
    QCOMPARE(SifreCozDes(kullanici, AnahtarMetni(programKey, sabit)), QStringLiteral(u"sipariş"));
}

// Uses a GUI-less application object, since nothing here opens a window.
QTEST_GUILESS_MAIN(TstSifre)
#include "tst_sifre.moc"
