/*
 * Tests the message features of a customer session: scrolling texts, notice dialogs, payment
 * alerts, request forms, salesman notices and return requests. Before each test, init builds a
 * fresh TProperties profile from the installation data and a TProgramUser for customer B1001 on
 * terminal 1. After each test, cleanup fails it if the DialogResponder recorded problems. Tests
 * prepare rows through TestSorgu under a GeriAl guard, drive MesajYoklayici or a form, and then
 * check widgets and database rows. Dialogs are answered by responder handlers chosen by object
 * name.
 */
#include "TestOrtami.h"
#include "TestSorgu.h"

#include "base/DialogResponder.h"
#include "base/Dialogs.h"
#include "base/Kurulum.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "support/bildirim/MasaustuBildirim.h"
#include "base/WebAdresi.h"
#include "web/IadeSayfasi.h"
#include "web/KayanYazi.h"
#include "web/TfrmIstekSikayet.h"
#include "web/PlasiyerBildirimEkrani.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "web/MesajYoklayici.h"
#include "web/TfrmBildirim.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

class TestMesajlar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void yuruyenYaziSirasi();
    void yuruyenYaziTabanlari_data();
    void yuruyenYaziTabanlari();
    void bildirimModalAcikkenBekler_data();
    void bildirimModalAcikkenBekler();
    void odemeUyarisi();
    void istekOneri();
    void plasiyerBildirimleri();
    void iadeIstegi_data();
    void iadeIstegi();

private:
    DialogResponder& responder() { return m_ortam->responder(); }
    std::unique_ptr<TestOrtami> m_ortam;
    // The installation data is read once in initTestCase and is used to build each test's profile.
    Kurulum m_kurulum;
    std::unique_ptr<TProperties> m_profil;
    std::unique_ptr<TProgramUser> m_kullanici;
};

void TestMesajlar::initTestCase()
{
    m_ortam = std::make_unique<TestOrtami>();
    QVERIFY(m_kurulum.oku());
    // A long KalmaSuresi is set so that a desktop alert shown by a test is still there when the
    // test inspects it.
    MasaustuBildirim::KalmaSuresi = 600000;
}

void TestMesajlar::cleanupTestCase()
{
    m_ortam.reset();
}

void TestMesajlar::init()
{
    responder().clear();
    m_profil = std::make_unique<TProperties>(m_kurulum);
    m_kullanici = std::make_unique<TProgramUser>();
    // Rows that belong to this customer use code B1001, and tb_reklamdetay rows use terminal 1.
    m_kullanici->CariKodu = QStringLiteral("B1001");
    m_kullanici->Cariisim = QStringLiteral("YILDIZ OTO YEDEK PARÇA LTD. ŞTİ.");
    m_kullanici->Plasiyermi = QStringLiteral("H");
    m_kullanici->TerninalNo = 1;
}

void TestMesajlar::cleanup()
{
    // Fails the test and prints the responder's problem text if it recorded any.
    QVERIFY2(responder().problems().isEmpty(), qPrintable(responder().problems()));
}

void TestMesajlar::yuruyenYaziSirasi()
{
    TestSorgu::GeriAl geri(QStringLiteral("tb_yuruyenyazi"));
    TestSorgu::calistir(QStringLiteral("DELETE FROM tb_yuruyenyazi"));
    // SIRA gives the order bir, iki, üç. The row for another customer has SIRA 0, so it would come
    // first if it were not filtered out.
    for (const auto& [sira, yazi] : {std::pair{1, "bir"}, {2, "iki"}, {3, "üç"}})
        TestSorgu::calistir(QStringLiteral("INSERT INTO tb_yuruyenyazi (YAZI, SURE, SIRA) VALUES (:Y, 5, :S)"),
                            {{QStringLiteral("Y"), QString::fromUtf8(yazi)}, {QStringLiteral("S"), sira}});
    // Someone else's text never reaches this customer.
    TestSorgu::calistir(QStringLiteral("INSERT INTO tb_yuruyenyazi (YAZI, SURE, SIRA, CARI_KOD) VALUES ('başkası', 5, 0, 'B1002')"));
    m_profil->YYaziTekrar = 2;
    MesajYoklayici m(*m_profil, *m_kullanici);
    QStringList gorulen;
    // In the seven steps, the first pass shows bir, iki and üç. The fourth step shows üç again,
    // and the second pass follows. After the update, the next step shows yeni, and turSayaci reads
    // 1.
    for (int i = 0; i < 7; ++i) {
        m.yuruyenYaziAdim();
        gorulen << m.gosterilenYazi();
    }
    // The list is read again at the end of the second pass: a change shows then.
    TestSorgu::calistir(QStringLiteral("UPDATE tb_yuruyenyazi SET YAZI = 'yeni' WHERE YAZI = 'bir'"));
    m.yuruyenYaziAdim();
    gorulen << m.gosterilenYazi();
    QCOMPARE(gorulen, QStringList({"bir", "iki", "üç", "üç", "bir", "iki", "üç", "yeni"}));
    QCOMPARE(m.turSayaci(), 1);
}

