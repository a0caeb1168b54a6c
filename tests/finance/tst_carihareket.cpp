// The account statement against the stand-in: totals and the balance caption, the agreement of
// every customer's statement with its balance, the printed statement and last year's, the
// double click on a movement, the dealer's password gate and the emptying on a customer change.
#include "TestOrtami.h"
#include "TestSorgu.h"

#include "base/DialogResponder.h"
#include "base/Kurulum.h"
#include "base/Para.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "base/WebAdresi.h"
#include "finance/CariHareketSayfasi.h"
#include "finance/FinansSayfasi.h"
#include "finance/TfrmNetsisSifre.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/report/Rapor.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

using TestSorgu::calistir;
using TestSorgu::deger;

namespace {

// Writes the report to a PDF inside a temporary directory that is removed on return, then extracts
// its text with pdftotext in layout mode to standard output; returns an empty string when the PDF
// cannot be written.
QString pdfMetni(const Rapor& r, int* sayfa = nullptr)
{
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("e.pdf"));
    if (!r.pdfYaz(yol))
        return {};
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), yol, QStringLiteral("-")});
    // Waits at most 60 seconds; an unfinished or missing pdftotext leaves the text empty, so the
    // callers' page and content checks fail rather than hang.
    p.waitForFinished(60000);
    const QString metin = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so a two-page statement counts 2.
    if (sayfa)
        *sayfa = int(metin.count(QLatin1Char('\f')));
    return metin;
}

} // namespace

