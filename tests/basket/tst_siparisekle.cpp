// The add-to-basket entry point and its dialog (warnings, validation, box rounding, discount
// limits, new and existing basket rows) and the order-line change dialog, against the stand-in.
#include "TestOrtami.h"
#include "TestSorgu.h"

#include "base/DialogResponder.h"
#include "base/Dialogs.h"
#include "base/Kurulum.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "base/Transaction.h"
#include "basket/SiparisEkleme.h"
#include "basket/TStokBilgi.h"
#include "basket/TfrmSepetStokGuncel.h"
#include "basket/TfrmSiparisEkle.h"
#include "catalogue/AramaIzgarasi.h"
#include "catalogue/TfrmResim.h"
#include "standin/Standin.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <functional>
#include <optional>

namespace {

using TestSorgu::calistir;

// The product code and customer code that every case works with; sepet() filters on both, so
// basket rows for any other pair are not seen.
const QString Urun = QStringLiteral("TRW-GDB1550");
const QString Musteri = QStringLiteral("B1001");

// One tb_sepet row as sepet() reads it, with fields in the same order as its select; not_ holds
// the sp_not column.
struct SepetSatiri {
    double miktar = 0;
    QString plasiyermi, plasiyerKodu, kayitId, not_;
    int terminal = 0;
    double cepIsk = 0, ozelFiyat = 0;
};

// Reads every basket row for Musteri and the given stock code, ordered by inckeyno so rows come in
// insertion order; an empty list means there is no row, and several cases compare the size to 1 to
// prove one row per customer and product.
QList<SepetSatiri> sepet(const QString& stok = Urun)
{
    Query q;
    q.sql(QStringLiteral("select miktar,plasiyermi,plasiyer_kodu,kayit_id,sp_not,terminal_no,cep_isk,OZELFIYAT from tb_sepet"
                         " where cari_kodu=:c and stok_kodu=:s order by inckeyno"));
    q.bind(QStringLiteral("c"), Musteri).bind(QStringLiteral("s"), stok);
    QList<SepetSatiri> l;
    // The query is opened once and then stepped until eof; each row is read by column name, so the
    // order of the select does not matter here.
    for (q.open(); !q.eof(); q.next())
        l << SepetSatiri{q.number(QStringLiteral("miktar")), q.text(QStringLiteral("plasiyermi")),
                         q.text(QStringLiteral("plasiyer_kodu")), q.text(QStringLiteral("kayit_id")),
                         q.text(QStringLiteral("sp_not")), q.integer(QStringLiteral("terminal_no")),
                         q.number(QStringLiteral("cep_isk")), q.number(QStringLiteral("OZELFIYAT"))};
    return l;
}

// Presses the button; a dialog that stays open is cancelled afterwards.
int gonder(TfrmSiparisEkle& f, double miktar)
{
    // The quantity must be in place before the click, because the add handler reads numMiktar when
    // the button is pressed.
    f.numMiktar->setValue(miktar);
    f.btnSepeteEkle->click();
    // When validation refuses or the save fails, the dialog is still open; pressing İptal closes
    // it, so the responder callback can return and ekle() gets a rejected result.
    if (f.result() != QDialog::Accepted)
        f.btnIptal->click();
    // The value returned becomes the dialog's exec result as the responder reports it to the code
    // under test.
    return f.result();
}

// A value read through a connection of its own: what is committed, not what this connection's
// open transaction holds.
QVariant kalici(const QString& dosya, const QString& sql)
{
    QVariant v;
    {
        // A second connection named "ikinci" sees only committed data; the inner scope destroys db
        // and q before removeDatabase, which Qt needs so that the connection is not still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ikinci"));
        db.setDatabaseName(dosya);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                v = q.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ikinci"));
    return v;
}

} // namespace

// Per run, one environment and one Kurulum are built; per case, init() resets the tables, profile,
// user and stock info, so cases do not depend on their order.
class TestSiparisEkle : public QObject {
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_env;
    // Settings source that init() passes to each new TProperties.
    Kurulum m_kurulum;
    // Rebuilt in each init() and dropped in cleanup(), so a setting a case changes, such as
    // SiparisUyarisi, does not reach the next case.
    std::unique_ptr<TProperties> m_profil;
    // Passed by reference to SiparisEkleme and to the dialogs; musteriOl() and personelOl() first
    // replace it with a default TProgramUser, so no field survives from the earlier role.
    TProgramUser m_kullanici;
    // Stock info shared by every ekle() call in a case; bilinmeyenUrunReddedilir checks that a
    // failed lookup does not leave the earlier product in it.
    TStokBilgi m_stok;
    // Raised only in the diyalogda() handler, so a value of 0 proves that the add dialog never
    // opened.
    int m_acilan = 0;   // add-to-basket dialogs shown

    // The responder answers dialogs by class name and records the questions, messages and problems
    // that cases compare.
    DialogResponder& oyuncu() { return m_env->responder(); }

