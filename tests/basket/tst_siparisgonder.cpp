// Sending the basket: the checks before an order in their order, the order procedure and what it
// leaves in the basket, the payment redirect, and the order-information dialog.
#include "TestOrtami.h"
#include "TestSorgu.h"

#include "base/DbError.h"
#include "base/MainWindowLink.h"
#include "base/DialogResponder.h"
#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "basket/SepetKaynagi.h"
#include "basket/SepetSayfasi.h"
#include "basket/SiparisGonderimi.h"
#include "basket/TfrmSiparisBilgi.h"
#include "standin/Standin.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

using TestSorgu::calistir;
using TestSorgu::deger;

// The basket page as order submission sees it, read through ap_Sepet of the test database. A
// pending "Onay" edit is one row to approve when the page is asked to write it. It also stands in
// for the main window, which reloads the basket page when the customer is loaded again.
class TestSepeti : public SepetKaynagi, public MainWindowLink {
public:
    // Keeps a reference to the user rather than a copy, so each basket load reads the user as it
    // is at that moment; a change made after construction, such as personelYap, is seen by the
    // next load. The user must outlive this object.
    explicit TestSepeti(const TProgramUser& k) : m_k(k) {}

    void showCustomer(const QString&, const QStringList&) override {}
    // Reloads the basket the way the main window does when the customer is loaded again, so a
    // reload requested through the main-window link updates the counts and total read below.
    void customerChanged() override { actSepetOpenExecute(); }
    // Gives the row count of the last load, which is 0 after a failed load.
    int basketRowCount() override { return satir; }

    // Writes the pending approval as sp_onay=1 on the row keyed by bekleyenOnay. It then zeroes
    // the key, so a second call does nothing, and reloads so that the row count and total include
    // the newly approved row. A key of 0 or below means nothing is pending.
    void bekleyenDuzenlemeyiKaydet() override
    {
        if (bekleyenOnay <= 0)
            return;
        calistir(QStringLiteral("update tb_sepet set sp_onay=1 where inckeyno=:k"), {{QStringLiteral("k"), bekleyenOnay}});
        bekleyenOnay = 0;
        actSepetOpenExecute();
    }
    // Clears the loaded flag, count and total before the query, so a load that throws leaves the
    // basket reported as not loaded, empty and at 0. This is how the "sepet yüklenemedi" case,
    // with tb_sepet dropped, reaches the SepetYuklenemedi message.
    void actSepetOpenExecute() override
    {
        yuklendi = false;
        satir = 0;
        genel = 0;
        try {
            Query q;
            SepetSayfasi::sepetCagrisi(q, m_k, tum);
            int n = 0;
            for (q.open(); !q.eof(); q.next())
                ++n;
            // The output parameters are read only after every row has been stepped through.
            const double brut = q.output(QStringLiteral("@BRUTTUTAR")).toDouble();
            // Grand total is gross minus total discount plus VAT. For the hand-worked basket in
            // limitSinirinda this is 300.00 - 94.80 + 41.04 = 246.24.
            genel = brut - q.output(QStringLiteral("@TOPLAMISK")).toDouble() + q.output(QStringLiteral("@KDV")).toDouble();
            // The count and the loaded flag are set only after every read has succeeded. A DbError
            // part way through therefore leaves the reset values from the top of the method.
            satir = n;
            yuklendi = true;
        } catch (const DbError&) {
        }
    }
    bool sepetYuklendi() const override { return yuklendi; }
    // Counts as full only when the load succeeded and returned at least one row. A failed load
    // reports empty even if rows exist.
    bool sepetDolu() const override { return yuklendi && satir > 0; }
    // Passed to SepetSayfasi::sepetCagrisi on every load; it defaults to true.
    bool tumSepet() const override { return tum; }
    double genelToplam() const override { return genel; }
    QString siparisNotu() const override { return notMetni; }
    void notuTemizle() override { notMetni.clear(); }

    // The fields are public so tests can set the inputs (tum, notMetni, bekleyenOnay) and read
    // back what the last load found (yuklendi, satir, genel).
    bool tum = true;
    QString notMetni;
    // Key of a basket row to approve when the pending edit is written; 0 means nothing is pending.
    int bekleyenOnay = 0;
    bool yuklendi = false;
    int satir = 0;
    double genel = 0;

private:
    const TProgramUser& m_k;
};

// Tests put these texts into the profile in init, so the messages and questions the responder
// records can be compared with known strings.
const QString LimitMesaji = QStringLiteral("En az 1.000 TL tutarında sipariş verebilirsiniz.");
const QString KargoSorusu = QStringLiteral("Kargo ücreti alıcıya ait olacaktır. Devam edilsin mi?");
const QString FaturaMesaji = QStringLiteral("Fatura kilidiniz bulunmaktadır.");
const QString TumMesaji = QStringLiteral("Hesabınız kilitlidir.");
// This question is never put into the profile; it is the text the cases expect when multi-branch
// ordering is on. It contains "Merkez Depo", the name of the shipping site that init selects.
const QString SubeSorusu = QStringLiteral("Sipariş Merkez Depo geçilecek eminmisiniz?");
// Base address of the virtual POS. odemeyeYonlendirme expects the payment page to be this base
// with a path and the request number appended.
const QString PosAdresi = QStringLiteral("https://pos.example.com/");

} // namespace

// Qt Test runs init before each test function and cleanup after it. Every case therefore starts
// with a new environment, an empty basket, a reset user and profile, and a new SiparisGonderimi
// whose hooks only count or record.
class TstSiparisGonder : public QObject {
    Q_OBJECT

private:
    // Owns the test environment, which supplies the dialog responder through cevap(). It is
    // destroyed last in cleanup.
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<TProperties> m_profil;
    TProgramUser m_kullanici;
    std::unique_ptr<TestSepeti> m_sepet;
    std::unique_ptr<QComboBox> m_subeler;
    std::unique_ptr<SiparisGonderimi> m_gonderim;
    QStringList m_urun;          // three priced products of the fixture
    // URLs that the order submission asked to open as payment pages; nothing is actually opened.
    QList<QUrl> m_acilan;
    // Counters for calls to the vadeKontrol and posSayfasinaGec hooks and for the
    // order-information dialogs answered by init's handler.
    int m_vade = 0;
    int m_posGecis = 0;
    int m_bilgiFormu = 0;
    qint64 m_oncekiSiparis = 0;  // the fixture's last order number

