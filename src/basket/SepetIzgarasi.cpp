/*
 * Builds the basket grid on the shared Grid framework. From the constructor, kolonlariKur declares
 * each column with its field, width, kind and format, menuyuKur fills the context menu, and
 * ipuclariniKur adds cell hints. baglan hands over the profile and the user; until then both
 * pointers are null and every provider falls back to a default. sirketAyarlariniUygula and
 * kolonAyarlariniUygula later decide which of the hidden columns appear. The basket page feeds
 * rows through satirlariYukle and reads back keys, codes and the check state; a click or Space on
 * the Onay cell flips the check in the model and reports it through onayDuzenlendi.
 */
#include "basket/SepetIzgarasi.h"

#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "catalogue/AramaIzgarasi.h"
#include "support/KolonAyarlari.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>

namespace {

using Kind = GridColumn::Kind;

// Two decimals for prices and rates, three for net unit prices, none for counts.
const QString FiyatBicimi = QStringLiteral(",0.00;-,0.00");
const QString NetFiyatBicimi = QStringLiteral(",0.000;-,0.000");
const QString AdetBicimi = QStringLiteral(",0.;-,0.");

// Any value GridColumn::toNumber cannot read counts as 0, so a null or text field never picks an
// icon or a colour.
double sayi(const QVariant& v)
{
    double d = 0;
    return GridColumn::toNumber(v, &d) ? d : 0;
}

// Invalid or null values give an empty string; anything else gives its text trimmed, so padded
// codes compare equal.
QString metin(const QVariant& v)
{
    return (!v.isValid() || v.isNull()) ? QString() : v.toString().trimmed();
}

} // namespace

SepetIzgarasi::SepetIzgarasi(QWidget* parent)
    : Grid(QStringLiteral("GridSepet"), QStringLiteral("grdSepetView"), parent)
{
    // ipuclariniKur relies on the column pointers that kolonlariKur sets, so the order of these
    // calls matters.
    kolonlariKur();
    menuyuKur();
    ipuclariniKur();

    GridView* v = view();
    // Each row's background comes from satirRengi; no colour leaves the row plain.
    v->setRowStyle([this](int satir) { return satirRengi(satir); });
    v->installEventFilter(this);
    // A click on the check cell flips it; the basket page writes it back when the focus leaves
    // the cell.
    connect(v, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        // Only a click on the Onay column flips the check; other cells only move the focus.
        if (i.isValid() && model()->column(i.column()) == grdv_spt_onay)
            onayDegistir(i.row());
    });
}

SepetIzgarasi::~SepetIzgarasi() = default;

