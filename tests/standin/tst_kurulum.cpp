// The installation profile over a provisioned installation: what the provisioning tool writes
// deciphers back to the same connection values, the host rules, and the company settings load.
#include "TestOrtami.h"

#include "base/Database.h"
#include "base/IniAyarlari.h"
#include "base/Kurulum.h"
#include "base/Query.h"
#include "base/Sifre.h"
#include "base/TProperties.h"
#include "standin/Standin.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TstKurulum : public QObject {
    Q_OBJECT

    static QString aracYolu()
    {
        return QDir(qEnvironmentVariable("VELTRA_BUILD_DIR")).filePath(QStringLiteral("standin/veltra-kurulum"));
    }

    // Runs the real provisioning tool and loads the installation it wrote.
    static Kurulum kur(const QString& klasor, const QStringList& args, const QByteArray& dbSifre = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELTRA_DB_SIFRE"), QString::fromUtf8(dbSifre));
        p.setProcessEnvironment(env);
        p.start(aracYolu(), QStringList{QStringLiteral("--klasor"), klasor} + args);
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            qWarning() << p.readAllStandardError();
        ProgramKlasoruAyarla(klasor);
        Kurulum k;
        k.oku();
        return k;
    }

private slots:
    void cleanup()
    {
        Database::reset();
        ProgramKlasoruAyarla(QString());
        IniHataBildiriciAyarla({});
    }

    // SQL Server installation: host with instance, local host, port, credentials with ";".
    void sqlServerKurulumuGeriCozulur()
    {
        QTemporaryDir dir;
        const Kurulum k = kur(dir.path(),
                              {QStringLiteral("--mod"), QStringLiteral("personel"), QStringLiteral("--kullanici"), QStringLiteral("P001"),
                               QStringLiteral("--terminal"), QStringLiteral("4"), QStringLiteral("--sunucu"), QStringLiteral("sql01\\VELTRA"),
                               QStringLiteral("--sunucu-local"), QStringLiteral("192.168.1.10"), QStringLiteral("--port"), QStringLiteral("14330"),
                               QStringLiteral("--veritabani"), QStringLiteral("VeltraB2B"), QStringLiteral("--db-kullanici"), QStringLiteral("b2b_istemci")},
                              "gizli;PWD=x}");
        QVERIFY(k.tamam());
        QCOMPARE(k.MP, QStringLiteral("0"));
        QCOMPARE(k.TerminalNo, QStringLiteral("4"));
        QCOMPARE(k.Sunucu, QStringLiteral("odbc"));

        // No credential in clear text in the installation files (the server address is no secret:
        // the client alias shows it anyway).
        for (const QString& f : {QStringLiteral("Kurulum.ini"), QStringLiteral("Ayarlar.ini")}) {
            QFile file(QDir(dir.path()).filePath(f));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray text = file.readAll();
            QVERIFY2(!text.contains("gizli") && !text.contains("VeltraB2B") && !text.contains("b2b_istemci"), f.toUtf8());
            // Enciphering only hides the values (the key sits beside them): nobody but the owner reads them.
            const QFileDevice::Permissions p = file.permissions();
            QVERIFY2(p.testFlag(QFileDevice::ReadOwner) && p.testFlag(QFileDevice::WriteOwner), f.toUtf8());
            QVERIFY2((p & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther)) == 0,
                     f.toUtf8());
        }

        TProperties p(k);
        QCOMPARE(p.GetHostName(), QStringLiteral("sql01\\VELTRA"));
        QCOMPARE(p.GetServisHost(), QStringLiteral("sql01"));
        QCOMPARE(p.GetPort(), 14330);
        QCOMPARE(p.VeritabaniKullanicisi(), QStringLiteral("b2b_istemci"));
        QCOMPARE(p.VeritabaniSifresi(), QStringLiteral("gizli;PWD=x}"));
        QCOMPARE(p.VeritabaniAdi(), QStringLiteral("VeltraB2B"));
        p.SetLocalConnection(true);
        QCOMPARE(p.GetHostName(), QStringLiteral("192.168.1.10"));
        QCOMPARE(p.GetServisHost(), QStringLiteral("192.168.1.10"));
        QCOMPARE(p.GetPort(), 14330);

        // The connection string keeps the password whole however it is written.
        const ConnectionSettings s = p.sirketBaglantisi(QStringLiteral("P001.t1.v1.0.0.1"));
        const QString cs = s.odbcConnectionString();
        QVERIFY(cs.contains(QStringLiteral("PWD={gizli;PWD=x}}}")));
        QVERIFY(cs.contains(QStringLiteral("APP=P001.t1.v1.0.0.1;")));
        QCOMPARE(s.timeoutSeconds, 5);

        // Re-provisioning keeps the keys, so Ayarlar.ini values written before still decipher.
        const Kurulum k2 = kur(dir.path(),
                               {QStringLiteral("--mod"), QStringLiteral("bayi"), QStringLiteral("--kullanici"), QStringLiteral("B1001"),
                                QStringLiteral("--sunucu"), QStringLiteral("sql02"), QStringLiteral("--veritabani"), QStringLiteral("X"),
                                QStringLiteral("--db-kullanici"), QStringLiteral("u")});
        QCOMPARE(k2.ProgramAnahtari, k.ProgramAnahtari);
        QCOMPARE(k2.SabitAnahtar, k.SabitAnahtar);
    }

    void hataliGirdiler()
    {
        TestOrtami::Secenek sec;
        sec.responder = false;
        TestOrtami env(sec);
        Kurulum k;
        QVERIFY(k.oku());
        TProperties p(k);
        const QString anahtar = p.AnahtarMetni();

        // A port that is not a number is an error, never 0.
        QVERIFY(IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Port"), SifreKodlaAes(QStringLiteral("14a3"), anahtar)));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, p.GetPort());
        // No Port key: the installation's default.
        QSettings(QDir(env.klasor()).filePath(QStringLiteral("Ayarlar.ini")), QSettings::IniFormat).remove(QStringLiteral("Connect/Port"));
        QCOMPARE(p.GetPort(), 1433);
        // A corrupt enciphered host reaches the caller as the cipher's error.
        QVERIFY(IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Host"), QStringLiteral("abc")));
        QVERIFY_THROWS_EXCEPTION(SifreHatasi, p.GetHostName());

        // An unreadable settings file: the message, then the empty default (an empty host).
        QStringList bildirimler;
        IniHataBildiriciAyarla([&](const QString& baslik, const QString& metin) { bildirimler << baslik + QLatin1Char('|') + metin; });
        QFile::remove(QDir(env.klasor()).filePath(QStringLiteral("Ayarlar.ini")));
        QVERIFY(QDir(env.klasor()).mkdir(QStringLiteral("Ayarlar.ini")));   // a folder where the file should be
        QCOMPARE(p.GetHostName(), QString());
        QCOMPARE(bildirimler, QStringList{QStringLiteral("Hata|Ini dosyadan okunamadı")});
    }

    // The demo installation, as scripts/demo prepares it, is written whole: the tool succeeds and
    // the demo's baskets are there, the customers' own and those a salesperson filled.
    void demoKurulumu()
    {
        QTemporaryDir d;
        QProcess p;
        p.start(aracYolu(), {QStringLiteral("--klasor"), d.path(), QStringLiteral("--mod"), QStringLiteral("bayi"),
                             QStringLiteral("--terminal"), QStringLiteral("1"), QStringLiteral("--kullanici"),
                             QStringLiteral("B1001"), QStringLiteral("--standin"), QStringLiteral("--veri"), QStringLiteral("demo")});
        QVERIFY(p.waitForFinished(120000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        QVERIFY(Standin::klasoreBaglan(d.path()));
        Query q;
        q.sql(QStringLiteral("select sum(plasiyermi = 'E' and plasiyer_kodu = 'P001') as pls, sum(plasiyermi = 'H' and plasiyer_kodu = '')"
                             " as mus from tb_sepet"));
        q.open();
        QVERIFY(q.integer(QStringLiteral("pls")) > 0);
        QVERIFY(q.integer(QStringLiteral("mus")) > 0);
    }

    void sirketAyarlariYuklenir()
    {
        TestOrtami::Secenek sec;
        sec.responder = false;
        TestOrtami env(sec);
        Kurulum k;
        QVERIFY(k.oku());

        {
            // No row: nothing changes.
            Query(Database::Sirket).sql(QStringLiteral("delete from tb_ayarlar")).exec();
            TProperties p(k);
            p.Company = QStringLiteral("önceki");
            p.SirketAyarlariYukle();
            QCOMPARE(p.Company, QStringLiteral("önceki"));
        }

        Query ins;
        ins.sql(QStringLiteral("insert into tb_ayarlar (PRG_BASLIK, BANNER_TEKRAR, YASLANDIRMA, YASLANDIRMACIKSIN, MUSTERIISIM, "
                               "FIYATSEKMESI, ISSEPETSORGU, RENK1, RENK2, SIPARIS_LIMITTUTAR, VTSUNUCU_PASSWORD, STOKBAKIYECOLON, "
                               "STOKBAKIYECAPTION1, STOKBAKIYECAPTION4, ISK7NAME) "
                               "values (:b, 20, 1, 'H', 'E', 'e', 1, 255, NULL, 1250.5, :pw, 3, 'Merkez', 'Yolda', 'Kmp')"))
            .bind(QStringLiteral("b"), QStringLiteral("Veltra B2B – Şube"))
            .bind(QStringLiteral("pw"), QStringLiteral("GARBAGE"));
        ins.exec();
        TProperties p(k);
        p.SirketAyarlariYukle();
        QCOMPARE(p.Company, QStringLiteral("Veltra B2B – Şube"));
        QCOMPARE(p.BannerLeftTekrar, 100);
        QCOMPARE(p.BannerRightTekrar, 100);
        QCOMPARE(p.FootherTekrar, 100);
        QCOMPARE(p.Yaslandirma, false);        // YASLANDIRMACIKSIN overwrites YASLANDIRMA
        QCOMPARE(p.MusteriIsim, true);
        QCOMPARE(p.FiyatSekmesi, false);       // only the letter "E" means yes
        QCOMPARE(p.IsSepetSorgu, true);
        QCOMPARE(p.Renk1, QVariant(255));
        QVERIFY(!p.Renk2.isValid());           // null: the default colour
        QCOMPARE(p.SiparisLimitTutar, 1250.5);
        QCOMPARE(p.StokDurum, 3);
        QCOMPARE(p.StokDurumCaption, QStringLiteral("Merkez"));
        QCOMPARE(p.StokDurumCaption3, QStringLiteral("Yolda"));
        QCOMPARE(p.IskKolon7, QStringLiteral("Kmp"));

        // A larger repetition count is kept as it is.
        Query(Database::Sirket).sql(QStringLiteral("update tb_ayarlar set BANNER_TEKRAR=250")).exec();
        p.SirketAyarlariYukle();
        QCOMPARE(p.FootherTekrar, 250);
    }
};

QTEST_GUILESS_MAIN(TstKurulum)
#include "tst_kurulum.moc"
