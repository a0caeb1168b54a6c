/*
 * Builds the report pages of three sections (stock, salesperson and sales support) and returns
 * each section as a list of RaporSayfasi widgets created with new. For each page the code adds
 * filters (a date pair, a month pair, a day counter or a salesperson picker), declares the grid
 * columns and their footer sums, sometimes sets a condition, and installs a call that writes an
 * EXEC of a stored procedure with its bound parameters into a Query. The calls capture the page
 * and the session user by pointer. They read the filter widgets and the user codes only when the
 * page fetches, so the values used are those current at fetch time, not at build time.
 */
#include "RaporSayfalari.h"

#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "support/grid/Grid.h"
#include "support/grid/GridColumn.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QSpinBox>

using Kind = GridColumn::Kind;

namespace {

// Integer aliases of the column kinds, because RaporSayfasi::kolon takes the kind as an int and
// casts it back.
constexpr int Metin = int(Kind::Text);
constexpr int Sayi = int(Kind::Number);
constexpr int Para = int(Kind::Money);
constexpr int Tarih = int(Kind::Date);
// Shared display formats, handed through kolon to GridColumn::setFormat: one for money columns,
// one for quantity columns.
const QString TutarBicimi = QStringLiteral(",0.00;-,0.00");
const QString AdetBicimi = QStringLiteral(",0.;-,0.");

// Creates a page and sets its window title, which the header describes as the tab caption. The
// button reads "Getir" unless a page passes "Yenile".
RaporSayfasi* sayfa(const QString& ad, const QString& baslik, const QString& grid, const QString& dugme = QStringLiteral("Getir"))
{
    auto* s = new RaporSayfasi(ad, grid, dugme);
    s->setWindowTitle(baslik);
    return s;
}

// Footer total of the column.
void toplam(GridColumn* c)
{
    c->setSummary(GridColumn::Summary::Sum);
}

// Footer row count of the column; pages put it on a key column such as SIPARIS_NO.
void sayim(GridColumn* c)
{
    c->setSummary(GridColumn::Summary::Count);
}

// "MARKA" / "SATIŞ TUTARI" (or "ALIŞ TUTARI") with the footer sum.
void markaKolonlari(RaporSayfasi* s, const QString& tutarAlani, const QString& tutarBasligi)
{
    s->kolon(QStringLiteral("marka"), QStringLiteral("MARKA"), 200);
    // This money column uses its own "#,###.##" format rather than TutarBicimi, and it carries the
    // footer sum.
    toplam(s->kolon(tutarAlani, tutarBasligi, 140, Para, QStringLiteral("#,###.##")));
}

// Bonus lists: the grid's columns and footer sums.
void primKolonlari(RaporSayfasi* s)
{
    s->kolon(QStringLiteral("TIPI"), QStringLiteral("Tipi"), 90);
    s->kolon(QStringLiteral("BELGE_NO"), QStringLiteral("Belge No"), 120);
    s->kolon(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 80, Tarih);
    s->kolon(QStringLiteral("VADE_TARIHI"), QStringLiteral("Vade Tarihi"), 80, Tarih);
    s->kolon(QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod"), 80);
    s->kolon(QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim"), 220);
    s->kolon(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 140);
    toplam(s->kolon(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 100, Para, TutarBicimi));
    toplam(s->kolon(QStringLiteral("PRIM"), QStringLiteral("Prim"), 80, Para, TutarBicimi));
    // HAREKET_TURU stays declared but hidden; the sales-support bonus page reads this field in its
    // double-click rule.
    s->kolon(QStringLiteral("HAREKET_TURU"), QStringLiteral("Hareket Türü"), 60)->setVisible(false);
}

// Installs a double-click handler that opens the invoice detail of a row. The detail callback is
// copied out of the context now, so the handler does not depend on b staying alive. When the
// callback is empty, or uygun rejects the row, a double-click does nothing. Because a page's own
// double-click handler takes precedence in RaporSayfasi::ciftTik, these pages never fall through
// to the order action.
void faturaAcici(RaporSayfasi* s, const RaporBaglami& b, std::function<bool(const GridModel&, int)> uygun)
{
    auto ac = b.faturaDetay;
    s->setCiftTik([s, ac, uygun = std::move(uygun)](int satir) {
        const GridModel& m = *s->grid()->model();
        if (!ac || !uygun(m, satir))
            return;
        // The arguments follow the order of faturaDetay in the header: document number, customer
        // code, date and customer name. TARIH is converted through GridColumn::toDateTime.
        ac(m.value(satir, QStringLiteral("BELGE_NO")).toString(), m.value(satir, QStringLiteral("CARI_KOD")).toString(),
           GridColumn::toDateTime(m.value(satir, QStringLiteral("TARIH"))), m.value(satir, QStringLiteral("CARI_ISIM")).toString());
    });
}

// Midnight of the given day, the form in which every date filter is bound. A page without a date
// pair returns QDate() from ilkTarih, which gives an invalid QDateTime here.
QDateTime gun(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

} // namespace

namespace RaporSayfalari {

// Trims the code first. An empty or whitespace-only code binds SQL NULL, and otherwise the trimmed
// text is bound, so "  P01 " is bound as "P01".
void plasiyerBagla(Query& q, const QString& parametre, const QString& kod)
{
    if (kod.trimmed().isEmpty())
        q.bindNull(parametre);
    else
        q.bind(parametre, kod.trimmed());
}

QList<RaporSayfasi*> stok(const RaporBaglami& b)
{
    // The address of the user object is taken so that the calls can capture a plain pointer
    // instead of b. They then read CariKodu at each fetch, and the user object must outlive the
    // pages.
    TProgramUser* u = &b.kullanici;
    // Condition shared by several pages: the fetch is blocked until Oturum::GirisBasarili is true.
    // The flag is read on every press of the button.
    auto girisli = [] { return Oturum::GirisBasarili; };
    QList<RaporSayfasi*> out;

    // Builds one of the two "today" movement pages. limit is the widest allowed day span, which
    // getir checks. cikan selects the outgoing layout: visible date and quantity columns. The
    // incoming layout gets only a hidden quantity column. This lambda captures by reference and
    // runs only inside stok, while the call it installs captures s, u and proc by value because it
    // runs later.
    auto hareket = [&](const QString& ad, const QString& baslik, const QString& grid, const QString& proc, int limit, bool cikan) {
        RaporSayfasi* s = sayfa(ad, baslik, grid);
        s->tarihCifti(limit);
        s->urunKolonlari(true);
        if (cikan) {
            s->kolon(QStringLiteral("STHAR_TARIH"), QStringLiteral("Tarih"), 80, Tarih);
            s->kolon(QStringLiteral("STHAR_GCMIK"), QStringLiteral("Miktar"), 70, Sayi, AdetBicimi);
        } else {
            s->kolon(QStringLiteral("STHAR_GCMIK"), QStringLiteral("Bakiye"), 70, Sayi, AdetBicimi)->setVisible(false);
        }
        // The procedure name is spliced into the text with arg, and the customer code and both
        // days are bound as parameters.
        s->setCagri([s, u, proc](Query& q) {
            q.sql(QStringLiteral("EXEC %1 :CARIKOD,:ILK,:SON").arg(proc))
                .bind(QStringLiteral("CARIKOD"), u->CariKodu)
                .bind(QStringLiteral("ILK"), gun(s->ilkTarih()))
                .bind(QStringLiteral("SON"), gun(s->sonTarih()));
        });
        // Double-click and Enter on these pages add the product to the order or show its
        // equivalents through the context's callbacks.
        s->urunEylemleri(b.siparisEkle, b.muadil);
        out << s;
    };
    // Incoming products: a fetch is refused when the dates lie more than 10 days apart.
    hareket(QStringLiteral("tabBugunGirenler"), QStringLiteral("Bugün Giren Ürünler"), QStringLiteral("grdBugunGirenler"),
            QStringLiteral("ap_BUGUNGIREN"), 10, false);
    // Outgoing products: up to a 30-day span.
    hareket(QStringLiteral("tabBugunCikan"), QStringLiteral("Bugün Çıkanlar"), QStringLiteral("grdBugunCikan"),
            QStringLiteral("ap_BUGUNCIKAN"), 30, true);

    // No date filter: the procedure receives only the customer code, and the page fetches only
    // after a successful login.
    RaporSayfasi* cok = sayfa(QStringLiteral("tabEnCokSatan"), QStringLiteral("En Çok Satan Ürünler"), QStringLiteral("grdEnCokSatan"));
    cok->urunKolonlari(false);
    cok->setKosul(girisli);
    cok->setCagri([u](Query& q) { q.sql(QStringLiteral("EXEC ap_CokSatan :CARIKOD")).bind(QStringLiteral("CARIKOD"), u->CariKodu); });
    cok->urunEylemleri(b.siparisEkle, b.muadil);
    out << cok;

    RaporSayfasi* marka = sayfa(QStringLiteral("tabMarkaSatis"), QStringLiteral("Marka Satış Analizi"), QStringLiteral("grdMarkaSatis"));
    // The month pair starts at January and ends at the current month, so in May it binds 1 and 5.
    marka->ayCifti(QStringLiteral("cmbMarkaILK"), QStringLiteral("cmbMarkaSon"));
    // Shows the preloader while the query runs.
    marka->setBekleme(true);
    markaKolonlari(marka, QStringLiteral("satis_tutari"), QStringLiteral("SATIŞ TUTARI"));
    // Builds a call for the given procedure, so the master and the detail bind the same customer
    // and the same months.
    auto markaCagri = [marka, u](const QString& proc) {
        return [marka, u, proc](Query& q) {
            q.sql(QStringLiteral("EXEC %1 :CARIKOD,:STARTMONTH,:ENDMONTH").arg(proc))
                .bind(QStringLiteral("CARIKOD"), u->CariKodu)
                .bind(QStringLiteral("STARTMONTH"), marka->ilkAy())
                .bind(QStringLiteral("ENDMONTH"), marka->sonAy());
        };
    };
    marka->setCagri(markaCagri(QStringLiteral("ap_CariMarkaAnaliz")));
    // The detail rows for the whole period are fetched once per getir. Clicking a master row then
    // only filters them locally by the MARKA field.
    Grid* detay = marka->detayEkle(markaCagri(QStringLiteral("ap_CariMarkaAnalizDetay")), QStringLiteral("MARKA"));
    // The detail column object names are written out in full here, while the salesperson detail
    // builds them from the view's object name.
    detay->view()->addColumn(QStringLiteral("grdMarkaSatisDetayStokKodu"), QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu"), 130);
    detay->view()->addColumn(QStringLiteral("grdMarkaSatisDetayStokAdi"), QStringLiteral("STOK_ADI"), QStringLiteral("Stok Adı"), 300);
    // The detail quantity column carries the footer sum of the filtered rows.
    toplam(detay->view()->addColumn(QStringLiteral("grdMarkaSatisDetayMiktar"), QStringLiteral("MIKTAR"), QStringLiteral("Toplam Miktar"),
                                    100, Kind::Number));
    out << marka;

    // Products bought by the customer, with quantity and date. Login is required, and there is no
    // period filter.
    RaporSayfasi* alinan = sayfa(QStringLiteral("tabAlinanUrunler"), QStringLiteral("Alınan Ürünler"), QStringLiteral("grdAlinanUrunler"));
    alinan->urunKolonlari(false);
    alinan->kolon(QStringLiteral("STHAR_GCMIK"), QStringLiteral("Adet"), 60, Sayi, AdetBicimi);
    alinan->kolon(QStringLiteral("STHAR_TARIH"), QStringLiteral("Tarih"), 80, Tarih);
    alinan->setKosul(girisli);
    alinan->setCagri([u](Query& q) {
        q.sql(QStringLiteral("EXEC ap_AlinanUrunler :CARIKOD")).bind(QStringLiteral("CARIKOD"), u->CariKodu);
    });
    alinan->urunEylemleri(b.siparisEkle, b.muadil);
    out << alinan;
    return out;
}

QList<RaporSayfasi*> plasiyer(const RaporBaglami& b)
{
    // Profile pointer, read only by the online-customer page for the company value.
    TProgramUser* u = &b.kullanici;
    TProperties* p = &b.profil;
    auto girisli = [] { return Oturum::GirisBasarili; };
    // The session's salesperson (NULL when empty) and the page's two days.
    auto plasiyerDonemi = [u](RaporSayfasi* s, const QString& proc) {
        s->setCagri([s, u, proc](Query& q) {
            q.sql(QStringLiteral("EXEC %1 :PLASIYERKODU,:BASLAMA,:BITIS").arg(proc));
            plasiyerBagla(q, QStringLiteral("PLASIYERKODU"), u->CariPlasiyerKodu);
            q.bind(QStringLiteral("BASLAMA"), gun(s->ilkTarih())).bind(QStringLiteral("BITIS"), gun(s->sonTarih()));
        });
    };
    QList<RaporSayfasi*> out;

    // Order analysis for the period, with a master/detail split.
    RaporSayfasi* analiz = sayfa(QStringLiteral("tabBugunSiparis"), QStringLiteral("Plasiyer Sipariş Analiz"), QStringLiteral("grdBugunSiparis"));
    analiz->tarihCifti();
    analiz->kolon(QStringLiteral("KOD1"), QStringLiteral("Bölge"), 80);
    // The count on SIPARIS_NO gives the number of orders in the footer.
    sayim(analiz->kolon(QStringLiteral("SIPARIS_NO"), QStringLiteral("Siparis No"), 70));
    analiz->kolon(QStringLiteral("PLSKODU"), QStringLiteral("Cari Plasiyer Kodu"), 60);
    analiz->kolon(QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod"), 70);
    analiz->kolon(QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim"), 200);
    analiz->kolon(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 80, Tarih);
    analiz->kolon(QStringLiteral("SEVKTIPI"), QStringLiteral("Sevk Tipi"), 80);
    // After each fetch, getir replaces the trimmed codes N and A in SEVKTIPI with these labels.
    // Any other value is left as it came.
    analiz->setDegerMetinleri(QStringLiteral("SEVKTIPI"), {{QStringLiteral("N"), QStringLiteral("NORMAL SEVK")},
                                                           {QStringLiteral("A"), QStringLiteral("ACİL SEVK")}});
    analiz->kolon(QStringLiteral("SEVK_FIRMA"), QStringLiteral("Sevk Firma"), 90);
    analiz->kolon(QStringLiteral("ENTEGRE_NO"), QStringLiteral("Entegre No"), 100);
    analiz->kolon(QStringLiteral("ONAYLANMIS"), QStringLiteral("Onaylanmışmı?"), 60);
    analiz->kolon(QStringLiteral("PLASIYERMI"), QStringLiteral("Plasiyermi?"), 60);
    analiz->kolon(QStringLiteral("PLASIYER_KODU"), QStringLiteral("Plasiyer Kodu"), 60);
    toplam(analiz->kolon(QStringLiteral("GENEL_TOPLAM"), QStringLiteral("Genel Toplam"), 100, Para, TutarBicimi));
    analiz->kolon(QStringLiteral("siparis_not"), QStringLiteral("Mesaj"), 160);
    analiz->kolon(QStringLiteral("IS_NOT"), QStringLiteral("Not ?"), 40);
    analiz->kolon(QStringLiteral("siparis_yanit"), QStringLiteral("Yanıt"), 160);
    // Same pattern as markaCagri: a single factory gives the master and the detail identical
    // parameters. This procedure pair names its start parameter BASLANGIC rather than BASLAMA.
    auto analizCagri = [analiz, u](const QString& proc) {
        return [analiz, u, proc](Query& q) {
            q.sql(QStringLiteral("EXEC %1 :PLASIYERKODU,:BASLANGIC,:BITIS").arg(proc));
            plasiyerBagla(q, QStringLiteral("PLASIYERKODU"), u->CariPlasiyerKodu);
            q.bind(QStringLiteral("BASLANGIC"), gun(analiz->ilkTarih())).bind(QStringLiteral("BITIS"), gun(analiz->sonTarih()));
        };
    };
    analiz->setCagri(analizCagri(QStringLiteral("ap_SiparisAnaliz")));
    // The link field is written "siparis_no", while the master column is SIPARIS_NO. detayiSuz
    // finds the detail column by this name ignoring case.
    Grid* satirlar = analiz->detayEkle(analizCagri(QStringLiteral("ap_SiparisAnalizDetay")), QStringLiteral("siparis_no"));
    // These detail columns are named from the detail view's object name plus the field, the same
    // rule that kolon uses on the master grid.
    GridView* dv = satirlar->view();
    dv->addColumn(dv->objectName() + QStringLiteral("STOK_KODU"), QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu"), 130);
    dv->addColumn(dv->objectName() + QStringLiteral("STOK_ADI"), QStringLiteral("STOK_ADI"), QStringLiteral("Stok Adı"), 280);
    dv->addColumn(dv->objectName() + QStringLiteral("MIKTAR"), QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 70, Kind::Number);
    dv->addColumn(dv->objectName() + QStringLiteral("NETFIYAT"), QStringLiteral("NETFIYAT"), QStringLiteral("Net Fiyat"), 90, Kind::Money);
    toplam(dv->addColumn(dv->objectName() + QStringLiteral("TUTAR"), QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 100, Kind::Money));
    out << analiz;

    RaporSayfasi* hareketsiz = sayfa(QStringLiteral("tabHareketsizStok"), QStringLiteral("Hareketsiz Stok"), QStringLiteral("grdHareketsizStok"));
    // The day counter allows 1 to 3650 and starts at 30. Its current value is read inside the call
    // at fetch time.
    QSpinBox* numGun = hareketsiz->gunSayaci(QStringLiteral("numGun"), QStringLiteral("Belirtilen gün içinde hareketsiz stok"), 30);
    hareketsiz->urunKolonlari(false);
    toplam(hareketsiz->kolon(QStringLiteral("stok_bakiye"), QStringLiteral("Stok Bakiye"), 80, Sayi, AdetBicimi));
    hareketsiz->setKosul(girisli);
    hareketsiz->setCagri([u, numGun](Query& q) {
        q.sql(QStringLiteral("EXEC ap_HareketsizStok :CARIKOD,:DAY"))
            .bind(QStringLiteral("CARIKOD"), u->CariKodu)
            .bind(QStringLiteral("DAY"), numGun->value());
    });
    hareketsiz->urunEylemleri(b.siparisEkle, b.muadil);
    out << hareketsiz;

    RaporSayfasi* fiyat = sayfa(QStringLiteral("tabFiyatDegisenler"), QStringLiteral("Fiyatı Değişen Ürünler"), QStringLiteral("grdFiyatDegisenler"));
    // Price-change window, defaulting to 10 days. This page sets no login condition.
    QSpinBox* spnGUN = fiyat->gunSayaci(QStringLiteral("spnGUN"), QStringLiteral("Belirtilen Gün içinde Fiyatı değişenler"), 10);
    fiyat->urunKolonlari(false);
    fiyat->kolon(QStringLiteral("FIAT1"), QStringLiteral("Önceki Fiyat"), 90, Para, TutarBicimi);
    fiyat->setCagri([u, spnGUN](Query& q) {
        q.sql(QStringLiteral("EXEC ap_FiyatiDegisen :CARIKOD,:DAY"))
            .bind(QStringLiteral("CARIKOD"), u->CariKodu)
            .bind(QStringLiteral("DAY"), spnGUN->value());
    });
    fiyat->urunEylemleri(b.siparisEkle, b.muadil);
    out << fiyat;

    // Open order balances, with no period. The button reads "Yenile".
    RaporSayfasi* bakiye = sayfa(QStringLiteral("tabMusteriSiparisBakiye"), QStringLiteral("Müşteri Sipariş Bakiyeleri"),
                                 QStringLiteral("grdMusteriSiparisBakiye"), QStringLiteral("Yenile"));
    bakiye->kolon(QStringLiteral("PLASIYER_KODU"), QStringLiteral("Plasiyer Kodu"), 60);
    bakiye->kolon(QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim"), 200);
    bakiye->kolon(QStringLiteral("IL"), QStringLiteral("İl"), 80);
    bakiye->kolon(QStringLiteral("ILCE"), QStringLiteral("İlçe"), 80);
    bakiye->kolon(QStringLiteral("SIPARIS_NO"), QStringLiteral("Siparis No"), 120);
    bakiye->kolon(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 80, Tarih);
    bakiye->kolon(QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu"), 120);
    bakiye->kolon(QStringLiteral("STOK_ADI"), QStringLiteral("Stok Adı"), 200);
    bakiye->kolon(QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu"), 100);
    bakiye->kolon(QStringLiteral("MARKA"), QStringLiteral("Marka"), 80);
    bakiye->kolon(QStringLiteral("STOK_BAKIYE"), QStringLiteral("Stok Bakiye"), 70, Sayi, AdetBicimi);
    toplam(bakiye->kolon(QStringLiteral("miktar"), QStringLiteral("Sipariş Miktarı"), 80, Sayi, AdetBicimi));
    toplam(bakiye->kolon(QStringLiteral("TESLIMMIK"), QStringLiteral("Sevk Edilen"), 80, Sayi, AdetBicimi));
    toplam(bakiye->kolon(QStringLiteral("KALANMIK"), QStringLiteral("Kalan Miktar"), 80, Sayi, AdetBicimi));
    toplam(bakiye->kolon(QStringLiteral("kalantutar"), QStringLiteral("Kalan Tutar"), 100, Para, TutarBicimi));
    bakiye->setKosul(girisli);
    bakiye->setCagri([u](Query& q) {
        q.sql(QStringLiteral("EXEC ap_PlsSiparisBakiye :PLASIYERKODU,:SUBEKODU"));
        plasiyerBagla(q, QStringLiteral("PLASIYERKODU"), u->CariPlasiyerKodu);
        // The branch parameter is always bound as NULL from this page.
        q.bindNull(QStringLiteral("SUBEKODU"));
    });
    out << bakiye;

    RaporSayfasi* pos = sayfa(QStringLiteral("tabPlsSanalPOS"), QStringLiteral("Sanal POS Raporu"), QStringLiteral("grdPlsSanalPOS"));
    pos->tarihCifti();
    pos->kolon(QStringLiteral("cari_kod"), QStringLiteral("Cari Kod"), 100);
    pos->kolon(QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 300);
    pos->kolon(QStringLiteral("PLASIYER_KODU"), QStringLiteral("Plasiyer"), 100);
    // This column shows the time as well as the date, so it is wider than the other date columns.
    pos->kolon(QStringLiteral("ISLEMTARIHI"), QStringLiteral("Tarih"), 140, Tarih, QStringLiteral("dd.MM.yyyy HH:mm"));
    pos->kolon(QStringLiteral("BANKAADI"), QStringLiteral("Banka"), 120);
    pos->kolon(QStringLiteral("TAKSITSAYISI"), QStringLiteral("Taksit"), 40, Sayi);
    pos->kolon(QStringLiteral("KARTUZERINDEKIISIM"), QStringLiteral("Kart Sahibi"), 100);
    // Boolean column shown as a check box.
    pos->kolon(QStringLiteral("IS3D"), QStringLiteral("3D"), 40, int(Kind::Check));
    toplam(pos->kolon(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 80, Para, TutarBicimi));
    // The bank's approval and the payment's own number: what a salesperson quotes to the customer.
    pos->kolon(QStringLiteral("ONAYKODU"), QStringLiteral("Provizyon No"), 90);
    pos->kolon(QStringLiteral("ISLEMNO"), QStringLiteral("İşlem No"), 130);
    pos->setKosul(girisli);
    // Binds the session salesperson (NULL when empty) and the two days of the page.
    plasiyerDonemi(pos, QStringLiteral("ap_SanalPOSOdeme"));
    out << pos;

    RaporSayfasi* prim = sayfa(QStringLiteral("tabPlasiyerPrim"), QStringLiteral("Plasiyer Prim Hesabı"), QStringLiteral("grdPlsPrim"));
    prim->tarihCifti();
    primKolonlari(prim);
    prim->setKosul(girisli);
    plasiyerDonemi(prim, QStringLiteral("ap_PlasiyerPrim"));
    // Only rows whose trimmed TIPI equals "Satis Prim" open the invoice detail. Other bonus rows
    // ignore a double-click.
    faturaAcici(prim, b, [](const GridModel& m, int r) {
        return m.value(r, QStringLiteral("TIPI")).toString().trimmed() == QLatin1String("Satis Prim");
    });
    out << prim;

    // Same columns and procedure as the sales-support brand page. The salesperson here comes from
    // the session user, not from a picker.
    RaporSayfasi* pmarka = sayfa(QStringLiteral("tabMarkaPlasiyerAnaliz"), QStringLiteral("Marka Satış Analizi"), QStringLiteral("grdMarkaPlasiyer"));
    pmarka->ayCifti(QStringLiteral("cmbILK"), QStringLiteral("cmbSon"));
    pmarka->setBekleme(true);
    markaKolonlari(pmarka, QStringLiteral("satis_tutari"), QStringLiteral("SATIŞ TUTARI"));
    pmarka->setCagri([pmarka, u](Query& q) {
        q.sql(QStringLiteral("EXEC ap_PlsMarkaAnaliz :PLASIYERKODU,:STARTMONTH,:ENDMONTH"));
        plasiyerBagla(q, QStringLiteral("PLASIYERKODU"), u->CariPlasiyerKodu);
        q.bind(QStringLiteral("STARTMONTH"), pmarka->ilkAy()).bind(QStringLiteral("ENDMONTH"), pmarka->sonAy());
    });
    out << pmarka;

    RaporSayfasi* oran = sayfa(QStringLiteral("tabTahsilatIadeAnaliz"), QStringLiteral("Tahsilat ve İade Analizi"), QStringLiteral("grdTahsilatIade"));
    // Month pair, with no condition, so the page fetches even before login.
    oran->ayCifti(QStringLiteral("cmbPlasiyerIlk"), QStringLiteral("cmbPlasiyerSon"));
    oran->kolon(QStringLiteral("ISLEM"), QStringLiteral("Tahsilat ve İadenin Toplam satışa Oranı"), 260);
    // The six ISLEM codes are shown as payment and return labels. A code that is not in the map
    // stays as returned.
    oran->setDegerMetinleri(QStringLiteral("ISLEM"), {{QStringLiteral("IADEYUZDE"), QStringLiteral("İADE")},
                                                      {QStringLiteral("CEKODEMEYUZDE"), QStringLiteral("ÇEK TAHSİLATI")},
                                                      {QStringLiteral("SENETODEMEYUZDE"), QStringLiteral("SENET TAHSİLATI")},
                                                      {QStringLiteral("NAKITODEMEYUZDE"), QStringLiteral("NAKİT TAHSİLAT")},
                                                      {QStringLiteral("HAVALEODEMEYUZDE"), QStringLiteral("HAVALE TAHSİLATI")},
                                                      {QStringLiteral("KKARTIODEMEYUZDE"), QStringLiteral("K.KARTI TAHSİLATI")}});
    // A percentage: it is numeric, yet it uses the money format for two decimals.
    oran->kolon(QStringLiteral("MIKTAR"), QStringLiteral("Yüzde"), 90, Sayi, TutarBicimi);
    oran->setCagri([oran, u](Query& q) {
        q.sql(QStringLiteral("EXEC ap_PlsOdemeAnalizi :PLASIYERKODU,:BAS,:BIT"));
        plasiyerBagla(q, QStringLiteral("PLASIYERKODU"), u->CariPlasiyerKodu);
        q.bind(QStringLiteral("BAS"), oran->ilkAy()).bind(QStringLiteral("BIT"), oran->sonAy());
    });
    out << oran;

    RaporSayfasi* arama = sayfa(QStringLiteral("tabAramaSorgulama"), QStringLiteral("Arama Sorgulama"), QStringLiteral("grdAramaSorgulama"));
    arama->tarihCifti();
    // The footer counts the search rows.
    sayim(arama->kolon(QStringLiteral("KULLID"), QStringLiteral("Cari Kodu"), 80));
    arama->kolon(QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim"), 220);
    // The time is declared as a text column, so it is shown as the procedure returns it.
    arama->kolon(QStringLiteral("ZAMANI"), QStringLiteral("Arama Zamanı"), 130, Metin);
    arama->kolon(QStringLiteral("KISIT1"), QStringLiteral("Arama Kısıtı"), 320);
    arama->kolon(QStringLiteral("SONUC"), QStringLiteral("Sonuç"), 60, Sayi);
    arama->setCagri([arama, u](Query& q) {
        // EXEC: the call reaches the server as a procedure wherever it stands in the batch.
        q.sql(QStringLiteral("EXEC ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH"));
        // This procedure names its salesperson parameter PLAKODU.
        plasiyerBagla(q, QStringLiteral("PLAKODU"), u->CariPlasiyerKodu);
        q.bind(QStringLiteral("BASTARIH"), gun(arama->ilkTarih())).bind(QStringLiteral("BITTARIH"), gun(arama->sonTarih()));
    });
    out << arama;

    RaporSayfasi* online = sayfa(QStringLiteral("tabOnline"), QStringLiteral("Online Müşteri"), QStringLiteral("grdOnline"), QStringLiteral("Yenile"));
    sayim(online->kolon(QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kodu"), 80));
    online->kolon(QStringLiteral("CARI_ADI"), QStringLiteral("Cari Adı"), 220);
    online->kolon(QStringLiteral("UIP"), QStringLiteral("İp Adresi"), 100);
    online->kolon(QStringLiteral("UTERM"), QStringLiteral("Terminal"), 60);
    online->kolon(QStringLiteral("UVERSIYON"), QStringLiteral("Versiyon"), 70);
    online->kolon(QStringLiteral("SORGU_SAYISI"), QStringLiteral("Sorgu Adedi"), 70, Sayi);
    online->kolon(QStringLiteral("AKTIF_SURE"), QStringLiteral("Aktif Sure (dk)"), 80, Sayi);
    online->kolon(QStringLiteral("UTIME"), QStringLiteral("Bağlantı Başlangıcı"), 130);
    online->kolon(QStringLiteral("PERIOD"), QStringLiteral("Süre"), 60, Sayi);
    // Binds the session salesperson and the company value from the profile. There is no date or
    // login condition.
    online->setCagri([u, p](Query& q) {
        q.sql(QStringLiteral("EXEC ap_OnlineMusteri :PLASIYERKODU,:COMPANY"));
        plasiyerBagla(q, QStringLiteral("PLASIYERKODU"), u->CariPlasiyerKodu);
        q.bind(QStringLiteral("COMPANY"), p->FCompanyBr);
    });
    out << online;
    return out;
}

QList<RaporSayfasi*> satisDestek(const RaporBaglami& b)
{
    QList<RaporSayfasi*> out;
    // Bonus list for any salesperson, who is chosen in the picker rather than taken from the
    // session user.
    RaporSayfasi* prim = sayfa(QStringLiteral("tabPrim"), QStringLiteral("Tüm Plasiyer Prim Hesabı"), QStringLiteral("grdPrim"));
    prim->plasiyerSecici(QStringLiteral("cmbPlsPrim"));
    prim->tarihCifti();
    primKolonlari(prim);
    // A fetch needs a login and a chosen salesperson. The picker starts with no selection after
    // plasiyerleriDoldur, so the first press is blocked until a code is picked.
    prim->setKosul([prim] { return Oturum::GirisBasarili && !prim->secilenPlasiyer().isEmpty(); });
    prim->setCagri([prim](Query& q) {
        // The chosen code is bound directly rather than through plasiyerBagla. The condition
        // already guarantees that it is not empty, so it is never NULL here.
        q.sql(QStringLiteral("EXEC ap_PlasiyerPrim :PLASIYERKODU,:BASLAMA,:BITIS"))
            .bind(QStringLiteral("PLASIYERKODU"), prim->secilenPlasiyer())
            .bind(QStringLiteral("BASLAMA"), gun(prim->ilkTarih()))
            .bind(QStringLiteral("BITIS"), gun(prim->sonTarih()));
    });
    // Here the rule is the movement type instead: only rows whose trimmed HAREKET_TURU is B or C
    // open the invoice detail.
    faturaAcici(prim, b, [](const GridModel& m, int r) {
        const QString tur = m.value(r, QStringLiteral("HAREKET_TURU")).toString().trimmed();
        return tur == QLatin1String("B") || tur == QLatin1String("C");
    });
    out << prim;

    // Critical stock for all products. The procedure takes no parameters and the page has no
    // condition.
    RaporSayfasi* kritik = sayfa(QStringLiteral("tabKritikStok"), QStringLiteral("Kritik Stok Raporu"), QStringLiteral("grdKritikStok"),
                                 QStringLiteral("Yenile"));
    kritik->kolon(QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu"), 120);
    kritik->kolon(QStringLiteral("STOK_ADI"), QStringLiteral("Stok Adı"), 240);
    kritik->kolon(QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu"), 100);
    kritik->kolon(QStringLiteral("MARKA"), QStringLiteral("Marka"), 80);
    kritik->kolon(QStringLiteral("KOD_2"), QStringLiteral("Kod 2"), 50);
    kritik->kolon(QStringLiteral("KOD_3"), QStringLiteral("Kod 3"), 60);
    // Field and caption pairs. Field names are ASCII and go through fromLatin1, while captions
    // contain Turkish letters and go through fromUtf8.
    const char* adetler[][2] = {{"GIRIS_MIK", "Giriş Mik."}, {"CIKIS_MIK", "Çıkış Mik."}, {"STOK_BAKIYE", "Stok Bakiye"},
                                {"ASGARI_MIKTAR", "Asgari Miktar"}, {"AZAMI_MIKTAR", "Azami Miktar"},
                                {"MUSTERI_SIPARIS", "Müşteri Sipariş"}, {"SATICI_SIPARIS", "Satıcı Sipariş"}};
    for (const auto& a : adetler)
        kritik->kolon(QString::fromLatin1(a[0]), QString::fromUtf8(a[1]), 75, Sayi, AdetBicimi);
    const char* tutarlar[][2] = {{"SATIS_FIAT1", "Liste Fiyatı"}, {"SATIS_FIAT2", "Kampanya Fiyat"},
                                 {"ALIS_FIAT1", "Alış Fiyatı 1"}, {"ALIS_FIAT2", "Alış Fiyatı 2"}};
    for (const auto& t : tutarlar)
        kritik->kolon(QString::fromLatin1(t[0]), QString::fromUtf8(t[1]), 85, Para, TutarBicimi);
    kritik->setCagri([](Query& q) { q.sql(QStringLiteral("EXEC ap_KritikStok")); });
    out << kritik;

    RaporSayfasi* satis = sayfa(QStringLiteral("tabMarkaSatisAnaliz"), QStringLiteral("Marka Satiş Analizi"), QStringLiteral("grdMarkaSatisAnaliz"));
    satis->plasiyerSecici(QStringLiteral("cmbPlasiyer"));
    satis->ayCifti(QStringLiteral("cmbTarihI"), QStringLiteral("cmbTarihII"));
    markaKolonlari(satis, QStringLiteral("satis_tutari"), QStringLiteral("SATIŞ TUTARI"));
    // Requires only a chosen salesperson, without the login check that the bonus page has.
    satis->setKosul([satis] { return !satis->secilenPlasiyer().isEmpty(); });
    satis->setCagri([satis](Query& q) {
        q.sql(QStringLiteral("EXEC ap_PlsMarkaAnaliz :PLASIYERKODU,:STARTMONTH,:ENDMONTH"))
            .bind(QStringLiteral("PLASIYERKODU"), satis->secilenPlasiyer())
            .bind(QStringLiteral("STARTMONTH"), satis->ilkAy())
            .bind(QStringLiteral("ENDMONTH"), satis->sonAy());
    });
    out << satis;

    RaporSayfasi* alis = sayfa(QStringLiteral("tabMarkaAlisAnaliz"), QStringLiteral("Marka Alış Analizi"), QStringLiteral("grdMarkaAlisAnaliz"));
    // Purchases by brand. The procedure takes only the two months.
    alis->ayCifti(QStringLiteral("cmbMarkaAlisBaslama"), QStringLiteral("cmbMarkaAlisBitis"));
    markaKolonlari(alis, QStringLiteral("alis_tutari"), QStringLiteral("ALIŞ TUTARI"));
    alis->setCagri([alis](Query& q) {
        q.sql(QStringLiteral("EXEC ap_MarkaAlisAnaliz :STARTMONTH,:ENDMONTH"))
            .bind(QStringLiteral("STARTMONTH"), alis->ilkAy())
            .bind(QStringLiteral("ENDMONTH"), alis->sonAy());
    });
    out << alis;
    return out;
}

} // namespace RaporSayfalari