void SepetIzgarasi::kolonlariKur()
{
    // Adds a column through Grid and applies the format only when one is given.
    auto k = [this](const char* ad, const char* alan, const QString& baslik, int genislik, Kind tur,
                    const QString& bicim = {}) {
        GridColumn* c = addColumn(QLatin1String(ad), QLatin1String(alan), baslik, genislik, tur);
        if (!bicim.isEmpty())
            c->setFormat(bicim);
        return c;
    };
    grdv_spt_onay = k("grdv_spt_onay", "sp_onay", QStringLiteral("Onay"), 40, Kind::Check);
    grdv_Spt_StokKodu = k("grdv_Spt_StokKodu", "stok_kodu", QStringLiteral("Stok Kodu"), 110, Kind::Text);
    Grdv_Spt_StokAdi = k("Grdv_Spt_StokAdi", "STOK_ADI", QStringLiteral("Ürün Adı"), 220, Kind::Text);
    // The picture column has no caption, only a header hint, which fits its 32-pixel width.
    grdSepetViewResim = k("grdSepetViewResim", "IMG", QString(), 32, Kind::Icon);
    grdSepetViewResim->setHeaderHint(QStringLiteral("Resim"));
    grdv_spt_not = k("grdv_spt_not", "sp_not", QStringLiteral("Not"), 120, Kind::Text);
    grdv_spt_kullanici = k("grdv_spt_kullanici", "sepet_kayit", QStringLiteral("Sepete atan"), 80, Kind::Text);
    grdv_spt_ureticikodu = k("grdv_spt_ureticikodu", "uretici_kodu", QStringLiteral("ORJİNAL KODU"), 104, Kind::Text);
    grdv_spt_tarih = k("grdv_spt_tarih", "kayit_zamani", QStringLiteral("Tarih Saat"), 120, Kind::Date);
    grdv_spt_tarih->setFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    Grdv_Spt_Marka = k("Grdv_Spt_Marka", "marka", QStringLiteral("Tedarikçi"), 90, Kind::Text);
    grdv_spt_Muadil = k("grdv_spt_Muadil", "muadil", QStringLiteral("M"), 28, Kind::Icon);
    grdv_spt_Muadil->setHeaderHint(QStringLiteral("Muadil"));
    Grdv_Spt_Miktar = k("Grdv_Spt_Miktar", "miktar", QStringLiteral("Miktar"), 60, Kind::Number, QStringLiteral("#,##0."));
    grdv_Spt_stokdurum = k("grdv_Spt_stokdurum", "stok_durum", QStringLiteral("Stok Durumu"), 76, Kind::Icon);
    grdv_Spt_stokdurum1 = k("grdv_Spt_stokdurum1", "stok_durum1", QStringLiteral("Stok Durumu"), 76, Kind::Icon);
    grdv_Spt_stokdurum2 = k("grdv_Spt_stokdurum2", "stok_durum2", QStringLiteral("Stok Durumu"), 76, Kind::Icon);
    grdv_Spt_stokdurum3 = k("grdv_Spt_stokdurum3", "stok_durum3", QStringLiteral("Stok Durumu"), 76, Kind::Icon);
    grdSepetViewFabrikaStok = k("grdSepetViewFabrikaStok", "TSTOKDURUM", QStringLiteral("Fabrika Stok"), 80, Kind::Icon);
    Grdv_Spt_Bakiye = k("Grdv_Spt_Bakiye", "STOK_BAKIYE", QStringLiteral("Bakiye"), 60, Kind::Number, AdetBicimi);
    Grdv_Spt_Bakiye1 = k("Grdv_Spt_Bakiye1", "STOK_BAKIYE1", QStringLiteral("Bakiye"), 60, Kind::Number, AdetBicimi);
    Grdv_Spt_Bakiye2 = k("Grdv_Spt_Bakiye2", "STOK_BAKIYE2", QStringLiteral("Bakiye"), 60, Kind::Number, AdetBicimi);
    Grdv_Spt_Bakiye3 = k("Grdv_Spt_Bakiye3", "STOK_BAKIYE3", QStringLiteral("Bakiye"), 60, Kind::Number, AdetBicimi);
    grdv_Spt_birim = k("grdv_Spt_birim", "olcu_br1", QStringLiteral("Birim"), 50, Kind::Text);
    Grdv_Spt_ListeFiyati = k("Grdv_Spt_ListeFiyati", "Liste_fiat", QStringLiteral("Liste Fiyatı"), 90, Kind::Money, FiyatBicimi);
    grdv_Spt_isk1 = k("grdv_Spt_isk1", "ORAN1", QStringLiteral("İsk1 %"), 50, Kind::Number, FiyatBicimi);
    grdv_spt_isk2 = k("grdv_spt_isk2", "ORAN2", QStringLiteral("İsk2 %"), 50, Kind::Number, FiyatBicimi);
    grdv_spt_isk3 = k("grdv_spt_isk3", "ORAN3", QStringLiteral("İsk3 %"), 50, Kind::Number, FiyatBicimi);
    grdv_spt_isk4 = k("grdv_spt_isk4", "ORAN4", QStringLiteral("İsk1 %"), 50, Kind::Number, FiyatBicimi);
    grdv_spt_isk5 = k("grdv_spt_isk5", "ORAN5", QStringLiteral("Kmp %"), 50, Kind::Number, FiyatBicimi);
    grdv_spt_KmpIsk = k("grdv_spt_KmpIsk", "ORAN6", QStringLiteral("KMP %"), 50, Kind::Number, FiyatBicimi);
    grdv_spt_isk7 = k("grdv_spt_isk7", "ORAN7", QString(), 50, Kind::Number, FiyatBicimi);
    grdv_spt_CepIsk = k("grdv_spt_CepIsk", "cep_isk", QStringLiteral("CEP %"), 50, Kind::Number, FiyatBicimi);
    grdv_spt_OzelFiyat = k("grdv_spt_OzelFiyat", "OZELFIYAT", QStringLiteral("Özel Fiyat"), 80, Kind::Money, FiyatBicimi);
    Grdv_Spt_NetFiyat = k("Grdv_Spt_NetFiyat", "NETMALIYET", QStringLiteral("Net Fiyat"), 90, Kind::Money, NetFiyatBicimi);
    grdv_Spt_KDVNetFiyat = k("grdv_Spt_KDVNetFiyat", "KDVNETMALIYET", QStringLiteral("KDV'li Net Fiyat"), 100, Kind::Money, NetFiyatBicimi);
    Grdv_Spt_NetToplam = k("Grdv_Spt_NetToplam", "NETTOPLAM", QStringLiteral("Net Toplam"), 90, Kind::Money, FiyatBicimi);
    Grdv_Spt_KDVNetToplam = k("Grdv_Spt_KDVNetToplam", "KDVLINETTOPLAM", QStringLiteral("KDV'li Net Toplam"), 110, Kind::Money, FiyatBicimi);
    grdSepetViewRafKodu = k("grdSepetViewRafKodu", "raf_kodu", QStringLiteral("Raf Kodu"), 70, Kind::Text);
    // KAMPANYA and RENK1 feed satirRengi; the loop below keeps them hidden.
    grdSepetViewKampanya = k("grdSepetViewKampanya", "KAMPANYA", QString(), 30, Kind::Number);
    grdSepetViewRenk = k("grdSepetViewRenk", "RENK1", QString(), 30, Kind::Number);

    // Columns that the user's flags or kind bring stay hidden until the flags arrive; the row
    // style keys are never shown.
    for (GridColumn* c : {grdv_spt_ureticikodu, grdv_Spt_stokdurum, grdv_Spt_stokdurum1, grdv_Spt_stokdurum2,
                          grdv_Spt_stokdurum3, grdSepetViewFabrikaStok, Grdv_Spt_Bakiye, Grdv_Spt_Bakiye1, Grdv_Spt_Bakiye2,
                          Grdv_Spt_Bakiye3, grdv_Spt_birim, Grdv_Spt_ListeFiyati, grdv_Spt_isk1, grdv_spt_isk2, grdv_spt_isk3,
                          grdv_spt_isk4, grdv_spt_isk5, grdv_spt_KmpIsk, grdv_spt_isk7, grdv_spt_CepIsk, grdv_spt_OzelFiyat,
                          Grdv_Spt_NetFiyat, grdv_Spt_KDVNetFiyat, Grdv_Spt_KDVNetToplam, grdSepetViewRafKodu,
                          grdSepetViewKampanya, grdSepetViewRenk})
        c->setVisible(false);

    // The footer counts the rows under Stok Kodu and totals the quantity under Miktar.
    grdv_Spt_StokKodu->setSummary(GridColumn::Summary::Count);
    Grdv_Spt_Miktar->setSummary(GridColumn::Summary::Sum);

    // ---- icons ----
    grdSepetViewResim->setDecorationProvider([](const GridModel& m, int satir) -> QVariant {
        // Only an IMG of 1 shows an icon; any other value, null included, leaves the cell empty.
        return sayi(m.value(satir, QStringLiteral("IMG"))) == 1 ? QVariant(AramaIzgarasi::kucukIkon(18)) : QVariant();
    });
    grdv_spt_Muadil->setDecorationProvider([this](const GridModel& m, int satir) -> QVariant {
        const double v = sayi(m.value(satir, QStringLiteral("muadil")));
        // A muadil of 1 picks equivalents icon 0 and 2 picks icon 1; other values show nothing.
        // With MuadilVarYok off, both cases use icon 2.
        int no = v == 1 ? 0 : v == 2 ? 1 : -1;
        if (no < 0)
            return {};
        // Without the in-stock distinction one icon stands for any equivalent.
        if (m_profil && !m_profil->MuadilVarYok)
            no = 2;
        return AramaIzgarasi::muadilIkonu(no);
    });
    for (GridColumn* c : {grdv_Spt_stokdurum, grdv_Spt_stokdurum1, grdv_Spt_stokdurum2, grdv_Spt_stokdurum3}) {
        c->setDecorationProvider([c](const GridModel& m, int satir) -> QVariant {
            // Each status column reads its own field through the captured column. A code the
            // search grid does not map (a negative number) gives no icon.
            const int no = AramaIzgarasi::stokDurumIkonNo(metin(m.value(satir, c)));
            return no < 0 ? QVariant() : QVariant(AramaIzgarasi::kucukIkon(no));
        });
    }
    grdSepetViewFabrikaStok->setDecorationProvider([](const GridModel& m, int satir) -> QVariant {
        // A true TSTOKDURUM shows small icon 3; false or unreadable shows nothing.
        return Query::toBoolean(m.value(satir, QStringLiteral("TSTOKDURUM"))) ? QVariant(AramaIzgarasi::kucukIkon(3)) : QVariant();
    });

    // ---- balance cells ----
    for (GridColumn* c : {Grdv_Spt_Bakiye, Grdv_Spt_Bakiye1, Grdv_Spt_Bakiye2, Grdv_Spt_Bakiye3}) {
        // Only the first balance column is passed as the main one. Every balance colour also
        // depends on the row's TSTOKDURUM.
        const bool ana = c == Grdv_Spt_Bakiye;
        c->setCellStyleProvider([c, ana](const GridModel& m, int satir) -> std::optional<GridColumn::CellStyle> {
            // A cell that cannot be coloured is drawn plainly.
            try {
                return AramaIzgarasi::bakiyeRengi(m.value(satir, c), ana, m.value(satir, QStringLiteral("TSTOKDURUM")));
            } catch (...) {
                return std::nullopt;
            }
        });
    }
}

