// The login screen and the login check against the stand-in's login procedure.
#include "LocalHttpServer.h"
#include "TestOrtami.h"

#include "base/Database.h"
#include "base/DialogResponder.h"
#include "base/IniAyarlari.h"
#include "base/Kurulum.h"
#include "base/Platform.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "session/SifreKasasi.h"
#include "session/TDataListeModul.h"
#include "session/TfrmGirisEkrani.h"
#include "standin/Standin.h"
#include "support/TfrmHata.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QBuffer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QScopeGuard>
#include <QtTest>

namespace {

// One login attempt on a real screen over a provisioned stand-in installation.
struct Oturum_ {
    // Kurulum is read first; the profile, the data module and the screen are built from it in that
    // order.
    Kurulum kurulum;
    // Kept behind pointers so that the constructor can create them in dependency order, and so
    // that tests can reach them afterwards, as servisKapaliysaSonuc3 does with the profile.
    std::unique_ptr<TProperties> profil;
    TProgramUser kullanici;
    std::unique_ptr<TDataListeModul> modul;
    std::unique_ptr<TfrmGirisEkrani> ekran;

    // The screen is shown at once, so that tests can check its visibility after a click: a hidden
    // screen means the login ended.
    Oturum_()
    {
        kurulum.oku();
        profil = std::make_unique<TProperties>(kurulum);
        modul = std::make_unique<TDataListeModul>(*profil, kullanici);
        ekran = std::make_unique<TfrmGirisEkrani>(*modul);
        ekran->show();
    }
    // Fills both fields and presses "Giriş" the way a user would; the whole login check runs
    // inside click().
    void dene(const QString& kod, const QString& sifre)
    {
        ekran->edtKullaniciKodu->setText(kod);
        ekran->edtKullaniciSifre->setText(sifre);
        ekran->btnEvet->click();
    }
};

} // namespace

class TstGiris : public QObject {
    Q_OBJECT

private slots:
    // Both session flags are globals, so every slot starts with them cleared.
    void init() { Oturum::GirisBasarili = false; Oturum::SifreDegismeli = false; }
    // Removes the call watcher and the test keyring, because both outlive the slot that set them.
    void cleanup()
    {
        Standin::cagriIzle({});
        SifreKasasi::testDeposuAyarla(nullptr);
        Database::reset();
    }