    // The responder records questions, messages and dialogs, and supplies the answers queued with
    // answer().
    DialogResponder& cevap() { return m_ortam->responder(); }

    // Inserts one basket row for B1001 as a non-staff terminal-1 entry, with quantity 2 and no
    // extra discount by default. It returns the row's key as max(inckeyno), which relies on the
    // new row having the largest key.
    int sepeteEkle(const QString& stok, int onay, double miktar = 2, double cepIsk = 0)
    {
        calistir(QStringLiteral("insert into tb_sepet (cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,"
                                "kayit_id,sp_not,OZELFIYAT,sp_onay) values ('B1001',:s,:m,'H','',1,:cep,'B1001','',0,:o)"),
                 {{QStringLiteral("s"), stok}, {QStringLiteral("o"), onay}, {QStringLiteral("m"), miktar},
                  {QStringLiteral("cep"), cepIsk}});
        return deger(QStringLiteral("select max(inckeyno) from tb_sepet")).toInt();
    }

    // Basket rows of B1001 as "stock:approved", in key order.
    QStringList sepet()
    {
        // Ordering by key keeps the list stable, so "before and after" comparisons see the same
        // order.
        QStringList out;
        Query q;
        q.sql(QStringLiteral("select stok_kodu, sp_onay from tb_sepet where cari_kodu='B1001' order by inckeyno"));
        for (q.open(); !q.eof(); q.next())
            out << q.text(QStringLiteral("stok_kodu")) + QLatin1Char(':') + q.text(QStringLiteral("sp_onay"));
        return out;
    }

    // Counts only orders numbered above the last order recorded in init, so orders that were
    // already in the fixture never count.
    int yeniSiparisSayisi()
    {
        return deger(QStringLiteral("select count(*) from tb_siparis where siparis_no > :n"),
                     {{QStringLiteral("n"), m_oncekiSiparis}}).toInt();
    }

    QVariant yeniSiparis(const QString& kolon)
    {
        // The column name is spliced into the SQL rather than bound, so only literal column names
        // are passed. Callers first check that exactly one new order exists.
        return deger(QStringLiteral("select %1 from tb_siparis where siparis_no > :n").arg(kolon),
                     {{QStringLiteral("n"), m_oncekiSiparis}});
    }

    // Sets the customer's free-shipping flag as 1 or 0 and cari_durumu. init calls it with false
    // and an empty state to undo what a previous case set.
    void musteriAyarla(bool kargoLimit, const QString& durum)
    {
        calistir(QStringLiteral("update tb_carisabit set IS_KARGOLIMIT=:k, cari_durumu=:d where cari_kod='B1001'"),
                 {{QStringLiteral("k"), kargoLimit ? 1 : 0}, {QStringLiteral("d"), durum}});
    }

    // Turns the user into staff with code "01". kontroller then expects gonderen_id "01" instead
    // of the customer code, and such a user is not stopped by the order limit.
    void personelYap()
    {
        m_kullanici.KullaniciTipi = 1;
        m_kullanici.Plasiyermi = QStringLiteral("E");
        m_kullanici.PlasiyerKodu = QStringLiteral("01");
    }

private slots:
    // A new environment per case; all basket rows are removed so each case builds its own basket.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        calistir(QStringLiteral("delete from tb_sepet"));
        musteriAyarla(false, QString());
        // ifnull gives 0 when tb_siparis is empty, so yeniSiparisSayisi then counts every order.
        m_oncekiSiparis = deger(QStringLiteral("select ifnull(max(siparis_no),0) from tb_siparis")).toLongLong();
        Query q;
        // Picks three products with a positive list price and VAT rate in a fixed order, so every
        // run uses the same three. The QCOMPARE fails init if the fixture has fewer.
        q.sql(QStringLiteral("select stok_kodu from tb_stoksabit where liste_fiyati > 0 and kdv_orani > 0 order by stok_kodu limit 3"));
        m_urun.clear();
        for (q.open(); !q.eof(); q.next())
            m_urun << q.text(QStringLiteral("stok_kodu"));
        QCOMPARE(m_urun.size(), 3);

        // The message texts are overwritten with the constants above, so expected texts do not
        // depend on the default setup.
        m_profil = std::make_unique<TProperties>(Kurulum{});
        m_profil->SanalPosUrl = PosAdresi;
        m_profil->SiparisLimitMesaj = LimitMesaji;
        m_profil->KargoLimitMesaj = KargoSorusu;
        m_profil->FaturaMesaj = FaturaMesaji;
        m_profil->TumMesaj = TumMesaji;

        // The user is rebuilt each time because a previous case may have made it staff or taken
        // away the right to order.
        m_kullanici = TProgramUser();
        m_kullanici.CariKodu = QStringLiteral("B1001");
        m_kullanici.Plasiyermi = QStringLiteral("H");
        m_kullanici.TerninalNo = 1;
        m_kullanici.SiparisGecebilme = true;

        // As the main window fills it: value SUBE_KODU + DEPO_KODU, tag DEPO_KODU.
        m_subeler = std::make_unique<QComboBox>();
        // Item 0 has the value "012", which is branch "0" followed by warehouse "12", and tag 12.
        // siparisParametreleri expects sube_kodu "0" and depo_kodu "12" from it.
        m_subeler->addItem(QStringLiteral("Merkez Depo"), QStringLiteral("012"));
        m_subeler->setItemData(0, 12, Qt::UserRole + 1);
        // Item 1 has the value "23" and tag 3, so the expected branch is "2" (the value without
        // the tag's "3") and the warehouse is "3".
        m_subeler->addItem(QStringLiteral("Ankara Şube"), QStringLiteral("23"));
        m_subeler->setItemData(1, 3, Qt::UserRole + 1);
        m_subeler->setCurrentIndex(0);