void SepetIzgarasi::menuyuKur()
{
    // The menu is the view's own popup; the export action is taken out and added back after Miktar
    // Değiştir.
    ppSepet = view()->popupMenu();
    ppSepet->setObjectName(QStringLiteral("ppSepet"));
    // The framework's export item moves to its place in this menu.
    ppSepet->removeAction(view()->excelAction());

    // Each item is owned by the grid and appended in call order, so the calls below fix the menu
    // order.
    auto oge = [this](const char* ad, const QString& baslik) {
        auto* a = new QAction(baslik, this);
        a->setObjectName(QLatin1String(ad));
        ppSepet->addAction(a);
        return a;
    };
    SattrSil1 = oge("SattrSil1", QStringLiteral("Satır Sil"));
    MiktarDeitir1 = oge("MiktarDeitir1", QStringLiteral("Miktar Değiştir"));
    mnSepetExcel = view()->excelAction();
    mnSepetExcel->setObjectName(QStringLiteral("mnSepetExcel"));
    // Export stays hidden until sirketAyarlariniUygula shows it for users of type 2.
    mnSepetExcel->setVisible(false);
    ppSepet->addAction(mnSepetExcel);
    mnStokKoduKopyala = oge("mnStokKoduKopyala", QStringLiteral("Stok Kodu Kopyala"));
    mnStokKoduKopyala->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // Only while the basket grid has the focus, so other grids keep their own Ctrl+C.
    mnStokKoduKopyala->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Adding the action to the grid itself lets Ctrl+C work without the menu open.
    addAction(mnStokKoduKopyala);
    mmSeciliurunleriFarkliCariyeaktar = oge("mmSeciliurunleriFarkliCariyeaktar", QStringLiteral("Seçili Ürünleri Farklı Cariye aktar"));
    // sirketAyarlariniUygula shows this item for staff only.
    mmSeciliurunleriFarkliCariyeaktar->setVisible(false);
    ppSepet->addSeparator();
    mnSepetCariStokHareket = oge("mnSepetCariStokHareket", QStringLiteral("Cari Bazda Stok Hareket"));
    mnSepetStokHareket = oge("mnSepetStokHareket", QStringLiteral("Stok Hareket"));
    mnSepetStokHareket->setVisible(false);

    // Hands the view to AramaIzgarasi::hucreKopyala.
    connect(mnStokKoduKopyala, &QAction::triggered, this, [this] { AramaIzgarasi::hucreKopyala(view()); });
}

