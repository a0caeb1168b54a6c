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
#include "catalogue/AramaSayfasi.h"
#include "session/TDataListeModul.h"
#include "session/TfrmUserPasswordChange.h"
#include "standin/Standin.h"
#include "support/HataYakalayici.h"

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

        QTest::newRow("arama") << "arama" << QStringList();
        QTest::newRow("sepet yenileme") << "sepet" << QStringList();
        QTest::newRow("şifre değiştirme") << "sifre" << QStringList();
        QTest::newRow("çıkış sorusu") << "cikis" << QStringList{QStringLiteral("Programdan çıkılacak eminmisiniz?.")};
        QTest::newRow("sipariş gönderme") << "siparis" << QStringList();
        QTest::newRow("giriş sonrası kurulum") << "kurulum" << QStringList();
    }
    void ekranlar()
    {
        QFETCH(QString, ekran);
        QFETCH(QStringList, sorular);

        TestOrtami env;
        TfrmListeMain w;
        TDataListeModul modul(w.profil(), w.kullanici());
        w.setDataModul(&modul);
        QCOMPARE(modul.KullaniciGirisTest(QStringLiteral("B1001"), QStringLiteral("bayi1001"), 1, false), 0);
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
        }
        Standin::cagriKaydiniTemizle();
        QVERIFY(QFile::rename(env.sirketDb(), env.sirketDb() + QStringLiteral(".gitti")));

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