    void sonuclar_data()
    {
        QTest::addColumn<bool>("bayi");
        QTest::addColumn<int>("terminal");
        QTest::addColumn<QString>("kurulumKodu");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<QString>("hazirlik");   // SQL run before the attempt
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("acikKalir");
        QTest::addColumn<bool>("basarili");
        // What the server receives: MD5 of the password's Windows-1254 bytes, upper-case hex
        // (python3: hashlib.md5(sifre.encode("cp1254")).hexdigest().upper()); empty: no call.
        QTest::addColumn<QString>("ozet");

        // The wrong-password text is shared by the customer row and the staff row.
        const QString yanlis = QStringLiteral("Şifreniz yanlış tekrar deneyiniz...");
        const QString bayi1001 = QStringLiteral("C7C334303DAE57F1A61B920861959595");
        // The customer logs in on terminal 1; the expected digest is reused by the pasif and
        // terminal rows, which use the same password.
        QTest::newRow("0 bayi") << true << 1 << "B1001" << "B1001" << "bayi1001" << "" << "" << false << true << bayi1001;
        // The staff row uses terminal 4, but the Terminal value saved to the ini file must still
        // be 1.
        QTest::newRow("0 plasiyer") << false << 4 << "P001" << "P001" << "plasiyer1" << "" << "" << false << true
                                    << "5EC75DC642B70E442D3F8E062528A210";
        // Turkish letters are single bytes of their own in the digest, not UTF-8 pairs.
        QTest::newRow("0 bayi türkçe harfli şifre")
            << true << 1 << "B1001" << "B1001" << QStringLiteral("şifreĞü1")
            << "update tb_carisabit set sifre1='F412E7BAD7C97EFAD2EE8DBE104A033E' where cari_kod='B1001'" << "" << false
            << true << "F412E7BAD7C97EFAD2EE8DBE104A033E";
        // The preparation stores the expected digest as the staff member's password, so the
        // server's comparison succeeds only if the client hashed the Turkish letters as single
        // bytes.
        QTest::newRow("0 plasiyer türkçe harfli şifre")
            << false << 1 << "P001" << "P001" << QStringLiteral("Çağrı.İş1")
            << "update tb_plasiyer set sifre='42458C5E15EE646338015A6CD98330F3' where plasiyer_giris_kodu='P001'" << ""
            << false << true << "42458C5E15EE646338015A6CD98330F3";
        // A wrong password reaches the server (a digest is sent), and the screen stays open for
        // another try.
        QTest::newRow("7 yanlış şifre") << true << 1 << "B1001" << "B1001" << "yanlis" << "" << yanlis << true << false
                                        << "1329D475DCDA3B126E6D93D31A6292E0";
        QTest::newRow("7 personel yanlış") << false << 1 << "D001" << "D001" << "Destek1" << "" << yanlis << true << false
                                           << "C9A4907E79B36AF5F8DF1960F13BEDAC";
        // The installation belongs to B1001 but B1003 is typed: rejected locally with no server
        // call, and the screen closes.
        QTest::newRow("6 başka kod") << true << 1 << "B1001" << "B1003" << "bayi1003" << ""
                                     << "Bu kullanıcı kodu ile giriş yapamazsınız..." << false << false << "";
        // Here the installation code matches, so the call is made; the server's rejection gives
        // the same text as the local one.
        QTest::newRow("6 sunucu tanımıyor") << true << 1 << "B9999" << "B9999" << "x" << ""
                                            << "Bu kullanıcı kodu ile giriş yapamazsınız..." << false << false
                                            << "9DD4E461268C8034F5C8564E155C67A6";
        // Marking the customer inactive makes an otherwise correct login fail with the setup
        // message.
        QTest::newRow("2 pasif") << true << 1 << "B1001" << "B1001" << "bayi1001"
                                 << "update tb_carisabit set aktif='H' where cari_kod='B1001'"
                                 << "Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın" << false << false << bayi1001;
        // Terminal 5 with its sifre5 column set to NULL gives the terminal message even though the
        // password is right.
        QTest::newRow("8 terminal tanımsız") << true << 5 << "B1001" << "B1001" << "bayi1001"
                                             << "update tb_carisabit set sifre5=NULL where cari_kod='B1001'"
                                             << "Terminal Ayarları bulunamadı..." << false << false << bayi1001;
    }
    void sonuclar()
    {
        QFETCH(bool, bayi);
        QFETCH(int, terminal);
        QFETCH(QString, kurulumKodu);
        QFETCH(QString, kod);
        QFETCH(QString, sifre);
        QFETCH(QString, hazirlik);
        QFETCH(QString, mesaj);
        QFETCH(bool, acikKalir);
        QFETCH(bool, basarili);
        QFETCH(QString, ozet);

        TestOrtami::Secenek sec;
        sec.bayi = bayi;
        sec.terminal = terminal;
        sec.kullanici = kurulumKodu;
        TestOrtami env(sec);
        // Preparation SQL runs on the company connection, which is then closed again, so that the
        // attempt starts with it closed as it does without preparation.
        if (!hazirlik.isEmpty()) {
            Query(Database::Sirket).sql(hazirlik).exec();
            Database::close(Database::Sirket);
        }
        // The digest itself never reaches the call log; the test watches the call as it arrives.
        QList<QVariantMap> girisler;
        // The watcher sees each call's parameters as sent, including the raw PASS value; the
        // procedure name is matched without regard to case.
        Standin::cagriIzle([&girisler](const ProcedureCall& c) {
            if (c.name.compare(QLatin1String("ap_LoginKontrolNew"), Qt::CaseInsensitive) == 0)
                girisler << c.params;
        });
        Oturum_ o;
        o.dene(kod, sifre);
        // Detached right after the attempt, so that nothing later can append to girisler once the
        // slot's locals are gone.
        Standin::cagriIzle({});

        // Exactly the expected message, or none at all, may have been shown.
        QCOMPARE(env.responder().messageTexts(), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        QCOMPARE(o.ekran->isVisible(), acikKalir);
        QCOMPARE(Oturum::GirisBasarili, basarili);
        if (acikKalir)
            QCOMPARE(o.ekran->edtKullaniciKodu->text(), kod);   // a second attempt is possible
        if (basarili) {
            QVERIFY(Oturum::fBaglantiID > 0);
            // The typed code is saved under bayi_kodu for staff as well as for customers.
            QCOMPARE(IniOku(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("bayi_kodu"), QString()), kod);
            // Staff always work on terminal 1, whatever the installation says.
            QCOMPARE(IniOku(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("Terminal"), QString()),
                     QString::number(bayi ? terminal : 1));
            // Plasiyermi holds "H" for customers and "E" for staff; only customers get a CariKodu.
            QCOMPARE(o.kullanici.Plasiyermi, bayi ? QStringLiteral("H") : QStringLiteral("E"));
            QCOMPARE(o.kullanici.CariKodu, bayi ? kod : QString());
            // The session id handed out must match exactly one active row in standin_oturum.
            Query s;
            s.sql(QStringLiteral("select count(*) as N from standin_oturum where aktif=1 and BAGLANTIID=:id"))
                .bind(QStringLiteral("id"), Oturum::fBaglantiID).open();
            QCOMPARE(s.integer(QStringLiteral("N")), 1);
        }
        // The digest the server received (the call log masks it; the watcher sees it).
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_LoginKontrolNew")).size(), ozet.isEmpty() ? 0 : 1);
        QCOMPARE(girisler.size(), ozet.isEmpty() ? 0 : 1);
        if (!ozet.isEmpty()) {
            QCOMPARE(girisler.first().value(QStringLiteral("PASS")).toString(), ozet);
            QCOMPARE(girisler.first().value(QStringLiteral("ISPLASIYER")).toBool(), !bayi);
        }
    }

    void yanlisKodVeritabaninaDokunmaz()
    {
        TestOrtami env;
        Oturum_ o;
        o.dene(QStringLiteral("B1002"), QStringLiteral("xjq"));
        // A code that differs from the installation's is turned away before the company database
        // is opened.
        QVERIFY(!Database::isOpen(Database::Sirket));
        QVERIFY(Standin::cagrilar(QStringLiteral("ap_LoginKontrolNew")).isEmpty());
    }

    void veritabaniYoksaEkranAcikKalir()
    {
        TestOrtami env;
        // With the database file missing, the connection cannot open; the message is shown and the
        // screen stays up.
        QVERIFY(QFile::rename(env.sirketDb(), env.sirketDb() + QStringLiteral(".yok")));
        Oturum_ o;
        o.dene(QStringLiteral("B1001"), QStringLiteral("bayi1001"));
        QCOMPARE(env.responder().messageTexts(), QStringList{QStringLiteral("Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz...")});
        QVERIFY(o.ekran->isVisible());
        // The server comes back: the same screen logs in.
        QVERIFY(QFile::rename(env.sirketDb() + QStringLiteral(".yok"), env.sirketDb()));
        // The same screen object logs in once the file is back; no new screen is needed.
        o.dene(QStringLiteral("B1001"), QStringLiteral("bayi1001"));
        QVERIFY(Oturum::GirisBasarili);
    }

    // A database fault during the check (here a read-only database refusing the session row) is
    // reported in Turkish in the error window, and the same screen can try again.
    void veritabaniHatasindanSonraTekrarDenenir()
    {
        TestOrtami env;
        // A trigger that aborts every insert into standin_oturum with an English read-only error;
        // the session row can then never be written.
        Query(Database::Sirket)
            .sql(QStringLiteral("CREATE TRIGGER salt_okunur BEFORE INSERT ON standin_oturum "
                                "BEGIN SELECT RAISE(ABORT, 'attempt to write a readonly database'); END"))
            .exec();
        // Closed so that the login opens its own connection and meets the trigger there.
        Database::close(Database::Sirket);
        QString hataMetni;
        // Handles the modal TfrmHata dialog by copying its text and rejecting it, so that the
        // attempt can return.
        env.responder().onDialog(QStringLiteral("TfrmHata"), [&hataMetni](QDialog& d) {
            hataMetni = static_cast<TfrmHata&>(d).memHATA->toPlainText();
            return int(QDialog::Rejected);
        });
        Oturum_ o;
        o.dene(QStringLiteral("B1001"), QStringLiteral("bayi1001"));
        // The error window must show the Turkish wording and none of the English original.
        QVERIFY2(hataMetni.contains(QStringLiteral("Veritabanı salt okunur")), qPrintable(hataMetni));
        QVERIFY(!hataMetni.contains(QStringLiteral("readonly")));
        QVERIFY(o.ekran->isVisible());
        QVERIFY(!Oturum::GirisBasarili);

        // With the trigger dropped, the same screen logs in and then hides.
        Query(Database::Sirket).sql(QStringLiteral("DROP TRIGGER salt_okunur")).exec();
        o.dene(QStringLiteral("B1001"), QStringLiteral("bayi1001"));
        QVERIFY(Oturum::GirisBasarili);
        QVERIFY(!o.ekran->isVisible());
    }

    void servisKapaliysaSonuc3()
    {
        TestOrtami env;
        Oturum_ o;
        // The stand-in's host is a file name: no service port answers there.
        o.profil->ZavroHost = false;
        o.dene(QStringLiteral("B1001"), QStringLiteral("bayi1001"));
        QCOMPARE(env.responder().messageTexts(),
                 QStringList{QStringLiteral("Ana makinaya ulaşılamadı... Internet bağlantınızı kontrol edin,yada Satıcı firma ile görüşünüz..")});
        // Unlike a wrong password, an unreachable service closes the screen.
        QVERIFY(!o.ekran->isVisible());
        QVERIFY(!Oturum::GirisBasarili);
    }

    // A wrong password followed by the right one leaves exactly one restriction line.
    void ikinciDenemedeTekKisit()
    {
        TestOrtami::Secenek sec;
        sec.bayi = false;
        sec.kullanici = QStringLiteral("P001");
        TestOrtami env(sec);
        Oturum_ o;
        o.dene(QStringLiteral("P001"), QStringLiteral("yanlis"));
        QVERIFY(o.ekran->isVisible());
        o.dene(QStringLiteral("P001"), QStringLiteral("plasiyer1"));
        QVERIFY(Oturum::GirisBasarili);
        // After a failed try and a good one, PlasiyerCariKisit holds one entry, so the failed
        // attempt left nothing behind to add to.
        QCOMPARE(o.kullanici.PlasiyerCariKisit, QStringList{QStringLiteral(" AND PLASIYER_KODU='01'")});
        QCOMPARE(o.kullanici.KullaniciTipi, 1);
        QCOMPARE(o.kullanici.TerninalNo, 1);
        QCOMPARE(o.kullanici.TicarisetPassword, QStringLiteral("pls01-erp"));
        // Staff see the local choice; varsayilanSifreDegisimIster shows that customers do not.
        QVERIFY(o.ekran->chkLocal->isVisibleTo(o.ekran.get()));
    }

    void varsayilanSifreDegisimIster()
    {
        TestOrtami::Secenek sec;
        sec.kullanici = QStringLiteral("B1002");
        TestOrtami env(sec);
        Oturum_ o;
        QVERIFY(!o.ekran->chkLocal->isVisibleTo(o.ekran.get()));   // customers have no local choice
        o.dene(QStringLiteral("B1002"), QStringLiteral("xjq"));
        QVERIFY(Oturum::GirisBasarili);
        // This installation's user has a default password, so the login succeeds but raises
        // SifreDegismeli.
        QVERIFY(Oturum::SifreDegismeli);
    }

    void vazgecKontrolsuzKapatir_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::newRow("Vazgeç") << "btnHayir";
        QTest::newRow("başlığın kapatma düğmesi") << "btnKapat";
    }
    // "Vazgeç" and the cross of the window's own caption end the login alike. The caption holds
    // the title and that cross only; the first window of the run keeps a task-bar entry of its
    // own and does not stay above other programs.
    void vazgecKontrolsuzKapatir()
    {
        QFETCH(QString, dugme);
        TestOrtami env;
        Oturum_ o;
        const Qt::WindowFlags f = o.ekran->windowFlags();
        // The masked window type is a plain top-level window without a caption from the system;
        // the title and the close button are the screen's own widgets.
        QCOMPARE(f & Qt::WindowType_Mask, Qt::Window);
        QVERIFY(f.testFlag(Qt::FramelessWindowHint));
        QVERIFY(!f.testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(o.ekran->findChild<QLabel*>(QStringLiteral("lblBaslik"))->text(), QStringLiteral("Kullanıcı Girişi"));
        // The client panel has a fixed size of 370 by 463.
        QCOMPARE(o.ekran->findChild<QWidget*>(QStringLiteral("pnlIstemci"))->size(), QSize(370, 463));
        o.ekran->findChild<QAbstractButton*>(dugme)->click();
        QVERIFY(!o.ekran->isVisible());
        QVERIFY(!Oturum::GirisBasarili);
        // Cancelling never opens the company database.
        QVERIFY(!Database::isOpen(Database::Sirket));
    }

    // The version shown is the one the executable carries, without reading the file for it.
    void versiyonEtiketi()
    {
        TestOrtami env;
        Oturum_ o;
        // The file is read here only to get the expected value for the label.
        const QString dosyadaki = DosyaVersiyonu(QCoreApplication::applicationFilePath());
        QVERIFY(!dosyadaki.isEmpty());
        QCOMPARE(o.ekran->findChild<QLabel*>(QStringLiteral("lblVersiyon"))->text(), QStringLiteral("Versiyon: ") + dosyadaki);
    }

    void enterSonrakiAlana()
    {
        TestOrtami env;
        Oturum_ o;
        o.ekran->activateWindow();
        o.ekran->edtKullaniciKodu->setFocus();
        // Return on the code field moves focus to the password field; it neither submits nor calls
        // the server.
        QTest::keyClick(o.ekran->edtKullaniciKodu, Qt::Key_Return);
        QCOMPARE(o.ekran->focusWidget(), o.ekran->edtKullaniciSifre);
        QVERIFY(o.ekran->isVisible());   // Enter did not press "Giriş"
        QVERIFY(Standin::cagrilar(QStringLiteral("ap_LoginKontrolNew")).isEmpty());
    }

    void sifreAnahtarliktaSaklanir()
    {
        TestOrtami env;
        QHash<QString, QString> kasa;
        SifreKasasi::Depo depo;
        // An in-memory keyring: the four functions read and change the local hash, so the test can
        // see what the screen stored.
        depo.kullanilabilir = [] { return true; };
        depo.oku = [&kasa](const QString& h) { return kasa.value(h); };
        depo.yaz = [&kasa](const QString& h, const QString& s) { kasa.insert(h, s); return true; };
        depo.sil = [&kasa](const QString& h) { kasa.remove(h); };
        SifreKasasi::testDeposuAyarla(&depo);
        {
            Oturum_ o;
            // The keyring answers later, through the event loop; the check box stays disabled
            // until it does.
            QTRY_VERIFY(o.ekran->chkSifre->isEnabled());   // the keyring has answered
            o.ekran->chkSifre->setChecked(true);
            o.dene(QStringLiteral("B1001"), QStringLiteral("bayi1001"));
            QVERIFY(Oturum::GirisBasarili);
        }
        QCOMPARE(kasa.value(QStringLiteral("B1001")), QStringLiteral("bayi1001"));
        QFile ini(QDir(env.klasor()).filePath(QStringLiteral("Ayarlar.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // The password is kept only in the keyring; the ini file holds the choice, stored as -1
        // under PassChk.
        QVERIFY(!ini.readAll().contains("bayi1001"));
        QCOMPARE(IniOku(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("PassChk"), QString()), QStringLiteral("-1"));

        // Closed so that the next screens start the way a fresh program start would.
        Database::close(Database::Sirket);
        {
            // Closed before the keyring answered: nothing was chosen, the password stays remembered.
            Oturum_ o;
            // Checked at once, before the keyring could answer; cancelling now leaves both the
            // stored password and the choice as they were.
            QVERIFY(!o.ekran->chkSifre->isEnabled());
            o.ekran->btnHayir->click();
        }
        QCOMPARE(kasa.value(QStringLiteral("B1001")), QStringLiteral("bayi1001"));
        QCOMPARE(IniOku(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("PassChk"), QString()), QStringLiteral("-1"));
        {
            // The next start fills the password once the keyring answers; clearing the box forgets it.
            Oturum_ o;
            QCOMPARE(o.ekran->edtKullaniciKodu->text(), QStringLiteral("B1001"));
            // The code comes from the ini file right away, while the password arrives only when
            // the keyring answers.
            QTRY_COMPARE(o.ekran->edtKullaniciSifre->text(), QStringLiteral("bayi1001"));
            o.ekran->chkSifre->setChecked(false);
            o.ekran->btnHayir->click();
        }
        // Clearing the box and cancelling removes the entry from the keyring.
        QVERIFY(!kasa.contains(QStringLiteral("B1001")));

        // No keyring: the box is disabled and says why.
        SifreKasasi::Depo yok;
        // A Depo with no functions set stands for a system with no keyring.
        SifreKasasi::testDeposuAyarla(&yok);
        Oturum_ o;
        // The tooltip explaining why appears once the keyring check finishes.
        QTRY_VERIFY(!o.ekran->chkSifre->toolTip().isEmpty());
        QVERIFY(!o.ekran->chkSifre->isEnabled());
        QVERIFY(o.ekran->edtKullaniciSifre->text().isEmpty());
    }

    // An installation without the keyring module: the window comes up as usual, the box stays
    // disabled and says what is missing, and the choice remembered before stays.
    void kasaModuluEksik()
    {
        TestOrtami env;
        IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("PassChk"), QStringLiteral("-1"));
        // Points the keyring module path at a file the test never creates; the scope guard
        // restores the default even if a check fails.
        SifreKasasi::modulYoluAyarla(QDir(env.klasor()).filePath(QStringLiteral("libveltra_kasa.so")));
        auto geriAl = qScopeGuard([] { SifreKasasi::modulYoluAyarla({}); });
        {
            Oturum_ o;
            QVERIFY(o.ekran->isVisible());
            QTRY_VERIFY(o.ekran->chkSifre->toolTip().contains(QLatin1String("libveltra_kasa")));
            QVERIFY(!o.ekran->chkSifre->isEnabled());
            QVERIFY(!o.ekran->chkSifre->isChecked());
            QVERIFY(SifreKasasi::modulYok());
            // With the module missing, writing fails and reading returns nothing, yet login itself
            // still works.
            QVERIFY(!SifreKasasi::yaz(QStringLiteral("B1001"), QStringLiteral("bayi1001")));
            QVERIFY(SifreKasasi::oku(QStringLiteral("B1001")).isEmpty());
            o.dene(QStringLiteral("B1001"), QStringLiteral("bayi1001"));
            QVERIFY(Oturum::GirisBasarili);
        }
        // The stored choice of -1 survives a login made while the box was disabled.
        QCOMPARE(IniOku(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("PassChk"), QString()),
                 QStringLiteral("-1"));
    }

    // The login picture comes from the firm's web address when the profile asks for it and the
    // address answers; otherwise the built-in picture.
    void girisResmi()
    {
        TestOrtami env;
        LocalHttpServer http;
        // A 40 by 20 red JPEG served from the local HTTP server; its size tells it apart from the
        // built-in 370 by 200 picture.
        QImage kirmizi(40, 20, QImage::Format_RGB32);
        kirmizi.fill(Qt::red);
        QByteArray jpeg;
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        kirmizi.save(&b, "JPG");
        http.route(QStringLiteral("/zavro/giris.jpg"), 200, jpeg);

        // The same setup is run with the picture option on and then off, over the same server.
        for (const bool acik : {true, false}) {
            Kurulum k;
            k.oku();
            TProperties profil(k);
            profil.FGirisResmi = acik;
            profil.FCompanyWeb = http.url(QString());
            TProgramUser u;
            TDataListeModul modul(profil, u);
            TfrmGirisEkrani ekran(modul);
            ekran.show();
            const QImage gosterilen = ekran.ImageLogo->pixmap().toImage();
            QCOMPARE(gosterilen.size(), acik ? QSize(40, 20) : QSize(370, 200));
            // Media/Giris.jpg must exist in both cases; only its existence is checked.
            QCOMPARE(QFile::exists(QDir(env.klasor()).filePath(QStringLiteral("Media/Giris.jpg"))), true);
        }
        // An address that does not answer: the built-in picture, no message.
        Kurulum k;
        k.oku();
        TProperties profil(k);
        profil.FGirisResmi = true;
        // Port 1 on the local machine, where nothing listens: the download fails quietly.
        profil.FCompanyWeb = QStringLiteral("http://127.0.0.1:1");
        TProgramUser u;
        TDataListeModul modul(profil, u);
        TfrmGirisEkrani ekran(modul);
        ekran.show();
        QCOMPARE(ekran.ImageLogo->pixmap().size(), QSize(370, 200));
        QVERIFY(env.responder().messages().isEmpty());
    }

    void kimlikEksik()
    {
        TestOrtami env;
        // Removes Musteri from the Kimlik group of the installation file before the screen is
        // built.
        QSettings(QDir(env.klasor()).filePath(Kurulum::DosyaAdi), QSettings::IniFormat).remove(QStringLiteral("Kimlik/Musteri"));
        Oturum_ o;
        QVERIFY(!o.ekran->kimlikTamam());
    }
};

// QTEST_MAIN supplies main() and runs every private slot of the class, together with its _data
// companion.
QTEST_MAIN(TstGiris)
#include "tst_giris.moc"