void SepetIzgarasi::ipuclariniKur()
{
    // The hint is computed each time it is asked for, from the row's code in that column.
    for (GridColumn* c : {grdv_Spt_stokdurum, grdv_Spt_stokdurum1, grdv_Spt_stokdurum2, grdv_Spt_stokdurum3})
        c->setHintProvider([this, c](const GridModel&, int satir) { return stokDurumuIpucu(c, satir); });

    // The basket tells both states whatever the company's equivalents setting.
    grdv_spt_Muadil->setHintProvider([](const GridModel& m, int satir) -> QString {
        const double v = sayi(m.value(satir, QStringLiteral("muadil")));
        if (v == 1)
            return QStringLiteral("Muadili var, stokta mevcut");
        if (v == 2)
            return QStringLiteral("Muadili var, stokta mevcut değil");
        return {};
    });

    // Runs a database procedure each time the hint is asked for. The first column of the first row
    // is the text, and an empty result gives no hint. PLASIYERMI is false while no user is bound.
    grdSepetViewFabrikaStok->setHintProvider([this](const GridModel&, int satir) -> QString {
        Query q;
        q.sql(QStringLiteral("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI"));
        q.bind(QStringLiteral("STOKKODU"), stokKodu(satir));
        q.bind(QStringLiteral("PLASIYERMI"), m_kullanici && m_kullanici->personel());
        q.open();
        if (q.eof() || q.columns().isEmpty())
            return {};
        return metin(q.value(q.columns().first()));
    });
}