        // Built after the user is reset, because it keeps a reference to m_kullanici. Registering
        // it as the main window lets a customer reload reach customerChanged.
        m_sepet = std::make_unique<TestSepeti>(m_kullanici);
        m_kullanici.setMainWindow(m_sepet.get());
        m_sepet->notMetni = QStringLiteral("acele");
        // The submission holds the profile, user, basket and site list by reference or pointer.
        // cleanup therefore destroys it before any of them.
        m_gonderim = std::make_unique<SiparisGonderimi>(*m_profil, m_kullanici, *m_sepet, m_subeler.get(), nullptr);
        m_acilan.clear();
        m_vade = m_posGecis = m_bilgiFormu = 0;
        // The hooks are replaced by counters and a recorder, so no maturity check, POS section or
        // browser really runs. Tests read m_vade, m_posGecis and m_acilan instead.
        m_gonderim->vadeKontrol = [this] { ++m_vade; };
        m_gonderim->posSayfasinaGec = [this] { ++m_posGecis; };
        m_gonderim->odemeSayfasiAc = [this](const QUrl& u) { m_acilan << u; };
        // The user picks "KARGO" and presses "Tamam".
        cevap().onDialog(QStringLiteral("TfrmSiparisBilgi"), [this](QDialog& d) {
            auto& f = static_cast<TfrmSiparisBilgi&>(d);
            ++m_bilgiFormu;
            // Picking "KARGO" moves off the placeholder row, so pressing Tamam is accepted.
            // basariliSiparis expects sevk_firma "KARGO" as a result.
            f.cmbSevkSekli->setCurrentIndex(f.cmbSevkSekli->findText(QStringLiteral("KARGO")));
            f.btnTamam->click();
            return f.result();
        });
    }
    // Tear-down runs in reverse order of use. The submission goes first, and the main-window link
    // is cleared before the basket it points to is destroyed.
    void cleanup()
    {
        m_gonderim.reset();
        m_kullanici.setMainWindow(nullptr);
        m_sepet.reset();
        m_subeler.reset();
        m_profil.reset();
        m_ortam.reset();
    }

    // The texts the user reads, written out once; the cases below compare with the constants.
    void metinler_data()
    {
        // Pins each message constant to its exact literal text, so a change to a text the user
        // reads shows up here; the other cases only compare with the constants.
        QTest::addColumn<QString>("sabit");
        QTest::addColumn<QString>("metin");
        QTest::newRow("yetki yok") << SiparisGonderimi::YetkiYok
                                   << QStringLiteral("Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız bulunmamaktadır..");
        QTest::newRow("onaylı satır yok") << SiparisGonderimi::OnayliSatirYok
                                          << QStringLiteral("Sipariş geçmek için en az bir tane stok işaretlemelisiniz...");
        QTest::newRow("kaydedildi") << SiparisGonderimi::BasariylaKaydedildi << QStringLiteral("Sipariş Başarıyla Kaydedildi .");
        QTest::newRow("kaydedilemedi") << SiparisGonderimi::Kaydedilemedi << QStringLiteral("Sipariş Kaydedilemedi ");
        QTest::newRow("posa yönlendirme") << SiparisGonderimi::PosaYonlendiriliyor
                                          << QStringLiteral("Ödeme için Sanal pos'a yönlendiriliyorsunuz.");
        QTest::newRow("sepet yüklenemedi")
            << SiparisGonderimi::SepetYuklenemedi
            << QStringLiteral("Sepet yüklenemediği için sipariş gönderilemedi. Lütfen sepeti yenileyip tekrar deneyiniz.");
        QTest::newRow("ödeme isteği kaydedilemedi")
            << SiparisGonderimi::OdemeIstegiKaydedilemedi
            << QStringLiteral("Ödeme isteği kaydedilemedi, ödeme sayfası açılmadı. Lütfen tekrar deneyiniz.");
        QTest::newRow("pos adresi yok")
            << SiparisGonderimi::PosAdresiYok
            << QStringLiteral("Sanal pos adresi tanımlı değil, ödeme sayfası açılamadı. Lütfen firmanızla iletişime geçiniz.");
        QTest::newRow("sevk şekli seçiniz") << TfrmSiparisBilgi::SevkSekliSeciniz << QStringLiteral("Lüften Sevk Şeklini seçiniz...");
    }
    void metinler()
    {
        QFETCH(QString, sabit);
        QFETCH(QString, metin);
        QCOMPARE(sabit, metin);
    }

    // Each check stops with its own message, in the order the checks run; staff pass the order
    // limit; the free-shipping answer reaches tb_siparis.nakliye.
    void kontroller_data()
    {
        // Each row sets the permissions and settings and queues answers. It then states which
        // questions must be asked in order, which messages come before any success message,
        // whether the maturity hook ran, and the nakliye value of the order.
        QTest::addColumn<bool>("personel");
        QTest::addColumn<bool>("gecebilme");
        QTest::addColumn<double>("siparisLimiti");   // 0: off
        QTest::addColumn<double>("kargoLimiti");     // company's free-shipping limit
        QTest::addColumn<bool>("cariKargo");         // the customer's IS_KARGOLIMIT
        QTest::addColumn<bool>("cokluSube");
        QTest::addColumn<bool>("faturaKilit");
        QTest::addColumn<bool>("tumKilit");
        QTest::addColumn<QString>("durum");          // cari_durumu
        QTest::addColumn<bool>("onayli");            // basket rows approved
        QTest::addColumn<bool>("sepetBozuk");        // the basket cannot be loaded
        QTest::addColumn<QString>("cevaplar");       // E yes, H no
        QTest::addColumn<QStringList>("sorular");
        QTest::addColumn<QStringList>("mesajlar");   // before the success message, if any
        QTest::addColumn<bool>("vade");
        QTest::addColumn<int>("nakliye");            // -1: no order

        // A limit far above any basket total, so the limit is always in force.
        const double cok = 1e9;
        const QString yok;
        // The right to order is missing and the limit is also unmet, yet only YetkiYok appears.
        // This shows the permission check runs before the order limit.
        QTest::newRow("sipariş hakkı yok, limitten önce") << false << false << cok << 0.0 << false << false << false << false << yok << true << false
            << "" << QStringList{} << QStringList{SiparisGonderimi::YetkiYok} << false << -1;
        // Rows are inserted first and the table is dropped afterwards, so the basket load throws
        // and SepetYuklenemedi is expected.
        QTest::newRow("sepet yüklenemedi") << false << true << 0.0 << 0.0 << false << false << false << false << yok << true << true
            << "" << QStringList{} << QStringList{SiparisGonderimi::SepetYuklenemedi} << false << -1;
        QTest::newRow("müşteri limit altında") << false << true << cok << 0.0 << false << false << false << false << yok << true << false
            << "" << QStringList{} << QStringList{LimitMesaji} << false << -1;
        // A limit of 0.01 lies below any basket built from priced products, so the order goes
        // through.
        QTest::newRow("müşteri limit üstünde") << false << true << 0.01 << 0.0 << false << false << false << false << yok << true << false
            << "" << QStringList{} << QStringList{} << true << 0;
        QTest::newRow("personel limite takılmaz") << true << true << cok << 0.0 << false << false << false << false << yok << true << false
            << "" << QStringList{} << QStringList{} << true << 0;
        // Answering yes to the paid-shipping question gives nakliye 1. Without the question, as in
        // the other rows, nakliye is 0.
        QTest::newRow("kargo limiti evet") << false << true << 0.0 << cok << true << false << false << false << yok << true << false
            << "E" << QStringList{KargoSorusu} << QStringList{} << true << 1;
        // Answering no stops the order before the maturity hook, so vade is false.
        QTest::newRow("kargo limiti hayır") << false << true << 0.0 << cok << true << false << false << false << yok << true << false
            << "H" << QStringList{KargoSorusu} << QStringList{} << false << -1;
        QTest::newRow("müşterinin kargo limiti kapalı") << false << true << 0.0 << cok << false << false << false << false << yok << true << false
            << "" << QStringList{} << QStringList{} << true << 0;
        QTest::newRow("çoklu şube evet") << false << true << 0.0 << 0.0 << false << true << false << false << yok << true << false
            << "E" << QStringList{SubeSorusu} << QStringList{} << true << 0;
        // Answers are taken in order: "E" for the shipping question, then "H" for the branch
        // question. Both questions are asked in that order, and the no stops everything before the
        // maturity hook.
        QTest::newRow("kargo evet, çoklu şube hayır") << false << true << 0.0 << cok << true << true << false << false << yok << true << false
            << "EH" << QStringList{KargoSorusu, SubeSorusu} << QStringList{} << false << -1;
        // With the invoice-lock setting on and cari_durumu "B", FaturaMesaji stops the order after
        // the maturity hook has run.
        QTest::newRow("fatura kilidi") << false << true << 0.0 << 0.0 << false << false << true << true << "B" << true << false
            << "" << QStringList{} << QStringList{FaturaMesaji} << true << -1;
        // The same "B" customer orders normally when only the full lock is on.
        QTest::newRow("fatura kilidi ayarı kapalı") << false << true << 0.0 << 0.0 << false << false << false << true << "B" << true << false
            << "" << QStringList{} << QStringList{} << true << 0;
        // Cari_durumu "C" with the full lock on gives TumMesaji. The next row shows this happens
        // even with the invoice lock off.
        QTest::newRow("tüm kilit") << false << true << 0.0 << 0.0 << false << false << true << true << "C" << true << false
            << "" << QStringList{} << QStringList{TumMesaji} << true << -1;
        // The basket has no approved row, yet the lock message wins, so the lock checks run before
        // the approved-row check.
        QTest::newRow("kilit onaysız sepetten önce") << false << true << 0.0 << 0.0 << false << false << false << true << "C" << false << false
            << "" << QStringList{} << QStringList{TumMesaji} << true << -1;
        // Approved rows are checked last; the maturity hook has already run.
        QTest::newRow("onaylı satır yok") << false << true << 0.0 << 0.0 << false << false << false << false << yok << false << false
            << "" << QStringList{} << QStringList{SiparisGonderimi::OnayliSatirYok} << true << -1;
    }
    void kontroller()
    {
        QFETCH(bool, personel);
        QFETCH(bool, gecebilme);
        QFETCH(double, siparisLimiti);
        QFETCH(double, kargoLimiti);
        QFETCH(bool, cariKargo);
        QFETCH(bool, cokluSube);
        QFETCH(bool, faturaKilit);
        QFETCH(bool, tumKilit);
        QFETCH(QString, durum);
        QFETCH(bool, onayli);
        QFETCH(bool, sepetBozuk);
        QFETCH(QString, cevaplar);
        QFETCH(QStringList, sorular);
        QFETCH(QStringList, mesajlar);
        QFETCH(bool, vade);
        QFETCH(int, nakliye);

        // Rows are inserted before a possible drop, since inserting needs the table.
        for (const QString& s : m_urun)
            sepeteEkle(s, onayli ? 1 : 0);
        if (sepetBozuk)
            calistir(QStringLiteral("drop table tb_sepet"));
        if (personel)
            personelYap();
        m_kullanici.SiparisGecebilme = gecebilme;
        m_profil->SiparisLimitAktif = siparisLimiti > 0;
        m_profil->SiparisLimitTutar = siparisLimiti;
        m_profil->KargoLimitTutar = kargoLimiti;
        m_profil->IsCokluSube = cokluSube;
        m_profil->FaturaKilit = faturaKilit;
        m_profil->TumKilit = tumKilit;
        musteriAyarla(cariKargo, durum);
        // Each character queues one answer before the run, with "E" for yes. The responder then
        // answers the questions in that order.
        for (const QChar c : cevaplar)
            cevap().answer(c == QLatin1Char('E'));

        m_gonderim->actHemenSiparisExecute();

        QCOMPARE(cevap().questions(), sorular);
        QCOMPARE(cevap().problems(), QString());
        const bool siparis = nakliye >= 0;
        QStringList gelen = cevap().messageTexts();
        // The success message is always last and starts with the constant, because the order
        // number is appended to it. It is removed so that the rest can be compared with the
        // expected earlier messages.
        if (siparis) {
            QVERIFY(!gelen.isEmpty());
            QVERIFY2(gelen.takeLast().startsWith(SiparisGonderimi::BasariylaKaydedildi), qPrintable(gelen.join('|')));
        }
        QCOMPARE(gelen, mesajlar);
        // Every message is checked for its kind: the success message is positive and every stop
        // message is a warning.
        for (const auto& m : cevap().messages())
            QCOMPARE(m.kind, m.text.startsWith(SiparisGonderimi::BasariylaKaydedildi) ? int(mtOlumlu) : int(mtDikkat));
        QCOMPARE(m_vade > 0, vade);
        // Exactly one call to the order procedure when an order is expected, and none otherwise.
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_SiparisKaydetDepo")).size(), siparis ? 1 : 0);
        QCOMPARE(yeniSiparisSayisi(), siparis ? 1 : 0);
        if (siparis) {
            QCOMPARE(yeniSiparis(QStringLiteral("nakliye")).toInt(), nakliye);
            QCOMPARE(yeniSiparis(QStringLiteral("gonderen_id")).toString(),
                     personel ? QStringLiteral("01") : QStringLiteral("B1001"));
        } else {
            // When no order was placed, the basket's note must survive untouched.
            QCOMPARE(m_sepet->notMetni, QStringLiteral("acele"));
        }
    }

    // A limit equal to the total is not above it. The basket is one line worked out by hand:
    // 3 × list price 100.00 = 300.00 gross, net 76.00 after the terms (20 % and 5 %) and 68.40
    // after the 10 % extra discount, 205.20 net, 94.80 discount, VAT 20 % of the net 41.04,
    // 246.24 in all; the order carries these totals.
    void limitSinirinda_data()
    {
        // The rows test the boundaries. A total equal to the order limit is accepted, and one
        // kuruş more stops the order. The shipping question comes only when the total is below the
        // free-shipping limit.
        QTest::addColumn<double>("siparisLimiti");   // 0: off
        QTest::addColumn<double>("kargoLimiti");
        QTest::addColumn<QStringList>("sorular");    // answered yes
        QTest::addColumn<QStringList>("mesajlar");   // before the success message, if any
        QTest::addColumn<int>("nakliye");            // -1: no order

        QTest::newRow("sipariş limiti toplama eşit") << 246.24 << 0.0 << QStringList{} << QStringList{} << 0;
        QTest::newRow("sipariş limiti bir kuruş fazla") << 246.25 << 0.0 << QStringList{} << QStringList{LimitMesaji} << -1;
        QTest::newRow("kargo limiti toplama eşit") << 0.0 << 246.24 << QStringList{} << QStringList{} << 0;
        QTest::newRow("kargo limiti bir kuruş fazla") << 0.0 << 246.25 << QStringList{KargoSorusu} << QStringList{} << 1;
    }
    void limitSinirinda()
    {
        QFETCH(double, siparisLimiti);
        QFETCH(double, kargoLimiti);
        QFETCH(QStringList, sorular);
        QFETCH(QStringList, mesajlar);
        QFETCH(int, nakliye);

        // Quantity 3 and cep_isk 10 are the 3 × and the 10 % extra discount of the worked basket
        // described above.
        const TestSorgu::ElleHesapUrunu urun(QStringLiteral("B1001"));
        sepeteEkle(urun.stok, 1, 3, 10);
        m_profil->SiparisLimitAktif = siparisLimiti > 0;
        m_profil->SiparisLimitTutar = siparisLimiti;
        m_profil->KargoLimitTutar = kargoLimiti;
        // The customer's free-shipping flag is set only in rows that use a free-shipping limit.
        musteriAyarla(kargoLimiti > 0, QString());
        // One yes is queued for each question the row expects.
        for (int i = 0; i < sorular.size(); ++i)
            cevap().answer(true);

        m_gonderim->actHemenSiparisExecute();

        QCOMPARE(cevap().questions(), sorular);
        QStringList gelen = cevap().messageTexts();
        if (nakliye >= 0)
            QVERIFY(!gelen.isEmpty() && gelen.takeLast().startsWith(SiparisGonderimi::BasariylaKaydedildi));
        QCOMPARE(gelen, mesajlar);
        QCOMPARE(yeniSiparisSayisi(), nakliye >= 0 ? 1 : 0);
        if (nakliye < 0)
            return;
        QCOMPARE(yeniSiparis(QStringLiteral("nakliye")).toInt(), nakliye);
        // QCOMPARE on doubles compares fuzzily, so totals read back from the database match the
        // two-decimal figures worked out by hand.
        QCOMPARE(yeniSiparis(QStringLiteral("brut_toplam")).toDouble(), 300.00);
        QCOMPARE(yeniSiparis(QStringLiteral("iskonto")).toDouble(), 94.80);
        QCOMPARE(yeniSiparis(QStringLiteral("toplam")).toDouble(), 205.20);
        QCOMPARE(yeniSiparis(QStringLiteral("kdv")).toDouble(), 41.04);
        QCOMPARE(yeniSiparis(QStringLiteral("genel_toplam")).toDouble(), 246.24);
    }

    // Approved lines (also one approved in a pending edit) become the order; the rest stays in
    // the basket, which is reloaded; the same lines cannot be sent a second time.
    void basariliSiparis()
    {
        // Row 0 is approved. Row 1 is approved only through the pending edit, and row 2 stays
        // unapproved.
        sepeteEkle(m_urun.at(0), 1);
        m_sepet->bekleyenOnay = sepeteEkle(m_urun.at(1), 0);
        sepeteEkle(m_urun.at(2), 0);

        m_gonderim->actHemenSiparisExecute();

        QCOMPARE(cevap().problems(), QString());
        QCOMPARE(yeniSiparisSayisi(), 1);
        const qint64 no = yeniSiparis(QStringLiteral("siparis_no")).toLongLong();
        QCOMPARE(cevap().messages().size(), 1);
        QCOMPARE(cevap().messages().first().text,
                 SiparisGonderimi::BasariylaKaydedildi + QStringLiteral(" Sipariş No : %1").arg(no));
        QCOMPARE(cevap().messages().first().kind, int(mtOlumlu));
        QCOMPARE(yeniSiparis(QStringLiteral("onaylanmis")).toString(), QStringLiteral("H"));
        QCOMPARE(yeniSiparis(QStringLiteral("siparis_not")).toString(), QStringLiteral("acele"));
        QCOMPARE(yeniSiparis(QStringLiteral("sevk_firma")).toString(), QStringLiteral("KARGO"));
        // The order lines are rows 0 and 1 in that order, so the pending edit must be written
        // before the approved rows are gathered.
        QCOMPARE(deger(QStringLiteral("select group_concat(stok_kodu, ',') from (select stok_kodu from tb_siparisdetay"
                                      " where siparis_no=:n order by sira)"), {{QStringLiteral("n"), no}}).toString(),
                 m_urun.mid(0, 2).join(QLatin1Char(',')));
        // Only the unapproved row is left, still marked 0; the sent rows have left the basket.
        QCOMPARE(sepet(), QStringList{m_urun.at(2) + QStringLiteral(":0")});
        QCOMPARE(m_sepet->notMetni, QString());
        // The basket was reloaded after the order. The test expects one row and a total of 0 when
        // only an unapproved row remains.
        QCOMPARE(m_sepet->satir, 1);
        QCOMPARE(m_sepet->genel, 0.0);

        // The pending key was zeroed when it was written, so nothing is approved now. A second
        // press gets OnayliSatirYok and no second order.
        cevap().clear();
        m_gonderim->actHemenSiparisExecute();
        QCOMPARE(cevap().messageTexts(), QStringList{SiparisGonderimi::OnayliSatirYok});
        QCOMPARE(yeniSiparisSayisi(), 1);
    }

    // An error of the order procedure is reported; basket and note stay as they were.
    void prosedurHatasi()
    {
        sepeteEkle(m_urun.at(0), 1);
        // An unknown stock code makes the order procedure fail.
        sepeteEkle(QStringLiteral("YOK-0001"), 1);
        const QStringList once = sepet();

        m_gonderim->actHemenSiparisExecute();

        // The procedure's error text is appended directly after the Kaydedilemedi constant, whose
        // own trailing space separates the two.
        QCOMPARE(cevap().messageTexts(),
                 QStringList{SiparisGonderimi::Kaydedilemedi + QStringLiteral("Ürün bulunamadı: YOK-0001")});
        QCOMPARE(cevap().messages().first().kind, int(mtDikkat));
        // On failure the basket rows, their approval marks and the note all stay as they were, and
        // no order row exists.
        QCOMPARE(sepet(), once);
        QCOMPARE(m_sepet->notMetni, QStringLiteral("acele"));
        QCOMPARE(yeniSiparisSayisi(), 0);
    }

    // A press while the order-information dialog is open does nothing at all.
    void calisirkenIkinciGonderimYoksayilir()
    {
        for (const QString& s : m_urun)
            sepeteEkle(s, 1);
        bool icerdeCalisiyor = false;
        // The handler presses the button again while the dialog is open, then chooses the first
        // real row and accepts.
        cevap().onDialog(QStringLiteral("TfrmSiparisBilgi"), [&](QDialog& d) {
            auto& f = static_cast<TfrmSiparisBilgi&>(d);
            // calisiyor() must report true inside the dialog and false once the outer press has
            // returned.
            icerdeCalisiyor = m_gonderim->calisiyor();
            m_gonderim->actHemenSiparisExecute();
            f.cmbSevkSekli->setCurrentIndex(1);
            f.btnTamam->click();
            return f.result();
        });

        m_gonderim->actHemenSiparisExecute();

        QVERIFY(icerdeCalisiyor);
        QVERIFY(!m_gonderim->calisiyor());
        // One message, one redirect call, one order-procedure call and one order: the inner press
        // added nothing.
        QCOMPARE(cevap().messages().size(), 1);
        QVERIFY(cevap().messageTexts().first().startsWith(SiparisGonderimi::BasariylaKaydedildi));
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_OdemeyeYonlendir")).size(), 1);
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_SiparisKaydetDepo")).size(), 1);
        QCOMPARE(yeniSiparisSayisi(), 1);
    }

    // Above the customer's risk limit the order is paid first: a payment request with the
    // basket's values, the POS section, the payment page of that request; no order.
    void odemeyeYonlendirme()
    {
        for (const QString& s : m_urun)
            sepeteEkle(s, 1);
        // An unapproved row is added so the test can show it is left in the basket along with
        // everything else.
        sepeteEkle(QStringLiteral("ONAYSIZ"), 0);
        // A risk limit of 1 puts any priced basket above it, which sends the press to payment
        // instead of an order.
        calistir(QStringLiteral("update tb_carisabit set risk_limiti=1 where cari_kod='B1001'"));
        // A huge free-shipping limit with the customer's flag set makes the shipping question come
        // first. The queued yes gives NAKLIYE 1.
        m_profil->KargoLimitTutar = 1e9;
        musteriAyarla(true, QString());
        cevap().answer(true);
        const QStringList once = sepet();

        m_gonderim->actHemenSiparisExecute();

        QCOMPARE(cevap().problems(), QString());
        QCOMPARE(cevap().messageTexts(), QStringList{SiparisGonderimi::PosaYonlendiriliyor});
        QCOMPARE(cevap().messages().first().kind, int(mtOlumlu));
        // The order-information dialog never opened, so SEVKTIPI is empty.
        QCOMPARE(m_bilgiFormu, 0);
        QCOMPARE(m_posGecis, 1);
        const auto istek = Standin::cagrilar(QStringLiteral("ap_OdemeIstekKaydet"));
        QCOMPARE(istek.size(), 1);
        const QVariantMap p = istek.first().params;
        QCOMPARE(p.value(QStringLiteral("CARIKOD")).toString(), QStringLiteral("B1001"));
        QCOMPARE(p.value(QStringLiteral("GONDERENID")).toString(), QStringLiteral("B1001"));
        QCOMPARE(p.value(QStringLiteral("SIPARISNOT")).toString(), QStringLiteral("acele"));
        QCOMPARE(p.value(QStringLiteral("SEVKTIPI")).toString(), QString());
        // The branch "0" and warehouse "12" come from item 0 of the site list selected in init.
        QCOMPARE(p.value(QStringLiteral("SUBEKODU")).toString(), QStringLiteral("0"));
        QCOMPARE(p.value(QStringLiteral("DEPOKODU")).toString(), QStringLiteral("12"));
        QCOMPARE(p.value(QStringLiteral("NAKLIYE")).toDouble(), 1.0);
        QVERIFY(m_sepet->genel > 0);
        // The amount equals the grand total of the basket's last load, 246.24 style: gross minus
        // discount plus VAT.
        QCOMPARE(p.value(QStringLiteral("TUTAR")).toDouble(), m_sepet->genel);
        const qint64 no = deger(QStringLiteral("select max(odeme_no) from tb_odemeistek")).toLongLong();
        QVERIFY(no > 0);
        // The payment page is the POS base with the request number just stored in tb_odemeistek,
        // and it is opened exactly once.
        QCOMPARE(m_acilan, QList<QUrl>{QUrl(PosAdresi + QStringLiteral("Home/IndexNewLite?SiparisOnNo=%1").arg(no))});
        // No order is placed, and the basket and note stay for the order to be sent after payment.
        QVERIFY(Standin::cagrilar(QStringLiteral("ap_SiparisKaydetDepo")).isEmpty());
        QCOMPARE(sepet(), once);
        QCOMPARE(m_sepet->notMetni, QStringLiteral("acele"));
    }

    // No usable request number, or no POS address: the failure is reported and nothing opens.
    void odemeIstegiBasarisiz_data()
    {
        QTest::addColumn<QVariant>("odemeNo");     // invalid: the stand-in's own procedure
        QTest::addColumn<QString>("posAdresi");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<int>("istek");            // payment requests sent

        QTest::newRow("numara sıfır") << QVariant(0) << PosAdresi << SiparisGonderimi::OdemeIstegiKaydedilemedi << 1;
        // A valid int variant made without a value, as distinct from the plain 0 of the row above.
        // Both must be refused as a request number.
        QTest::newRow("numara boş") << QVariant(QMetaType(QMetaType::Int)) << PosAdresi
                                    << SiparisGonderimi::OdemeIstegiKaydedilemedi << 1;
        QTest::newRow("pos adresi yok") << QVariant() << QString() << SiparisGonderimi::PosAdresiYok << 0;
        // An address that is not a web address is refused like a missing one. In these rows no
        // payment request is sent, so the address is checked before the request.
        QTest::newRow("pos adresi web değil") << QVariant() << QStringLiteral("file:///etc/") << SiparisGonderimi::PosAdresiYok << 0;
    }
    void odemeIstegiBasarisiz()
    {
        QFETCH(QVariant, odemeNo);
        QFETCH(QString, posAdresi);
        QFETCH(QString, mesaj);
        QFETCH(int, istek);
        if (odemeNo.isValid())
            Standin::prosedurEkle(QStringLiteral("ap_OdemeIstekKaydet"), [odemeNo](ProcedureCall&) {
                ProcedureResult r;
                r.outputs.insert(QStringLiteral("ODEMENO"), odemeNo);
                return r;
            });
        m_profil->SanalPosUrl = posAdresi;
        for (const QString& s : m_urun)
            sepeteEkle(s, 1);
        calistir(QStringLiteral("update tb_carisabit set risk_limiti=1 where cari_kod='B1001'"));

        m_gonderim->actHemenSiparisExecute();

        QCOMPARE(cevap().messageTexts(), QStringList{mesaj});
        QCOMPARE(cevap().messages().first().kind, int(mtUyari));
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_OdemeIstekKaydet")).size(), istek);
        // The POS section is entered once a request has been sent, even when the number is then
        // refused; it is not entered when the address is refused.
        QCOMPARE(m_posGecis, istek);
        QVERIFY(m_acilan.isEmpty());
        QVERIFY(Standin::cagrilar(QStringLiteral("ap_SiparisKaydetDepo")).isEmpty());
    }

    // What the order procedure receives from the dialog and the shipping site.
    void siparisParametreleri_data()
    {
        // The dialog's balance-tracking group is expected to show only when the profile's
        // BakiyeTakibi is on. Its choice reaches sevk_tipi: empty when off, the default "BVAR"
        // when on, or the value picked.
        QTest::addColumn<bool>("bakiyeTakibi");
        QTest::addColumn<QString>("bakiyeSecimi");   // empty: keep the default
        QTest::addColumn<int>("sube");               // item of the shipping sites
        QTest::addColumn<QString>("sevkTipi");
        QTest::addColumn<QString>("subeKodu");
        QTest::addColumn<QString>("depoKodu");

        QTest::newRow("bakiye takibi kapalı") << false << QString() << 0 << QString() << "0" << "12";
        QTest::newRow("bakiye takibi varsayılan") << true << QString() << 0 << "BVAR" << "0" << "12";
        QTest::newRow("bakiye takibi yapılmasın") << true << "BYOK" << 1 << "BYOK" << "2" << "3";
    }
    void siparisParametreleri()
    {
        QFETCH(bool, bakiyeTakibi);
        QFETCH(QString, bakiyeSecimi);
        QFETCH(int, sube);
        QFETCH(QString, sevkTipi);
        QFETCH(QString, subeKodu);
        QFETCH(QString, depoKodu);
        m_profil->BakiyeTakibi = bakiyeTakibi;
        m_subeler->setCurrentIndex(sube);
        sepeteEkle(m_urun.at(0), 1);
        // Starts as the opposite of the expected value, so the compare fails if the handler never
        // runs.
        bool grupGorunur = !bakiyeTakibi;
        cevap().onDialog(QStringLiteral("TfrmSiparisBilgi"), [&](QDialog& d) {
            auto& f = static_cast<TfrmSiparisBilgi&>(d);
            grupGorunur = !f.grbBakiyeTakibi->isHidden();
            if (!bakiyeSecimi.isEmpty())
                f.cmbBakiyeTakibi->setCurrentIndex(f.cmbBakiyeTakibi->findData(bakiyeSecimi));
            f.cmbSevkSekli->setCurrentIndex(f.cmbSevkSekli->findText(QStringLiteral("AMBAR")));
            f.btnTamam->click();
            return f.result();
        });

        m_gonderim->actHemenSiparisExecute();

        QCOMPARE(grupGorunur, bakiyeTakibi);
        QCOMPARE(yeniSiparisSayisi(), 1);
        QCOMPARE(yeniSiparis(QStringLiteral("sevk_tipi")).toString(), sevkTipi);
        QCOMPARE(yeniSiparis(QStringLiteral("sevk_firma")).toString(), QStringLiteral("AMBAR"));
        QCOMPARE(yeniSiparis(QStringLiteral("sube_kodu")).toString(), subeKodu);
        QCOMPARE(yeniSiparis(QStringLiteral("depo_kodu")).toString(), depoKodu);
    }

    // "Tamam" on the placeholder row is refused and the dialog stays; closing it then cancels.
    void bilgiFormuIptal()
    {
        // This handler leaves the placeholder row selected.
        sepeteEkle(m_urun.at(0), 1);
        bool acikKaldi = false;
        cevap().onDialog(QStringLiteral("TfrmSiparisBilgi"), [&](QDialog& d) {
            auto& f = static_cast<TfrmSiparisBilgi&>(d);
            f.btnTamam->click();
            // Pressing Tamam on the placeholder row leaves the dialog unaccepted. The handler then
            // returns Rejected, as if the user had closed it.
            acikKaldi = f.result() != QDialog::Accepted;
            return int(QDialog::Rejected);
        });
        const QStringList once = sepet();

        m_gonderim->actHemenSiparisExecute();

        QVERIFY(acikKaldi);
        // The refusal warns with SevkSekliSeciniz. After the cancel there is no order, and the
        // basket and note are unchanged.
        QCOMPARE(cevap().messageTexts(), QStringList{TfrmSiparisBilgi::SevkSekliSeciniz});
        QCOMPARE(cevap().messages().first().kind, int(mtDikkat));
        QVERIFY(Standin::cagrilar(QStringLiteral("ap_SiparisKaydetDepo")).isEmpty());
        QCOMPARE(sepet(), once);
        QCOMPARE(m_sepet->notMetni, QStringLiteral("acele"));
    }

    // The dialog alone: the first row and an empty typed text are no choice; without a list
    // the shipping type is typed.
    void bilgiFormuSecimi_data()
    {
        // An empty list makes the shipping-type box editable, so the type is typed. The typed
        // text, or the row chosen, must be a real choice before Tamam is accepted.
        QTest::addColumn<bool>("bosListe");
        QTest::addColumn<QString>("secim");   // a row of the list, or the typed text
        QTest::addColumn<bool>("kabul");

        QTest::newRow("ilk satır") << false << "SEÇİNİZ" << false;
        QTest::newRow("listeden") << false << "GEL-AL" << true;
        QTest::newRow("boş liste, boş yazı") << true << "" << false;
        QTest::newRow("boş liste, yalnız boşluk") << true << "   " << false;
        QTest::newRow("boş liste, yazılan") << true << "KENDİ ARACI" << true;
    }
    void bilgiFormuSecimi()
    {
        QFETCH(bool, bosListe);
        QFETCH(QString, secim);
        QFETCH(bool, kabul);
        if (bosListe)
            Standin::prosedurEkle(QStringLiteral("ap_CariSepetSevkTipiGetir"), [](ProcedureCall&) {
                ProcedureResult r;
                r.columns = {QStringLiteral("SEVK_TIPI"), QStringLiteral("SEVK_ACIKLAMA"), QStringLiteral("SEVK_DETAY")};
                return r;
            });
        // The form is built and shown directly, without the order submission.
        TfrmSiparisBilgi f(QStringLiteral("B1001"), false, false);
        f.FormShow();
        QCOMPARE(f.cmbSevkSekli->isEditable(), bosListe);
        if (bosListe)
            f.cmbSevkSekli->setEditText(secim);
        else
            f.cmbSevkSekli->setCurrentIndex(f.cmbSevkSekli->findText(secim));
        f.btnTamam->click();

        QCOMPARE(f.result() == QDialog::Accepted, kabul);
        QCOMPARE(cevap().messageTexts(), kabul ? QStringList{} : QStringList{TfrmSiparisBilgi::SevkSekliSeciniz});
        // An accepted choice is returned by sevkSekli() exactly as chosen or typed.
        if (kabul)
            QCOMPARE(f.sevkSekli(), secim);
    }

    // The two boxes follow the chosen type: its last order date and its description.
    void bilgiFormuAciklamalari()
    {
        // An AMBAR order numbered just above the recorded last order, so this customer's last
        // AMBAR order has a known date.
        calistir(QStringLiteral("insert into tb_siparis (siparis_no, cari_kodu, tarih, sevk_firma) values (:n, 'B1001',"
                                " '2024-03-01 10:00:00', 'AMBAR')"), {{QStringLiteral("n"), m_oncekiSiparis + 1}});
        TfrmSiparisBilgi f(QStringLiteral("B1001"), true, false);
        f.FormShow();
        // The placeholder row is selected first, with PLASIYER among the later rows. With true as
        // the second constructor argument, TIP is expected to be true in the list call.
        QCOMPARE(f.cmbSevkSekli->currentIndex(), 0);
        QVERIFY(f.cmbSevkSekli->findText(QStringLiteral("PLASIYER")) > 0);
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_CariSepetSevkTipiGetir")).first().params.value(QStringLiteral("TIP")).toBool(), true);
        f.cmbSevkSekli->setCurrentIndex(f.cmbSevkSekli->findText(QStringLiteral("AMBAR")));
        // For AMBAR the first box shows the date of the order inserted above and the second its
        // description. KARGO has no order of this customer, so its date box stays empty.
        QCOMPARE(f.txtAciklama->text(), QStringLiteral("2024-03-01 10:00:00"));
        QCOMPARE(f.txtDetay->text(), QStringLiteral("Ambar ile"));
        f.cmbSevkSekli->setCurrentIndex(f.cmbSevkSekli->findText(QStringLiteral("KARGO")));
        QCOMPARE(f.txtAciklama->text(), QString());
        QCOMPARE(f.txtDetay->text(), QStringLiteral("Anlaşmalı kargo ile"));
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TstSiparisGonder)
#include "tst_siparisgonder.moc"
