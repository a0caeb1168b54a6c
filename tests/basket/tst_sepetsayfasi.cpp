// The basket page against the stand-in: totals from the basket procedure's output values, the
// scope, approving one line or all of them, deleting with and without consent, a basket that
// cannot be read, the columns a user sees and the list of baskets that hold a product.
#include "TestOrtami.h"
#include "TestSorgu.h"

#include "base/DialogResponder.h"
#include "base/Dialogs.h"
#include "base/Kurulum.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "basket/SepetIzgarasi.h"
#include "basket/SepetSayfasi.h"
#include "basket/TfrmUrunSepetListesi.h"
#include "catalogue/AramaIzgarasi.h"
#include "standin/Standin.h"
#include "support/KolonAyarlari.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

namespace {

using TestSorgu::calistir;
using TestSorgu::deger;

// The customer whose basket the page shows in every test; rows for B1002 and B1003 are written
// only to check that other customers' rows are left alone or listed apart.
const QString Musteri = QStringLiteral("B1001");

// A basket row as the add-to-basket dialog writes it (a staff code makes it a staff row);
// returns its key.
qint64 sepeteEkle(const QString& cari, const QString& stok, double miktar = 1, int onay = 0,
                  const QString& plasiyerKodu = {}, int terminal = 1, double cepIsk = 0)
{
    // A staff code sets plasiyermi to 'E' and becomes kayit_id; without one the row is 'H' and
    // kayit_id is the customer code. The same staff code therefore decides whether a row falls
    // inside the user's own scope.
    calistir(QStringLiteral("insert into tb_sepet (cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,"
                            "kayit_id,sp_not,OZELFIYAT,sp_onay) values (:c,:s,:m,:pm,:pk,:t,:cep,:k,'',0,:o)"),
             {{QStringLiteral("c"), cari}, {QStringLiteral("s"), stok}, {QStringLiteral("m"), miktar},
              {QStringLiteral("pm"), plasiyerKodu.isEmpty() ? QStringLiteral("H") : QStringLiteral("E")},
              {QStringLiteral("pk"), plasiyerKodu}, {QStringLiteral("t"), terminal}, {QStringLiteral("cep"), cepIsk},
              {QStringLiteral("k"), plasiyerKodu.isEmpty() ? cari : plasiyerKodu}, {QStringLiteral("o"), onay}});
    // The new key is taken as the largest inckeyno, which holds while only this test writes to
    // tb_sepet.
    return deger(QStringLiteral("select max(inckeyno) from tb_sepet")).toLongLong();
}

// Reads the approval stored in the database rather than the grid, so tests can tell a change shown
// on screen from one that has been written.
int onayDegeri(qint64 anahtar)
{
    return deger(QStringLiteral("select sp_onay from tb_sepet where inckeyno=:k"), {{QStringLiteral("k"), anahtar}}).toInt();
}

// Counts stored rows of one customer, Musteri unless told otherwise; the delete tests use it to
// check that another customer's rows survive.
int sepetSayisi(const QString& cari = Musteri)
{
    return deger(QStringLiteral("select count(*) from tb_sepet where cari_kodu=:c"), {{QStringLiteral("c"), cari}}).toInt();
}

// The output values of the basket procedure for the customer's whole basket, read directly.
struct Cikis {
    // Gross amount, line discount, total discount and VAT, in the order cikislar fills them.
    double brut = 0, satirIsk = 0, toplamIsk = 0, kdv = 0;
};

Cikis cikislar()
{
    // The parameters match what the page sends for the user set up by musteriOl in the default
    // "Tüm Sepet" scope. The page's panel should therefore show these same four values.
    Query q;
    q.procedure(QStringLiteral("ap_Sepet"))
        .bind(QStringLiteral("@CARIKOD"), Musteri)
        .bind(QStringLiteral("@PLASIYERMI"), QStringLiteral("H"))
        .bind(QStringLiteral("@PLASIYERKODU"), QString())
        .bind(QStringLiteral("@TERMINALNO"), 1)
        .bind(QStringLiteral("@TUMU"), true)
        .bindOut(QStringLiteral("@BRUTTUTAR"), QMetaType::Double)
        .bindOut(QStringLiteral("@SATIRISK"), QMetaType::Double)
        .bindOut(QStringLiteral("@TOPLAMISK"), QMetaType::Double)
        .bindOut(QStringLiteral("@KDV"), QMetaType::Double)
        .bindNull(QStringLiteral("@KAYIT_ID"));
    // The output parameters are read only after open has run the procedure.
    q.open();
    return {q.output(QStringLiteral("@BRUTTUTAR")).toDouble(), q.output(QStringLiteral("@SATIRISK")).toDouble(),
            q.output(QStringLiteral("@TOPLAMISK")).toDouble(), q.output(QStringLiteral("@KDV")).toDouble()};
}

QString tl(double d)
{
    // Formats with Turkish separators and two decimals as the panel does, e.g. 246.24 becomes
    // "246,24", which is what the hand-worked test compares against.
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(d, 'f', 2);
}

bool yakin(double a, double b)
{
    // Half-cent tolerance, so doubles such as 205.2 computed two ways compare equal while a
    // one-cent difference does not.
    return qAbs(a - b) < 0.005;
}

} // namespace

// Runs every basket-page scenario in one fixture. Each test starts from an empty basket table and
// a freshly built page bound to a customer user on terminal 1. The profile, user and page are
// rebuilt in init and destroyed in cleanup.
class TstSepetSayfasi : public QObject {
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_ortam;
    // Passed to each new TProperties in init and kept for the whole run.
    Kurulum m_kurulum;
    std::unique_ptr<TProperties> m_profil;
    std::unique_ptr<TProgramUser> m_kullanici;
    std::unique_ptr<SepetSayfasi> m_sayfa;
    QStringList m_urun;   // priced products of the fixture

