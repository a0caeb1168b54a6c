// The main window frame: the close question in all its paths, the logout call and the shutdown
// order, and the customer shown in the name bar and status bar.
#include "TestOrtami.h"

#include "app/TfrmListeMain.h"
#include "base/Database.h"
#include "base/DialogResponder.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "session/TDataListeModul.h"
#include "standin/Standin.h"
#include "support/HataYakalayici.h"
#include "base/Query.h"
#include "base/DbError.h"
#include "base/TfrmCalculator.h"
#include "basket/SepetIzgarasi.h"
#include "basket/SepetSayfasi.h"
#include "basket/TfrmSiparisBilgi.h"
#include "support/grid/GridView.h"
#include "support/rehber/TBaseRehberForm.h"
#include "session/TfrmGirisEkrani.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <QFile>
#include <QTabWidget>
#include <QTimer>
#include "finance/CariHareketSayfasi.h"
#include "finance/BolgeYaslandirmaSayfasi.h"
#include "finance/FinansListesi.h"
#include "finance/FinansSayfasi.h"
#include "finance/PlasiyerSayfasi.h"
#include "finance/TFrmVade.h"
#include "support/report/Rapor.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"

#include <QGroupBox>
#include <QMenu>
#include <QLineEdit>
#include <QWindow>
#include <QtTest>

class TstAnaPencere : public QObject {
    Q_OBJECT

    static const inline QString CikisSorusu = QStringLiteral("Programdan çıkılacak eminmisiniz?.");
    static const inline QString SepetSorusu = QStringLiteral("Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz.");

private slots:
    // Every test starts as logged in with connection ID 42; the logout checks later expect that
    // value as the "ID" parameter of ap_Logout.
    void init()
    {
        Oturum::GirisBasarili = true;
        Oturum::fBaglantiID = 42;
    }
    // This undoes init so the next test starts logged out with no connection ID.
    void cleanup()
    {
        Oturum::GirisBasarili = false;
        Oturum::fBaglantiID = 0;
        Database::reset();
    }

    // With GirisBasarili false, close() must succeed at once, without any question and without
    // calling ap_Logout.
    void basarisizGiristenSonraSorusuzKapanir()
    {
        TestOrtami env;
        Oturum::GirisBasarili = false;
        TfrmListeMain w;
        w.show();
        QVERIFY(w.close());
        QVERIFY(env.responder().questions().isEmpty());
        QVERIFY(Standin::cagrilar(QStringLiteral("ap_Logout")).isEmpty());
    }

