/*
 * Pins down the text helpers from Metin.h: conversion between QString and single Windows-1254
 * bytes, an MD5 of that byte form as upper-case hex, Turkish case mapping independent of the
 * default locale, a 6-bit text encoding over MetinKodlaAlfabesi with its decoder, a six-letter
 * substitution, and amounts written out in Turkish words. The expected values are fixed constants,
 * so any change in the byte mapping, the alphabet or the wording shows up as a failed compare.
 * Tests that change the Qt default locale or the C locale restore them before comparing, so a
 * failure cannot leave a changed locale for later tests.
 */
#include "base/Metin.h"

#include <QLocale>
#include <QSet>
#include <QtTest>

#include <clocale>
#include <cmath>
#include <limits>
#include <stdexcept>

class TstMetin : public QObject {
    Q_OBJECT

private slots:
    void tekBayt_data();
    void tekBayt();
    void tekBaytTumBaytlarGeriDoner();
    void md5Hex_data();
    void md5Hex();
    void buyukKucukHarf_data();
    void buyukKucukHarf();
    void metinKodla_data();
    void metinKodla();
    void metinKodlaGidisDonus_data();
    void metinKodlaGidisDonus();
    void metinCozAlfabeDisindaDurur();
    void alfabe();
    void netsisMetni_data();
    void netsisMetni();
    void tutarYaziyla_data();
    void tutarYaziyla();
    void tutarYaziylaYerelAyarBagimsiz_data();
    void tutarYaziylaYerelAyarBagimsiz();
    void tutarYaziylaAralikDisi();
};

void TstMetin::tekBayt_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QByteArray>("hex");
    // expected bytes taken from Python's cp1254 codec
    QTest::newRow("ascii") << QStringLiteral("aZ09~") << QByteArray("615A30397E");
    QTest::newRow("turkish") << QStringLiteral(u"ĞÜŞİÖÇğüşıöç") << QByteArray("D0DCDEDDD6C7F0FCFEFDF6E7");
    // Upper-half signs keep their own bytes: € becomes 80, ‚ 82, Ÿ 9F and ÿ FF.
    QTest::newRow("upper half") << QStringLiteral(u"€‚Ÿ ÿ") << QByteArray("80829F20FF");
    // Latin-1 letters whose places Windows-1254 gave to Turkish ones have no byte
    QTest::newRow("latin1 only") << QStringLiteral(u"ÐÝÞðýþ") << QByteArray("3F3F3F3F3F3F");
    // A character with no byte in the code page becomes '?' (3F), still one byte per character.
    QTest::newRow("no byte") << QStringLiteral(u"a\u0416b") << QByteArray("613F62");
    // A surrogate pair gives a single '?', so the byte count follows code points, not UTF-16
    // units.
    QTest::newRow("outside bmp is one ?") << QStringLiteral(u"x\U0001F600y") << QByteArray("783F79");
    // A null QString gives an empty array.
    QTest::newRow("empty") << QString() << QByteArray();
}

void TstMetin::tekBayt()
{
    QFETCH(QString, metin);
    QFETCH(QByteArray, hex);
    const QByteArray bytes = TekBaytaCevir(metin);
    QCOMPARE(bytes.toHex().toUpper(), hex);
    // Rows that produced '?' are lossy, so only the others are converted back and compared.
    if (!hex.contains("3F"))
        QCOMPARE(TekBayttan(bytes), metin);
}

void TstMetin::tekBaytTumBaytlarGeriDoner()
{
    // All 256 byte values in order.
    QByteArray hepsi;
    for (int i = 0; i < 256; ++i)
        hepsi.append(char(i));
    const QString metin = TekBayttan(hepsi);
    // Size 256 together with the exact round trip means every byte maps to exactly one QChar and
    // back.
    QCOMPARE(metin.size(), 256);
    QCOMPARE(TekBaytaCevir(metin), hepsi);
    // 0xDD must be İ (U+0130), 0xFD ı (U+0131) and 0x80 € (U+20AC), places where this code page
    // differs from Latin-1.
    QCOMPARE(metin.at(0xDD), QChar(0x0130));
    QCOMPARE(metin.at(0xFD), QChar(0x0131));
    QCOMPARE(metin.at(0x80), QChar(0x20AC));
}