    // The environment's dialog responder: tests preset answers on it and read back the questions
    // and messages the page raised.
    DialogResponder& responder() { return m_ortam->responder(); }
    SepetIzgarasi* izgara() const { return m_sayfa->GridSepet; }
    // Counts the ap_Sepet calls in Standin's call record, which init clears, so the value is the
    // number of basket loads since the test began.
    int sepetCagrisi() const { return int(Standin::cagrilar(QStringLiteral("ap_Sepet")).size()); }

    void musteriOl()
    {
        // Type 0 with plasiyermi "H" and terminal 1 is the user whose parameters cikislar repeats;
        // the totals checks rely on this match.
        m_kullanici->KullaniciTipi = 0;
        m_kullanici->Plasiyermi = QStringLiteral("H");
        m_kullanici->PlasiyerKodu.clear();
        m_kullanici->KullaniciKodu = Musteri;
        m_kullanici->CariKodu = Musteri;
        m_kullanici->TerninalNo = 1;
    }

    void personelOl(int tip, bool ozelFiyat)
    {
        // Leaves CariKodu and TerninalNo as musteriOl set them in init, so the staff user still
        // works on Musteri's basket on terminal 1.
        m_kullanici->KullaniciTipi = tip;
        m_kullanici->Plasiyermi = QStringLiteral("E");
        m_kullanici->PlasiyerKodu = QStringLiteral("P001");
        m_kullanici->KullaniciKodu = QStringLiteral("P001");
        m_kullanici->IsOzelFiyat = ozelFiyat;
    }