    // Customer role: type 0, Plasiyermi "H", terminal 1; yazanBilgisi expects these rows to carry
    // an empty plasiyer_kodu, the customer code as kayit_id and terminal 1.
    void musteriOl()
    {
        m_kullanici = TProgramUser();
        m_kullanici.KullaniciTipi = 0;
        m_kullanici.Plasiyermi = QStringLiteral("H");
        m_kullanici.CariKodu = Musteri;
        m_kullanici.TerninalNo = 1;
    }

    // Staff role: type 1, Plasiyermi "E", code "01", terminal 7, with the extra discount and
    // special price enabled; iskontoSiniri and yazanBilgisi need those fields visible in the
    // dialog.
    void personelOl()
    {
        m_kullanici = TProgramUser();
        m_kullanici.KullaniciTipi = 1;
        m_kullanici.Plasiyermi = QStringLiteral("E");
        m_kullanici.PlasiyerKodu = QStringLiteral("01");
        m_kullanici.CariKodu = Musteri;
        m_kullanici.TerninalNo = 7;
        m_kullanici.CepIsk = true;
        m_kullanici.IsOzelFiyat = true;
    }

    // Sets box size, minimum order and list price for Urun; init() puts back 1, 1 and the default
    // price, and sifirFiyatReddedilir passes a price of 0.
    void urunAyarla(double koli, double asgari, double fiyat = 585.5)
    {
        calistir(QStringLiteral("update tb_stoksabit set kutu_miktari=:k, min_siparis=:m, liste_fiyati=:f where stok_kodu=:s"),
                 {{QStringLiteral("k"), koli}, {QStringLiteral("m"), asgari}, {QStringLiteral("f"), fiyat},
                  {QStringLiteral("s"), Urun}});
    }

    // The product's extra-discount limit and its warning text.
    void ekBilgi(int kisit, const QString& uyari)
    {
        // An empty warning is stored as NULL rather than as an empty string, so the product has no
        // warning at all.
        calistir(QStringLiteral("update tb_stoksabit set iskonto_kisit=:k, uyari=:u where stok_kodu=:s"),
                 {{QStringLiteral("k"), kisit}, {QStringLiteral("u"), uyari.isEmpty() ? QVariant() : QVariant(uyari)},
                  {QStringLiteral("s"), Urun}});
    }

    // Registers the handler for the add dialog: each opening is counted, and whatever oyna returns
    // becomes the dialog's result; the static_cast depends on the responder matching by that class
    // name.
    void diyalogda(std::function<int(TfrmSiparisEkle&)> oyna)
    {
        oyuncu().onDialog(QStringLiteral("TfrmSiparisEkle"), [this, oyna](QDialog& d) {
            ++m_acilan;
            return oyna(static_cast<TfrmSiparisEkle&>(d));
        });
    }

    // A fresh SiparisEkleme is built for each call from the current profile, user and shared stock
    // info; the result is whatever SiparisEkle returns, and the defaults are the list source and
    // Urun.
    bool ekle(const QString& kaynak = TStokBilgi::KaynakListe, const QString& kod = Urun)
    {
        SiparisEkleme e(*m_profil, m_kullanici, m_stok);
        return e.SiparisEkle(kod, kaynak);
    }

private slots:
    void initTestCase()
    {
        // Built once for the whole run; init() then resets its tables for each case.
        m_env = std::make_unique<TestOrtami>();
    }

    void cleanupTestCase() { m_env.reset(); }

    // One installation for the run; each case starts from an empty basket, no orders, the
    // stand-in's own procedures and the product as the fixture has it.
    void init()
    {
        // Standin::kur() runs again for each case, and clear() follows it so that handlers and
        // records left by the previous case do not answer or get counted.
        Standin::kur();
        oyuncu().clear();
        // Triggers created by veritabaniHatasiPencereyiAcikTutar and siparisSatiri are dropped
        // here too, in case a failing case ended before removing them.
        calistir(QStringLiteral("DROP TRIGGER IF EXISTS sepet_kilit"));
        calistir(QStringLiteral("DROP TRIGGER IF EXISTS satir_kilit"));
        // Basket, order lines and orders are emptied so that no row from an earlier case takes
        // part in the checks.
        calistir(QStringLiteral("DELETE FROM tb_sepet"));
        calistir(QStringLiteral("DELETE FROM tb_siparisdetay"));
        calistir(QStringLiteral("DELETE FROM tb_siparis"));
        urunAyarla(1, 1);
        ekBilgi(0, {});
        // The profile is built after the product reset, so each case starts from the settings that
        // Kurulum gives.
        m_profil = std::make_unique<TProperties>(m_kurulum);
        musteriOl();
        // Cleared stock info and a zero dialog count, so that both checks see this case alone.
        m_stok = TStokBilgi();
        m_acilan = 0;
    }

    // Drops the profile so the next init() builds a new one.
    void cleanup() { m_profil.reset(); }

