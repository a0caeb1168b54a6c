// Printed documents through the PDF they produce: pdftotext reads the text of each page back,
// so page numbers, Turkish letters, money formatting and the footer band are checked as a
// reader of the paper would see them.
#include "base/Para.h"
#include "support/report/Rapor.h"

#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString pdfMetni(const QString& yol, int sayfa = 0)
{
    QStringList arg = {QStringLiteral("-layout")};
    if (sayfa > 0)
        arg << QStringLiteral("-f") << QString::number(sayfa) << QStringLiteral("-l") << QString::number(sayfa);
    arg << yol << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), arg);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext başarısız>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

Rapor ornekRapor(int satirSayisi)
{
    Rapor r;
    r.belgeAdi = QStringLiteral("Cari Hesap Ekstresi");
    r.baslik = {{QStringLiteral("ŞİŞLİ ĞÜÇÖ Iıİi OTOMOTİV"), {}, true, true, 3},
                {QStringLiteral("Kod        : B1001"), QStringLiteral("Tel  : 0212 000 00 00"), true}};
    r.kolonlar = {{QStringLiteral("Tarih"), 20}, {QStringLiteral("Fiş No"), 32}, {QStringLiteral("Açıklama"), 58},
                  {QStringLiteral("Borç"), 25, Qt::AlignRight}};
    for (int i = 1; i <= satirSayisi; ++i)
        r.satirlar << QStringList{QStringLiteral("01.02.2026"), QStringLiteral("F%1").arg(i, 5, 10, QLatin1Char('0')),
                                  QStringLiteral("Satış faturası"), ParaMetni(i * 1000.0)};
    r.altBilgi << QStringList{QString(), QString(), QStringLiteral("TOPLAMLAR"), QStringLiteral("7.000,00")};
    r.sonMetin << QStringLiteral("YALNIZ : yediBinTürkLirası");
    r.formKodu = QStringLiteral("P09-FROI");
    return r;
}

} // namespace

class TstRapor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void para_data()
    {
        QTest::addColumn<double>("tutar");
        QTest::addColumn<QString>("metin");
        QTest::newRow("binlik") << 7000.0 << "7.000,00";
        QTest::newRow("eksi") << -300.0 << "-300,00";
        QTest::newRow("eksi sıfır") << -0.004 << "0,00";
        QTest::newRow("kalıntı") << (0.1 + 0.2 - 0.3) << "0,00";
        QTest::newRow("ters kalıntı") << (0.3 - 0.1 - 0.2) << "0,00";
        QTest::newRow("yarım kuruş") << 0.285 << "0,29";
        QTest::newRow("milyon") << 1234567.891 << "1.234.567,89";
    }
    void para()
    {
        QFETCH(double, tutar);
        QFETCH(QString, metin);
        QCOMPARE(ParaMetni(tutar), metin);
    }

    void sayfalar_data()
    {
        QTest::addColumn<int>("satir");
        QTest::addColumn<int>("sayfa");
        QTest::newRow("tek sayfa") << 5 << 1;
        QTest::newRow("iki sayfa") << 80 << 2;
        QTest::newRow("üç sayfa") << 140 << 3;
    }
    void sayfalar()
    {
        QFETCH(int, satir);
        QFETCH(int, sayfa);
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("r.pdf"));
        const Rapor r = ornekRapor(satir);
        QVERIFY(r.pdfYaz(yol));
        for (int s = 1; s <= sayfa; ++s) {
            const QString metin = pdfMetni(yol, s);
            QVERIFY2(metin.contains(QStringLiteral("Sayfa %1 / %2").arg(s).arg(sayfa)), qPrintable(metin.left(400)));
            // The column header repeats on every page; the title only heads the first.
            QVERIFY(metin.contains(QStringLiteral("Açıklama")));
            QCOMPARE(metin.contains(QStringLiteral("ŞİŞLİ ĞÜÇÖ Iıİi OTOMOTİV")), s == 1);
            // The footer band and the words come after the last row only.
            QCOMPARE(metin.contains(QStringLiteral("TOPLAMLAR")), s == sayfa);
            QCOMPARE(metin.contains(QStringLiteral("YALNIZ : yediBinTürkLirası")), s == sayfa);
            QVERIFY(metin.contains(QStringLiteral("P09-FROI")));
        }
        // Every row printed once, money in the Turkish form.
        const QString hepsi = pdfMetni(yol);
        QCOMPARE(hepsi.count(QStringLiteral("Satış faturası")), satir);
        QVERIFY(hepsi.contains(ParaMetni(satir * 1000.0)));
        QVERIFY(!hepsi.contains(QStringLiteral("Sayfa %1 /").arg(sayfa + 1)));
    }

    void altBantSigmazsaYeniSayfada()
    {
        // Exactly as many rows as fill the first page: the footer band moves to a page of its own.
        QPdfWriter olcu(QStringLiteral("/dev/null"));
        Rapor r = ornekRapor(1);
        r.sayfaDuzeniUygula(&olcu);
        olcu.setResolution(300);
        int n = 1;
        while (r.sayfaSayisi(&olcu) == 1) {
            r = ornekRapor(++n);
        }
        // n rows no longer fit with the footer: page 2 holds either the last row or the footer.
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("r.pdf"));
        QVERIFY(r.pdfYaz(yol));
        QVERIFY(pdfMetni(yol, 2).contains(QStringLiteral("TOPLAMLAR")));
        QVERIFY(!pdfMetni(yol, 1).contains(QStringLiteral("TOPLAMLAR")));
        QCOMPARE(pdfMetni(yol).count(QStringLiteral("Satış faturası")), n);
    }

    void onizleyiciDegistirilebilir()
    {
        // Screens hand their report to the preview; tests receive it instead of a window.
        const Rapor* alinan = nullptr;
        Rapor::onizleyici = [&alinan](const Rapor& r, QWidget*) { alinan = &r; };
        const Rapor r = ornekRapor(3);
        r.onizle(nullptr);
        Rapor::onizleyici = {};
        QCOMPARE(alinan, &r);
    }

    void yazilamayanDosya()
    {
        QString hata;
        QVERIFY(!ornekRapor(2).pdfYaz(QStringLiteral("/olmayan/klasor/r.pdf"), &hata));
        QVERIFY(!hata.isEmpty());
    }
};

QTEST_MAIN(TstRapor)
#include "tst_rapor.moc"