void TestMesajlar::yuruyenYaziTabanlari_data()
{
    // The columns are the row's SURE, the profile's YaziHizi, and the expected timer interval and
    // KayanYazi delay. The interval is SURE seconds in milliseconds with a floor of 5000, so 1
    // gives 5000 and 7 gives 7000; zero or negative also gives 5000. The delay is YaziHizi kept
    // between 10 and 1000, so 2 gives 10 and 60000 gives 1000; zero or negative gives 30.
    QTest::addColumn<int>("sure");
    QTest::addColumn<int>("yaziHizi");
    QTest::addColumn<int>("aralik");
    QTest::addColumn<int>("gecikme");
    QTest::newRow("ayarlar sifir") << 0 << 0 << 5000 << 30;
    QTest::newRow("eksi") << -4 << -1 << 5000 << 30;
    QTest::newRow("cok hizli") << 1 << 2 << 5000 << 10;
    QTest::newRow("cok yavas") << 7 << 60000 << 7000 << 1000;
    QTest::newRow("olagan") << 12 << 60 << 12000 << 60;
}

void TestMesajlar::yuruyenYaziTabanlari()
{
    QFETCH(int, sure);
    QFETCH(int, yaziHizi);
    QFETCH(int, aralik);
    QFETCH(int, gecikme);
    TestSorgu::GeriAl geri(QStringLiteral("tb_yuruyenyazi"));
    TestSorgu::calistir(QStringLiteral("DELETE FROM tb_yuruyenyazi"));
    TestSorgu::calistir(QStringLiteral("INSERT INTO tb_yuruyenyazi (YAZI, SURE) VALUES ('tek', :S)"), {{QStringLiteral("S"), sure}});
    m_profil->YaziHizi = yaziHizi;
    MesajYoklayici m(*m_profil, *m_kullanici);
    QTimer zamanlayici;
    KayanYazi yazi;
    // Only the third and fifth arguments are given here; the others are null.
    m.baglan(nullptr, nullptr, &zamanlayici, nullptr, &yazi);
    // One step must put the text on the widget, start it scrolling, and start the timer with the
    // clamped interval.
    m.yuruyenYaziAdim();
    QCOMPARE(yazi.metin(), QStringLiteral("tek"));
    QVERIFY(yazi.kayiyor());
    QVERIFY(zamanlayici.isActive());
    QCOMPARE(zamanlayici.interval(), aralik);
    QCOMPARE(yazi.gecikme(), gecikme);
}

void TestMesajlar::bildirimModalAcikkenBekler_data()
{
    QTest::addColumn<int>("tur");
    QTest::newRow("birinci tur") << 1;
    QTest::newRow("ikinci tur") << 2;
}