class TstCariHareket : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOrtami> m_ortam;
    Kurulum m_kurulum;
    std::unique_ptr<TProperties> m_profil;
    std::unique_ptr<TProgramUser> m_kullanici;
    std::unique_ptr<FinansSayfasi> m_finans;
    QList<Rapor> m_raporlar;
    QList<QUrl> m_acilan;
    // The account-statement page belongs to the finance page and lives only as long as m_finans.
    CariHareketSayfasi* sayfa() { return m_finans->cariHareket; }
    DialogResponder& responder() { return m_ortam->responder(); }

    // Makes the user either the customer itself or the salesperson P001 viewing that customer;
    // MusteriYukle loads kod in both cases, so the page shows kod's account either way.
    void musteri(const QString& kod, bool plasiyer = false)
    {
        m_kullanici->Plasiyermi = plasiyer ? QStringLiteral("E") : QStringLiteral("H");
        m_kullanici->KullaniciKodu = plasiyer ? QStringLiteral("P001") : kod;
        m_kullanici->PlasiyerKodu = plasiyer ? QStringLiteral("P001") : QString();
        m_kullanici->TerninalNo = 1;
        m_kullanici->MusteriYukle(kod);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_ortam = std::make_unique<TestOrtami>();
        QVERIFY(m_kurulum.oku());
        // Reports are collected instead of previewed, and opened addresses are recorded with true
        // returned as if the browser opened them; cleanupTestCase sets both hooks back to empty.
        Rapor::onizleyici = [this](const Rapor& r, QWidget*) { m_raporlar << r; };
        TarayiciAciciAyarla([this](const QUrl& u) {
            m_acilan << u;
            return true;
        });
    }
    void cleanupTestCase()
    {
        Rapor::onizleyici = {};
        TarayiciAciciAyarla({});
        m_ortam.reset();
    }
    void init()
    {
        responder().clear();
        m_raporlar.clear();
        m_acilan.clear();
        // A fresh profile, user and finance page per test keeps settings such as AylikBorcGoster
        // and IsHesapPassword from leaking into the next test; B1001 is the default customer.
        m_profil = std::make_unique<TProperties>(m_kurulum);
        m_kullanici = std::make_unique<TProgramUser>();
        musteri(QStringLiteral("B1001"));
        m_finans = std::make_unique<FinansSayfasi>();
        // The page is bound to the profile and user before girisSonrasiKur sets it up.
        m_finans->baglan(*m_profil, *m_kullanici);
        m_finans->girisSonrasiKur();
    }
    void cleanup()
    {
        // The page goes first because it is bound to the profile and user destroyed after it.
        m_finans.reset();
        m_kullanici.reset();
        m_profil.reset();
        // Any dialog or message the responder did not expect fails the test here.
        QVERIFY2(responder().problems().isEmpty(), qPrintable(responder().problems()));
    }

    void bakiyeBasligi_data()
    {
        QTest::addColumn<double>("borc");
        QTest::addColumn<double>("alacak");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("tutar");
        // Equal sides count as a credit balance of 0,00, never as a debit.
        QTest::newRow("eşit") << 1000.0 << 1000.0 << "Alacak Bakiye" << "0,00";
        QTest::newRow("alacaklı") << 200.0 << 500.0 << "Alacak Bakiye" << "300,00";
        QTest::newRow("borçlu") << 500.0 << 200.0 << "Borç Bakiye" << "300,00";
        // 0.1 + 0.2 is 0.30000000000000004 in double, so the sides differ by about 5.6e-17;
        // bakiyeHesapla must treat that as zero kuruş and choose the credit caption, in either
        // order of the sides.
        QTest::newRow("kuruş kalıntısı") << (0.1 + 0.2) << 0.3 << "Alacak Bakiye" << "0,00";
        QTest::newRow("ters kalıntı") << 0.3 << (0.1 + 0.2) << "Alacak Bakiye" << "0,00";
        // 10.01 - 10.0 is 0.00999999999999979 in double, which still has to round to a one-kuruş
        // debit of 0,01.
        QTest::newRow("bir kuruş borç") << 10.01 << 10.0 << "Borç Bakiye" << "0,01";
    }
    void bakiyeBasligi()
    {
        QFETCH(double, borc);
        QFETCH(double, alacak);
        QFETCH(QString, baslik);
        QFETCH(QString, tutar);
        const auto b = CariHareketSayfasi::bakiyeHesapla(borc, alacak);
        QCOMPARE(b.baslik, baslik);
        QCOMPARE(ParaMetni(b.tutar), tutar);
    }

    void ekranToplamlari_data()
    {
        QTest::addColumn<QString>("cari");
        QTest::addColumn<QString>("borc");
        QTest::addColumn<QString>("alacak");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("bakiye");
        // B1001's totals are not compared, only its caption and balance; B1005 has no movements
        // and gets the plain Bakiye caption, unlike the equal-sided B1004 which gets Alacak
        // Bakiye.
        QTest::newRow("borçlu") << "B1001" << "" << "" << "Borç Bakiye" << "4.340,75";
        QTest::newRow("alacaklı") << "B1002" << "200,00" << "500,00" << "Alacak Bakiye" << "300,00";
        QTest::newRow("kalıntı") << "B1004" << "0,30" << "0,30" << "Alacak Bakiye" << "0,00";
        QTest::newRow("hareketsiz") << "B1005" << "0,00" << "0,00" << "Bakiye" << "0,00";
    }
    void ekranToplamlari()
    {
        QFETCH(QString, cari);
        QFETCH(QString, borc);
        QFETCH(QString, alacak);
        QFETCH(QString, baslik);
        QFETCH(QString, bakiye);
        musteri(cari);
        sayfa()->btnCariHesap->click();
        // The grid must show one row per TBLCAHAR movement of the customer.
        const int hareket = deger(QStringLiteral("select count(*) from TBLCAHAR where CARI_KOD=:c"), {{QStringLiteral("c"), cari}}).toInt();
        QCOMPARE(sayfa()->grdCarihareket->model()->rowCount(), hareket);
        if (!borc.isEmpty()) {
            QCOMPARE(sayfa()->numBorcToplami->text(), borc);
            QCOMPARE(sayfa()->numAlacakToplami->text(), alacak);
        }
        QCOMPARE(sayfa()->grpBakiye->title(), baslik);
        QCOMPARE(sayfa()->numBakiye->text(), bakiye);
    }

    void herMusteriBakiyesiyleTutarli()
    {
        // One source of truth: the statement of every customer ends at its balance.
        const QStringList cariler = TestSorgu::liste(QStringLiteral("select cari_kod from VW_CARIBAKIYE order by cari_kod"));
        // The loop must cover at least eight customers; an empty view would otherwise pass it with
        // nothing checked.
        QVERIFY(cariler.size() >= 8);
        for (const QString& c : cariler) {
            Query q;
            q.procedure(QStringLiteral("ap_CariHareket"))
                .bind(QStringLiteral("@CARIKOD"), c)
                .bindOut(QStringLiteral("@TBORC"), QMetaType::Double)
                .bindOut(QStringLiteral("@TALACAK"), QMetaType::Double);
            q.open();
            double sonBakiye = 0;
            // The last BAKIYE row is the running balance at the end of the statement; with no rows
            // it stays 0.
            for (; !q.eof(); q.next())
                sonBakiye = q.number(QStringLiteral("BAKIYE"));
            // The output totals are read after all rows are consumed; debit minus credit is the
            // balance.
            const double fark = q.output(QStringLiteral("@TBORC")).toDouble() - q.output(QStringLiteral("@TALACAK")).toDouble();
            const double bakiye = deger(QStringLiteral("select BAKIYE from VW_CARIBAKIYE where cari_kod=:c"), {{QStringLiteral("c"), c}}).toDouble();
            // Half a kuruş of tolerance absorbs floating-point residue, while a real one-kuruş
            // difference still fails.
            QVERIFY2(qAbs(fark - bakiye) < 0.005, qPrintable(QStringLiteral("%1: %2 <> %3").arg(c).arg(fark).arg(bakiye)));
            QVERIFY2(qAbs(sonBakiye - fark) < 0.005, qPrintable(c));
        }
    }

    void musteriDegisinceBosalir()
    {
        // The flag is set after init already set the page up, so the page's own setup runs again
        // to pick it up.
        m_profil->AylikBorcGoster = true;
        sayfa()->girisSonrasiKur();
        sayfa()->btnCariHesapClick();
        QVERIFY(sayfa()->grdCarihareket->model()->rowCount() > 0);
        QVERIFY(sayfa()->grdAylikBorc->model()->rowCount() > 0);
        // A customer change must clear both grids and return the totals and caption to the empty
        // state instead of keeping the previous customer's figures.
        m_finans->musteriDegisti();
        QCOMPARE(sayfa()->grdCarihareket->model()->rowCount(), 0);
        QCOMPARE(sayfa()->grdAylikBorc->model()->rowCount(), 0);
        QCOMPARE(sayfa()->numBorcToplami->text(), QStringLiteral("0,00"));
        QCOMPARE(sayfa()->numBakiye->text(), QStringLiteral("0,00"));
        QCOMPARE(sayfa()->grpBakiye->title(), QStringLiteral("Bakiye"));
    }

    void aylikBorcAcikKalemlerle()
    {
        m_profil->AylikBorcGoster = true;
        sayfa()->btnCariHesapClick();
        double toplam = 0;
        GridModel* m = sayfa()->grdAylikBorc->model();
        for (int r = 0; r < m->rowCount(); ++r)
            toplam += m->value(r, QStringLiteral("BORCT")).toDouble();
        // B1001's monthly open debts add up to the same 4.340,75 the screen shows as its debit
        // balance.
        QCOMPARE(ParaMetni(toplam), QStringLiteral("4.340,75"));
    }

    void yazdirilanEkstre_data()
    {
        QTest::addColumn<QString>("cari");
        QTest::addColumn<int>("sayfa");
        QTest::addColumn<QString>("bakiye");
        // B1001 prints on two pages; B1002, a credit of 300, prints as -300,00 because the printed
        // footer keeps the sign of debit minus credit (200 - 500), while the screen shows 300,00
        // under the credit caption.
        QTest::newRow("iki sayfa") << "B1001" << 2 << "4.340,75";
        QTest::newRow("alacaklı eksi") << "B1002" << 1 << "-300,00";
        QTest::newRow("kalıntı sıfır") << "B1004" << 1 << "0,00";
    }
    void yazdirilanEkstre()
    {
        QFETCH(QString, cari);
        QFETCH(int, sayfa);
        QFETCH(QString, bakiye);
        this->sayfa()->cariHesapYazdir(cari);
        QCOMPARE(m_raporlar.size(), 1);
        int sayfalar = 0;
        const QString metin = pdfMetni(m_raporlar.first(), &sayfalar);
        QCOMPARE(sayfalar, sayfa);
        // The last page footer reads Sayfa n / n, so "Sayfa 2 / 2" for two pages.
        QVERIFY(metin.contains(QStringLiteral("Sayfa %1 / %1").arg(sayfa)));
        QVERIFY(metin.contains(m_profil->FirmaUnvan));
        // The expected name comes from tb_carisabit rather than from the user object.
        const QString isim = deger(QStringLiteral("select cari_isim from tb_carisabit where cari_kod=:c"), {{QStringLiteral("c"), cari}}).toString();
        QVERIFY2(metin.contains(isim), qPrintable(isim));
        // The footer: the balance with its sign, never "-0,00".
        const QString son = metin.mid(metin.lastIndexOf(QStringLiteral("TOPLAM")));
        QVERIFY2(son.contains(bakiye), qPrintable(son.left(200)));
        QVERIFY(!metin.contains(QStringLiteral("-0,00")));
    }

    void hareketsizEkstreBasilmaz()
    {
        // B1005 has no movements: no report is produced and no message is shown.
        sayfa()->cariHesapYazdir(QStringLiteral("B1005"));
        QVERIFY(m_raporlar.isEmpty());
        QVERIFY(responder().messages().isEmpty());
    }

    void oncekiSene()
    {
        sayfa()->btnOncekiSene->click();
        QCOMPARE(m_raporlar.size(), 1);
        const Rapor& r = m_raporlar.first();
        // The previous year comes from today's date; each report row's first cell must end with
        // it, and the row count must equal the movements whose TARIH starts with it.
        const QString yil = QString::number(QDate::currentDate().year() - 1);
        const int beklenen = deger(QStringLiteral("select count(*) from TBLCAHAR where CARI_KOD='B1001' and substr(TARIH,1,4)=:y"),
                                   {{QStringLiteral("y"), yil}}).toInt();
        QVERIFY(beklenen > 0);
        QCOMPARE(r.satirlar.size(), beklenen);
        for (const QStringList& s : r.satirlar)
            QVERIFY(s.first().endsWith(yil));
        // The third header line ends with the customer's name.
        QVERIFY(r.baslik.at(2).sol.endsWith(m_kullanici->Cariisim));
    }

    void oncekiSeneBos()
    {
        musteri(QStringLiteral("B1005"));
        sayfa()->btnOncekiSene->click();
        QVERIFY(m_raporlar.isEmpty());
        // With no movement last year only this message is shown and no report is made.
        QCOMPARE(responder().messageTexts(), QStringList{QStringLiteral("Önceki seneden cari hareketi bulunmamaktadır.")});
        QCOMPARE(responder().messages().first().kind, 0);
    }

    void ciftTiklama_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("kargo");
        QTest::addColumn<int>("acilanAdres");
        QTest::addColumn<bool>("fatura");
        // The EBELGE cell opens one address; the explanation cell of a type C movement and the
        // debit cell of a type B movement open the invoice; type A opens nothing; a cargo address
        // opens only when it is a web address, not a javascript: or file: one.
        QTest::newRow("e-belge") << "EBELGE" << "C" << "" << 1 << false;
        QTest::newRow("fatura açıklama") << "ACIKLAMA" << "C" << "" << 0 << true;
        QTest::newRow("iade fatura") << "BORC" << "B" << "" << 0 << true;
        QTest::newRow("tahsilat") << "ACIKLAMA" << "A" << "" << 0 << false;
        QTest::newRow("kargo web") << "KARGO" << "C" << "https://kargo.example/t?no=1" << 1 << false;
        QTest::newRow("kargo betik") << "KARGO" << "C" << "javascript:alert(1)" << 0 << false;
        QTest::newRow("kargo dosya") << "KARGO" << "C" << "file:///etc/passwd" << 0 << false;
    }
    void ciftTiklama()
    {
        QFETCH(QString, alan);
        QFETCH(QString, tur);
        QFETCH(QString, kargo);
        QFETCH(int, acilanAdres);
        QFETCH(bool, fatura);
        QStringList acilanFatura;
        QDateTime faturaTarihi;
        // The invoice opener is replaced, so the test sees the document number, customer code,
        // name and date it receives.
        sayfa()->setFaturaAcici([&](const QString& no, const QString& cari, const QDateTime& t, const QString& isim) {
            acilanFatura << no << cari << isim;
            faturaTarihi = t;
        });
        sayfa()->btnCariHesapClick();
        GridModel* m = sayfa()->grdCarihareket->model();
        int satir = -1;
        // The first row of the wanted movement type is used; the data must hold one row of each
        // tested type.
        for (int r = 0; r < m->rowCount() && satir < 0; ++r)
            if (m->value(r, QStringLiteral("HAREKET_TURU")).toString() == tur)
                satir = r;
        QVERIFY(satir >= 0);
        if (!kargo.isEmpty()) {
            // The chosen row gets a cargo marker and the tested address just before the click.
            m->setValue(satir, QStringLiteral("KARGO"), QStringLiteral("Getir"));
            m->setValue(satir, QStringLiteral("KARGOHTML"), kargo);
        }
        // The column is found by its field name, so the test does not depend on column order.
        sayfa()->hucreCiftTiklandi(satir, m->columnIndex(m->columnByField(alan)));
        QCOMPARE(m_acilan.size(), acilanAdres);
        if (alan == QLatin1String("EBELGE")) {
            const QUrl u = m_acilan.first();
            QCOMPARE(u.host(), QStringLiteral("ebelge.veltra-otomotiv.com.tr"));
            QCOMPARE(u.path(), QStringLiteral("/home/index"));
            // The query must start with MusteriId, carry the row's UUID under uuid and have Tip
            // EFATURA.
            const QUrlQuery s(u);
            QCOMPARE(s.queryItems().at(0).first, QStringLiteral("MusteriId"));
            QCOMPARE(s.queryItemValue(QStringLiteral("uuid")), m->value(satir, QStringLiteral("UUID")).toString());
            QCOMPARE(s.queryItemValue(QStringLiteral("Tip")), QStringLiteral("EFATURA"));
        }
        QCOMPARE(!acilanFatura.isEmpty(), fatura);
        if (fatura) {
            QCOMPARE(acilanFatura, (QStringList{m->value(satir, QStringLiteral("BELGE_NO")).toString(), QStringLiteral("B1001"),
                                                m_kullanici->Cariisim}));
            // Only the date part of the row's TARIH is compared with the time handed to the
            // opener.
            QCOMPARE(faturaTarihi.date(), GridColumn::toDateTime(m->value(satir, QStringLiteral("TARIH"))).date());
        }
    }

    void sifreKapisi_data()
    {
        QTest::addColumn<bool>("plasiyer");
        QTest::addColumn<bool>("ayar");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<int>("sorulan");
        QTest::addColumn<bool>("aramaya");
        // The gate asks once for a customer user with IsHesapPassword set; a salesperson or the
        // setting off never sees it; cancelling sends the finance page back to search through
        // aramayaDonulmeli.
        QTest::newRow("doğru şifre") << false << true << "bayi1001" << 1 << false;
        QTest::newRow("vazgeçti") << false << true << "" << 1 << true;
        QTest::newRow("ayar kapalı") << false << false << "" << 0 << false;
        QTest::newRow("plasiyere sorulmaz") << true << true << "" << 0 << false;
    }
    void sifreKapisi()
    {
        QFETCH(bool, plasiyer);
        QFETCH(bool, ayar);
        QFETCH(QString, sifre);
        QFETCH(int, sorulan);
        QFETCH(bool, aramaya);
        musteri(QStringLiteral("B1001"), plasiyer);
        m_profil->IsHesapPassword = ayar;
        int soruldu = 0;
        QStringList yanlis;
        QString kullaniciAdi;
        // Each time the dialog opens, a wrong password is tried first and its HataMetni message
        // recorded; then an empty sifre cancels and any other is typed and confirmed.
        responder().onDialog(QStringLiteral("TfrmNetsisSifre"), [&](QDialog& d) {
            ++soruldu;
            auto& f = static_cast<TfrmNetsisSifre&>(d);
            kullaniciAdi = f.edtKullaniciAdi->text();
            // A wrong password first: told, and the dialog stays.
            f.edtSifre->setText(QStringLiteral("yanlis"));
            // TamamClick returns whether the password was accepted; with "yanlis" it has to return
            // false and leave the dialog open.
            if (f.TamamClick())
                return int(QDialog::Accepted);
            yanlis = responder().messageTexts();
            if (sifre.isEmpty())
                return int(QDialog::Rejected);
            f.edtSifre->setText(sifre);
            return f.TamamClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        // Counts the requests to return to search, which follow a cancelled password.
        QSignalSpy geri(m_finans.get(), &FinansSayfasi::aramayaDonulmeli);
        m_finans->altSayfaSec(QStringLiteral("tabCariHareket"));
        m_finans->show();
        QCoreApplication::processEvents();
        QCOMPARE(soruldu, sorulan);
        QCOMPARE(geri.size(), aramaya ? 1 : 0);
        if (sorulan) {
            QCOMPARE(yanlis, QStringList{TfrmNetsisSifre::HataMetni});
            // The user name field arrives filled with the customer's code.
            QCOMPARE(kullaniciAdi, QStringLiteral("B1001"));
        }
        // Once in, the page stays open while it is shown; leaving it locks it again.
        m_finans->altSayfaSec(QStringLiteral("tabBankaHesaplari"));
        m_finans->altSayfaSec(QStringLiteral("tabCariHareket"));
        QCoreApplication::processEvents();
        // Worked counts: after the right password the dialog stays at 1 through a tab switch and
        // opens again only after hide and show, giving 2; after cancelling it opens on every
        // entry, 1, 2 then 3.
        QCOMPARE(soruldu, sorulan * (aramaya ? 2 : 1));
        m_finans->hide();
        m_finans->show();
        QCoreApplication::processEvents();
        QCOMPARE(soruldu, sorulan * (aramaya ? 3 : 2));
    }
};

QTEST_MAIN(TstCariHareket)
#include "tst_carihareket.moc"