    // Clicks the "Onay" cell of a row as the user does.
    void onayTikla(int satir)
    {
        // The Onay cell is found through the model's column index, so hidden or reordered columns
        // do not shift the click.
        GridView* v = izgara()->view();
        const QModelIndex i = v->model()->index(satir, izgara()->model()->columnIndex(izgara()->grdv_spt_onay));
        // Scrolling first makes sure the cell has a visible rectangle; an empty one would mean the
        // click lands nowhere.
        v->scrollTo(i);
        const QRect r = v->visualRect(i);
        QVERIFY(!r.isEmpty());
        // A real mouse click goes through the view's editing path, unlike setting the model value
        // directly.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }

    void toplamlariDogrula(const Cikis& c)
    {
        // Checks both the stored figures and the text of each panel field. For example, with gross
        // 300.00, discount 94.80 and VAT 41.04, the subtotal must be 205.20 and the grand total
        // 246.24.
        const SepetSayfasi::Toplamlar& t = m_sayfa->toplamlar();
        QVERIFY(yakin(t.brutTutar, c.brut));
        QVERIFY(yakin(t.iskonto, c.toplamIsk));
        QVERIFY(yakin(t.satirIskTutar, c.satirIsk));
        // The subtotal subtracts only the total discount; the line discount is not subtracted a
        // second time.
        QVERIFY(yakin(t.araToplam, c.brut - c.toplamIsk));
        QVERIFY(yakin(t.kdv, c.kdv));
        QVERIFY(yakin(t.genelToplam, c.brut - c.toplamIsk + c.kdv));
        // genelToplam() must agree with the stored figure, since other tests use it as a short
        // check.
        QVERIFY(yakin(m_sayfa->genelToplam(), t.genelToplam));
        QCOMPARE(m_sayfa->numBrutTutar->text(), tl(c.brut));
        QCOMPARE(m_sayfa->numIskonto->text(), tl(c.toplamIsk));
        QCOMPARE(m_sayfa->numAraToplam->text(), tl(c.brut - c.toplamIsk));
        QCOMPARE(m_sayfa->numKDV->text(), tl(c.kdv));
        QCOMPARE(m_sayfa->numGenelToplam->text(), tl(c.brut - c.toplamIsk + c.kdv));
    }

private slots:
    void initTestCase()
    {
        m_ortam = std::make_unique<TestOrtami>();
        Query q;
        // Only priced products with a VAT rate are picked, so approved rows yield non-zero gross
        // and VAT. Ordering by code makes the choice repeatable.
        q.sql(QStringLiteral("select stok_kodu from tb_stoksabit where liste_fiyati > 0 and kdv_orani > 0 order by stok_kodu limit 3"));
        for (q.open(); !q.eof(); q.next())
            m_urun << q.text(QStringLiteral("stok_kodu"));
        // Tests index m_urun[0] to m_urun[2], so the run stops here if the fixture has fewer.
        QCOMPARE(m_urun.size(), 3);
    }

    void cleanupTestCase() { m_ortam.reset(); }

    void init()
    {
        // Emptying tb_sepet first means every count and total later in a test comes only from rows
        // that test added.
        calistir(QStringLiteral("delete from tb_sepet"));
        responder().clear();
        Standin::cagriKaydiniTemizle();
        // The page loads on show only when this is true; sayfaGosterimi flips it to check both
        // cases.
        Oturum::GirisBasarili = true;
        m_profil = std::make_unique<TProperties>(m_kurulum);
        // A stock-status setting applied before the page is built; kolonlar changes it to 2 and
        // calls girisSonrasiKur again.
        m_profil->StokDurum = 3;
        m_kullanici = std::make_unique<TProgramUser>();
        musteriOl();
        m_sayfa = std::make_unique<SepetSayfasi>();
        // The page is bound to the profile and user before girisSonrasiKur, which reads both.
        m_sayfa->baglan(*m_profil, *m_kullanici);
        m_sayfa->girisSonrasiKur();
        // A fixed size gives the grid room to lay out its cells, so visualRect returns usable
        // rectangles for the mouse tests.
        m_sayfa->resize(1200, 700);
    }

    void cleanup()
    {
        // The page goes first because it was bound to the profile and user that are reset next.
        m_sayfa.reset();
        m_kullanici.reset();
        m_profil.reset();
        Oturum::GirisBasarili = false;
        // Any problem the responder recorded during the test, such as a dialog it had no answer
        // for, fails the test here.
        QVERIFY2(responder().problems().isEmpty(), qPrintable(responder().problems()));
    }

    // ---- totals ----

    // The panel shows the output values: "Ara Toplam" is gross minus the total discount (the
    // line discount is part of it, never taken off again), "Genel Toplam" adds the VAT. An empty
    // basket shows 0 everywhere.
    void toplamlar_data()
    {
        // satirSayisi rows are added, each with approval value onay.
        QTest::addColumn<int>("satirSayisi");
        QTest::addColumn<int>("onay");
        QTest::newRow("boş sepet") << 0 << 0;
        QTest::newRow("onaysız satırlar") << 2 << 0;
        QTest::newRow("onaylı, biri cep iskontolu") << 2 << 1;
    }
    // Rows get quantities 2 and 3, and only the second row carries a 10 % extra discount, so the
    // approved case has a line discount.
    void toplamlar()
    {
        QFETCH(int, satirSayisi);
        QFETCH(int, onay);
        for (int i = 0; i < satirSayisi; ++i)
            sepeteEkle(Musteri, m_urun[i], double(i + 2), onay, {}, 1, i == 1 ? 10.0 : 0.0);
        // Stale figures of an earlier basket must not survive.
        m_sayfa->numGenelToplam->setText(QStringLiteral("999"));
        // Opening must overwrite the planted "999" even when the basket is empty.
        m_sayfa->actSepetOpenExecute();

        // The expected figures are read after the page's load, from the same basket state.
        const Cikis c = cikislar();
        QCOMPARE(izgara()->satirSayisi(), satirSayisi);
        QVERIFY(m_sayfa->sepetYuklendi());
        QCOMPARE(m_sayfa->sepetDolu(), satirSayisi > 0);
        // The send button depends on the basket being read, not on it holding rows, so it is
        // enabled even for the empty case.
        QVERIFY(m_sayfa->btnHemenGonder->isEnabled());
        toplamlariDogrula(c);
        if (onay) {
            // The case tells the two discounts apart.
            QVERIFY(c.brut > 0 && c.kdv > 0);
            // A line discount above zero but below the total shows that the checks above compared
            // two different figures.
            QVERIFY(c.toplamIsk > c.satirIsk && c.satirIsk > 0);
        } else {
            // Unapproved rows leave every figure at 0,00 although the grid lists them.
            QCOMPARE(m_sayfa->numGenelToplam->text(), tl(0));
            QCOMPARE(m_sayfa->numBrutTutar->text(), tl(0));
        }
    }

    // One line worked out by hand: 3 × list price 100.00 is 300.00 gross; the terms (20 % and
    // 5 %) give a net price of 76.00, the 10 % extra discount 68.40, so 205.20 net; the line
    // discount is 3 × 7.60 = 22.80 and the whole discount 94.80; VAT is 20 % of the net, 41.04;
    // 246.24 in all.
    void elleHesaplananToplamlar()
    {
        const TestSorgu::ElleHesapUrunu urun(Musteri);
        // Three units, approved, with a 10 % extra discount: the inputs the hand calculation above
        // starts from.
        sepeteEkle(Musteri, urun.stok, 3, 1, {}, 1, 10.0);
        m_sayfa->actSepetOpenExecute();

        const SepetSayfasi::Toplamlar& t = m_sayfa->toplamlar();
        // The line discount has no panel field, so it is checked only through toplamlar().
        QVERIFY(yakin(t.satirIskTutar, 22.80));
        QCOMPARE(m_sayfa->numBrutTutar->text(), QStringLiteral("300,00"));
        QCOMPARE(m_sayfa->numIskonto->text(), QStringLiteral("94,80"));
        QCOMPARE(m_sayfa->numAraToplam->text(), QStringLiteral("205,20"));
        QCOMPARE(m_sayfa->numKDV->text(), QStringLiteral("41,04"));
        QCOMPARE(m_sayfa->numGenelToplam->text(), QStringLiteral("246,24"));
        QVERIFY(yakin(m_sayfa->genelToplam(), 246.24));
    }

    // ---- scope ----

    // "Tüm Sepet" (default) lists every row of the customer; "Kullanıcı Sepeti" only this
    // user's rows on this terminal. The switch reloads with TUMU changed.
    void kapsam()
    {
        // Four rows: the user's own, one on terminal 2, a staff row of P001, and one of another
        // customer. Only the first matches every filter of the user's scope.
        const qint64 kendi = sepeteEkle(Musteri, m_urun[0]);
        sepeteEkle(Musteri, m_urun[1], 1, 0, {}, 2);   // another terminal
        sepeteEkle(Musteri, m_urun[2], 1, 0, QStringLiteral("P001"), 1);
        sepeteEkle(QStringLiteral("B1002"), m_urun[0]);
        QVERIFY(m_sayfa->rdoTumSepet->isChecked());
        m_sayfa->actSepetOpenExecute();
        // The whole basket holds Musteri's three rows whatever the terminal or staff flag; B1002's
        // row is never listed.
        QCOMPARE(izgara()->satirSayisi(), 3);
        QVERIFY(m_sayfa->tumSepet());

        m_sayfa->rdoKullaniciSepeti->click();
        QVERIFY(!m_sayfa->tumSepet());
        // The last recorded call is the reload triggered by the radio button. Its parameter names
        // are stored without the "@".
        auto cagri = Standin::cagrilar(QStringLiteral("ap_Sepet")).last();
        QCOMPARE(cagri.params.value(QStringLiteral("TUMU")).toBool(), false);
        QCOMPARE(izgara()->satirSayisi(), 1);
        // The one row left is identified by key, which shows that the filter kept the right row
        // and not just the right count.
        QCOMPARE(izgara()->anahtar(0).toLongLong(), kendi);

        m_sayfa->rdoTumSepet->click();
        cagri = Standin::cagrilar(QStringLiteral("ap_Sepet")).last();
        QCOMPARE(cagri.params.value(QStringLiteral("TUMU")).toBool(), true);
        QCOMPARE(izgara()->satirSayisi(), 3);
    }

    // ---- approvals ----

    // Approving all in "Kullanıcı Sepeti" touches only this user's rows; the caption follows
    // the box, and the totals follow the approvals.
    void tumunuOnayla()
    {
        const qint64 kendi1 = sepeteEkle(Musteri, m_urun[0], 2);
        const qint64 kendi2 = sepeteEkle(Musteri, m_urun[1], 1);
        const qint64 baskaTerminal = sepeteEkle(Musteri, m_urun[2], 1, 0, {}, 2);
        const qint64 personel = sepeteEkle(Musteri, m_urun[2], 1, 0, QStringLiteral("P001"), 1);
        const qint64 baskaCari = sepeteEkle(QStringLiteral("B1002"), m_urun[0]);
        // The click alone reloads the grid in the user's scope, so no explicit open is needed.
        m_sayfa->rdoKullaniciSepeti->click();
        QCOMPARE(izgara()->satirSayisi(), 2);
        // All rows start unapproved, so the grand total is 0.
        QCOMPARE(m_sayfa->genelToplam(), 0.0);

        m_sayfa->chkSepetOnay->click();
        QVERIFY(m_sayfa->chkSepetOnay->isChecked());
        // The caption expected after checking the box is "Tümünü Seç", and "Tümünü Boşalt" after
        // clearing it.
        QCOMPARE(m_sayfa->chkSepetOnay->text(), QStringLiteral("Tümünü Seç"));
        QCOMPARE(onayDegeri(kendi1), 1);
        QCOMPARE(onayDegeri(kendi2), 1);
        for (qint64 k : {baskaTerminal, personel, baskaCari})
            QCOMPARE(onayDegeri(k), 0);
        // The grid reloads, so both displayed rows now read 1.
        QCOMPARE(izgara()->onay(0) + izgara()->onay(1), 2);
        QVERIFY(m_sayfa->genelToplam() > 0);

        m_sayfa->chkSepetOnay->click();
        QCOMPARE(m_sayfa->chkSepetOnay->text(), QStringLiteral("Tümünü Boşalt"));
        QCOMPARE(onayDegeri(kendi1) + onayDegeri(kendi2), 0);
        QCOMPARE(m_sayfa->genelToplam(), 0.0);

        // The whole basket of the customer, never another customer's.
        m_sayfa->rdoTumSepet->click();
        // The box was cleared above, so this click approves again, now across all four rows of
        // Musteri.
        m_sayfa->chkSepetOnay->click();
        for (qint64 k : {kendi1, kendi2, baskaTerminal, personel})
            QCOMPARE(onayDegeri(k), 1);
        QCOMPARE(onayDegeri(baskaCari), 0);
    }

    // On an empty basket the box does nothing.
    void tumunuOnaylaBosSepet()
    {
        // Only another customer has a row, so Musteri's basket is empty when opened.
        sepeteEkle(QStringLiteral("B1002"), m_urun[0]);
        m_sayfa->actSepetOpenExecute();
        const int once = sepetCagrisi();
        m_sayfa->chkSepetOnay->click();
        // An unchanged call count shows that the click neither wrote nor reloaded.
        QCOMPARE(sepetCagrisi(), once);
        QCOMPARE(m_sayfa->chkSepetOnay->text(), QStringLiteral("Tümünü Seç"));
        // The single stored row belongs to B1002 and must stay unapproved.
        QCOMPARE(deger(QStringLiteral("select sp_onay from tb_sepet")).toInt(), 0);
    }

    // A click on "Onay" changes the row on screen; it reaches the database when the focus
    // leaves the cell, when the page is left, or before an order is sent, and the totals follow.
    void tekSatirOnay_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::newRow("başka sütuna geçiş") << QStringLiteral("sutun");
        QTest::newRow("başka satıra geçiş") << QStringLiteral("satir");
        QTest::newRow("sayfadan çıkış") << QStringLiteral("gizle");
        QTest::newRow("gönderim öncesi kayıt") << QStringLiteral("kaydet");
    }
    void tekSatirOnay()
    {
        QFETCH(QString, yol);
        // The first row gets quantity 3 so that its approval alone gives a non-zero grand total.
        const qint64 birinci = sepeteEkle(Musteri, m_urun[0], 3);
        const qint64 ikinci = sepeteEkle(Musteri, m_urun[1], 1);
        // The page must be shown and exposed for mouse clicks and focus changes to reach the grid.
        m_sayfa->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_sayfa.get()));
        QCOMPARE(izgara()->satirSayisi(), 2);
        QCOMPARE(m_sayfa->genelToplam(), 0.0);
        // The row is found by key because the test does not rely on the grid's row order.
        const int satir = izgara()->anahtarSatiri(birinci);

        onayTikla(satir);
        QCOMPARE(izgara()->onay(satir), 1);
        QVERIFY(m_sayfa->duzenlemeBekliyor());
        QCOMPARE(onayDegeri(birinci), 0);   // not written while the focus stays on the cell

        GridView* v = izgara()->view();
        if (yol == QLatin1String("sutun")) {
            // Stays in the same row but moves to the stock code column.
            v->setCurrentIndex(v->model()->index(satir, izgara()->model()->columnIndex(izgara()->grdv_Spt_StokKodu)));
            // Lets the queued focus change and commit handling run before the checks.
            QCoreApplication::processEvents();
        } else if (yol == QLatin1String("satir")) {
            // With two rows, 1 - satir is the other row, e.g. row 0 becomes row 1.
            v->setCurrentIndex(v->model()->index(1 - satir, v->currentIndex().column()));
            QCoreApplication::processEvents();
        } else if (yol == QLatin1String("gizle")) {
            m_sayfa->hide();
        } else {
            // The same save the page performs before sending an order, called directly.
            m_sayfa->bekleyenDuzenlemeyiKaydet();
        }
        QVERIFY(!m_sayfa->duzenlemeBekliyor());
        QCOMPARE(onayDegeri(birinci), 1);
        // Only the clicked row is written; the other row keeps 0.
        QCOMPARE(onayDegeri(ikinci), 0);
        // The panel must match the procedure after the write, not the state at load.
        toplamlariDogrula(cikislar());
        QVERIFY(m_sayfa->genelToplam() > 0);
    }

    // ---- deletes ----

    void silme_data()
    {
        QTest::addColumn<bool>("tumu");
        QTest::addColumn<bool>("evet");
        QTest::newRow("tüm sepet, evet") << true << true;
        QTest::newRow("tüm sepet, hayır") << true << false;
        QTest::newRow("satır, evet") << false << true;
        QTest::newRow("satır, hayır") << false << false;
    }
    void silme()
    {
        QFETCH(bool, tumu);
        QFETCH(bool, evet);
        // Both of Musteri's rows are approved so the remaining row still produces totals. The
        // B1002 row checks that no delete reaches another customer.
        const qint64 birinci = sepeteEkle(Musteri, m_urun[0], 1, 1);
        const qint64 ikinci = sepeteEkle(Musteri, m_urun[1], 1, 1);
        sepeteEkle(QStringLiteral("B1002"), m_urun[0]);
        m_sayfa->actSepetOpenExecute();
        // Putting focus on the second row makes it the target of the single-row delete.
        izgara()->odakla(izgara()->anahtarSatiri(ikinci));
        const int once = sepetCagrisi();

        // The answer is set before the action because the confirmation is asked synchronously.
        responder().answer(evet);
        if (tumu)
            m_sayfa->btnSepetSil->click();
        else
            izgara()->SattrSil1->trigger();

        // Exactly one question is asked, and its text shows which delete ran.
        QCOMPARE(responder().questions(),
                 QStringList{tumu ? QStringLiteral("Sepet silinecektir,Eminmisiniz?") : QStringLiteral("Satır silinecek eminmisiniz...")});
        QCOMPARE(sepetCagrisi(), once + 1);   // reloaded also after "Hayır"
        // No keeps both rows; yes on the whole basket keeps 0; yes on a row keeps 1.
        const int kalan = !evet ? 2 : tumu ? 0 : 1;
        QCOMPARE(sepetSayisi(), kalan);
        QCOMPARE(izgara()->satirSayisi(), kalan);
        QCOMPARE(sepetSayisi(QStringLiteral("B1002")), 1);
        if (evet && !tumu) {
            // The focused second row was removed, so the first is the one left.
            QCOMPARE(izgara()->anahtar(0).toLongLong(), birinci);
            toplamlariDogrula(cikislar());
        }
        // After the whole basket is gone, the grand total must fall back to 0.
        if (evet && tumu)
            QCOMPARE(m_sayfa->genelToplam(), 0.0);
    }

    // ---- a basket that cannot be read ----

    // The error is told; the totals of the earlier load do not stay behind, and nothing can be
    // sent until the basket reads again.
    void yuklemeHatasi()
    {
        sepeteEkle(Musteri, m_urun[0], 2, 1);
        m_sayfa->actSepetOpenExecute();
        // A first, successful load leaves figures and an enabled send button, so the checks after
        // the failure show they were cleared.
        QVERIFY(m_sayfa->genelToplam() > 0);
        QVERIFY(m_sayfa->btnHemenGonder->isEnabled());

        // Renaming the product table makes the next load fail.
        calistir(QStringLiteral("alter table tb_stoksabit rename to tb_stoksabit_yok"));
        // Renames the table back if a check below ends the test early, so later tests still find
        // tb_stoksabit.
        auto geriAl = qScopeGuard([] { calistir(QStringLiteral("alter table tb_stoksabit_yok rename to tb_stoksabit")); });
        m_sayfa->actSepetOpenExecute();
        QVERIFY(!m_sayfa->sepetYuklendi());
        QVERIFY(!m_sayfa->sepetDolu());
        QVERIFY(!m_sayfa->btnHemenGonder->isEnabled());
        QCOMPARE(izgara()->satirSayisi(), 0);
        QCOMPARE(m_sayfa->genelToplam(), 0.0);
        for (QLineEdit* e : {m_sayfa->numBrutTutar, m_sayfa->numIskonto, m_sayfa->numAraToplam, m_sayfa->numKDV,
                             m_sayfa->numGenelToplam})
            QCOMPARE(e->text(), tl(0));
        // Exactly one message is shown, as a warning whose text starts with "Hata : ".
        QCOMPARE(responder().messages().size(), 1);
        QVERIFY(responder().messages().first().text.startsWith(QStringLiteral("Hata : ")));
        QCOMPARE(responder().messages().first().kind, int(mtDikkat));

        // The guard is dismissed before the explicit rename so the table is not renamed twice when
        // the scope ends.
        geriAl.dismiss();
        calistir(QStringLiteral("alter table tb_stoksabit_yok rename to tb_stoksabit"));
        // A successful reload must restore both the loaded state and the send button.
        m_sayfa->actSepetOpenExecute();
        QVERIFY(m_sayfa->sepetYuklendi());
        QVERIFY(m_sayfa->btnHemenGonder->isEnabled());
        QVERIFY(m_sayfa->genelToplam() > 0);
    }

    // The coverable totals are read only when the company shows them; an error there leaves
    // the basket loaded.
    void karsilanabilirToplamlar()
    {
        sepeteEkle(Musteri, m_urun[0], 2, 1);
        // The flag takes effect only through girisSonrasiKur, which is why it is called next.
        m_profil->SepetKarsilanabilir = true;
        m_sayfa->girisSonrasiKur();
        QVERIFY(m_sayfa->grpKarsilanabilirToplamlar->isVisibleTo(m_sayfa.get()));
        m_sayfa->actSepetOpenExecute();
        Query q;
        // The same parameters the page uses for a customer in the whole-basket scope, so the
        // result can be compared with the page's figures.
        q.sql(QStringLiteral("EXEC ap_SepetKarsilanabilirTutar :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU"))
            .bind(QStringLiteral("CARIKOD"), Musteri).bind(QStringLiteral("PLASIYERMI"), QStringLiteral("H"))
            .bind(QStringLiteral("PLASIYERKODU"), QString()).bind(QStringLiteral("TERMINALNO"), 1).bind(QStringLiteral("TUMU"), true);
        q.open();
        const double toplam = q.number(QStringLiteral("TOPLAMTUTAR"));
        const double kdv = q.number(QStringLiteral("KDVTUTAR"));
        // kToplam holds TOPLAMTUTAR without VAT, while the field shows TOPLAMTUTAR plus KDVTUTAR.
        QVERIFY(yakin(m_sayfa->toplamlar().kToplam, toplam));
        QCOMPARE(m_sayfa->numKGenelToplam->text(), tl(toplam + kdv));

        m_profil->SepetKarsilanabilir = false;
        m_sayfa->girisSonrasiKur();
        // Clearing the call record after turning the flag off means an empty list proves that the
        // next load skipped the call.
        Standin::cagriKaydiniTemizle();
        m_sayfa->actSepetOpenExecute();
        QVERIFY(Standin::cagrilar(QStringLiteral("ap_SepetKarsilanabilirTutar")).isEmpty());
    }

    // ---- page show ----

    void sayfaGosterimi()
    {
        sepeteEkle(Musteri, m_urun[0]);
        // While not logged in, showing the page must not load the basket.
        Oturum::GirisBasarili = false;
        m_sayfa->show();
        QCOMPARE(sepetCagrisi(), 0);
        m_sayfa->hide();
        Oturum::GirisBasarili = true;
        // Set up before the second show so that any emission during the load is counted.
        QSignalSpy cariPaneli(m_sayfa.get(), &SepetSayfasi::cariPaneliYenilenmeli);
        m_sayfa->show();
        // Exactly one load on show once logged in.
        QCOMPARE(sepetCagrisi(), 1);
        QCOMPARE(izgara()->satirSayisi(), 1);
        QCOMPARE(cariPaneli.count(), 0);   // customers have no customer panel
    }

    // ---- other screens ----

    // "Miktar Değiştir" and a double-click on an ordinary cell open the add-to-basket dialog
    // with source "sepet" and reload; the equivalents column without a window does nothing.
    void miktarDegistir()
    {
        // A product with equivalents, so that its equivalents cell is not empty.
        const QString stok = deger(QStringLiteral("select s.stok_kodu from tb_stoksabit s where s.MUADILID > 0 and s.liste_fiyati > 0"
                                                  " and exists (select 1 from tb_stoksabit e where e.MUADILID = s.MUADILID"
                                                  " and e.stok_kodu <> s.stok_kodu) order by s.stok_kodu limit 1")).toString();
        // The fixture must contain such a product, or the equivalents checks below would pass on
        // an empty cell.
        QVERIFY(!stok.isEmpty());
        const qint64 k = sepeteEkle(Musteri, stok, 2);
        m_sayfa->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_sayfa.get()));
        QStringList cagrilar;
        // Takes the place of the add-to-basket dialog. It records stock and source and raises the
        // stored quantity by one, so a reload shows whether the page read the basket again.
        m_sayfa->setSiparisEkle([&cagrilar, k](const QString& stok, const QString& kaynak) {
            cagrilar << stok + QLatin1Char('/') + kaynak;
            calistir(QStringLiteral("update tb_sepet set miktar=miktar+1 where inckeyno=:k"), {{QStringLiteral("k"), k}});
        });
        izgara()->MiktarDeitir1->trigger();
        QCOMPARE(cagrilar, QStringList{stok + QStringLiteral("/sepet")});
        // Quantity 2 plus one from the callback; seeing 3 shows that the page reloaded after the
        // dialog.
        QCOMPARE(izgara()->model()->value(0, QStringLiteral("miktar")).toDouble(), 3.0);

        GridView* v = izgara()->view();
        const int adet = izgara()->model()->columnIndex(izgara()->Grdv_Spt_Miktar);
        const QRect adetHucresi = v->visualRect(v->model()->index(0, adet));
        QVERIFY(adetHucresi.isValid());
        // The first click selects the cell so the double-click that follows acts on it.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, adetHucresi.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, adetHucresi.center());
        QCOMPARE(cagrilar.size(), 2);
        // A second call and quantity 4 show that the double-click took the same path as the menu
        // item.
        QCOMPARE(izgara()->model()->value(0, QStringLiteral("miktar")).toDouble(), 4.0);

        QVERIFY(izgara()->model()->value(0, QStringLiteral("muadil")).toInt() > 0);
        const int once = sepetCagrisi();
        const int muadil = izgara()->model()->columnIndex(izgara()->grdv_spt_Muadil);
        const QRect muadilHucresi = v->visualRect(v->model()->index(0, muadil));
        QVERIFY(muadilHucresi.isValid());
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, muadilHucresi.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, muadilHucresi.center());
        // On the equivalents cell the double-click neither opens the dialog nor reloads.
        QCOMPARE(cagrilar.size(), 2);
        QCOMPARE(sepetCagrisi(), once);
    }

    // ---- columns ----

    // The basket follows the search grid's flags and the company's captions; the user's kind
    // brings the extra-discount and special-price columns and the menu items.
    void kolonlar_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("ozelFiyat");
        QTest::newRow("müşteri") << 0 << false;
        QTest::newRow("plasiyer") << 1 << false;
        QTest::newRow("plasiyer, özel fiyat yetkili") << 1 << true;
        QTest::newRow("satış destek") << 2 << false;
    }
    void kolonlar()
    {
        QFETCH(int, tip);
        QFETCH(bool, ozelFiyat);
        // Customers keep the setup from musteriOl; other kinds become staff P001.
        if (tip > 0)
            personelOl(tip, ozelFiyat);
        m_profil->StokDurum = 2;
        m_profil->StokDurumCaption = QStringLiteral("Merkez");
        m_profil->StokDurumCaption1 = QStringLiteral("Şube");
        m_profil->IskKolon6 = QStringLiteral("Kampanya %");
        // The changed stock-status setting and captions are applied again here.
        m_sayfa->girisSonrasiKur();

        AramaIzgarasi arama;
        arama.baglan(*m_profil, *m_kullanici);
        KolonAyarlari a;
        // Every column is switched on with 1; only kl_kdv_dahil_net_maliyet gets 2.
        for (const QString& k : KolonAyarlari::kolonlar())
            a.setDeger(k, 1);
        a.setDeger(QStringLiteral("kl_kdv_dahil_net_maliyet"), 2);
        arama.kolonAyarlariniUygula(a);
        // From here the basket follows this search grid's column settings.
        m_sayfa->setAramaIzgarasi(&arama);

        SepetIzgarasi* g = izgara();
        // Stock-status setting 2 shows the first two stock columns and hides the other two.
        QVERIFY(g->grdv_Spt_stokdurum->isVisible() && g->grdv_Spt_stokdurum1->isVisible());
        QVERIFY(!g->grdv_Spt_stokdurum2->isVisible() && !g->grdv_Spt_stokdurum3->isVisible());
        QVERIFY(g->Grdv_Spt_Bakiye->isVisible() && g->Grdv_Spt_Bakiye1->isVisible() && !g->Grdv_Spt_Bakiye2->isVisible());
        QVERIFY(!g->grdv_Spt_KDVNetFiyat->isVisible() && !g->Grdv_Spt_KDVNetToplam->isVisible());
        QVERIFY(g->Grdv_Spt_NetFiyat->isVisible() && g->grdv_spt_KmpIsk->isVisible());
        QVERIFY(!g->grdSepetViewKampanya->isVisible() && !g->grdSepetViewRenk->isVisible());
        // The captions are taken from the profile values set above.
        QCOMPARE(g->grdv_Spt_stokdurum->caption(), QStringLiteral("Merkez"));
        QCOMPARE(g->Grdv_Spt_Bakiye1->caption(), QStringLiteral("Şube"));
        QCOMPARE(g->grdv_spt_KmpIsk->caption(), QStringLiteral("Kampanya %"));

        // Saved again later: the basket follows.
        a.setDeger(QStringLiteral("kl_bakiye"), 0);
        arama.kolonAyarlariniUygula(a);
        QVERIFY(!g->Grdv_Spt_Bakiye->isVisible() && !g->Grdv_Spt_Bakiye1->isVisible());

        // Extra discount is shown to every staff kind, special price only with the flag, and the
        // Excel item only to type 2.
        QCOMPARE(g->grdv_spt_CepIsk->isVisible(), tip > 0);
        QCOMPARE(g->grdv_spt_OzelFiyat->isVisible(), tip > 0 && ozelFiyat);
        QCOMPARE(g->mnSepetExcel->isVisible(), tip == 2);
        QCOMPARE(g->mmSeciliurunleriFarkliCariyeaktar->isVisible(), tip > 0);
        // arama is a local that is destroyed when the function returns, so the basket is detached
        // from it first.
        m_sayfa->setAramaIzgarasi(nullptr);
    }

    // Hints, balance cells and row colours of basket rows.
    void ipuclariVeRenkler()
    {
        // Constructed before the update on the same product row below.
        const TestSorgu::GeriAl urunGeriAl(QStringLiteral("tb_stoksabit"), QStringLiteral("stok_kodu = :s"),
                                           {{QStringLiteral("s"), m_urun[1]}});
        // Sets the second product's factory stock to 0 for the factory note check.
        calistir(QStringLiteral("update tb_stoksabit set fabrika_stok = 0 where stok_kodu = :s"), {{QStringLiteral("s"), m_urun[1]}});
        m_profil->MuadilVarYok = false;   // the basket tells both states anyway
        m_profil->Renk2 = 0x0000FF;       // red, in the company's colour numbers
        // Applies the changed profile values to the grid.
        m_sayfa->girisSonrasiKur();
        const QStringList alanlar = {"stok_kodu", "STOK_ADI", "muadil", "TSTOKDURUM", "stok_durum", "stok_durum1",
                                     "STOK_BAKIYE", "STOK_BAKIYE1", "KAMPANYA", "RENK1", "INCKEYNO"};
        // Rows are fed to the grid directly, each value in the order of alanlar, so hints and
        // colours are checked without the procedure.
        izgara()->satirlariYukle(alanlar, {{m_urun[0], "Bir", 1, 1, "3YOL", "3TOP", 0, 0, 1, 0, 1},
                                           {m_urun[1], "İki", 2, 0, "5YOK", "1VAR", 5, -1, 1, 2, 2}});
        SepetIzgarasi* g = izgara();
        QCOMPARE(g->ipucu(QStringLiteral("grdv_spt_Muadil"), 0), QStringLiteral("Muadili var, stokta mevcut"));
        QCOMPARE(g->ipucu(QStringLiteral("grdv_spt_Muadil"), 1), QStringLiteral("Muadili var, stokta mevcut değil"));
        QCOMPARE(g->ipucu(QStringLiteral("grdv_Spt_stokdurum"), 0), QStringLiteral("Stok Tedarik Sürecinde"));
        QCOMPARE(g->ipucu(QStringLiteral("grdv_Spt_stokdurum1"), 0), QString());   // "3TOP" only in the main column
        QCOMPARE(g->ipucu(QStringLiteral("grdv_Spt_stokdurum1"), 1), QStringLiteral("Stok Var"));
        // The factory note is asked for every cell of the column, also without factory stock.
        QCOMPARE(g->ipucu(QStringLiteral("grdSepetViewFabrikaStok"), 1), QStringLiteral("Fabrikada stok yok."));
        // The first product keeps its fixture factory stock, and its note just must not be empty.
        QVERIFY(!g->ipucu(QStringLiteral("grdSepetViewFabrikaStok"), 0).isEmpty());

        GridModel* m = g->model();
        auto arkaPlan = [m](int satir, GridColumn* c) {
            // Reads the colour the model reports for a cell's background.
            return m->data(m->index(satir, m->columnIndex(c)), Qt::BackgroundRole).value<QColor>();
        };
        QCOMPARE(arkaPlan(0, g->Grdv_Spt_Bakiye), QColor(9, 154, 233));     // factory stock
        QCOMPARE(arkaPlan(0, g->Grdv_Spt_Bakiye1), QColor(255, 91, 91));    // only the main balance turns blue
        QCOMPARE(arkaPlan(1, g->Grdv_Spt_Bakiye), QColor(121, 255, 121));
        // Row 0 has KAMPANYA set and RENK1 0, so it takes the profile's campaign colour.
        QCOMPARE(g->satirRengi(0), std::optional<QColor>(m_profil->FP_GridKmpColor));
        // Row 1 has both KAMPANYA and RENK1 set, and the RENK1 value 2 selects Renk2.
        QCOMPARE(g->satirRengi(1), std::optional<QColor>(QColor(255, 0, 0)));   // the colour key wins
    }

    // The transfer to another customer needs rows, and the basket reloads afterwards.
    void cariAktar()
    {
        personelOl(1, false);
        m_sayfa->girisSonrasiKur();
        int acilis = 0;
        // Stands in for the transfer window: it counts openings and empties the basket, so the
        // reload afterwards can be seen.
        m_sayfa->setCariAktar([&acilis] { ++acilis; calistir(QStringLiteral("delete from tb_sepet")); });
        m_sayfa->actSepetOpenExecute();
        izgara()->mmSeciliurunleriFarkliCariyeaktar->trigger();
        // An empty basket does not open the transfer.
        QCOMPARE(acilis, 0);

        // A staff row of P001 on terminal 1, so it belongs to this staff user's basket.
        sepeteEkle(Musteri, m_urun[0], 1, 1, QStringLiteral("P001"));
        m_sayfa->actSepetOpenExecute();
        QCOMPARE(izgara()->satirSayisi(), 1);
        izgara()->mmSeciliurunleriFarkliCariyeaktar->trigger();
        QCOMPARE(acilis, 1);
        // The reload after the transfer reads the emptied table.
        QCOMPARE(izgara()->satirSayisi(), 0);
    }

    // ---- who has it in the basket ----

    void urunSepetListesi()
    {
        // Three customers hold m_urun[0] and one holds m_urun[1], so the list must show exactly
        // three rows.
        sepeteEkle(Musteri, m_urun[0], 2);
        sepeteEkle(QStringLiteral("B1002"), m_urun[0], 4);
        sepeteEkle(QStringLiteral("B1003"), m_urun[0], 1, 0, QStringLiteral("P001"), 3);
        sepeteEkle(QStringLiteral("B1002"), m_urun[1], 9);
        QStringList isimler;
        QStringList kodlar;
        QString baslik;
        // Answers the dialog by reading its title and grid rows. If grdStok is missing it rejects,
        // the lists stay empty and the checks below fail.
        responder().onDialog(QStringLiteral("frmUrunSepetListesi"), [&](QDialog& d) {
            baslik = d.windowTitle();
            auto* grid = d.findChild<Grid*>(QStringLiteral("grdStok"));
            if (!grid)
                return int(QDialog::Rejected);
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                isimler << grid->model()->value(r, QStringLiteral("CARI_ISIM")).toString();
                kodlar << grid->model()->value(r, QStringLiteral("STOK_KODU")).toString();
            }
            return int(QDialog::Accepted);
        });
        // Ac opens the dialog for one product; the handler above runs in place of user
        // interaction.
        TfrmUrunSepetListesi::Ac(m_urun[0]);
        QCOMPARE(baslik, QStringLiteral("Stok SepetListesi"));
        // All three rows are for the chosen product, so the m_urun[1] row is left out.
        QCOMPARE(kodlar, QStringList(3, m_urun[0]));
        const QString b1002 = deger(QStringLiteral("select cari_isim from tb_carisabit where cari_kod='B1002'")).toString();
        const QString b1003 = deger(QStringLiteral("select cari_isim from tb_carisabit where cari_kod='B1003'")).toString();
        // The names are read from tb_carisabit, so the fixture must hold both customers.
        QVERIFY(!b1002.isEmpty() && !b1003.isEmpty());
        QVERIFY(isimler.contains(b1002));
        QVERIFY(isimler.contains(b1003));
    }
};

// Creates the application object and runs the private slots in order, with init and cleanup around
// each.
QTEST_MAIN(TstSepetSayfasi)
#include "tst_sepetsayfasi.moc"