// For staff, the main status column shows the in-transit hint when the company tracks quantities
// on the way or when the code is 3YOL. Every other case uses the search grid's general status
// hint.
QString SepetIzgarasi::stokDurumuIpucu(const GridColumn* kolon, int satir) const
{
    const QString kod = metin(model()->value(satir, kolon));
    const bool ana = kolon == grdv_Spt_stokdurum;
    if (ana && m_kullanici && m_kullanici->personel()) {
        const bool yolda = m_profil && m_profil->YoldaSiparisMiktari;
        if (yolda || kod == QLatin1String("3YOL"))
            return AramaIzgarasi::personelYolIpucu(stokKodu(satir));
    }
    return AramaIzgarasi::stokDurumIpucu(kod, ana);
}

// ---- session and column sets ----

void SepetIzgarasi::baglan(TProperties& profil, TProgramUser& kullanici)
{
    // Stores pointers, not copies, so the profile and the user must outlive the grid or be
    // rebound. The view takes the profile's settings at once.
    m_profil = &profil;
    m_kullanici = &kullanici;
    view()->applyProfile(profil);
}

void SepetIzgarasi::sirketAyarlariniUygula()
{
    // Before baglan there is nothing to apply.
    if (!m_profil)
        return;
    // The stock-status, balance and discount groups get their captions from the company settings
    // through the search grid's helper.
    AramaIzgarasi::sirketBasliklariniUygula(
        *m_profil, {{grdv_Spt_stokdurum, grdv_Spt_stokdurum1, grdv_Spt_stokdurum2, grdv_Spt_stokdurum3},
                    {Grdv_Spt_Bakiye, Grdv_Spt_Bakiye1, Grdv_Spt_Bakiye2, Grdv_Spt_Bakiye3},
                    {grdv_Spt_isk1, grdv_spt_isk2, grdv_spt_isk3, grdv_spt_isk4, grdv_spt_isk5, grdv_spt_KmpIsk,
                     grdv_spt_isk7}});

    Q_EMIT grdv_spt_Muadil->changed();   // the equivalents icons follow MuadilVarYok

    // CEP % shows for staff, Özel Fiyat for staff with IsOzelFiyat, export only for user type 2,
    // and moving items to another customer for staff. Without a bound user all four are hidden.
    const bool personel = m_kullanici && m_kullanici->personel();
    grdv_spt_CepIsk->setVisible(personel);
    grdv_spt_OzelFiyat->setVisible(personel && m_kullanici->IsOzelFiyat);
    mnSepetExcel->setVisible(m_kullanici && m_kullanici->KullaniciTipi == 2);
    mmSeciliurunleriFarkliCariyeaktar->setVisible(personel);
}