void TstMetin::md5Hex_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("ozet");
    // python3 hashlib.md5(text.encode("cp1254")).hexdigest().upper()
    QTest::newRow("xjq") << QStringLiteral("xjq") << QStringLiteral("763B8C047DA62A2699B620F8C696B9D0");
    QTest::newRow("turkish") << QStringLiteral(u"Şifre123ığü")
                             << QStringLiteral("24EA8C12B7ED74481131954F81AF4581");
    // The empty row is the well-known digest of zero bytes.
    QTest::newRow("empty") << QString() << QStringLiteral("D41D8CD98F00B204E9800998ECF8427E");
}

void TstMetin::md5Hex()
{
    QFETCH(QString, metin);
    QFETCH(QString, ozet);
    QCOMPARE(Md5Hex1254(metin), ozet);
}

void TstMetin::buyukKucukHarf_data()
{
    QTest::addColumn<QString>("kucuk");
    QTest::addColumn<QString>("buyuk");
    // 'i' must become dotted 'İ' and 'ı' plain 'I', and both map back.
    QTest::newRow("dotted i") << QStringLiteral("istanbul") << QStringLiteral(u"İSTANBUL");
    QTest::newRow("dotless i") << QStringLiteral(u"ışık") << QStringLiteral(u"IŞIK");
    // Mixed order shows each letter is mapped on its own.
    QTest::newRow("both") << QStringLiteral(u"iı ıi") << QStringLiteral(u"İI Iİ");
    QTest::newRow("other letters") << QStringLiteral(u"çöğüş abc") << QStringLiteral(u"ÇÖĞÜŞ ABC");
    // Digits and punctuation pass through; only the letters change.
    QTest::newRow("code") << QStringLiteral(u"vlt-12i.x") << QStringLiteral(u"VLT-12İ.X");
    QTest::newRow("empty") << QString() << QString();
}

void TstMetin::buyukKucukHarf()
{
    QFETCH(QString, kucuk);
    QFETCH(QString, buyuk);
    // an English default locale must not turn i into I
    const QLocale onceki;
    // An English default maps i to plain I; the rows need dotted İ, so the functions must not
    // follow the default locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString b = TurkceBuyukHarf(kucuk);
    const QString k = TurkceKucukHarf(buyuk);
    QLocale::setDefault(onceki);
    QCOMPARE(b, buyuk);
    QCOMPARE(k, kucuk);
}

void TstMetin::metinKodla_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("kod");
    // computed with a separate Python rendering of the encoding over the same alphabet
    QTest::newRow("one byte") << QStringLiteral("a") << QStringLiteral("9W");
    // Five bytes are 40 bits, and (40 + 5) / 6 = 7 characters.
    QTest::newRow("five bytes") << QStringLiteral(u"Şifre") << QStringLiteral("qKVKQK4");
    QTest::newRow("turkish") << QStringLiteral(u"İstanbul ığüşöç ĞÜŞİÖÇ")
                             << QStringLiteral("qYNM9JkuxJL3UoC_U0l8rNCQqPqJSL");
    QTest::newRow("program key") << QStringLiteral("VLT-2011-ANAHTAR-19")
                                 << QStringLiteral("R.S46zrLjzDPW4kmAfXm4uMSnW");
    // Empty encodes and decodes to empty.
    QTest::newRow("empty") << QString() << QString();
}

void TstMetin::metinKodla()
{
    QFETCH(QString, metin);
    QFETCH(QString, kod);
    QCOMPARE(MetinKodla(metin), kod);
    // Both directions use the same pair, so encoder and decoder must agree on bit order and
    // alphabet.
    QCOMPARE(MetinCoz(kod), metin);
}

