// Ageing against the stand-in: the buckets' bounds, the salesperson rule of the regional list,
// the ageing total against the statement balance, the printed report read back from its PDF,
// and the small finance lists (pending documents, BA/BS, points) with the customer change.
#include "TestOrtami.h"
#include "TestSorgu.h"

#include "base/Clock.h"
#include "base/DialogResponder.h"
#include "base/Kurulum.h"
#include "base/Para.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "finance/BolgeYaslandirmaSayfasi.h"
#include "finance/FinansListesi.h"
#include "finance/FinansSayfasi.h"
#include "finance/OzelYaslandirmaSayfasi.h"
#include "finance/YaslandirmaRaporu.h"
#include "standin/Standin.h"
#include "support/grid/Grid.h"
#include "support/grid/GridFooter.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"
#include "support/report/Rapor.h"

#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using TestSorgu::calistir;
using TestSorgu::deger;

namespace {

// Returns the report's text as laid out on the page, so tests can match labels and values by line.
// If writing the PDF fails, it returns an empty string and the later content checks fail.
QString pdfMetni(const Rapor& r)
{
    // The temporary directory, with the PDF in it, lives until the function returns, after the
    // extractor has read the file.
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("y.pdf"));
    if (!r.pdfYaz(yol))
        return {};
    QProcess p;
    // The arguments are -layout to keep columns on their lines, and "-" to write the text to
    // standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), yol, QStringLiteral("-")});
    // Waits up to a minute. Output that has not arrived by then is missing from the returned text.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The date fark days from today, in ISO form, for binding into the inserted rows.
QString gun(int fark) { return Clock::today().addDays(fark).toString(QStringLiteral("yyyy-MM-dd")); }

// An open item of B1005, which has no movements of its own.
void kalem(const QString& belge, int gecikme, double tutar)
{
    // The document date is 30 days before the due date, and the due date is gecikme days before
    // today. A negative gecikme means not yet due. tutar and kalan are both the full amount, so
    // the item is entirely open.
    calistir(QStringLiteral("insert into tb_cari_acikkalem (cari_kod, belge_no, tarih, vade_tarihi, tutar, kalan)"
                            " values ('B1005', :b, :t, :v, :u, :u)"),
             {{QStringLiteral("b"), belge}, {QStringLiteral("t"), gun(-gecikme - 30)}, {QStringLiteral("v"), gun(-gecikme)},
              {QStringLiteral("u"), tutar}});
}

} // namespace