void SepetIzgarasi::kolonAyarlariniUygula(const KolonAyarlari& a)
{
    // One flag per column. The two KDV'li columns share kl_kdv_dahil_net_maliyet, so they show and
    // hide together.
    const std::pair<GridColumn*, const char*> tekil[] = {
        {grdv_Spt_birim, "kl_birim"},
        {grdSepetViewFabrikaStok, "kl_TedarikciDurum"},
        {Grdv_Spt_ListeFiyati, "kl_liste_fiyati"},
        {grdv_Spt_isk1, "kl_isk1"},
        {grdv_spt_isk2, "kl_isk2"},
        {grdv_spt_isk3, "kl_isk3"},
        {grdv_spt_isk4, "kl_isk4"},
        {grdv_spt_isk5, "kl_isk5"},
        {grdv_spt_KmpIsk, "kl_isk6"},
        {grdv_spt_isk7, "kl_isk7"},
        {Grdv_Spt_NetFiyat, "kl_net_maliyet"},
        {grdv_Spt_KDVNetFiyat, "kl_kdv_dahil_net_maliyet"},
        {Grdv_Spt_KDVNetToplam, "kl_kdv_dahil_net_maliyet"},
        {grdv_spt_ureticikodu, "kl_ureticikodu"},
        {grdSepetViewRafKodu, "kl_rafkodu"},
    };
    for (const auto& [kolon, bayrak] : tekil)
        kolon->setVisible(a.gorunur(QLatin1String(bayrak)));

    // As in the search grid: the company's number of stock columns decides how many of the
    // stock-status and balance columns the two flags bring.
    const int stokKolonu = m_profil ? m_profil->StokDurum : 1;
    const bool durum = a.gorunur(QStringLiteral("kl_stok_durumu"));
    grdv_Spt_stokdurum->setVisible(durum);
    grdv_Spt_stokdurum1->setVisible(durum && stokKolonu > 1);
    grdv_Spt_stokdurum2->setVisible(durum && stokKolonu >= 3);
    const bool bakiye = a.gorunur(QStringLiteral("kl_bakiye"));
    Grdv_Spt_Bakiye->setVisible(bakiye);
    Grdv_Spt_Bakiye1->setVisible(bakiye && stokKolonu > 1);
    Grdv_Spt_Bakiye2->setVisible(bakiye && stokKolonu >= 3);
}

// ---- rows ----

void SepetIzgarasi::satirlariYukle(const QStringList& alanlar, QVector<QVariantList> satirlar)
{
    // Replaces all rows with the given field names and values; the caller's vector is moved in.
    model()->setRows(alanlar, std::move(satirlar));
}

void SepetIzgarasi::temizle()
{
    model()->clear();
}

bool SepetIzgarasi::acikMi() const
{
    // The basket counts as open once the model has fields, even with no rows.
    return !model()->fields().isEmpty();
}

int SepetIzgarasi::satirSayisi() const
{
    return model()->rowCount();
}

int SepetIzgarasi::odakSatiri() const
{
    // -1 for a closed or empty basket.
    if (!acikMi() || model()->rowCount() == 0)
        return -1;
    const int satir = view()->currentRowIndex();
    // A current row outside the rows, such as none chosen yet, is reported as 0: with 3 rows and
    // no current row the result is 0.
    return satir >= 0 && satir < model()->rowCount() ? satir : 0;   // an open basket stands on a row
}