void TstMetin::metinKodlaGidisDonus_data()
{
    QTest::addColumn<QString>("metin");
    // Bytes 255 down to 0, the reverse of the order in tekBaytTumBaytlarGeriDoner.
    QByteArray hepsi;
    for (int i = 0; i < 256; ++i)
        hepsi.append(char(255 - i));
    // lengths 0, 1, 2 modulo 3 end the encoding with 0, 2 and 4 bits left over
    QTest::newRow("all bytes (256)") << TekBayttan(hepsi);
    QTest::newRow("all bytes (255)") << TekBayttan(hepsi.left(255));
    QTest::newRow("all bytes (254)") << TekBayttan(hepsi.left(254));
    QTest::newRow("password") << QStringLiteral(u"Gizli Şifre 2024!ğ");
    // Four NUL characters must come back as four, so zero bytes are data, not an end mark.
    QTest::newRow("zeros") << QString(QChar(0)).repeated(4);
    QTest::newRow("single turkish") << QStringLiteral(u"ı");
}

void TstMetin::metinKodlaGidisDonus()
{
    QFETCH(QString, metin);
    const QString kod = MetinKodla(metin);
    // The length is the bit count divided by 6, rounded up: 256 bytes give (2048 + 5) / 6 = 342
    // characters.
    QCOMPARE(kod.size(), (TekBaytaCevir(metin).size() * 8 + 5) / 6);
    for (const QChar c : kod)
        QVERIFY(QByteArray(MetinKodlaAlfabesi).contains(char(c.unicode())));
    QCOMPARE(MetinCoz(kod), metin);
}

void TstMetin::metinCozAlfabeDisindaDurur()
{
    // Decoding stops at the first character outside the alphabet, here '!', so the valid "9W9W"
    // after it is ignored.
    QCOMPARE(MetinCoz(QStringLiteral("qKVKQK4") + QStringLiteral("!9W9W")), QStringLiteral(u"Şifre"));
    // '=' stops decoding too, so no padding character is read.
    QCOMPARE(MetinCoz(QStringLiteral("9W=9W")), QStringLiteral("a"));
    // A non-ASCII 'ç' stops decoding the same way.
    QCOMPARE(MetinCoz(QStringLiteral(u"9Wç9W")), QStringLiteral("a"));
    // A leading space stops decoding at once, giving an empty string.
    QCOMPARE(MetinCoz(QStringLiteral(" 9W")), QString());
    // a single character holds only 6 bits: no whole byte yet
    QCOMPARE(MetinCoz(QStringLiteral("9")), QString());
}

void TstMetin::alfabe()
{
    const QByteArray alfabe(MetinKodlaAlfabesi);
    // Exactly 64 characters, one for each 6-bit value.
    QCOMPARE(alfabe.size(), 64);
    QSet<char> farkli;
    for (const char c : alfabe) {
        // Space and control characters are excluded, so encoded text never contains whitespace.
        QVERIFY2(c > ' ' && c < 127, "printable ASCII only");
        farkli.insert(c);
    }
    // 64 distinct entries give every 6-bit value its own character, so decoding is unambiguous.
    QCOMPARE(farkli.size(), 64);
    // The alphabet must differ from the standard Base64 order.
    QVERIFY(alfabe != QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"));
}

void TstMetin::netsisMetni_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("netsis");
    // Only Ş ş İ ı Ğ ğ are replaced, each by one Latin-1 letter; the word row shows replacement
    // inside other text.
    QTest::newRow("six letters") << QStringLiteral(u"ŞşİıĞğ") << QStringLiteral(u"þÞÝýÐð");
    QTest::newRow("word") << QStringLiteral(u"DİŞLİ ığdır") << QStringLiteral(u"DÝþLÝ ýðdýr");
    QTest::newRow("others unchanged") << QStringLiteral(u"çöüÇÖÜ iIaZ09-")
                                      << QStringLiteral(u"çöüÇÖÜ iIaZ09-");
    QTest::newRow("empty") << QString() << QString();
}

void TstMetin::netsisMetni()
{
    QFETCH(QString, metin);
    QFETCH(QString, netsis);
    QCOMPARE(NetsisMetni(metin), netsis);
}

