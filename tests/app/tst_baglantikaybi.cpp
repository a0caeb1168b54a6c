// A lost company database takes one road wherever it is found: "Ana Makina ile bağlantı koptu.
// Daha sonra tekrar deneyiniz", no error window, no other message, and the program ends without
// question or logout. Each screen that talks to the database loses it here while it works.
#include "TestOrtami.h"

#include "app/TfrmListeMain.h"
#include "base/Database.h"
#include "base/DialogResponder.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "basket/SepetSayfasi.h"
#include "basket/TfrmSepetCariDegistirme.h"
#include "catalogue/AramaSayfasi.h"
#include "session/TDataListeModul.h"
#include "session/TfrmUserPasswordChange.h"
#include "standin/Standin.h"
#include "support/HataYakalayici.h"
#include "support/rehber/TBaseRehberForm.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TstBaglantiKaybi : public QObject {
    Q_OBJECT

    static inline const QString Koptu = QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz");

private slots:
    void cleanup()
    {
        HataYakalayici::instance().setBaglam({});
        HataYakalayici::instance().setBaglantiKontrol({});
        Oturum::GirisBasarili = false;
        Database::reset();
    }

    void ekranlar_data()
    {
        QTest::addColumn<QString>("ekran");
        QTest::addColumn<QStringList>("sorular");
        QTest::addColumn<bool>("plasiyer");

        QTest::newRow("arama") << "arama" << QStringList() << false;
        QTest::newRow("sepet yenileme") << "sepet" << QStringList() << false;
        QTest::newRow("şifre değiştirme") << "sifre" << QStringList() << false;
        QTest::newRow("çıkış sorusu") << "cikis" << QStringList{QStringLiteral("Programdan çıkılacak eminmisiniz?.")} << false;
        QTest::newRow("sipariş gönderme") << "siparis" << QStringList() << false;
        QTest::newRow("giriş sonrası kurulum") << "kurulum" << QStringList() << false;
        // The server goes while a window is open over the main one.
        QTest::newRow("cari rehberinde arama") << "rehber" << QStringList() << true;
        QTest::newRow("müşteri değiştirme") << "musteri" << QStringList() << true;
        QTest::newRow("sepet cari aktarımı") << "aktar" << QStringList() << true;
        QTest::newRow("aktarımın cari rehberi") << "aktar-rehber" << QStringList() << true;
    }
    void ekranlar()
    {
        QFETCH(QString, ekran);
        QFETCH(QStringList, sorular);
        QFETCH(bool, plasiyer);

        TestOrtami::Secenek secenek;
        if (plasiyer) {
            secenek.bayi = false;
            secenek.kullanici = QStringLiteral("P001");
        }
        TestOrtami env(secenek);
        TfrmListeMain w;
        TDataListeModul modul(w.profil(), w.kullanici());
        w.setDataModul(&modul);
        QCOMPARE(plasiyer ? modul.KullaniciGirisTest(QStringLiteral("P001"), QStringLiteral("plasiyer1"), 0, false)
                          : modul.KullaniciGirisTest(QStringLiteral("B1001"), QStringLiteral("bayi1001"), 1, false),
                 0);
        Oturum::GirisBasarili = true;
        w.kullanici().MusteriYukle(QStringLiteral("B1001"));
        w.profil().IsSepetSorgu = false;
        w.show();
        // What main() installs: the global handler knows the window and the re-check.
        HataYakalayici& h = HataYakalayici::instance();
        h.setBaglam({&w.profil(), &w.kullanici(), &w, [&w] { w.sorusuzKapat(); }});
        h.setBaglantiKontrol([&modul] { return modul.BaglantiKontrol(); });

        std::unique_ptr<TfrmUserPasswordChange> sifre;
        if (ekran == QLatin1String("sifre")) {
            sifre = std::make_unique<TfrmUserPasswordChange>(w.kullanici(), false, &w);
            sifre->setWindowModality(Qt::ApplicationModal);
            sifre->show();
            sifre->edtOldPassword->setText(QStringLiteral("bayi1001"));
            sifre->edtNewPassword->setText(QStringLiteral("yeni-1"));
            sifre->edtConfirmPassword->setText(QStringLiteral("yeni-1"));
        } else if (ekran == QLatin1String("arama")) {
            w.arama->edtHizliArama->setText(QStringLiteral("FILTRE"));
        } else if (ekran == QLatin1String("sepet")) {
            w.sayfaKur(QStringLiteral("tabSepet"));   // built when first opened
        }
        Standin::cagriKaydiniTemizle();
        const auto kaybet = [&env] { QVERIFY(QFile::rename(env.sirketDb(), env.sirketDb() + QStringLiteral(".gitti"))); };
        // What the application's event delivery does with an error that escapes a click inside a
        // modal window: the global handler takes it while the window is still up.
        const auto tikla = [&h](QAbstractButton* b) {
            try {
                b->click();
            } catch (...) {
                h.HataYakala(b, std::current_exception());
            }
        };
        // Windows opened over the main one run modal, as they do in the program; each records
        // whether the lost server left it open.
        QStringList acikKalan;
        const auto modalGoster = [&acikKalan](QDialog& d) {
            d.setWindowModality(Qt::ApplicationModal);
            d.show();
            return qScopeGuard([&acikKalan, &d] {
                if (d.isVisible())
                    acikKalan << d.objectName();
            });
        };
        env.responder().onDialog(QStringLiteral("TBaseRehberForm"), [&](QDialog& d) {
            auto& f = static_cast<TBaseRehberForm&>(d);
            const auto kayit = modalGoster(d);
            if (ekran == QLatin1String("musteri")) {
                // Chosen while the server was there; it goes before the customer is loaded.
                f.btnBul->click();
                kaybet();
                tikla(f.btnEvet);
            } else {
                kaybet();
                tikla(f.btnBul);
            }
            return d.result();
        });
        env.responder().onDialog(QStringLiteral("TfrmSepetCariDegistirme"), [&](QDialog& d) {
            auto& f = static_cast<TfrmSepetCariDegistirme&>(d);
            const auto kayit = modalGoster(d);
            if (ekran == QLatin1String("aktar-rehber")) {
                tikla(f.btnRehber);
            } else {
                f.txtyeniCariKod->setText(QStringLiteral("B1004"));
                kaybet();
                tikla(f.btnEvet);
            }
            return d.result();
        });
        if (!ekran.startsWith(QLatin1String("rehber")) && ekran != QLatin1String("musteri") && !ekran.startsWith(QLatin1String("aktar")))
            kaybet();

        env.responder().answer(true);
        // As the application's event delivery does: an error that escapes goes to the handler.
        try {
            if (ekran == QLatin1String("arama"))
                w.arama->actBul->trigger();
            else if (ekran == QLatin1String("sepet"))
                w.sepet->actSepetOpenExecute();
            else if (ekran == QLatin1String("sifre"))
                sifre->btnOk->click();
            else if (ekran == QLatin1String("siparis"))
                w.actHemenSiparisExecute();
            else if (ekran == QLatin1String("kurulum"))
                w.girisSonrasiKurulum();
            else if (ekran == QLatin1String("rehber") || ekran == QLatin1String("musteri"))
                w.ackCariSecimExecute();
            else if (ekran.startsWith(QLatin1String("aktar")))
                TfrmSepetCariDegistirme::Ac(w.kullanici(), w.kullanici().CariKodu, w.kullanici().Cariisim, true, &w);
            else
                w.close();
        } catch (...) {
            h.HataYakala(&w, std::current_exception());
        }

        QCOMPARE(env.responder().messageTexts(), QStringList{Koptu});
        QCOMPARE(env.responder().questions(), sorular);
        QVERIFY(env.responder().unhandledDialogs().isEmpty());   // no error window
        QVERIFY(!Oturum::GirisBasarili);
        QVERIFY(!w.isVisible());
        if (sifre)
            QVERIFY(!sifre->isVisible());   // the dialog does not stay behind the closed window
        QCOMPARE(acikKalan, QStringList());
        QVERIFY(!QFile::exists(env.sirketDb()));   // the server really was gone when it was used
    }

    // A lost connection that the re-check finds back: the operation's own failure is shown once,
    // in Turkish, and the program goes on.
    void baglantiGeriGelirse()
    {
        TestOrtami env;
        TfrmListeMain w;
        TDataListeModul modul(w.profil(), w.kullanici());
        w.setDataModul(&modul);
        QCOMPARE(modul.KullaniciGirisTest(QStringLiteral("B1001"), QStringLiteral("bayi1001"), 1, false), 0);
        Oturum::GirisBasarili = true;
        w.kullanici().MusteriYukle(QStringLiteral("B1001"));
        w.show();
        HataYakalayici& h = HataYakalayici::instance();
        h.setBaglam({&w.profil(), &w.kullanici(), &w, [&w] { w.sorusuzKapat(); }});
        int kontrol = 0;
        // The server is back by the time the re-check runs.
        h.setBaglantiKontrol([&] {
            ++kontrol;
            QFile::rename(env.sirketDb() + QStringLiteral(".gitti"), env.sirketDb());
            return modul.BaglantiKontrol();
        });
        w.sayfaKur(QStringLiteral("tabSepet"));   // built when first opened
        QVERIFY(QFile::rename(env.sirketDb(), env.sirketDb() + QStringLiteral(".gitti")));
        w.sepet->actSepetOpenExecute();
        QCOMPARE(kontrol, 1);
        QCOMPARE(env.responder().messageTexts().size(), 1);
        QVERIFY(env.responder().messageTexts().first().startsWith(QStringLiteral("Hata : Veritabanına ulaşılamıyor")));
        QVERIFY(Oturum::GirisBasarili);
        QVERIFY(w.isVisible());
    }
};

QTEST_MAIN(TstBaglantiKaybi)
#include "tst_baglantikaybi.moc"
