// The invoice and waybill detail against the stand-in documents: found by its day whatever the
// time on either side, lines read by the document kind, the printed invoice with the amount in
// words, the electronic copy and copying a cell.
#include "TestOrtami.h"
#include "TestSorgu.h"

#include "base/DialogResponder.h"
#include "base/Kurulum.h"
#include "base/Metin.h"
#include "base/Para.h"
#include "base/TProperties.h"
#include "base/WebAdresi.h"
#include "orders/TFrmFaturaDetay.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"
#include "support/report/Rapor.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

using TestSorgu::calistir;
using TestSorgu::deger;

// Opens the invoice detail form on documents of customer B1001 read from the test database, and
// routes browser openings into m_acilan and report previews into m_raporlar so each test can check
// what the form would have shown.
class TstFaturaDetay : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOrtami> m_ortam;
    // Read in initTestCase; the profile is built from it only after oku() succeeds.
    Kurulum m_kurulum;
    // Forms take the profile by reference, so it must outlive every form; cleanupTestCase resets
    // it before the environment, the reverse of creation.
    std::unique_ptr<TProperties> m_profil;
    // URLs the form asked the browser to open, collected by the hook set in initTestCase and
    // emptied by init before each test.
    QList<QUrl> m_acilan;
    // Reports handed to the previewer hook instead of being shown; each is stored so basilanFatura
    // can write it to PDF.
    QList<Rapor> m_raporlar;

    // The first document of a kind for B1001: number and date.
    QPair<QString, QDateTime> belge(const QString& tur)
    {
        // Ordering by TARIH with limit 1 makes the choice repeatable, so every test that asks for
        // the same kind works on the same document.
        const QString no = deger(QStringLiteral("select FATIRS_NO from TBLFATUIRS where FTIRSIP=:t and CARI_KODU='B1001'"
                                                " order by TARIH limit 1"), {{QStringLiteral("t"), tur}}).toString();
        // TARIH is read as text; left(19) drops the ".zzz" millisecond tail, leaving 19
        // characters, so the fixed format without milliseconds parses.
        const QString t = deger(QStringLiteral("select TARIH from TBLFATUIRS where FATIRS_NO=:n"), {{QStringLiteral("n"), no}}).toString();
        return {no, QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
    }
    // The number, customer, date and name are all set before yukle() so the load runs with them;
    // the caller owns the returned form.
    std::unique_ptr<TFrmFaturaDetay> ac(const QString& no, const QDateTime& tarih)
    {
        auto f = std::make_unique<TFrmFaturaDetay>(*m_profil);
        f->FaturaNo = no;
        f->CariKodu = QStringLiteral("B1001");
        f->fTarih = tarih;
        f->edtCariIsim->setText(QStringLiteral("YILDIZ OTO"));
        f->yukle();
        return f;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Turkish is made the default locale before any form exists, so amounts formatted by the
        // test and by the form use the same separators.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_ortam = std::make_unique<TestOrtami>();
        QVERIFY(m_kurulum.oku());
        m_profil = std::make_unique<TProperties>(m_kurulum);
        // The hook returns true so the form sees a successful open while the URL is only recorded.
        TarayiciAciciAyarla([this](const QUrl& u) {
            m_acilan << u;
            return true;
        });
        // The previewer keeps a copy of each report; the widget argument is ignored.
        Rapor::onizleyici = [this](const Rapor& r, QWidget*) { m_raporlar << r; };
    }
    void cleanupTestCase()
    {
        // Both hooks are cleared first, so no callback holding this object can run after the
        // members it writes to are gone.
        TarayiciAciciAyarla({});
        Rapor::onizleyici = {};
        m_profil.reset();
        m_ortam.reset();
    }
    void init()
    {
        // Each test starts with no recorded URLs, reports or dialog answers.
        m_acilan.clear();
        m_raporlar.clear();
        m_ortam->responder().clear();
    }

    // Each row writes kayitSaati on the document's own date, then searches from a date gunFarki
    // days away at arayanSaati; the document must be found exactly when the days match. In
    // "sonraki gün" the document at 23:59:59 and the search at 00:00 the next day are one second
    // apart, yet nothing is found.
    void gunuyleBulunur_data()
    {
        QTest::addColumn<QString>("kayitSaati");   // time of day written on the document
        QTest::addColumn<QTime>("arayanSaati");
        QTest::addColumn<int>("gunFarki");
        QTest::addColumn<bool>("bulunur");
        QTest::newRow("gece yarısı") << "00:00:00.000" << QTime(0, 0) << 0 << true;
        QTest::newRow("arayan saatli") << "00:00:00.000" << QTime(15, 30) << 0 << true;
        QTest::newRow("belge saatli") << "14:20:05.000" << QTime(0, 0) << 0 << true;
        QTest::newRow("ikisi saatli") << "23:59:59.000" << QTime(8, 1) << 0 << true;
        QTest::newRow("önceki gün") << "00:00:00.000" << QTime(0, 0) << -1 << false;
        QTest::newRow("sonraki gün") << "23:59:59.000" << QTime(0, 0) << 1 << false;
    }
    void gunuyleBulunur()
    {
        QFETCH(QString, kayitSaati);
        QFETCH(QTime, arayanSaati);
        QFETCH(int, gunFarki);
        QFETCH(bool, bulunur);
        const auto [no, tarih] = belge(QStringLiteral("1"));
        // Only the time of day changes; the date part stays the document's own.
        calistir(QStringLiteral("update TBLFATUIRS set TARIH=:t where FATIRS_NO=:n"),
                 {{QStringLiteral("t"), tarih.date().toString(Qt::ISODate) + QLatin1Char(' ') + kayitSaati}, {QStringLiteral("n"), no}});
        auto f = ac(no, QDateTime(tarih.date().addDays(gunFarki), arayanSaati));
        // When the day differs, the header field stays empty and no lines load.
        QCOMPARE(f->alan(QStringLiteral("FATIRS_NO"))->text(), bulunur ? no : QString());
        QCOMPARE(f->grdFaturaSatir->model()->rowCount() > 0, bulunur);
        // Puts back the date and time read by belge(); the millisecond part is written as zero
        // because the parse in belge() dropped it.
        calistir(QStringLiteral("update TBLFATUIRS set TARIH=:t where FATIRS_NO=:n"),
                 {{QStringLiteral("t"), tarih.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))}, {QStringLiteral("n"), no}});
    }

    // Per FTIRSIP kind: the STHAR_GCKOD and STHAR_BGTIP its lines must carry, and whether the
    // electronic-copy button is shown.
    void belgeTurleri_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("gc");
        QTest::addColumn<QString>("bg");
        QTest::addColumn<bool>("ebelge");
        QTest::newRow("satış faturası") << "1" << "C" << "F" << true;
        QTest::newRow("iade faturası") << "2" << "G" << "F" << false;
        QTest::newRow("satış irsaliyesi") << "3" << "C" << "I" << false;
        QTest::newRow("alış irsaliyesi") << "4" << "G" << "I" << false;
    }
    void belgeTurleri()
    {
        QFETCH(QString, tur);
        QFETCH(QString, gc);
        QFETCH(QString, bg);
        QFETCH(bool, ebelge);
        const auto [no, tarih] = belge(tur);
        QVERIFY(!no.isEmpty());
        auto f = ac(no, tarih);
        // The count filters on all four keys, so lines of another kind filed under the same number
        // are not counted.
        const int beklenen = deger(QStringLiteral("select count(*) from TBLSTHAR where FISNO=:n and STHAR_FTIRSIP=:t and STHAR_GCKOD=:g"
                                                  " and STHAR_BGTIP=:b"),
                                   {{QStringLiteral("n"), no}, {QStringLiteral("t"), tur}, {QStringLiteral("g"), gc}, {QStringLiteral("b"), bg}}).toInt();
        // Guards against a pass where both sides are zero.
        QVERIFY(beklenen > 0);
        QCOMPARE(f->grdFaturaSatir->model()->rowCount(), beklenen);
        // isVisibleTo checks visibility relative to the form, which is never shown on screen.
        QCOMPARE(f->btnEBelgeGetir->isVisibleTo(f.get()), ebelge);
        // The first discount comes back as a rate; the extra fields are read.
        QCOMPARE(f->grdFaturaSatir->model()->value(0, QStringLiteral("ISK1")).toDouble(), 10.0);
        QCOMPARE(f->alan(QStringLiteral("ACIK2"))->text(), QStringLiteral("Yurtiçi Kargo"));
        const double genel = deger(QStringLiteral("select GENELTOPLAM from TBLFATUIRS where FATIRS_NO=:n"), {{QStringLiteral("n"), no}}).toDouble();
        QCOMPARE(f->lblGenelToplam->text(), ParaMetni(genel));
        // "E-Belge Getir" acts only for a sales invoice.
        f->btnEBelgeGetirClick();
        QCOMPARE(m_acilan.size(), ebelge ? 1 : 0);
        if (ebelge) {
            // The opened URL's query must carry the profile's customer id and the document's UUID
            // from TBLCAHAR.
            const QUrlQuery s(m_acilan.first());
            QCOMPARE(m_acilan.first().path(), QStringLiteral("/home/index"));
            QCOMPARE(s.queryItemValue(QStringLiteral("MusteriId")), m_profil->MusteriID);
            QCOMPARE(s.queryItemValue(QStringLiteral("uuid")),
                     deger(QStringLiteral("select UUID from TBLCAHAR where BELGE_NO=:n"), {{QStringLiteral("n"), no}}).toString());
        }
    }

    // Prints, writes the captured report to a temporary PDF and reads its text back with pdftotext
    // ("-" sends it to standard output); simplified() collapses line breaks so phrases split
    // across lines still match.
    void basilanFatura()
    {
        const auto [no, tarih] = belge(QStringLiteral("1"));
        auto f = ac(no, tarih);
        f->btnBasimYap->click();
        QCOMPARE(m_raporlar.size(), 1);
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("f.pdf"));
        QVERIFY(m_raporlar.first().pdfYaz(yol));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {yol, QStringLiteral("-")});
        // Allows up to 60 seconds for the text extraction.
        p.waitForFinished(60000);
        const QString metin = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        const double genel = f->baslik(QStringLiteral("GENELTOPLAM")).toDouble();
        // On failure the last 300 characters of the text are printed, where the totals and amount
        // in words sit.
        QVERIFY2(metin.contains(QStringLiteral("YALNIZ : ") + TutarYaziyla(genel, 0)), qPrintable(metin.right(300)));
        for (const QString& s : {QStringLiteral("BRÜT TOPLAM"), QStringLiteral("GENEL TOPLAM"), QStringLiteral("ARA TOPLAM"),
                                 QStringLiteral("Sayfa 1 / 1"), QStringLiteral("P09-FROI"), ParaMetni(genel), no,
                                 QStringLiteral("YILDIZ OTO YEDEK PARÇA LTD. ŞTİ.")})
            QVERIFY2(metin.contains(s), qPrintable(s));
    }

    // Selects the STOK_KODU cell of the first line and triggers the copy action; the clipboard
    // must then hold that cell's value.
    void kopyala()
    {
        const auto [no, tarih] = belge(QStringLiteral("1"));
        auto f = ac(no, tarih);
        GridView* v = f->grdFaturaSatir->view();
        // The column is found by field name, so a change in column order does not move the
        // selected cell.
        const int kolon = f->grdFaturaSatir->model()->columnIndex(f->grdFaturaSatir->model()->columnByField(QStringLiteral("STOK_KODU")));
        v->setCurrentIndex(f->grdFaturaSatir->model()->index(0, kolon));
        f->mmKopyala->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), f->grdFaturaSatir->model()->value(0, QStringLiteral("STOK_KODU")).toString());
    }
};

QTEST_MAIN(TstFaturaDetay)
#include "tst_faturadetay.moc"