void TestMesajlar::bildirimModalAcikkenBekler()
{
    QFETCH(int, tur);
    TestSorgu::GeriAl geriReklam(QStringLiteral("tb_reklam"));
    TestSorgu::GeriAl geriDetay(QStringLiteral("tb_reklamdetay"));
    // All other notices are deactivated, so only the notice inserted next can be found.
    TestSorgu::calistir(QStringLiteral("UPDATE tb_reklam SET AKTIF = 0"));
    TestSorgu::calistir(QStringLiteral("INSERT INTO tb_reklam (TIP, ACIKLAMA, YERI, CARI_KOD) VALUES ('M', 'Yeni fiyat listesi', 'P', 'B1001')"));
    const int anahtar = TestSorgu::deger(QStringLiteral("SELECT MAX(INCKEYNO) FROM tb_reklam")).toInt();
    const QVariantMap a = {{QStringLiteral("A"), anahtar}};
    // For the second round, a detail row with no display time is prepared for this notice,
    // customer and terminal.
    if (tur == 2)
        TestSorgu::calistir(QStringLiteral("INSERT INTO tb_reklamdetay (reklam_id, terminal_no, musteri_id, GOSTERIM_ZAMANI)"
                                           " VALUES (:A, 1, 'B1001', NULL)"), a);

    MesajYoklayici m(*m_profil, *m_kullanici);
    QTimer t1, t2;
    t1.setInterval(3600000);
    t2.setInterval(3600000);
    m.baglan(&t1, &t2, nullptr, nullptr, nullptr);
    QTimer& t = tur == 1 ? t1 : t2;
    QStringList gosterilen;
    // The notice dialog handler records the message label and accepts the dialog.
    responder().onDialog(QStringLiteral("frmBildirim"), [&](QDialog& d) {
        gosterilen << d.findChild<QLabel*>(QStringLiteral("lblMesaj"))->text();
        d.accept();
        return int(QDialog::Accepted);
    });
    // The user works in a dialog when the poll fires: nothing is stacked over it.
    responder().onDialog(QStringLiteral("dlgKullanici"), [&](QDialog&) {
        // The poll runs while the user's modal dialog is still open.
        m.reklamYokla(tur);
        return int(QDialog::Accepted);
    });
    QDialog kullanici;
    kullanici.setObjectName(QStringLiteral("dlgKullanici"));
    ModalCalistir(kullanici);
    QVERIFY(gosterilen.isEmpty());
    // The notice is kept as pending, and its round's timer keeps running.
    QVERIFY(m.bekleyenVar(tur));
    QVERIFY(t.isActive());

    // The next tick finds the screen free and shows the notice kept from before.
    m.reklamYokla(tur);
    QCOMPARE(gosterilen, QStringList{QStringLiteral("Yeni fiyat listesi")});
    QVERIFY(!m.bekleyenVar(tur));
    // Showing the notice must stamp GOSTERIM_ZAMANI on exactly one detail row for this customer
    // and terminal.
    const QString sayim = QStringLiteral("SELECT COUNT(*) FROM tb_reklamdetay WHERE reklam_id = :A AND musteri_id = 'B1001'"
                                         " AND terminal_no = 1 AND GOSTERIM_ZAMANI IS NOT NULL");
    QCOMPARE(TestSorgu::deger(sayim, a).toInt(), 1);

    // Acknowledged: it does not come again.
    m.reklamYokla(tur);
    QCOMPARE(gosterilen.size(), 1);
    // Neither round leaves more than one detail row for the notice.
    QCOMPARE(TestSorgu::deger(QStringLiteral("SELECT COUNT(*) FROM tb_reklamdetay WHERE reklam_id = :A"), a).toInt(), 1);
}

void TestMesajlar::odemeUyarisi()
{
    TestSorgu::GeriAl geri(QStringLiteral("tb_snlps_odeme"));
    TestSorgu::calistir(QStringLiteral("INSERT INTO tb_snlps_odeme (CARI_KOD, CARI_ISIM, TUTAR) VALUES ('B1001', 'YILDIZ OTO', 1234.5)"));
    MesajYoklayici m(*m_profil, *m_kullanici);
    QSignalSpy tik(&m, &MesajYoklayici::uyariTiklandi);
    m.posYokla();
    QPointer<MasaustuBildirim> uyari = m.sonUyari();
    QVERIFY(uyari);
    // The amount 1234.5 appears with a dot as the thousands separator, a comma as the decimal mark
    // and two decimals.
    QCOMPARE(uyari->lblBaslik->text(), QStringLiteral("Uyari (1.234,50 TL Ödeme)"));
    QCOMPARE(uyari->lblMetin->text(), QStringLiteral("B1001 YILDIZ OTO"));
    // Announced once: the next tick brings no second alert for the same payment.
    m.posYokla();
    // The same pointer means the second poll made no new alert.
    QCOMPARE(m.sonUyari(), uyari);
    // Clicking the alert's text emits uyariTiklandi once.
    QTest::mouseClick(uyari->lblMetin, Qt::LeftButton);
    QCOMPARE(tik.count(), 1);
}

void TestMesajlar::istekOneri()
{
    TestSorgu::GeriAl geri(QStringLiteral("TB_ISTEKSIKAYET"));
    const QString sayim = QStringLiteral("SELECT COUNT(*) FROM TB_ISTEKSIKAYET");
    const int once = TestSorgu::deger(sayim).toInt();
    TfrmIstekSikayet f(*m_kullanici);
    f.show();
    // Sending an empty note gives one message of kind 1 and leaves the form open.
    QTest::mouseClick(f.btnGonder, Qt::LeftButton);
    QCOMPARE(responder().messageTexts(), QStringList{QStringLiteral("Mesaj Boş geçilemez")});
    QCOMPARE(responder().messages().first().kind, 1);
    QVERIFY(f.isVisible());
    // The text is typed as "Katalogda", Return, " resim eksik", and the stored MESSAGE is expected
    // without a line break: "Katalogda resim eksik".
    QTest::keyClicks(f.memNote, QStringLiteral("Katalogda"));
    QTest::keyClick(f.memNote, Qt::Key_Return);
    QTest::keyClicks(f.memNote, QStringLiteral(" resim eksik"));
    QTest::mouseClick(f.btnGonder, Qt::LeftButton);
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QCOMPARE(TestSorgu::deger(sayim).toInt(), once + 1);
    // The newest row holds the message, with the customer code in both CARI_KOD and KAYITID.
    QCOMPARE(TestSorgu::deger(QStringLiteral("SELECT MESSAGE || '|' || CARI_KOD || '|' || KAYITID FROM TB_ISTEKSIKAYET"
                                             " ORDER BY INCKEYNO DESC LIMIT 1")).toString(),
             QStringLiteral("Katalogda resim eksik|B1001|B1001"));
}