void TstMetin::tutarYaziyla_data()
{
    QTest::addColumn<double>("tutar");
    QTest::addColumn<int>("mod");
    QTest::addColumn<QString>("yazi");

    // Mode 1 writes only lira, 0 writes lira and kuruş joined by " / ", and 2 only kuruş; each
    // part ends in ".TL" or ".KR", and the whole result in a space.
    QTest::newRow("1000 lira") << 1000.0 << 1 << QStringLiteral(u"BİN.TL ");
    // A zero part still prints its unit, with an empty word before ".KR".
    QTest::newRow("1000 both") << 1000.0 << 0 << QStringLiteral(u"BİN.TL / .KR ");
    QTest::newRow("0.05 kurus") << 0.05 << 2 << QStringLiteral(u"BEŞ.KR ");
    // Numbers are one run of words with no spaces: 1250 is BİN + İKİYÜZ + ELLİ.
    QTest::newRow("1250.5") << 1250.5 << 0 << QStringLiteral(u"BİNİKİYÜZELLİ.TL / ELLİ.KR ");
    QTest::newRow("1250.5 lira") << 1250.5 << 1 << QStringLiteral(u"BİNİKİYÜZELLİ.TL ");
    QTest::newRow("1250.5 kurus") << 1250.5 << 2 << QStringLiteral(u"ELLİ.KR ");
    // Zero has no word, so both parts are empty.
    QTest::newRow("zero") << 0.0 << 0 << QStringLiteral(u".TL / .KR ");
    QTest::newRow("99.99") << 99.99 << 0 << QStringLiteral(u"DOKSANDOKUZ.TL / DOKSANDOKUZ.KR ");
    // 919 is DOKUZYÜZ + ONDOKUZ; a single hundred is YÜZ with no BİR, as the 101000 row also
    // shows.
    QTest::newRow("hundreds") << 919.0 << 1 << QStringLiteral(u"DOKUZYÜZONDOKUZ.TL ");
    // only the thousands group that reads exactly "one thousand" drops the "one"
    QTest::newRow("11000") << 11000.0 << 1 << QStringLiteral(u"ONBİRBİN.TL ");
    // 101 thousands keeps YÜZBİR before BİN: the "one" goes only when the group is exactly 1.
    QTest::newRow("101000") << 101000.0 << 1 << QStringLiteral(u"YÜZBİRBİN.TL ");
    QTest::newRow("1001") << 1001.0 << 1 << QStringLiteral(u"BİNBİR.TL ");
    // Millions keep BİR; only the thousands group drops it.
    QTest::newRow("million") << 1000000.0 << 1 << QStringLiteral(u"BİRMİLYON.TL ");
    QTest::newRow("1001000") << 1001000.0 << 1 << QStringLiteral(u"BİRMİLYONBİN.TL ");
    QTest::newRow("2001001.01") << 2001001.01 << 0
                                << QStringLiteral(u"İKİMİLYONBİNBİR.TL / BİR.KR ");
    QTest::newRow("billion") << 3000000000.0 << 1 << QStringLiteral(u"ÜÇMİLYAR.TL ");
    // Every group of three digits up to KATRİLYON, each followed by its scale word.
    QTest::newRow("all groups") << 1234567890123456.0 << 1
                                << QStringLiteral(u"BİRKATRİLYONİKİYÜZOTUZDÖRTTRİLYONBEŞYÜZALTMIŞYEDİMİLYAR"
                                                  u"SEKİZYÜZDOKSANMİLYONYÜZYİRMİÜÇBİNDÖRTYÜZELLİALTI.TL ");
    QTest::newRow("quadrillions") << 5e15 << 1 << QStringLiteral(u"BEŞKATRİLYON.TL ");
    // rounding to kuruş
    QTest::newRow("half kurus up") << 0.005 << 2 << QStringLiteral(u"BİR.KR ");
    QTest::newRow("below half") << 0.004 << 0 << QStringLiteral(u".TL / .KR ");
    // 1.999 rounds to 2.00, carrying into lira.
    QTest::newRow("1.999") << 1.999 << 0 << QStringLiteral(u"İKİ.TL / .KR ");
    // The carry runs on through the thousands: 1999.999 becomes 2000.00.
    QTest::newRow("1999.999") << 1999.999 << 0 << QStringLiteral(u"İKİBİN.TL / .KR ");
    // As a double 1.005 is stored a little below 1.005, yet one kuruş is expected, so rounding
    // must allow for that.
    QTest::newRow("1.005") << 1.005 << 0 << QStringLiteral(u"BİR.TL / BİR.KR ");
    QTest::newRow("0.995") << 0.995 << 0 << QStringLiteral(u"BİR.TL / .KR ");
    // 0.1 + 0.2 is 0.30000000000000004 as doubles and must still read as thirty kuruş.
    QTest::newRow("sum error") << 0.1 + 0.2 << 2 << QStringLiteral(u"OTUZ.KR ");
    // Rounding carries across three groups into BİRMİLYON.
    QTest::newRow("999999.995") << 999999.995 << 1 << QStringLiteral(u"BİRMİLYON.TL ");
    // the sign is not spoken
    QTest::newRow("negative") << -1250.5 << 0 << QStringLiteral(u"BİNİKİYÜZELLİ.TL / ELLİ.KR ");
    // An unknown mode such as 3 gives an empty string.
    QTest::newRow("unknown mode") << 1250.5 << 3 << QString();
}