class TstYaslandirma : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOrtami> m_ortam;
    Kurulum m_kurulum;
    std::unique_ptr<TProperties> m_profil;
    std::unique_ptr<TProgramUser> m_kullanici;
    // Every report passed to the previewer is collected here instead of being shown. init clears
    // the list before each test.
    QList<Rapor> m_raporlar;
    DialogResponder& responder() { return m_ortam->responder(); }

    // Rebuilds the user for one customer. A salesperson gets P001 and the given regional code. A
    // customer user gets its own code as the user code and no salesperson codes. MusteriYukle()
    // then loads the customer.
    void kullanici(const QString& cari, bool plasiyer, const QString& plsKodu = QStringLiteral("01"))
    {
        m_kullanici = std::make_unique<TProgramUser>();
        m_kullanici->Plasiyermi = plasiyer ? QStringLiteral("E") : QStringLiteral("H");
        m_kullanici->KullaniciTipi = plasiyer ? 1 : 0;
        m_kullanici->KullaniciKodu = plasiyer ? QStringLiteral("P001") : cari;
        m_kullanici->PlasiyerKodu = plasiyer ? QStringLiteral("P001") : QString();
        m_kullanici->CariPlasiyerKodu = plasiyer ? plsKodu : QString();
        m_kullanici->TerninalNo = 1;
        m_kullanici->MusteriYukle(cari);
    }

    // The regional row of a customer, with the procedure called for every salesperson.
    static QVariantMap bolgeSatiri(const QString& cari)
    {
        Query q;
        // A null salesperson code runs the regional list over every customer.
        q.sql(QStringLiteral("EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU")).bindNull(QStringLiteral("PLASIYERKODU"));
        QVariantMap satir;
        // Copies every column of the matching row. An absent customer yields an empty map, and a
        // repeated one keeps its last row.
        for (q.open(); !q.eof(); q.next()) {
            if (q.text(QStringLiteral("CARI_KOD")) != cari)
                continue;
            for (const QString& c : q.columns())
                satir.insert(c, q.value(c));
        }
        return satir;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_ortam = std::make_unique<TestOrtami>();
        QVERIFY(m_kurulum.oku());
        // Reports go to m_raporlar instead of a preview window, so tests can inspect their rows
        // and write them to PDF.
        Rapor::onizleyici = [this](const Rapor& r, QWidget*) { m_raporlar << r; };
        // The login flag is set for the whole test case and cleared again in cleanupTestCase.
        Oturum::GirisBasarili = true;
    }
    void cleanupTestCase()
    {
        Rapor::onizleyici = {};
        Oturum::GirisBasarili = false;
        m_ortam.reset();
    }
    void init()
    {
        responder().clear();
        m_raporlar.clear();
        // The profile is rebuilt each time because several tests change its flags (PuanUygulamasi,
        // CekSenetBugunUyari, OzelYaslandirma).
        m_profil = std::make_unique<TProperties>(m_kurulum);
        kullanici(QStringLiteral("B1001"), true);
    }
    void cleanup() { QVERIFY2(responder().problems().isEmpty(), qPrintable(responder().problems())); }

    void kovaSinirlari_data()
    {
        QTest::addColumn<int>("gecikme");
        // Buckets by delay: S1 runs from 60 days ahead to today, S2 from 1 to 15 days overdue, S3
        // from 16 to 30, S4 from 31 to 45, S5 from 46 to 90, and S6 from 91 on. An item due 61 or
        // more days ahead falls in no bucket.
        QTest::addColumn<int>("kova");   // 1..6, 0: in no bucket
        QTest::newRow("bugün vadeli") << 0 << 1;
        QTest::newRow("60 gün sonra") << -60 << 1;
        QTest::newRow("61 gün sonra") << -61 << 0;
        QTest::newRow("çok ileride") << -400 << 0;
        QTest::newRow("1 gün geçmiş") << 1 << 2;
        QTest::newRow("15") << 15 << 2;
        QTest::newRow("16") << 16 << 3;
        QTest::newRow("30") << 30 << 3;
        QTest::newRow("31") << 31 << 4;
        QTest::newRow("45") << 45 << 4;
        QTest::newRow("46") << 46 << 5;
        QTest::newRow("90") << 90 << 5;
        QTest::newRow("91") << 91 << 6;
        QTest::newRow("çok eski") << 1500 << 6;
    }
    void kovaSinirlari()
    {
        QFETCH(int, gecikme);
        QFETCH(int, kova);
        const TestSorgu::GeriAl geri(QStringLiteral("tb_cari_acikkalem"), QStringLiteral("cari_kod = 'B1005'"));
        kalem(QStringLiteral("T1"), gecikme, 100);
        const QVariantMap s = bolgeSatiri(QStringLiteral("B1005"));
        QVERIFY(!s.isEmpty());
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(s.value(QStringLiteral("S%1").arg(i)).toDouble(), i == kova ? 100.0 : 0.0);
        // The balance counts the item even when it is in no bucket, as the -61 and -400 rows show.
        QCOMPARE(s.value(QStringLiteral("BAKIYE")).toDouble(), 100.0);
        // VADE equals the single item's delay, negative when the item is not yet due.
        QCOMPARE(s.value(QStringLiteral("VADE")).toInt(), gecikme);
        // B1005's salesperson code in the list is 02. That is why a salesperson with 01 must not
        // see it in bolgeListesiPlasiyerKurali.
        QCOMPARE(s.value(QStringLiteral("PLASIYER_KODU")).toString(), QStringLiteral("02"));
    }

    void yaslandirmaToplamiBakiyedir()
    {
        // One source of truth: the ageing of every customer ends at its statement balance.
        const QStringList cariler = TestSorgu::liste(QStringLiteral("select cari_kod from VW_CARIBAKIYE order by cari_kod"));
        // At least eight customers must be checked, so the comparison cannot pass on an empty or
        // tiny set.
        QVERIFY(cariler.size() >= 8);
        int borclu = 0;
        for (const QString& c : cariler) {
            Query q;
            q.procedure(QStringLiteral("ap_GetYaslandirma")).bind(QStringLiteral("@CARIKOD"), c);
            // The procedure also has these output parameters. They are bound so the call matches
            // its signature, but they are not read here.
            for (const char* o : {"@GECIKMEGUN", "@ODEMEVADE", "@CARIISIM", "@CARIADRES", "@CARIL", "@CARIILCE", "@CARITEL", "@CARIKOSULKOD"})
                q.bindOut(QString::fromLatin1(o));
            double son = 0;
            // The last row's TOPLAM holds the customer's total, so the loop keeps overwriting son
            // until the end.
            for (q.open(); !q.eof(); q.next())
                son = q.number(QStringLiteral("TOPLAM"));
            const double bakiye = deger(QStringLiteral("select BAKIYE from VW_CARIBAKIYE where cari_kod=:c"), {{QStringLiteral("c"), c}}).toDouble();
            const double ekstre = deger(QStringLiteral("select IFNULL(SUM(BORC - ALACAK), 0) from TBLCAHAR where CARI_KOD=:c"), {{QStringLiteral("c"), c}}).toDouble();
            // The ageing total must match the balance view and the sum of BORC - ALACAK, each
            // within half a cent.
            QVERIFY2(qAbs(son - bakiye) < 0.005, qPrintable(QStringLiteral("%1: %2 <> %3").arg(c).arg(son).arg(bakiye)));
            QVERIFY2(qAbs(son - ekstre) < 0.005, qPrintable(c));
            borclu += son > 0;
        }
        // At least two customers must owe something, so the matches are not all zero against zero.
        QVERIFY(borclu >= 2);
    }

    void basilanRapor_data()
    {
        QTest::addColumn<bool>("plasiyer");
        QTest::addColumn<QString>("kosul");
        QTest::newRow("plasiyer koşulu görür") << true << "K10";
        // Only a salesperson sees the customer's condition code. A customer user gets an empty
        // value after the label.
        QTest::newRow("bayi görmez") << false << "";
    }
    void basilanRapor()
    {
        QFETCH(bool, plasiyer);
        QFETCH(QString, kosul);
        const TestSorgu::GeriAl geri(QStringLiteral("tb_cari_acikkalem"), QStringLiteral("cari_kod = 'B1005'"));
        // By hand: days 20, 10 and -10; totals 100, 250, 400; delay (2000 + 1500 - 1500) / 400 = 5.
        kalem(QStringLiteral("FT-A"), 20, 100);
        kalem(QStringLiteral("FT-B"), 10, 150);
        kalem(QStringLiteral("FT-C"), -10, 150);
        kullanici(QStringLiteral("B1005"), plasiyer);
        // No parent widget is passed. The report lands in m_raporlar through the previewer hook.
        YaslandirmaYazdir(*m_profil, *m_kullanici, QStringLiteral("B1005"), nullptr);
        QCOMPARE(m_raporlar.size(), 1);
        const Rapor& r = m_raporlar.first();
        QCOMPARE(r.satirlar.size(), 3);
        // Column 6 of the last row holds the running total 100 + 150 + 150 = 400.
        QCOMPARE(r.satirlar.at(2).at(6), QStringLiteral("400,00"));
        const QString metin = pdfMetni(r);
        QVERIFY(metin.contains(m_profil->FirmaUnvan));
        QVERIFY(metin.contains(QStringLiteral("ŞİŞLİ KARDEŞLER OTO")));
        QVERIFY(metin.contains(QRegularExpression(QStringLiteral("Koşul :\\s*%1\\s*$").arg(kosul), QRegularExpression::MultilineOption)));
        QVERIFY(metin.contains(QRegularExpression(QStringLiteral("Toplam Gecikme Günü\\s*:\\s*5\\s*$"), QRegularExpression::MultilineOption)));
        // The acceptable payment date is today minus the five-day weighted delay.
        const QString odeme = Clock::today().addDays(-5).toString(QStringLiteral("dd.MM.yyyy"));
        QVERIFY2(metin.contains(QRegularExpression(QStringLiteral("Kabul Edilebilir Ödeme Tarihi\\s*:\\s*%1").arg(odeme))), qPrintable(metin));
        // The totals line ends with the sum and the delay.
        QVERIFY(metin.contains(QRegularExpression(QStringLiteral("400,00\\s+5\\s*$"), QRegularExpression::MultilineOption)));
        for (const char* s : {"FT-A", "FT-B", "FT-C", "Sayfa 1 / 1", "Vade Tarihi"})
            QVERIFY2(metin.contains(QString::fromUtf8(s)), s);
        // The item not yet due prints its delay as -10 on its own line.
        QVERIFY(metin.contains(QRegularExpression(QStringLiteral("FT-C.*-10"))));
    }

    void borcsuzMusteri()
    {
        // B1005 has no open items unless a test adds them. With no debt, no report is made and
        // only the one message is shown.
        YaslandirmaYazdir(*m_profil, *m_kullanici, QStringLiteral("B1005"), nullptr);
        QVERIFY(m_raporlar.isEmpty());
        QCOMPARE(responder().messageTexts(), QStringList{QStringLiteral("Müşterinin borcu bulunmamaktadır.")});
    }

    void alacakliMusteriTarihsiz()
    {
        // Only a credit: no debt to date, so no payment date, and never day zero of the calendar.
        YaslandirmaYazdir(*m_profil, *m_kullanici, QStringLiteral("B1002"), nullptr);
        QCOMPARE(m_raporlar.size(), 1);
        const QString metin = pdfMetni(m_raporlar.first());
        // The credit prints as a negative balance.
        QVERIFY(metin.contains(QStringLiteral("-300,00")));
        // The payment date label is followed by nothing up to the end of its line.
        QVERIFY(metin.contains(QRegularExpression(QStringLiteral("Kabul Edilebilir Ödeme Tarihi\\s*:\\s*$"), QRegularExpression::MultilineOption)));
        QVERIFY(!metin.contains(QStringLiteral("1899")));
    }

    void bolgeListesiPlasiyerKurali_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<bool>("hepsi");
        // Regional code 01 lists only that salesperson's customers. An empty code, and the code
        // 00, list every customer.
        QTest::newRow("plasiyer kendi carileri") << "01" << false;
        QTest::newRow("kodsuz hepsi") << "" << true;
        QTest::newRow("satış destek hepsi") << "00" << true;
    }
    void bolgeListesiPlasiyerKurali()
    {
        QFETCH(QString, kod);
        QFETCH(bool, hepsi);
        const TestSorgu::GeriAl geri(QStringLiteral("tb_cari_acikkalem"), QStringLiteral("cari_kod = 'B1005'"));
        // A 20-day delay puts the 75 in bucket S3, so the S3 footer has a nonzero sum whenever
        // B1005 is listed.
        kalem(QStringLiteral("T9"), 20, 75);
        kullanici(QStringLiteral("B1001"), true, kod);
        BolgeYaslandirmaSayfasi s(*m_profil, *m_kullanici);
        s.btnYenile->click();
        GridModel* m = s.grdBolgeYaslandirma->model();
        QVERIFY(m->rowCount() >= 2);
        QStringList cariler, plasiyerler;
        double s2 = 0;
        for (int r = 0; r < m->rowCount(); ++r) {
            cariler << m->value(r, QStringLiteral("CARI_KOD")).toString();
            plasiyerler << m->value(r, QStringLiteral("PLASIYER_KODU")).toString();
            s2 += m->value(r, QStringLiteral("S3")).toDouble();
        }
        QVERIFY(cariler.contains(QStringLiteral("B1001")));
        QCOMPARE(cariler.contains(QStringLiteral("B1005")), hepsi);
        // When restricted, every row must carry code 01.
        if (!hepsi)
            QCOMPARE(plasiyerler.count(QStringLiteral("01")), plasiyerler.size());
        const auto log = Standin::cagrilar(QStringLiteral("ap_BolgeYaslandirmaListesi"));
        // Only an empty regional code reaches the procedure as null. The code 00 is passed as it
        // stands.
        QCOMPARE(log.last().params.value(QStringLiteral("PLASIYERKODU")).isNull(), kod.isEmpty());
        // The footer sums the bucket over the rows.
        GridColumn* s3 = s.grdBolgeYaslandirma->view()->column(QStringLiteral("grdBolgeYaslandirmaViewS3"));
        // The footer must show the S3 sum formatted the same way the column formats its numbers.
        QCOMPARE(s.grdBolgeYaslandirma->footer()->text(s3), s3->formatNumber(s2));

        // The row's menu prints that customer's ageing.
        const int satir = int(cariler.indexOf(QStringLiteral("B1001")));
        // The menu action works on the current row, so B1001's row is selected first.
        s.grdBolgeYaslandirma->view()->setCurrentIndex(m->index(satir, 0));
        QAction* yas = s.grdBolgeYaslandirma->view()->popupMenu()->findChild<QAction*>(QStringLiteral("mnYaslandirmaGoster"));
        QVERIFY(yas);
        yas->trigger();
        QCOMPARE(m_raporlar.size(), 1);
        // The report's document name combines a fixed title with the customer code of the selected
        // row.
        QCOMPARE(m_raporlar.first().belgeAdi, QStringLiteral("Yaşlandırma - B1001"));
    }

    void musteriDegisinceListelerBosalir()
    {
        kullanici(QStringLiteral("B1001"), false);
        // The points list is loaded only when PuanUygulamasi is on, so it is switched on before
        // setup.
        m_profil->PuanUygulamasi = true;
        FinansSayfasi f;
        f.baglan(*m_profil, *m_kullanici);
        f.girisSonrasiKur();
        // Each list loads when its button is clicked. BA/BS is loaded directly with yukle().
        f.evrakListesi->dugme()->click();
        f.puanlar->dugme()->click();
        f.babs->yukle();
        // Pending only: the collected cheque of the fixture is not listed.
        QCOMPARE(f.evrakListesi->grid()->model()->rowCount(), 3);
        QCOMPARE(f.evrakListesi->grid()->footer()->text(f.evrakListesi->grid()->view()->column(QStringLiteral("grdEvrakViewTUTAR"))),
                 QStringLiteral("6.650,50"));
        QVERIFY(f.puanlar->grid()->model()->rowCount() > 0);
        QVERIFY(f.babs->grid()->model()->rowCount() > 0);
        for (int r = 0; r < f.babs->grid()->model()->rowCount(); ++r)
            QCOMPARE(f.babs->grid()->model()->value(r, QStringLiteral("CARI_KODU")).toString(), QStringLiteral("B1001"));
        m_kullanici->MusteriYukle(QStringLiteral("B1003"));
        // After the customer changes, all three lists are emptied instead of keeping B1001's rows.
        f.musteriDegisti();
        QCOMPARE(f.evrakListesi->grid()->model()->rowCount(), 0);
        QCOMPARE(f.puanlar->grid()->model()->rowCount(), 0);
        QCOMPARE(f.babs->grid()->model()->rowCount(), 0);
    }

    void puanSayfasiAyaraBagli_data()
    {
        QTest::addColumn<bool>("acik");
        QTest::newRow("açık") << true;
        QTest::newRow("kapalı") << false;
    }
    void puanSayfasiAyaraBagli()
    {
        QFETCH(bool, acik);
        m_profil->PuanUygulamasi = acik;
        FinansSayfasi f;
        f.baglan(*m_profil, *m_kullanici);
        f.girisSonrasiKur();
        // The points page can be selected only when the profile enables it. altSayfaSec() reports
        // whether the selection succeeded.
        QCOMPARE(f.altSayfaSec(QStringLiteral("tabPuan")), acik);
        // The on-screen ageing page stays dormant in this build.
        QVERIFY(!f.altSayfaSec(QStringLiteral("tabYaslandirma")));
    }

    void cekSenetUyarisi()
    {
        kullanici(QStringLiteral("B1001"), false);
        m_profil->CekSenetBugunUyari = true;
        FinansSayfasi f;
        f.baglan(*m_profil, *m_kullanici);
        f.girisSonrasiKur();
        // Setup with the flag on shows one message for B1001's cheque due today.
        QCOMPARE(responder().messageTexts().size(), 1);
        QVERIFY(responder().messageTexts().first().startsWith(QStringLiteral("Ödemesi gelen Çek Bulunmaktadır.")));
        // The list shows the documents due today until it is loaded again.
        QCOMPARE(f.evrakListesi->grid()->model()->rowCount(), 1);
        QCOMPARE(f.evrakListesi->grid()->model()->value(0, QStringLiteral("EVRAKNO")).toString(), QStringLiteral("ÇK-2026-0412"));
        // Another customer without such documents: its list is empty and nothing is said.
        m_kullanici->MusteriYukle(QStringLiteral("B1002"));
        f.musteriDegisti();
        // Changing to a customer with nothing due adds no message and empties the list.
        QCOMPARE(responder().messageTexts().size(), 1);
        QCOMPARE(f.evrakListesi->grid()->model()->rowCount(), 0);
    }

    void ozelYaslandirmaSayfasi()
    {
        // Dormant in this build; switched on here as a profile that wants it would.
        kullanici(QStringLiteral("B1001"), false);
        m_profil->OzelYaslandirma = true;
        FinansSayfasi f;
        f.baglan(*m_profil, *m_kullanici);
        // The spy is attached before setup so it catches the signal emitted during
        // girisSonrasiKur().
        QSignalSpy goster(&f, &FinansSayfasi::ozelYaslandirmaGosterilmeli);
        f.girisSonrasiKur();
        QVERIFY(f.altSayfaSec(QStringLiteral("tabYaslandirma")));
        QCOMPARE(goster.size(), 1);   // its earliest item is overdue
        OzelYaslandirmaSayfasi* s = f.ozelYaslandirma;
        GridModel* m = s->grdYaslandirmaHesap->model();
        const int kalem = deger(QStringLiteral("select count(*) from tb_cari_acikkalem where cari_kod='B1001'")).toInt();
        // The grid lists every open item of B1001.
        QCOMPARE(m->rowCount(), kalem);
        for (int r = 0; r < m->rowCount(); ++r) {
            const bool gecmis = GridColumn::toDateTime(m->value(r, QStringLiteral("VADE"))).date() < Clock::today();
            // Rows whose due date is before today get a red background. All other rows have none.
            QCOMPARE(s->grdYaslandirmaHesap->view()->rowBackground(r), gecmis ? std::optional<QColor>(QColor(0xFF, 0x77, 0x77)) : std::nullopt);
        }
        QCOMPARE(s->edtUnvan->text(), QStringLiteral("YILDIZ OTO YEDEK PARÇA LTD. ŞTİ."));
        QCOMPARE(s->numVadeKontrol->text(), QStringLiteral("50.000,00"));
        QVERIFY(QDate::fromString(s->edtKabulTarihi->text(), QStringLiteral("dd.MM.yyyy")).isValid());
        // A customer without items: nothing to show, the header stays and no page is brought up.
        m_kullanici->MusteriYukle(QStringLiteral("B1005"));
        // B1005 has no items, so the page keeps B1001's header and emits no signal.
        f.musteriDegisti();
        QCOMPARE(goster.size(), 1);
        QCOMPARE(s->edtUnvan->text(), QStringLiteral("YILDIZ OTO YEDEK PARÇA LTD. ŞTİ."));
        // Only a credit due today: shown, but nothing overdue.
        m_kullanici->MusteriYukle(QStringLiteral("B1002"));
        f.musteriDegisti();
        QCOMPARE(goster.size(), 1);
        // B1002 is loaded, as the new code shows. With nothing overdue, no acceptance date is
        // shown and no signal is emitted.
        QCOMPARE(s->edtKod->text(), QStringLiteral("B1002"));
        QCOMPARE(s->edtKabulTarihi->text(), QString());
    }

    void babsIkiAyriListe()
    {
        // The two factory lists differ only in their customer filter. One queries every customer,
        // the other the user's customer.
        std::unique_ptr<FinansListesi> tum(FinansListesi::babsTumu(*m_kullanici));
        std::unique_ptr<FinansListesi> cari(FinansListesi::babs(*m_kullanici));
        tum->dugme()->click();
        cari->yukle();
        const int tumSatir = tum->grid()->model()->rowCount();
        // The all-customers list has at least as many rows as the single customer's list.
        QVERIFY(tumSatir >= cari->grid()->model()->rowCount());
        QVERIFY(cari->grid()->model()->rowCount() > 0);
        // Loading the customer's list leaves the all-customers list as it was.
        QCOMPARE(tum->grid()->model()->rowCount(), tumSatir);
        const auto log = Standin::cagrilar(QStringLiteral("ap_BABS"));
        QVERIFY(log.size() >= 2);
        // The second-to-last call, made by the all-customers list, passed a null customer code.
        // The last call passed B1001.
        QVERIFY(log.at(log.size() - 2).params.value(QStringLiteral("CARIKOD")).isNull());
        QCOMPARE(log.last().params.value(QStringLiteral("CARIKOD")).toString(), QStringLiteral("B1001"));
        // Every month listed is above the threshold.
        for (int r = 0; r < tumSatir; ++r)
            QVERIFY(tum->grid()->model()->value(r, QStringLiteral("NETTOPLAM")).toDouble() >= 5000.0);
    }
};

QTEST_MAIN(TstYaslandirma)
#include "tst_yaslandirma.moc"