    // The question comes for half a box or more that is not whole boxes, from a box of 2 up.
    void koliTamamlama_data()
    {
        QTest::addColumn<double>("koli");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<bool>("soru");
        QTest::addColumn<bool>("cevap");
        QTest::addColumn<double>("yazilan");
        // Columns: box size, quantity typed, whether the question is expected, the answer given,
        // and the quantity expected in the basket.
        QTest::newRow("bir koli") << 12.0 << 12.0 << false << false << 12.0;
        // 6 of a box of 12 is exactly half, so the question is asked; "no" keeps 6.
        QTest::newRow("yarım koli, hayır") << 12.0 << 6.0 << true << false << 6.0;
        QTest::newRow("yarımdan az") << 12.0 << 5.0 << false << false << 5.0;
        // 13 with a box of 12 goes past one whole box; "yes" rounds up to the next multiple, 24.
        QTest::newRow("13, evet") << 12.0 << 13.0 << true << true << 24.0;
        QTest::newRow("iki koli") << 12.0 << 24.0 << false << false << 24.0;
        // With a box of 2, a quantity of 3 is asked about and "yes" gives 4; a quantity of 1 is
        // exactly half, so it is also asked about.
        QTest::newRow("ikilik koli, 3 evet") << 2.0 << 3.0 << true << true << 4.0;
        QTest::newRow("ikilik koli, yarım koli hayır") << 2.0 << 1.0 << true << false << 1.0;
        QTest::newRow("ikilik koli, bir koli") << 2.0 << 2.0 << false << false << 2.0;
    }