void TestMesajlar::plasiyerBildirimleri()
{
    TestSorgu::GeriAl geri(QStringLiteral("tb_plasiyerbildirim"));
    TestSorgu::calistir(QStringLiteral("DELETE FROM tb_plasiyerbildirim"));
    TestSorgu::calistir(QStringLiteral("INSERT INTO tb_plasiyerbildirim (BASLIK, ACIKLAMA, AKTIF) VALUES ('Toplantı', 'Cuma 10:00', 1),"
                                       " ('Eski', 'kapalı', 0)"));
    PlasiyerBildirimEkrani e;
    e.show();
    // Only the active row is listed at first.
    GridModel* m = e.grdBildirim->model();
    QCOMPARE(m->rowCount(), 1);
    QCOMPARE(m->value(0, QStringLiteral("BASLIK")).toString(), QStringLiteral("Toplantı"));
    // Shown again, it reads the list again.
    TestSorgu::calistir(QStringLiteral("INSERT INTO tb_plasiyerbildirim (BASLIK, ACIKLAMA) VALUES ('Hedef', 'Ay sonu')"));
    // Hiding and showing again makes the screen re-read the list. The row inserted without AKTIF
    // is then expected at row 0.
    e.hide();
    e.show();
    QCOMPARE(m->rowCount(), 2);
    QCOMPARE(m->value(0, QStringLiteral("BASLIK")).toString(), QStringLiteral("Hedef"));
}

void TestMesajlar::iadeIstegi_data()
{
    QTest::addColumn<QString>("cari");
    QTest::addColumn<QString>("iadeUrl");
    QTest::addColumn<bool>("acilir");
    QTest::newRow("bayi") << "B1001" << "https://iade.example/Iade" << true;
    // For an unknown customer, no request row is written and nothing is opened.
    QTest::newRow("bilinmeyen cari: numara 0") << "X999" << "https://iade.example/Iade" << false;
    // The request row is still written, but an address that is not a web address is neither opened
    // nor returned.
    QTest::newRow("web adresi olmayan ayar") << "B1001" << "file:///etc/passwd" << false;
}

void TestMesajlar::iadeIstegi()
{
    QFETCH(QString, cari);
    QFETCH(QString, iadeUrl);
    QFETCH(bool, acilir);
    TestSorgu::GeriAl geri(QStringLiteral("tb_iadeistek"));
    QList<QUrl> acilan;
    TarayiciAciciAyarla([&](const QUrl& u) {
        acilan << u;
        return true;
    });
    m_kullanici->CariKodu = cari;
    m_profil->IadeUrl = iadeUrl;
    const QString sayim = QStringLiteral("SELECT COUNT(*) FROM tb_iadeistek");
    const int once = TestSorgu::deger(sayim).toInt();
    IadeSayfasi sayfa;
    // Showing the page asks nothing of the server; only the press does.
    sayfa.show();
    QCOMPARE(TestSorgu::deger(sayim).toInt(), once);
    // Starting the return writes a request row only for the known customer and returns the address
    // handed to the opener.
    const QUrl adres = sayfa.iadeBaslat(*m_profil, *m_kullanici);
    // The opener is reset before any check, so a failing check cannot leave the recorder in place
    // for later tests.
    TarayiciAciciAyarla({});
    QCOMPARE(TestSorgu::deger(sayim).toInt(), once + (cari == QLatin1String("B1001") ? 1 : 0));
    if (!acilir) {
        QVERIFY(acilan.isEmpty());
        QVERIFY(adres.isEmpty());
        return;
    }
    // The expected address is the IadeUrl setting followed by ?iadegirisid= and the largest
    // IADENO; for example, 57 gives ?iadegirisid=57.
    const int no = TestSorgu::deger(QStringLiteral("SELECT MAX(IADENO) FROM tb_iadeistek")).toInt();
    QCOMPARE(acilan, QList<QUrl>{QUrl(QStringLiteral("https://iade.example/Iade?iadegirisid=%1").arg(no))});
}

QTEST_MAIN(TestMesajlar)
#include "tst_mesajlar.moc"