void SepetIzgarasi::odakla(int satir, int kolon)
{
    // Out-of-range rows are ignored; an out-of-range column falls back to Stok Kodu.
    if (satir < 0 || satir >= model()->rowCount())
        return;
    if (kolon < 0 || kolon >= model()->columnCount())
        kolon = model()->columnIndex(grdv_Spt_StokKodu);
    view()->setCurrentIndex(model()->index(satir, kolon));
}

QVariant SepetIzgarasi::anahtar(int satir) const
{
    // The row key is read from the INCKEYNO field.
    return model()->value(satir, QStringLiteral("INCKEYNO"));
}

int SepetIzgarasi::anahtarSatiri(const QVariant& aranan) const
{
    // A null or invalid key matches nothing. Other keys are compared as 64-bit integers, so 42 and
    // "42" find the same row, and the first match wins.
    if (!aranan.isValid() || aranan.isNull())
        return -1;
    const qint64 k = aranan.toLongLong();
    for (int r = 0; r < model()->rowCount(); ++r)
        if (anahtar(r).toLongLong() == k)
            return r;
    return -1;
}

QString SepetIzgarasi::stokKodu(int satir) const
{
    return metin(model()->value(satir, QStringLiteral("stok_kodu")));
}

QString SepetIzgarasi::stokAdi(int satir) const
{
    return metin(model()->value(satir, QStringLiteral("stok_adi")));
}

int SepetIzgarasi::onay(int satir) const
{
    // Only the value 1 counts as checked; null, 0 or anything else reads as 0.
    return sayi(model()->value(satir, QStringLiteral("sp_onay"))) == 1 ? 1 : 0;
}

bool SepetIzgarasi::onayDegistir(int satir)
{
    if (satir < 0 || satir >= model()->rowCount())
        return false;
    // Flips 1 to 0 and anything else to 1, writes the result to the model and reports the row and
    // the new value; writing it to the database is left to the listener.
    const int yeni = onay(satir) == 1 ? 0 : 1;
    model()->setValue(satir, QStringLiteral("sp_onay"), yeni);
    Q_EMIT onayDuzenlendi(satir, yeni);
    return true;
}

// ---- look ----

QString SepetIzgarasi::ipucu(const QString& kolonAdi, int satir) const
{
    // An unknown column name gives an empty hint; otherwise the result is the model's tooltip for
    // that cell.
    GridColumn* c = column(kolonAdi);
    if (!c)
        return {};
    return model()->data(model()->index(satir, model()->columnIndex(c)), Qt::ToolTipRole).toString();
}

std::optional<QColor> SepetIzgarasi::satirRengi(int satir) const
{
    // Later rules win: the colour keys over the campaign; a colour the company left empty
    // leaves the row plain.
    std::optional<QColor> renk;
    // Campaign rows take the company's campaign colour, or light green before baglan.
    if (sayi(model()->value(satir, QStringLiteral("KAMPANYA"))) > 0)
        renk = m_profil ? m_profil->FP_GridKmpColor : QColor(198, 255, 198);
    const double anahtar = sayi(model()->value(satir, QStringLiteral("RENK1")));
    // A RENK1 of 1, 2 or 3 picks the company's Renk1, Renk2 or Renk3. Before baglan, or when that
    // colour is invalid, the row ends plain even if it is a campaign row.
    if (anahtar == 1 || anahtar == 2 || anahtar == 3) {
        QColor c;
        if (m_profil)
            c = AramaIzgarasi::renkDegeri(anahtar == 1 ? m_profil->Renk1 : anahtar == 2 ? m_profil->Renk2 : m_profil->Renk3);
        renk = c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    }
    return renk;
}

bool SepetIzgarasi::eventFilter(QObject* watched, QEvent* event)
{
    // Space flips the check of the focused "Onay" cell, as a click does.
    if (watched == view() && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QModelIndex i = view()->currentIndex();
        // Only plain Space on a valid current cell of the Onay column counts; Space with a
        // modifier, or on another column, goes on to Grid's filter.
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier && i.isValid()
            && model()->column(i.column()) == grdv_spt_onay) {
            onayDegistir(i.row());
            return true;
        }
    }
    return Grid::eventFilter(watched, event);
}