    // The program's start: the login window is on the screen, active and modal, before the main
    // window, which follows maximised behind it without taking the focus and then owns it. A
    // login brings the main window up with its search page; a cancelled one closes it without
    // the logout.
    void girisPenceresiOnce_data()
    {
        QTest::addColumn<bool>("giris");
        QTest::newRow("giriş") << true;
        QTest::newRow("vazgeç") << false;
    }
    void girisPenceresiOnce()
    {
        QFETCH(bool, giris);
        TestOrtami env;
        Oturum::GirisBasarili = false;
        Oturum::fBaglantiID = 0;
        // GiristenSonra delays the page set-up until after the login, and the window is not shown
        // yet.
        TfrmListeMain w(nullptr, TfrmListeMain::SayfaKurulumu::GiristenSonra);
        TDataListeModul modul(w.profil(), w.kullanici());
        w.setDataModul(&modul);

        // The probe fills these flags inside the login window's own event loop, and the test reads
        // them once that loop has ended; calisti shows that the probe ran at all.
        struct {
            bool calisti = false;
            bool girisOnce = false;
            bool anaGeldi = false;
            bool maksimum = false;
            bool girisAktif = false;
            bool girisModal = false;
            bool girisSahipli = false;
        } d;
        // The handler runs the real exec() so the dialog's modal loop spins. The zero-delay timer
        // queues the probe on that loop, so the probe sees the windows as the user would.
        env.responder().onDialog(QStringLiteral("frmGirisEkrani"), [&](QDialog& pencere) {
            auto& g = static_cast<TfrmGirisEkrani&>(pencere);
            // Inside the login window's own loop, as the user meets it.
            QTimer::singleShot(0, &g, [&] {
                d.calisti = true;
                // This is taken before any wait, so it records the order: the login window is
                // visible while the main window is not yet visible.
                d.girisOnce = g.isVisible() && !w.isVisible();
                // qWaitFor processes events for up to 5 s, which lets the main window appear
                // behind the login window.
                d.anaGeldi = QTest::qWaitFor([&] { return w.isVisible(); }, 5000);
                d.maksimum = w.isMaximized();
                // A transient parent equal to the main window's handle keeps the login window
                // above the main window.
                d.girisSahipli = g.windowHandle() && g.windowHandle()->transientParent() == w.windowHandle();
                // The test waits until the login window holds the focus and the main window does
                // not, since the main window must appear without taking the focus.
                d.girisAktif = QTest::qWaitFor([&] { return g.isActiveWindow() && !w.isActiveWindow(); }, 5000);
                d.girisModal = QApplication::activeModalWidget() == &g;
                if (giris) {
                    g.edtKullaniciKodu->setText(QStringLiteral("B1001"));
                    g.edtKullaniciSifre->setText(QStringLiteral("bayi1001"));
                    g.btnEvet->click();
                } else {
                    g.btnHayir->click();
                }
            });
            // The value returned becomes the dialog result that the login code receives.
            return g.exec();
        });
        // The login message of the fixture.
        env.responder().onDialog(QStringLiteral("frmBildirim"), [](QDialog&) { return int(QDialog::Rejected); });

        // The window is still hidden right after this call, so girisleBaslat returns before the
        // login dialog runs; the QTRY wait below lets the event loop run it.
        w.girisleBaslat();
        QVERIFY(!w.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(d.calisti, 10000);
        QVERIFY(d.girisOnce);
        QVERIFY(d.anaGeldi);
        QVERIFY(d.maksimum);
        QVERIFY(d.girisSahipli);
        QVERIFY(d.girisAktif);
        QVERIFY(d.girisModal);
        if (giris) {
            QTRY_VERIFY_WITH_TIMEOUT(w.sayfalarKuruldu(), 10000);
            QVERIFY(Oturum::GirisBasarili);
            QVERIFY(w.isVisible());
            QVERIFY(w.isMaximized());
            // A successful login leaves the search page current.
            QCOMPARE(w.pgcWorkArea->currentWidget(), w.sayfa(QStringLiteral("tabArama")));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 10000);
            QVERIFY(!Oturum::GirisBasarili);
            // A cancelled login never succeeded, so closing calls no logout.
            QVERIFY(Standin::cagrilar(QStringLiteral("ap_Logout")).isEmpty());
        }
        // No modal window is left open on either path.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Which question is asked, what the answer does, and whether the logout runs.
    void kapanisSorusu_data()
    {
        QTest::addColumn<bool>("sepetSorgu");
        QTest::addColumn<int>("sepetSatiri");    // -1: reading the basket fails
        QTest::addColumn<bool>("cevap");
        QTest::addColumn<QString>("soru");
        QTest::addColumn<bool>("kapandi");
        QTest::addColumn<bool>("sepetAcildi");

        // In "sepet dolu hayır", a basket of 2 lines with the answer No keeps the window open and
        // opens the basket. In "sepet okunamadı", the counter throws, so the plain exit question
        // is asked and the program closes.
        QTest::newRow("soru evet") << false << 3 << true << CikisSorusu << true << false;
        QTest::newRow("soru hayır") << false << 3 << false << CikisSorusu << false << false;
        QTest::newRow("sepet boş") << true << 0 << true << CikisSorusu << true << false;
        QTest::newRow("sepet dolu evet") << true << 2 << true << SepetSorusu << true << false;
        QTest::newRow("sepet dolu hayır") << true << 2 << false << SepetSorusu << false << true;
        QTest::newRow("sepet okunamadı") << true << -1 << true << CikisSorusu << true << false;
    }
    void kapanisSorusu()
    {
        QFETCH(bool, sepetSorgu);
        QFETCH(int, sepetSatiri);
        QFETCH(bool, cevap);
        QFETCH(QString, soru);
        QFETCH(bool, kapandi);
        QFETCH(bool, sepetAcildi);

        TestOrtami env;
        TfrmListeMain w;
        TDataListeModul modul(w.profil(), w.kullanici());
        w.setDataModul(&modul);
        w.profil().IsSepetSorgu = sepetSorgu;
        // A negative row count makes the counter throw, which imitates a failed basket read.
        w.setSepetSayaci([sepetSatiri]() -> int {
            if (sepetSatiri < 0)
                throw std::runtime_error("sepet okunamadı");
            return sepetSatiri;
        });
        bool acildi = false;
        // Both hooks only record that they were called, so the test does not open a real basket or
        // write real properties.
        w.setSepetiAc([&acildi] { acildi = true; });
        bool ozellikYazildi = false;
        w.setKontrolOzellikleriniYaz([&ozellikYazildi] { ozellikYazildi = true; });
        // The timers are started so the test can check that the shutdown stops them.
        w.tmrReklam->start(1000);
        modul.tmrKontrol->start();
        // The company database is opened here so the test can see that the shutdown closes it.
        Database::open(Database::Sirket);

        w.show();
        // The answer is set in advance for the single question that close() asks.
        env.responder().answer(cevap);
        QCOMPARE(w.close(), kapandi);

        QCOMPARE(env.responder().questions(), QStringList{soru});   // exactly one question
        QCOMPARE(acildi, sepetAcildi);
        QCOMPARE(modul.sirketAcik(), !kapandi);   // read before the log query reopens it
        const auto logout = Standin::cagrilar(QStringLiteral("ap_Logout"));
        if (kapandi) {
            QCOMPARE(logout.size(), 1);
            // The logout carries the connection ID that init set.
            QCOMPARE(logout.first().params.value(QStringLiteral("ID")).toInt(), 42);
            QVERIFY(!w.tmrReklam->isActive());
            QVERIFY(!modul.tmrKontrol->isActive());
            QVERIFY(ozellikYazildi);
        } else {
            QVERIFY(logout.isEmpty());
            QVERIFY(w.isVisible());
            QVERIFY(w.tmrReklam->isActive());
        }
    }

    // Without a basket page the close question reads the whole basket through the basket procedure.
    void kapanisSorusuGercekSepet()
    {
        TestOrtami env;
        TfrmListeMain w;
        TDataListeModul modul(w.profil(), w.kullanici());
        w.setDataModul(&modul);
        w.profil().IsSepetSorgu = true;
        // The user is a customer with Plasiyermi "H", the same value the inserted line uses.
        w.kullanici().MusteriYukle(QStringLiteral("B1003"));
        w.kullanici().Plasiyermi = QStringLiteral("H");
        // The basket starts empty, so the single line inserted next is the only one.
        QCOMPARE(w.basketRowCount(), 0);
        // A line saved by another terminal of the same customer counts too.
        Query(Database::Sirket)
            .sql(QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, terminal_no, plasiyermi) "
                                "select 'B1003', stok_kodu, 2, 7, 'H' from tb_stoksabit order by stok_kodu limit 1"))
            .exec();
        // The inserted line has terminal 7, so lines saved by other terminals of the same customer
        // are counted too.
        QCOMPARE(w.basketRowCount(), 1);
        w.show();
        env.responder().answer(false);
        QVERIFY(!w.close());
        QCOMPARE(env.responder().questions(), QStringList{SepetSorusu});
        // Answering No to the basket question leaves the basket page current.
        QCOMPARE(w.pgcWorkArea->currentWidget()->objectName(), QStringLiteral("tabSepet"));
        const auto log = Standin::cagrilar(QStringLiteral("ap_Sepet"));
        QVERIFY(!log.isEmpty());
        // The last ap_Sepet call has TUMU true, which shows the whole basket was read.
        QVERIFY(log.last().params.value(QStringLiteral("TUMU")).toBool());
    }

    // The server gone at the logout: reported, and the shutdown still completes.
    void basarisizLogoutRaporlanirKapanisSurer()
    {
        TestOrtami env;
        TfrmListeMain w;
        TDataListeModul modul(w.profil(), w.kullanici());
        w.setDataModul(&modul);
        Database::open(Database::Sirket);
        // Renaming the company database file makes the server seem gone before the logout.
        QVERIFY(QFile::rename(env.sirketDb(), env.sirketDb() + QStringLiteral(".gitti")));
        w.show();
        env.responder().answer(true);
        QVERIFY(w.close());
        // Exactly one message is shown, the error report starting "Hata : ", and close() still
        // returns true.
        QCOMPARE(env.responder().messages().size(), 1);
        QVERIFY(env.responder().messages().first().text.startsWith(QStringLiteral("Hata : ")));
        QVERIFY(!modul.sirketAcik());
    }

    // The server gone during work: the first connection error reaches the global handler, the
    // re-check fails, the user is told and the program ends without question or logout.
    void sunucuKoparsaProgramBiter()
    {
        TestOrtami env;
        TfrmListeMain w;
        TDataListeModul modul(w.profil(), w.kullanici());
        w.setDataModul(&modul);
        // The real login check returns 0 on success.
        QCOMPARE(modul.KullaniciGirisTest(QStringLiteral("B1001"), QStringLiteral("bayi1001"), 1, false), 0);
        Oturum::GirisBasarili = true;
        w.show();
        HataYakalayici& h = HataYakalayici::instance();
        // The handler gets the profile, the user, the window, and a close callback that shuts the
        // window without the question.
        h.setBaglam({&w.profil(), &w.kullanici(), &w, [&w] { w.sorusuzKapat(); }});
        // After a connection error the handler runs this re-check, and it fails because the
        // database file was renamed below.
        h.setBaglantiKontrol([&modul] { return modul.BaglantiKontrol(); });

        QVERIFY(QFile::rename(env.sirketDb(), env.sirketDb() + QStringLiteral(".gitti")));
        try {
            Query q;
            q.sql(QStringLiteral("select count(*) as N from tb_stoksabit")).open();
            // The test fails here if opening the query does not throw.
            QFAIL("a vanished database must fail");
        } catch (const DbError&) {
            // The caught error goes to the handler in the same way the program's global error
            // handler would pass it.
            h.HataYakala(&w, std::current_exception());
        }
        QCOMPARE(env.responder().messageTexts(),
                 QStringList{QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz")});
        QVERIFY(!Oturum::GirisBasarili);
        QVERIFY(!w.isVisible());
        QVERIFY(env.responder().questions().isEmpty());
        QVERIFY(env.responder().unhandledDialogs().isEmpty());   // no error window
        // The handler is a singleton that outlives w, so its context and check are cleared here;
        // otherwise it would keep pointers to the destroyed window and module.
        h.setBaglam({});
        h.setBaglantiKontrol({});
    }

    // Ctrl+H opens the calculator; Esc closes it and it frees itself, and the program goes on.
    void hesapMakinasiEscIleKapanir()
    {
        TestOrtami env;
        TfrmListeMain w;
        w.show();
        int acildi = 0;
        env.responder().onDialog(QStringLiteral("TfrmCalculator"), [&acildi](QDialog& d) {
            ++acildi;
            // Esc is queued until the dialog's own loop is running.
            QTimer::singleShot(0, &d, [&d] { QTest::keyClick(&d, Qt::Key_Escape); });
            return d.exec();   // the real window and its own loop, as the user meets it
        });
        w.ackCalculator->trigger();
        // This processes the queued deleteLater calls, so a calculator that frees itself is
        // already gone when findChildren runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(acildi, 1);
        QVERIFY(w.findChildren<TfrmCalculator*>().isEmpty());
        // A second time works the same.
        w.ackCalculator->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(acildi, 2);
        QVERIFY(w.findChildren<TfrmCalculator*>().isEmpty());
        QVERIFY(w.isVisible());
    }

    // The basket page follows the current customer, and "Sipariş Gönder" cannot send twice:
    // the button is off while a submission runs and a second press is ignored.
    void sepetMusteriVeGonderim()
    {
        TestOrtami env;
        TfrmListeMain w;
        TProgramUser& u = w.kullanici();
        u.KullaniciTipi = 1;
        u.Plasiyermi = QStringLiteral("E");
        u.PlasiyerKodu = QStringLiteral("P001");
        u.TerninalNo = 1;
        u.SiparisGecebilme = true;
        // Each call inserts a line of quantity 2 for terminal 1 and salesperson P001, so only the
        // customer code and the stock code differ.
        auto sepeteKoy = [](const char* cari, const char* stok) {
            Query(Database::Sirket)
                .sql(QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, terminal_no, plasiyermi, plasiyer_kodu)"
                                    " values (:c, :s, 2, 1, 'E', 'P001')"))
                .bind(QStringLiteral("c"), QString::fromLatin1(cari))
                .bind(QStringLiteral("s"), QString::fromLatin1(stok))
                .exec();
        };
        // B1003 gets one line and B1001 gets two, so a change of customer changes both the count
        // and the codes.
        sepeteKoy("B1003", "VLO-826704");
        sepeteKoy("B1001", "BSC-0986494104");
        sepeteKoy("B1001", "FRD-DDF1550");
        u.MusteriYukle(QStringLiteral("B1003"));
        w.show();
        w.sayfaAc(QStringLiteral("tabSepet"));
        auto kodlar = [&w] {
            QStringList l;
            for (int i = 0; i < w.sepet->GridSepet->satirSayisi(); ++i)
                l << w.sepet->GridSepet->stokKodu(i);
            // The codes are sorted because the grid order is not what is being tested.
            std::sort(l.begin(), l.end());
            return l;
        };
        QCOMPARE(kodlar(), QStringList{QStringLiteral("VLO-826704")});
        u.MusteriYukle(QStringLiteral("B1001"));
        QCOMPARE(kodlar(), (QStringList{QStringLiteral("BSC-0986494104"), QStringLiteral("FRD-DDF1550")}));

        // The confirm box is ticked, and a positive total shows there is something to send.
        w.sepet->chkSepetOnay->click();
        QVERIFY(w.sepet->genelToplam() > 0);
        int bilgiFormu = 0;
        env.responder().onDialog(QStringLiteral("TfrmSiparisBilgi"), [&](QDialog& d) {
            ++bilgiFormu;
            // The inner lambda returns void, which QVERIFY needs, while the handler itself must
            // return an int.
            [&] { QVERIFY(!w.sepet->actHemenSiparis->isEnabled()); }();
            // This second press comes while the first submission is still waiting in the form;
            // bilgiFormu must stay 1.
            w.actHemenSiparisExecute();   // a second press while the first runs
            auto& f = static_cast<TfrmSiparisBilgi&>(d);
            f.cmbSevkSekli->setCurrentIndex(f.cmbSevkSekli->findText(QStringLiteral("KARGO")));
            f.btnTamam->click();
            return f.result();
        });
        w.sepet->actHemenSiparis->trigger();
        QCOMPARE(bilgiFormu, 1);
        // After the send the basket grid is empty and the button is enabled again.
        QCOMPARE(w.sepet->GridSepet->satirSayisi(), 0);
        QVERIFY(w.sepet->actHemenSiparis->isEnabled());
        Query q(Database::Sirket);
        q.sql(QStringLiteral("select count(*) as n from tb_siparis where cari_kodu = 'B1001' and gonderen_id = 'P001'"));
        q.open();
        // One order row for B1001 sent by P001 proves that the second press sent nothing.
        QCOMPARE(q.integer(QStringLiteral("n")), 1);
    }

    // Ctrl+F1 for staff: the chosen customer becomes current and its lock is told; a cancelled
    // lookup keeps the customer and tells its lock again.
    void musteriDegistir()
    {
        TestOrtami env;
        TfrmListeMain w;
        TProgramUser& u = w.kullanici();
        u.KullaniciTipi = 1;
        u.Plasiyermi = QStringLiteral("E");
        u.PlasiyerKodu = QStringLiteral("01");
        // The restriction string narrows the lookup to customers of salesperson 01.
        u.PlasiyerCariKisit = {QStringLiteral(" AND PLASIYER_KODU='01'")};
        u.MusteriYukle(QStringLiteral("B1001"));
        QString secilecek = QStringLiteral("B1004");
        env.responder().onDialog(QStringLiteral("TBaseRehberForm"), [&](QDialog& d) {
            auto& f = static_cast<TBaseRehberForm&>(d);
            // The form is shown so its grid works, and btnBul runs the search that fills it.
            d.show();
            f.btnBul->click();
            QAbstractItemModel* m = f.grdRehberTableView->model();
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, 0).data().toString() == secilecek)
                    f.grdRehberTableView->setCurrentIndex(m->index(r, 0));
            (secilecek.isEmpty() ? f.btnHayir : f.btnEvet)->click();
            return d.result();
        });
        const QString kilit = QStringLiteral("Müşteri Fatura işlemlerine kilitli");
        w.ackCariSecim->setEnabled(true);
        w.ackCariSecim->trigger();
        QCOMPARE(u.CariKodu, QStringLiteral("B1004"));
        // Choosing B1004 shows its lock message exactly once.
        QCOMPARE(env.responder().messageTexts(), QStringList{kilit});

        secilecek.clear();
        w.ackCariSecim->trigger();
        // After the cancel the customer is still B1004, and its lock is told again, which gives
        // two messages in total.
        QCOMPARE(u.CariKodu, QStringLiteral("B1004"));
        QCOMPARE(env.responder().messageTexts(), (QStringList{kilit, kilit}));
        QVERIFY(env.responder().problems().isEmpty());
    }

    // Another customer empties every customer-bound view; reloading the same customer, as
    // order submission does, leaves them as they are.
    void musteriDegisinceGorunumlerBosalir()
    {
        TestOrtami env;
        TfrmListeMain w;
        TProgramUser& u = w.kullanici();
        u.Plasiyermi = QStringLiteral("E");
        u.PlasiyerKodu = QStringLiteral("P001");
        u.MusteriYukle(QStringLiteral("B1001"));
        w.sayfaKur(QStringLiteral("tabFinans"));   // built when first opened
        CariHareketSayfasi* c = w.finans->cariHareket;
        c->btnCariHesapClick();
        const int satir = c->grdCarihareket->model()->rowCount();
        QVERIFY(satir > 0);
        // Reloading the same customer keeps the rows and the debit title.
        u.MusteriYukle(QStringLiteral("B1001"));
        QCOMPARE(c->grdCarihareket->model()->rowCount(), satir);
        QCOMPARE(c->grpBakiye->title(), QStringLiteral("Borç Bakiye"));
        u.MusteriYukle(QStringLiteral("B1002"));
        // A different customer empties the grid, resets the total to "0,00" in Turkish number
        // format, and changes the title from "Borç Bakiye" to "Bakiye".
        QCOMPARE(c->grdCarihareket->model()->rowCount(), 0);
        QCOMPARE(c->numBorcToplami->text(), QStringLiteral("0,00"));
        QCOMPARE(c->grpBakiye->title(), QStringLiteral("Bakiye"));
    }

    // The toolbar's average due-date button opens the calculator; the regional ageing list
    // prints a row's statement through the finance page, and the all-customers BA - BS sits in
    // the sales-support section.
    void finansAraclariBagli()
    {
        TestOrtami env;
        TfrmListeMain w;
        int acildi = 0;
        // The handler counts the opening and accepts without showing the window.
        env.responder().onDialog(QStringLiteral("TFrmVade"), [&acildi](QDialog&) {
            ++acildi;
            return int(QDialog::Accepted);
        });
        QAction* vade = w.findChild<QAction*>(QStringLiteral("btnVade"));
        QVERIFY(vade);
        vade->trigger();
        QCOMPARE(acildi, 1);
        QVERIFY(!w.findChild<FinansListesi*>(QStringLiteral("tabBABSFull")));   // built when first opened
        w.sayfaKur(QStringLiteral("tabSatisDestek"));
        QVERIFY(w.findChild<FinansListesi*>(QStringLiteral("tabBABSFull")));

        QList<Rapor> raporlar;
        // The static previewer is replaced so each report is captured instead of shown; it is
        // reset below because it would otherwise stay set for later tests.
        Rapor::onizleyici = [&raporlar](const Rapor& r, QWidget*) { raporlar << r; };
        TProgramUser& u = w.kullanici();
        u.Plasiyermi = QStringLiteral("E");
        u.CariPlasiyerKodu = QStringLiteral("01");
        // The statement is printed through the finance page, which is built for it.
        w.sayfaKur(QStringLiteral("tabPlasiyer"));
        // Building the salesperson page does not build the finance page.
        QVERIFY(!w.finans);
        BolgeYaslandirmaSayfasi* b = w.plasiyer->bolgeYaslandirma;
        b->yenile();
        int satir = -1;
        // The search scans every row, so if B1003 appears more than once the last row wins.
        for (int r = 0; r < b->grdBolgeYaslandirma->model()->rowCount(); ++r)
            if (b->satirCarisi(r) == QLatin1String("B1003"))
                satir = r;
        QVERIFY(satir >= 0);
        b->grdBolgeYaslandirma->view()->setCurrentIndex(b->grdBolgeYaslandirma->model()->index(satir, 0));
        b->grdBolgeYaslandirma->view()->popupMenu()->findChild<QAction*>(QStringLiteral("mnCariHareketGoster"))->trigger();
        Rapor::onizleyici = {};
        QCOMPARE(raporlar.size(), 1);
        QCOMPARE(raporlar.first().belgeAdi, QStringLiteral("Cari Hesap Ekstresi - B1003"));
        QVERIFY(env.responder().problems().isEmpty());
    }

    // The status panels, in order, show the code, the name, the terminal, K1 and the phone.
    void musteriYukleDurumCubugu()
    {
        TestOrtami env;
        TfrmListeMain w;
        w.kullanici().TerninalNo = 3;
        w.kullanici().MusteriYukle(QStringLiteral("B1001"));
        QCOMPARE(w.kullanici().CariKodu, QStringLiteral("B1001"));
        QCOMPARE(w.kullanici().KosulKodu, QStringLiteral("K20"));
        QCOMPARE(w.kullanici().AyniCari, QStringLiteral("G1001"));
        QCOMPARE(w.pnlMusteriAdi->text(), QStringLiteral("YILDIZ OTO YEDEK PARÇA LTD. ŞTİ."));
        QCOMPARE(w.statusPanels.at(0)->text(), QStringLiteral("Kodu : B1001"));
        QCOMPARE(w.statusPanels.at(1)->text(), QStringLiteral("Ünvanı : YILDIZ OTO YEDEK PARÇA LTD. ŞTİ."));
        QCOMPARE(w.statusPanels.at(2)->text(), QStringLiteral("Terminal No: 3"));
        QCOMPARE(w.statusPanels.at(3)->text(), QStringLiteral("K1 : K20"));
        QVERIFY(w.statusPanels.at(4)->text().startsWith(QStringLiteral("Tel: 0")));

        // A locked customer loads its lock state; an unknown code empties fields and panels.
        w.kullanici().MusteriYukle(QStringLiteral("B1004"));
        QCOMPARE(w.kullanici().Durumu, QStringLiteral("B"));
        QCOMPARE(w.kullanici().Cariisim, QStringLiteral("O'NEIL OTO İTHALAT"));
        w.kullanici().MusteriYukle(QStringLiteral("YOK"));
        QCOMPARE(w.kullanici().Cariisim, QString());
        QCOMPARE(w.kullanici().KosulKodu, QString());
        QCOMPARE(w.pnlMusteriAdi->text(), QString());
        // For an unknown code all five panels are empty.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(w.statusPanels.at(i)->text(), QString());
    }
};

QTEST_MAIN(TstAnaPencere)
#include "tst_anapencere.moc"