    void koliTamamlama()
    {
        QFETCH(double, koli);
        QFETCH(double, miktar);
        QFETCH(bool, soru);
        QFETCH(bool, cevap);
        QFETCH(double, yazilan);
        urunAyarla(koli, 1);
        // Starts as true; it is read only when a question was expected, so a case without one does
        // not depend on it.
        bool soruSirasindaDugmeAcik = true;
        // Set by the dialog handler before the click; the question handler runs during that click
        // and reads the add button through it.
        TfrmSiparisEkle* form = nullptr;
        // Answers the box question and records whether the add button was enabled at the moment it
        // was asked.
        oyuncu().onDialog(QStringLiteral("TfrmSorgu"), [&](QDialog&) {
            soruSirasindaDugmeAcik = form->btnSepeteEkle->isEnabled();
            return cevap ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        diyalogda([&](TfrmSiparisEkle& f) {
            form = &f;
            // QVERIFY returns from the function that contains it, so it sits in an inner lambda
            // that is called at once, leaving the outer lambda free to return its int.
            [&] { QVERIFY2(!f.pnlKoli->isHidden(), "box panel"); }();
            const int r = gonder(f, miktar);
            // After the click, whatever the answer, the button must be enabled again.
            [&] { QVERIFY(f.btnSepeteEkle->isEnabled()); }();
            return r;
        });

        QVERIFY(ekle());
        // The expected text carries the box size through arg(), so 12.0 appears as "12".
        const QStringList beklenen =
            soru ? QStringList{QStringLiteral("Ürünün Kolisi %1 ADET Koliye tamamlamak istermisiniz..").arg(koli)} : QStringList{};
        QCOMPARE(oyuncu().questions(), beklenen);
        if (soru)
            QVERIFY2(!soruSirasindaDugmeAcik, "the button must be disabled while saving");
        const auto s = sepet();
        QCOMPARE(s.size(), 1);
        QCOMPARE(s.first().miktar, yazilan);
        // Any problem the responder recorded is printed in the failure message.
        QVERIFY2(oyuncu().problems().isEmpty(), qPrintable(oyuncu().problems()));
    }

    // Quantities must be positive multiples of the minimum (a minimum of 0 counts as 1).
    void asgariKatlari_data()
    {
        // Columns: minimum order, quantity typed, and the expected message; empty means accepted,
        // and "-" means refused with no message.
        QTest::addColumn<double>("asgari");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<QString>("mesaj");
        const QString katlar = QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda");
        // 12 is not a multiple of 5, so it is refused with the multiples message; 10 is accepted.
        QTest::newRow("5 / 12") << 5.0 << 12.0 << katlar;
        QTest::newRow("5 / 10") << 5.0 << 10.0 << QString();
        // A minimum of 0 is treated as 1, so 7 is accepted.
        QTest::newRow("0 / 7") << 0.0 << 7.0 << QString();
        QTest::newRow("miktar 0") << 1.0 << 0.0 << QStringLiteral("-");
    }

    void asgariKatlari()
    {
        QFETCH(double, asgari);
        QFETCH(double, miktar);
        QFETCH(QString, mesaj);
        urunAyarla(1, asgari);
        bool acikKaldi = false;
        // Does not use gonder(), because acikKaldi must record that the refused dialog stayed open
        // with its button still enabled before it is cancelled.
        diyalogda([&](TfrmSiparisEkle& f) {
            f.numMiktar->setValue(miktar);
            f.btnSepeteEkle->click();
            acikKaldi = f.result() != QDialog::Accepted && f.btnSepeteEkle->isEnabled();
            if (acikKaldi)
                f.btnIptal->click();
            return f.result();
        });

        // Any non-empty message, "-" included, means the add is refused and no row is written.
        const bool reddedilir = !mesaj.isEmpty();
        QCOMPARE(ekle(), !reddedilir);
        QCOMPARE(acikKaldi, reddedilir);
        QCOMPARE(sepet().size(), reddedilir ? 0 : 1);
        // A quantity of 0 is refused without a message.
        const QStringList beklenen = mesaj.size() > 1 ? QStringList{mesaj} : QStringList{};
        QCOMPARE(oyuncu().messageTexts(), beklenen);
    }

    // The product limit binds only users whose extra discount is restricted.
    void iskontoSiniri_data()
    {
        QTest::addColumn<bool>("kisitli");
        QTest::addColumn<double>("iskonto");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("kısıtlı, fazla") << true << 15.0 << false;
        QTest::newRow("kısıtlı, sınırda") << true << 10.0 << true;
        QTest::newRow("kısıtsız, fazla") << false << 15.0 << true;
    }

    void iskontoSiniri()
    {
        QFETCH(bool, kisitli);
        QFETCH(double, iskonto);
        QFETCH(bool, kabul);
        personelOl();
        // The restriction is set after personelOl(), because that call replaces the whole user.
        m_kullanici.CepIskKisit = kisitli;
        // Sets a limit of 10 for the product with no warning text.
        ekBilgi(10, QString());
        diyalogda([&](TfrmSiparisEkle& f) {
            [&] {
                // The label shows the product's discount limit in parentheses.
                QCOMPARE(f.lblStok->text(), QStringLiteral("Stok Kodu  : (10)"));
                QVERIFY(!f.numCepIsk->isHidden() && !f.numFiyat->isHidden());
            }();
            f.numCepIsk->setValue(iskonto);
            // setValue() does not run the exit handler, so it is called directly, just as leaving
            // the field would.
            f.numCepIskExit();
            return gonder(f, 4);
        });

        // A restricted user with 15 goes over the limit of 10 and is refused; exactly 10 is
        // allowed, and an unrestricted user may exceed it.
        QCOMPARE(ekle(), kabul);
        QCOMPARE(oyuncu().messageTexts(),
                 kabul ? QStringList{} : QStringList{QStringLiteral("En Fazla Yapabileceğiniz iskonto 10 dır.")});
        const auto s = sepet();
        QCOMPARE(s.size(), kabul ? 1 : 0);
        if (kabul)
            QCOMPARE(s.first().cepIsk, iskonto);
    }

    // Who wrote the row, and the fields only some users see.
    void yazanBilgisi_data()
    {
        QTest::addColumn<bool>("personel");
        QTest::newRow("müşteri") << false;
        QTest::newRow("personel") << true;
    }

    void yazanBilgisi()
    {
        QFETCH(bool, personel);
        if (personel)
            personelOl();
        diyalogda([&](TfrmSiparisEkle& f) {
            [&] {
                // The note and special-price fields are shown only to staff.
                QCOMPARE(!f.edtNot->isHidden(), personel);
                QCOMPARE(!f.numOzelFiyat->isHidden(), personel);
                QCOMPARE(f.btnSepeteEkle->text(), QStringLiteral("Sepete Ekle"));
            }();
            if (personel) {
                f.edtNot->setText(QStringLiteral("acil gönderilecek"));
                f.numOzelFiyat->setValue(123.45);
            }
            return gonder(f, 3);
        });

        QVERIFY(ekle());
        const auto s = sepet();
        QCOMPARE(s.size(), 1);
        // The row records its writer from the user: a customer gets "H", an empty plasiyer_kodu
        // and the customer code as kayit_id, while staff get "E" and "01".
        QCOMPARE(s.first().plasiyermi, personel ? QStringLiteral("E") : QStringLiteral("H"));
        QCOMPARE(s.first().plasiyerKodu, personel ? QStringLiteral("01") : QString(""));
        QCOMPARE(s.first().kayitId, personel ? QStringLiteral("01") : Musteri);
        QCOMPARE(s.first().terminal, personel ? 7 : 1);
        QCOMPARE(s.first().not_, personel ? QStringLiteral("acil gönderilecek") : QString(""));
        QCOMPARE(s.first().ozelFiyat, personel ? 123.45 : 0.0);
    }

    // An existing row opens in update mode; only the lists announce it first.
    void mevcutSatir_data()
    {
        QTest::addColumn<QString>("kaynak");
        QTest::addColumn<bool>("arayaSilinir");
        QTest::newRow("liste") << TStokBilgi::KaynakListe << false;
        QTest::newRow("sepet") << TStokBilgi::KaynakSepet << false;
        QTest::newRow("satır bu arada silinmiş") << TStokBilgi::KaynakSepet << true;
    }

    void mevcutSatir()
    {
        QFETCH(QString, kaynak);
        QFETCH(bool, arayaSilinir);
        // A row that already exists, written by staff "01" with quantity 7 and a note.
        calistir(QStringLiteral("insert into tb_sepet (cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,"
                                "kayit_id,sp_not,OZELFIYAT) values (:c,:s,7,'E','01',3,0,'01','eski not',0)"),
                 {{QStringLiteral("c"), Musteri}, {QStringLiteral("s"), Urun}});
        diyalogda([&](TfrmSiparisEkle& f) {
            [&] {
                // In update mode the title and button change, and the quantity is preloaded with 7
                // and shown in red.
                QCOMPARE(f.lblSepet->text(), QStringLiteral("Siparişi Güncelle"));
                QCOMPARE(f.btnSepeteEkle->text(), QStringLiteral("Sepeti Güncelle"));
                QCOMPARE(f.numMiktar->value(), 7.0);
                QVERIFY(f.numMiktar->styleSheet().contains(QLatin1String("red")));
            }();
            // When the row is deleted while the dialog is open, the save must still leave exactly
            // one row, with the dialog's values.
            if (arayaSilinir)
                calistir(QStringLiteral("delete from tb_sepet"));
            return gonder(f, 9);
        });

        QVERIFY(ekle(kaynak));
        // The notice names the user who added the row and its quantity; it appears only when the
        // add starts from the list.
        const QStringList duyuru{QStringLiteral("Bu ürün 01 kullanıcı tarafından 7 adet eklenmiş değiştirmek üzeresiniz..")};
        QCOMPARE(oyuncu().messageTexts(), kaynak == TStokBilgi::KaynakListe ? duyuru : QStringList{});
        if (!oyuncu().messages().isEmpty())
            QCOMPARE(oyuncu().messages().first().kind, int(mtDikkat));
        QCOMPARE(m_acilan, 1);
        const auto s = sepet();
        QCOMPARE(s.size(), 1);   // still one row per customer and product
        QCOMPARE(s.first().miktar, 9.0);
        // The saved row takes the current customer as writer but keeps the old note, even when it
        // had been deleted in between.
        QCOMPARE(s.first().kayitId, Musteri);
        QCOMPARE(s.first().plasiyermi, QStringLiteral("H"));
        QCOMPARE(s.first().not_, QStringLiteral("eski not"));
    }

    // The product's warning is asked first; "Hayır" ends before anything is opened or written.
    void urunUyarisi_data()
    {
        QTest::addColumn<bool>("cevap");
        QTest::newRow("hayır") << false;
        QTest::newRow("evet") << true;
    }

    void urunUyarisi()
    {
        QFETCH(bool, cevap);
        ekBilgi(0, QStringLiteral("Bu ürün yalnızca takım halinde satılır. Devam edilsin mi?"));
        // Gives the answer to the next question, which is the product warning.
        oyuncu().answer(cevap);
        diyalogda([](TfrmSiparisEkle& f) { return gonder(f, 2); });

        QCOMPARE(ekle(), cevap);
        QCOMPARE(oyuncu().questions(), QStringList{QStringLiteral("Bu ürün yalnızca takım halinde satılır. Devam edilsin mi?")});
        // With "no", the add dialog is never opened and nothing is written.
        QCOMPARE(m_acilan, cevap ? 1 : 0);
        QCOMPARE(sepet().size(), cevap ? 1 : 0);
    }

    // Open quantity of earlier orders, asked only when the company wants it.
    void oncekiSiparis_data()
    {
        QTest::addColumn<bool>("ayar");
        QTest::addColumn<bool>("cevap");
        QTest::newRow("ayar kapalı") << false << false;
        QTest::newRow("hayır") << true << false;
        QTest::newRow("evet") << true << true;
    }

    void oncekiSiparis()
    {
        QFETCH(bool, ayar);
        QFETCH(bool, cevap);
        m_profil->SiparisUyarisi = ayar;
        // An open order (onaylanmis 'H') with 12 of the product, which makes the open-quantity
        // question appear.
        calistir(QStringLiteral("insert into tb_siparis (siparis_no,cari_kodu,onaylanmis) values (7001,:c,'H')"),
                 {{QStringLiteral("c"), Musteri}});
        calistir(QStringLiteral("insert into tb_siparisdetay (siparis_no,sira,cari_kodu,stok_kodu,miktar) values (7001,1,:c,:s,12)"),
                 {{QStringLiteral("c"), Musteri}, {QStringLiteral("s"), Urun}});
        if (ayar)
            oyuncu().answer(cevap);
        diyalogda([](TfrmSiparisEkle& f) { return gonder(f, 1); });

        // The dialog opens when the setting is off or the user answers "yes".
        const bool acilir = !ayar || cevap;
        QCOMPARE(ekle(), acilir);
        // The question carries the open quantity, 12, taken from the order line.
        QCOMPARE(oyuncu().questions(),
                 ayar ? QStringList{QStringLiteral("Bu stok daha önce sipariş geçilmiş ve bakiyede 12 adet bulunmakta. "
                                                   "Tekrar sipariş geçmek istiyormusunuz...")}
                      : QStringList{});
        QCOMPARE(m_acilan, acilir ? 1 : 0);
        QCOMPARE(sepet().size(), acilir ? 1 : 0);
        QVERIFY2(oyuncu().problems().isEmpty(), qPrintable(oyuncu().problems()));
    }

    void sifirFiyatReddedilir()
    {
        // A list price of 0 is refused before the dialog opens, so m_acilan stays 0.
        urunAyarla(1, 1, 0);
        diyalogda([](TfrmSiparisEkle& f) { return gonder(f, 1); });
        QVERIFY(!ekle());
        QCOMPARE(oyuncu().messageTexts(),
                 QStringList{QStringLiteral("Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız.")});
        QCOMPARE(m_acilan, 0);
        QVERIFY(sepet().isEmpty());
    }

    // A product with pictures shows the first one; a click opens the viewer for that product.
    void resimPaneli()
    {
        // A product code for which the picture panel is expected to show an image.
        const QString resimli = QStringLiteral("BSC-0986494104");
        QString gosterilen;
        // Records the code that the picture viewer was opened for.
        oyuncu().onDialog(QStringLiteral("TfrmResim"), [&](QDialog& d) {
            gosterilen = static_cast<TfrmResim&>(d).edtKod->text();
            return int(QDialog::Accepted);
        });
        diyalogda([&](TfrmSiparisEkle& f) {
            [&] {
                QVERIFY(!f.pnlResim->isHidden());
                QVERIFY(!f.imgResim->pixmap().isNull());
            }();
            // Called directly, as a click on the image would call it.
            f.imgResimClick();
            f.btnIptal->click();
            return f.result();
        });
        // The dialog was cancelled, so the add returns false and no row is written for that
        // product.
        QVERIFY(!ekle(TStokBilgi::KaynakListe, resimli));
        QCOMPARE(gosterilen, resimli);
        QVERIFY(sepet(resimli).isEmpty());
    }

    // An unknown code never reuses the product loaded before it.
    void bilinmeyenUrunReddedilir()
    {
        diyalogda([](TfrmSiparisEkle& f) {
            f.btnIptal->click();
            return f.result();
        });
        // The first call loads Urun into the shared stock info and is then cancelled.
        QVERIFY(!ekle());
        QCOMPARE(m_acilan, 1);
        // The unknown code is refused with a message before any dialog, so m_acilan stays 1.
        QVERIFY(!ekle(TStokBilgi::KaynakListe, QStringLiteral("YOK-0000001")));
        QCOMPARE(m_acilan, 1);
        QCOMPARE(oyuncu().messageTexts(), QStringList{QStringLiteral("YOK-0000001 kodlu ürün bulunamadı.")});
        QVERIFY(sepet().isEmpty());
    }

    // The save fails in the database: the dialog stays open with its button, the error goes to
    // the error handler, and a second try after the cause is gone writes the row.
    void veritabaniHatasiPencereyiAcikTutar()
    {
        // Aborts every insert into tb_sepet, so the save fails in the database.
        calistir(QStringLiteral("CREATE TRIGGER sepet_kilit BEFORE INSERT ON tb_sepet BEGIN SELECT RAISE(ABORT, 'sepet kilitli'); END"));
        int hataPenceresi = 0;
        // Counts how often the error dialog opens; it must open once, for the first failed save.
        oyuncu().onDialog(QStringLiteral("TfrmHata"), [&](QDialog&) {
            ++hataPenceresi;
            return int(QDialog::Rejected);
        });
        diyalogda([&](TfrmSiparisEkle& f) {
            f.numMiktar->setValue(3);
            f.btnSepeteEkle->click();
            // After the failure the dialog is still open, its button enabled and the typed
            // quantity kept.
            [&] {
                QCOMPARE(hataPenceresi, 1);
                QVERIFY(f.result() != QDialog::Accepted);
                QVERIFY(f.btnSepeteEkle->isEnabled());
                QCOMPARE(f.numMiktar->value(), 3.0);
            }();
            // The cause is removed while the dialog is open; the second click then saves and
            // accepts.
            calistir(QStringLiteral("DROP TRIGGER sepet_kilit"));
            f.btnSepeteEkle->click();
            return f.result();
        });
        QVERIFY(ekle());
        QCOMPARE(hataPenceresi, 1);
        QCOMPARE(sepet().size(), 1);
    }

    // Price and discount follow each other, rounded to 2 decimals; a net price of 0 leaves the
    // discount as it is.
    void iskontoFiyatBagi_data()
    {
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("iskonto");   // typed into the discount, or -1
        QTest::addColumn<double>("fiyat");     // typed into the price, or -1
        QTest::addColumn<double>("sonIskonto");
        QTest::addColumn<double>("sonFiyat");
        // 12.5 percent off a net price of 200 gives 200 × 0.875 = 175.
        QTest::newRow("iskontodan fiyat") << 200.0 << 12.5 << -1.0 << 12.5 << 175.0;
        // 33.33 × 0.9 = 29.997, which rounds to 30.00.
        QTest::newRow("fiyat yuvarlanır") << 33.33 << 10.0 << -1.0 << 10.0 << 30.0;
        // A price of 150 on a net price of 200 gives (1 − 150/200) × 100 = 25 percent.
        QTest::newRow("fiyattan iskonto") << 200.0 << -1.0 << 150.0 << 25.0 << 150.0;
        // 80 on 90 gives (1 − 0.8889) × 100 ≈ 11.111, which rounds to 11.11.
        QTest::newRow("iskonto yuvarlanır") << 90.0 << -1.0 << 80.0 << 11.11 << 80.0;
        // With a net price of 0, no discount can be computed, so the 7 set beforehand remains.
        QTest::newRow("net fiyat 0") << 0.0 << -1.0 << 50.0 << 7.0 << 50.0;
    }

    void iskontoFiyatBagi()
    {
        QFETCH(double, net);
        QFETCH(double, iskonto);
        QFETCH(double, fiyat);
        QFETCH(double, sonIskonto);
        QFETCH(double, sonFiyat);
        // Built directly without exec(), so the exit handlers are called by hand and no responder
        // takes part.
        TfrmSiparisEkle f(*m_profil, m_kullanici, m_stok);
        f.numNetFiat->setValue(net);
        // This preset 7 is the value that the net-price-0 row expects to remain.
        f.numCepIsk->setValue(7);
        if (iskonto >= 0) {
            f.numCepIsk->setValue(iskonto);
            f.numCepIskExit();
        } else {
            f.numFiyat->setValue(fiyat);
            f.numFiyatExit();
        }
        QCOMPARE(f.numCepIsk->value(), sonIskonto);
        QCOMPARE(f.numFiyat->value(), sonFiyat);
    }

    // The search grid decides which price and stock fields show; without one, the prices and
    // the first stock status.
    void alanlarAramaIzgarasiniIzler()
    {
        // The grid's column visibility and caption are what FormShow() reads to decide which
        // fields the dialog shows.
        AramaIzgarasi izgara;
        izgara.baglan(*m_profil, m_kullanici);
        izgara.grdAramaViewListeFiyati->setVisible(true);
        izgara.grdAramaViewNetMaliyet->setVisible(false);
        izgara.grdAramaViewStokDurumu1->setVisible(false);
        izgara.grdAramaViewBakiye1->setVisible(true);
        izgara.grdAramaViewStokDurumu2->setVisible(false);
        izgara.grdAramaViewBakiye2->setVisible(false);
        izgara.grdAramaViewStokDurumu->setCaption(QStringLiteral("Merkez"));
        m_stok.StokKodu = Urun;
        // For this status string the combo is expected to show "Yok" in red.
        m_stok.StokDurum = QStringLiteral("5YOK");

        TfrmSiparisEkle f(*m_profil, m_kullanici, m_stok, &izgara);
        // Selects the combo item that matches the stock status before the form is shown.
        TfrmSiparisEkle::durumSec(f.cmbDurum, m_stok.StokDurum);
        f.FormShow();
        QVERIFY(!f.numListeFiat->isHidden());
        QVERIFY(f.numNetFiat->isHidden());
        QVERIFY(!f.cmbDurum1->isHidden());   // the second balance is shown
        QVERIFY(f.cmbDurum2->isHidden());
        QCOMPARE(f.pnlDepo->text(), QStringLiteral("Merkez"));
        QCOMPARE(f.cmbDurum->currentText(), QStringLiteral("Yok"));
        QVERIFY(f.cmbDurum->styleSheet().contains(QLatin1String("red")));

        m_stok.StokAdi = QStringLiteral("YAĞ FİLTRESİ UZUN ÖMÜRLÜ SENTETİK ELYAF KAĞIT KARTUŞ CONTALI MODEL 2019 SONRASI");
        // With no grid, all three prices and only the first stock status are shown.
        TfrmSiparisEkle yalin(*m_profil, m_kullanici, m_stok);
        yalin.FormShow();
        QVERIFY(!yalin.numListeFiat->isHidden() && !yalin.numNetFiat->isHidden() && !yalin.numKDVliNetFiyat->isHidden());
        QVERIFY(!yalin.cmbDurum->isHidden());
        QVERIFY(yalin.cmbDurum1->isHidden() && yalin.cmbDurum2->isHidden() && yalin.cmbDurumFabrika->isHidden());
        // The product name is read from its start, however long it is.
        QVERIFY(!yalin.edtStokAdi->text().isEmpty());
        QCOMPARE(yalin.edtStokAdi->cursorPosition(), 0);
    }

    // The order-line change commits only a transaction of its own and never touches the
    // caller's.
    void siparisSatiri_data()
    {
        QTest::addColumn<bool>("disIslem");
        QTest::addColumn<int>("hata");   // 0 none, 1 the database refuses, 2 the line is gone, 3 the order was transferred
        QTest::newRow("kendi işlemi") << false << 0;
        QTest::newRow("dış işlem içinde") << true << 0;
        QTest::newRow("hata") << false << 1;
        QTest::newRow("dış işlem içinde hata") << true << 1;
        QTest::newRow("satır yok") << false << 2;
        QTest::newRow("sipariş artık beklemede değil") << false << 3;
    }

    void siparisSatiri()
    {
        QFETCH(bool, disIslem);
        QFETCH(int, hata);
        calistir(QStringLiteral("insert into tb_siparis (siparis_no,cari_kodu,onaylanmis) values (7001,:c,'H')"),
                 {{QStringLiteral("c"), Musteri}});
        calistir(QStringLiteral("insert into tb_siparisdetay (inckeyno,siparis_no,sira,cari_kodu,stok_kodu,miktar)"
                                " values (501,7001,1,:c,:s,4)"),
                 {{QStringLiteral("c"), Musteri}, {QStringLiteral("s"), Urun}});
        // Marking the order as approved means it is no longer pending, so the change is refused
        // with its own message.
        if (hata == 3)
            calistir(QStringLiteral("update tb_siparis set onaylanmis='E' where siparis_no=7001"));
        // Makes every update of order lines fail in the database.
        if (hata == 1)
            calistir(QStringLiteral("CREATE TRIGGER satir_kilit BEFORE UPDATE ON tb_siparisdetay"
                                    " BEGIN SELECT RAISE(ABORT, 'satır kilitli'); END"));
        // The company database file, which kalici() opens through its second connection.
        const QString dosya = m_env->sirketDb();
        const QString miktarSql = QStringLiteral("select miktar from tb_siparisdetay where inckeyno=501");

        // When disIslem is set, the test holds a transaction of its own, and the dialog must leave
        // it open; Transaction::active() is checked later.
        std::optional<Transaction> dis;
        if (disIslem) {
            dis.emplace();
            // The caller's own change inside that transaction, which must survive the dialog's
            // success or error.
            calistir(QStringLiteral("update tb_siparis set aciklama='dış' where siparis_no=7001"));
        }
        TfrmSepetStokGuncel f;
        // Key 999 matches no line, which gives the "line is gone" case.
        f.setIncKeyNo(hata == 2 ? 999 : 501);
        f.numMiktar->setValue(6);
        f.numISK1->setValue(5);
        f.numISK6->setValue(2.5);
        f.btnSepeteEkle->click();

        // The dialog accepts only when there is no error, and the button is enabled again in every
        // case.
        QCOMPARE(f.result() == QDialog::Accepted, hata == 0);
        QVERIFY(f.btnSepeteEkle->isEnabled());
        const QString beklenen = hata == 3 ? QStringLiteral("Sipariş artık beklemede değil (aktarılmış veya silinmiş), değişiklik yapılamaz..")
                                           : QStringLiteral("İşlem Tamamlanamadı..");
        QCOMPARE(oyuncu().messageTexts(), hata ? QStringList{beklenen} : QStringList{});
        // After the dialog, a transaction is active only when the test opened one.
        QCOMPARE(Transaction::active(), disIslem);
        Query q;
        q.sql(QStringLiteral("select miktar,ISK1,ISK6 from tb_siparisdetay where inckeyno=501")).open();
        // On this connection the line shows 6 with ISK6 2.5 after success, and the old 4 and 0
        // after any error.
        QCOMPARE(q.number(QStringLiteral("miktar")), hata ? 4.0 : 6.0);
        QCOMPARE(q.number(QStringLiteral("ISK6")), hata ? 0.0 : 2.5);
        // Committed only when it ran on its own.
        QCOMPARE(kalici(dosya, miktarSql).toDouble(), (hata == 0 && !disIslem) ? 6.0 : 4.0);

        if (disIslem) {
            // The caller's own change survives the dialog, also its error.
            Query d;
            d.sql(QStringLiteral("select aciklama from tb_siparis where siparis_no=7001")).open();
            QCOMPARE(d.text(QStringLiteral("aciklama")), QStringLiteral("dış"));
            // Committing the caller's transaction makes the line change permanent only when it
            // succeeded, together with the caller's own change.
            dis->commit();
            QCOMPARE(kalici(dosya, miktarSql).toDouble(), hata ? 4.0 : 6.0);
            QCOMPARE(kalici(dosya, QStringLiteral("select aciklama from tb_siparis where siparis_no=7001")).toString(),
                     QStringLiteral("dış"));
        }
    }
};

QTEST_MAIN(TestSiparisEkle)
#include "tst_siparisekle.moc"