void TstMetin::tutarYaziyla()
{
    QFETCH(double, tutar);
    QFETCH(int, mod);
    QFETCH(QString, yazi);
    QCOMPARE(TutarYaziyla(tutar, mod), yazi);
}

void TstMetin::tutarYaziylaYerelAyarBagimsiz_data()
{
    QTest::addColumn<QString>("yerel");
    QTest::addColumn<double>("tutar");
    QTest::addColumn<QString>("yazi");
    // The expected words match tutarYaziyla's rows for the same amounts, whatever separator each
    // locale uses.
    for (const char* yerel : {"de_DE", "tr_TR", "C"}) {
        QTest::addRow("%s 1250.5", yerel) << QString::fromLatin1(yerel) << 1250.5
                                          << QStringLiteral(u"BİNİKİYÜZELLİ.TL / ELLİ.KR ");
        QTest::addRow("%s 2001001.01", yerel) << QString::fromLatin1(yerel) << 2001001.01
                                              << QStringLiteral(u"İKİMİLYONBİNBİR.TL / BİR.KR ");
        QTest::addRow("%s 1999.999", yerel) << QString::fromLatin1(yerel) << 1999.999
                                            << QStringLiteral(u"İKİBİN.TL / .KR ");
    }
}

void TstMetin::tutarYaziylaYerelAyarBagimsiz()
{
    QFETCH(QString, yerel);
    QFETCH(double, tutar);
    QFETCH(QString, yazi);

    const QLocale oncekiQt;
    // Called with nullptr setlocale only queries; the text is copied because the next call may
    // overwrite the returned buffer.
    const std::string oncekiC = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(yerel));
    // the C library locale too, where the machine has it
    std::setlocale(LC_ALL, (yerel + QStringLiteral(".UTF-8")).toLatin1().constData());
    // Formatted while the locale is set, so after restoring it can be checked that the locale
    // really writes a decimal comma.
    const QString yerelBicim = QLocale().toString(1.5);
    const QString sonuc = TutarYaziyla(tutar, 0);
    // Both locales are restored before any compare, since a failing QCOMPARE returns at once.
    std::setlocale(LC_ALL, oncekiC.c_str());
    QLocale::setDefault(oncekiQt);

    // the chosen locale really writes a decimal comma
    if (yerel != QStringLiteral("C"))
        QCOMPARE(yerelBicim, QStringLiteral("1,5"));
    QCOMPARE(sonuc, yazi);
}

void TstMetin::tutarYaziylaAralikDisi()
{
    // Amounts with more than eighteen integer digits throw std::out_of_range, negative ones
    // included by their size.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, TutarYaziyla(1e18, 0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, TutarYaziyla(-1e19, 1));
    // NaN and infinity throw as well instead of producing words.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, TutarYaziyla(std::numeric_limits<double>::quiet_NaN(), 0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, TutarYaziyla(std::numeric_limits<double>::infinity(), 0));
    // the largest amount that still fits eighteen digits
    QCOMPARE(TutarYaziyla(999999999999999872.0, 1).left(28), QStringLiteral(u"DOKUZYÜZDOKSANDOKUZKATRİLYON"));
}

QTEST_GUILESS_MAIN(TstMetin)
#include "tst_metin.moc"
