/*
 * A search-result grid built on Grid that defines every product column, draws its status icons at
 * run time, fills the context menu and computes the cell hints, some of which query the database
 * each time they are asked for. The host binds the session's profile and user through baglan, then
 * loads rows through yukle, satirlariYukle or temizle; each of these announces the new result with
 * sonucDegisti followed by one odakSatiriDegisti. Column visibility is layered: kolonlariKur hides
 * everything, the user's column settings and the firm profile show columns, and permissions hide
 * some again. Row actions reach the host only through the stored callbacks.
 */
#include "catalogue/AramaIzgarasi.h"

#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "catalogue/TfrmResim.h"
#include "support/TfrmKolonAyar.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>

namespace {

using Kind = GridColumn::Kind;

// Display patterns for the money, price and quantity columns, passed to GridColumn::setFormat.
const QString TlBicimi = QStringLiteral(",0.00 TL;-,0.00 TL");
const QString FiyatBicimi = QStringLiteral(",0.00;-,0.00");
const QString AdetBicimi = QStringLiteral(",0.;-,0.");

// Built on first use and shared by every text helper below, so amounts always use the Turkish
// separators, whatever the system locale is.
const QLocale& turkce()
{
    static const QLocale l(QLocale::Turkish, QLocale::Turkey);
    return l;
}

// A value that GridColumn::toNumber cannot read, null included, counts as 0. Callers therefore
// treat "missing" and "zero" alike, for example in the STOKNOT == 1 tests.
double sayi(const QVariant& v)
{
    double d = 0;
    return GridColumn::toNumber(v, &d) ? d : 0;
}

// An invalid or null value gives an empty string; any other value is converted and trimmed, so
// padded codes such as " 13" still match the tables.
QString metin(const QVariant& v)
{
    return (!v.isValid() || v.isNull()) ? QString() : v.toString().trimmed();
}

// "###,##0.00"
QString tutarMetni(double d)
{
    // Two decimals with Turkish grouping: 1234.5 gives "1.234,50".
    return turkce().toString(d, 'f', 2);
}

// Discount rates and quantities in their shortest decimal form.
QString kisaSayi(double d)
{
    // No grouping and only the digits needed, so 1500 gives "1500" and 2.5 gives "2,5" in the
    // discount and quantity hints.
    QLocale l = turkce();
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(d, 'f', QLocale::FloatingPointShortest);
}

// ---- icons, drawn at run time ----

constexpr int IkonBoyu = 16;

// Each run-time icon starts from a transparent 16×16 pixmap, so whatever the painter leaves
// unpainted shows the cell background.
QPixmap bosTuval()
{
    QPixmap p(IkonBoyu, IkonBoyu);
    p.fill(Qt::transparent);
    return p;
}

void isaretYaz(QPainter& p, const QString& isaret, const QColor& renk, const QRectF& alan)
{
    if (isaret.isEmpty())
        return;
    QFont f = p.font();
    f.setBold(true);
    // A single character is drawn at 11 px and two or more at 8 px, so a short mark still fits
    // inside the 14 px shape.
    f.setPixelSize(isaret.size() > 1 ? 8 : 11);
    p.setFont(f);
    p.setPen(renk);
    p.drawText(alan, Qt::AlignCenter, isaret);
}

// The outline is the fill colour darkened by a factor of 1.4, which keeps the disc visible on a
// background of its own colour.
QIcon daireIkon(const QColor& renk, const QString& isaret)
{
    QPixmap pm = bosTuval();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(renk.darker(140), 1));
    p.setBrush(renk);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    isaretYaz(p, isaret, Qt::white, QRectF(1, 1, 14, 14));
    return QIcon(pm);
}

// The rounded square of the factory-stock, on-order and goods-receipt icons; the text colour can
// be changed, although every caller here uses white.
QIcon kareIkon(const QColor& renk, const QString& isaret, const QColor& yaziRengi = Qt::white)
{
    QPixmap pm = bosTuval();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(renk.darker(150), 1));
    p.setBrush(renk);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
    isaretYaz(p, isaret, yaziRengi, QRectF(1, 1, 14, 14));
    return QIcon(pm);
}

// carpi selects a white cross (out of stock) instead of a tick (in stock), both on a coloured
// disc.
QIcon onayIkon(const QColor& renk, bool carpi)
{
    QPixmap pm = bosTuval();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(renk.darker(140), 1));
    p.setBrush(renk);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (carpi) {
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
    } else {
        p.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5)}));
    }
    return QIcon(pm);
}

// A price-tag outline pointing left; the mark is centred in the rectangular body, leaving out the
// point.
QIcon etiketIkon(const QColor& renk, const QString& isaret)
{
    QPixmap pm = bosTuval();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath yol;
    yol.moveTo(1.5, 8);
    yol.lineTo(6, 2.5);
    yol.lineTo(14.5, 2.5);
    yol.lineTo(14.5, 13.5);
    yol.lineTo(6, 13.5);
    yol.closeSubpath();
    p.setPen(QPen(renk.darker(150), 1));
    p.setBrush(renk);
    p.drawPath(yol);
    isaretYaz(p, isaret, Qt::white, QRectF(5, 2, 10, 12));
    return QIcon(pm);
}

QIcon yildizIkon(const QColor& renk)
{
    QPixmap pm = bosTuval();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF yildiz;
    // Ten vertices alternating between radius 7 and radius 3, spaced 36° apart and starting
    // straight up. The first vertex, for example, lies at (8, 1.5).
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? 7 : 3;
        const double a = -M_PI / 2 + i * M_PI / 5;
        yildiz << QPointF(8 + r * std::cos(a), 8.5 + r * std::sin(a));
    }
    p.setPen(QPen(renk.darker(150), 1));
    p.setBrush(renk);
    p.drawPolygon(yildiz);
    return QIcon(pm);
}

// A framed picture with a hill and a sun: the "has pictures" mark (icon 18).
QIcon resimIkonu()
{
    QPixmap pm = bosTuval();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 70, 120), 1));
    p.setBrush(QColor(200, 225, 255));
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 140, 60));
    p.drawPolygon(QPolygonF({QPointF(2, 13), QPointF(7, 7), QPointF(10, 10), QPointF(12, 8), QPointF(14, 13)}));
    p.setBrush(QColor(250, 200, 0));
    p.drawEllipse(QRectF(10, 4, 3, 3));
    return QIcon(pm);
}

QIcon notIkonu()
{
    QPixmap pm = bosTuval();
    QPainter p(&pm);
    p.setPen(QPen(QColor(150, 120, 0), 1));
    p.setBrush(QColor(255, 240, 140));
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    p.setPen(QPen(QColor(120, 100, 40), 1));
    // Three ruled lines, at y = 5.5, 8.5 and 11.5, on a note sheet.
    for (int y = 5; y <= 11; y += 3)
        p.drawLine(QPointF(4.5, y + 0.5), QPointF(11.5, y + 0.5));
    return QIcon(pm);
}

// A white arrow pointing right on a disc: the "being supplied" mark (icon 25).
QIcon tedarikIkonu(const QColor& renk)
{
    QPixmap pm = bosTuval();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(renk.darker(140), 1));
    p.setBrush(renk);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(4, 8), QPointF(11.5, 8));
    p.drawPolyline(QPolygonF({QPointF(8.5, 5), QPointF(11.5, 8), QPointF(8.5, 11)}));
    return QIcon(pm);
}

// The purchase/basket codes in the order of their icons.
const QStringList& stokIkonKodlari()
{
    // The position of a code in this list is its icon number in stokIkonNo and stokIkonIkonu. "13"
    // is at index 5, and any code not in the list maps to -1.
    static const QStringList k = {QStringLiteral("1"),   QStringLiteral("2"),   QStringLiteral("3"),
                                  QStringLiteral("4"),   QStringLiteral("12"),  QStringLiteral("13"),
                                  QStringLiteral("14"),  QStringLiteral("23"),  QStringLiteral("24"),
                                  QStringLiteral("34"),  QStringLiteral("123"), QStringLiteral("124"),
                                  QStringLiteral("134"), QStringLiteral("234"), QStringLiteral("1234")};
    return k;
}

// One known stock-status code, with the number of its icon in kucukIkon and its hint text.
struct StokDurumTanimi {
    const char16_t* kod;
    int ikon;
    const char16_t* ipucu;   // null: the "Arayınız" label's caption
};

// Codes are compared whole, so "3YOL", "3ARA", "3MAL" and "3TOP" stay distinct despite their
// shared prefix. The icon numbers must be cases that kucukIkon draws.
const StokDurumTanimi StokDurumlari[] = {
    {u"1VAR", 11, u"Stok Var"},
    {u"2KRT", 13, u"Stok Kritik Miktarda"},
    {u"3YOL", 25, u"Stok Tedarik Sürecinde"},
    {u"4SU", 15, u"Sipariş Üzerine Getirtilir."},
    {u"5YOK", 12, u"Stok Yok"},
    {u"3ARA", 19, nullptr},
    {u"3MAL", 27, u"Mal Kabul Aşamasında."},
    {u"3TOP", 29, u"Fabrikada var."},
};

// A linear search over the eight entries after trimming. The pointer it returns refers to the
// static table, so it stays valid for the whole run; an unknown code gives null.
const StokDurumTanimi* stokDurumu(const QString& kod)
{
    const QString k = kod.trimmed();
    for (const StokDurumTanimi& t : StokDurumlari)
        if (k == QString::fromUtf16(t.kod))
            return &t;
    return nullptr;
}

// The first column of the first row; empty when there is none.
QString ilkDeger(Query& q)
{
    // Opens the query itself, so the caller only has to prepare and bind it. A result with no rows
    // or no columns gives an empty string.
    q.open();
    if (q.eof() || q.columns().isEmpty())
        return {};
    return metin(q.value(q.columns().first()));
}

// The open lines of the ERP's order table for a stock code: incoming (G) or customer (C) orders.
void acikSiparisSorgusu(Query& q, const QString& secim, const QString& gcKod)
{
    // The caller supplies the SELECT list and must bind :STOKKODU before opening. gcKod is pasted
    // into the text, and the callers here pass only the literals "G" and "C".
    q.add(secim + QStringLiteral(" FROM TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = 0)"));
    // A line counts as open by one pair of quantity tests when L_YEDEK9 is not -1 and by the other
    // pair when it is -1. Lines whose C_YEDEK6 is 'P' are excluded, and grouping by STOK_KODU
    // yields at most one row per product.
    q.add(QStringLiteral("AND (STHAR_HTUR = 'H') AND (STHAR_GCKOD='%1') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))").arg(gcKod));
    q.add(QStringLiteral("AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1)))"));
    q.add(QStringLiteral("AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND STOK_KODU=:STOKKODU"));
    q.add(QStringLiteral("GROUP BY STOK_KODU"));
}

} // namespace

// ---------------------------------------------------------------------------------------------

AramaIzgarasi::AramaIzgarasi(QWidget* parent)
    : Grid(QStringLiteral("grdArama"), QStringLiteral("grdAramaView"), parent)
{
    // The menu and the hint providers refer to the column pointers, so the columns must be created
    // first.
    kolonlariKur();
    menuyuKur();
    ipuclariniKur();

    GridView* v = view();
    // Each row's background comes from satirRengi; the filter installed next routes the view's
    // keys and focus changes through eventFilter.
    v->setRowStyle([this](int satir) { return satirRengi(satir); });
    v->installEventFilter(this);
    connect(v, &QAbstractItemView::doubleClicked, this, &AramaIzgarasi::grdAramaViewCellDblClick);
    // While sonucGeldi or temizle is moving the current row, m_sonucYukleniyor suppresses this
    // signal, so listeners hear about the new focus only once, after sonucDegisti.
    connect(v->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& simdiki, const QModelIndex&) {
                if (!m_sonucYukleniyor)
                    Q_EMIT odakSatiriDegisti(simdiki.isValid() ? simdiki.row() : -1);
            });
}

AramaIzgarasi::~AramaIzgarasi() = default;

void AramaIzgarasi::kolonlariKur()
{
    // Registers a column under its object name and data field, with an optional display pattern.
    // Each call hides the column again, so a column shows only once something sets it visible.
    auto k = [this](const char* ad, const char* alan, const QString& baslik, int genislik, Kind tur,
                    const QString& bicim = {}) {
        GridColumn* c = addColumn(QLatin1String(ad), QLatin1String(alan), baslik, genislik, tur);
        if (!bicim.isEmpty())
            c->setFormat(bicim);
        // Every column starts hidden: the user's column set and the firm profile show them.
        c->setVisible(false);
        return c;
    };
    grdAramaViewResim = k("grdAramaViewResim", "IMG", QString(), 42, Kind::Icon);
    grdAramaViewstokkodu = k("grdAramaViewstokkodu", "stok_kodu", QStringLiteral("STOK KODU"), 110, Kind::Text);
    grdAramaViewStokAdi = k("grdAramaViewStokAdi", "stok_adi", QStringLiteral("ÜRÜN ADI"), 220, Kind::Text);
    grdAramaViewStokNot = k("grdAramaViewStokNot", "STOKNOT", QStringLiteral("Not"), 32, Kind::Icon);
    grdAramaViewUreticiKodu = k("grdAramaViewUreticiKodu", "uretici_kodu", QStringLiteral("ORJİNAL KODU"), 104, Kind::Text);
    grdAramaViewMarka = k("grdAramaViewMarka", "Marka", QStringLiteral("TEDARİKÇİ"), 90, Kind::Text);
    grdAramaViewAciklama = k("grdAramaViewAciklama", "ACIKLAMA", QStringLiteral("AÇIKLAMA"), 110, Kind::Text);
    grdAramaViewAciklama1 = k("grdAramaViewAciklama1", "ACIKLAMA1", QString(), 80, Kind::Text);
    grdAramaViewAciklama2 = k("grdAramaViewAciklama2", "ACIKLAMA2", QString(), 80, Kind::Text);
    grdAramaViewStokIcon = k("grdAramaViewStokIcon", "STOKICON", QStringLiteral("Alım / Sepet"), 80, Kind::Icon);
    // The purchase/basket column is the only one visible before any column settings arrive. It is
    // also the column that sonucGeldi puts the current cell in.
    grdAramaViewStokIcon->setVisible(true);
    grdAramaViewArac = k("grdAramaViewArac", "arac_marka", QStringLiteral("ARAÇ"), 90, Kind::Text);
    grdAramaViewmuadil = k("grdAramaViewmuadil", "muadil", QStringLiteral("MUADİL"), 62, Kind::Icon);
    grdAramaViewmuadil->setHeaderHint(QStringLiteral("Muadillerin gelmesi için çif tıklayınız.."));
    grdAramaViewtamamlayici = k("grdAramaViewtamamlayici", "tamamlayici", QStringLiteral("T"), 24, Kind::Icon);
    grdAramaViewtamamlayici->setHeaderHint(QStringLiteral("Tamamlayıcı Ürün"));
    grdAramaViewKampanyaAciklama = k("grdAramaViewKampanyaAciklama", "KMP_ACIKLAMA", QStringLiteral("KMP"), 36, Kind::Icon);
    grdAramaViewBirim = k("grdAramaViewBirim", "olcu_br1", QStringLiteral("BİRİM"), 50, Kind::Text);
    grdAramaViewMinSipAdet = k("grdAramaViewMinSipAdet", "br1_payda", QStringLiteral("MİN. SİP. ADET"), 96, Kind::Number, AdetBicimi);
    grdAramaViewKoliAdet = k("grdAramaViewKoliAdet", "br2_payda", QStringLiteral("KOLİ ADET"), 72, Kind::Number, AdetBicimi);
    grdAramaViewStokDurumu = k("grdAramaViewStokDurumu", "stok_durum", QStringLiteral("Stok "), 50, Kind::Icon);
    grdAramaViewStokDurumu1 = k("grdAramaViewStokDurumu1", "stok_durum1", QStringLiteral("2"), 50, Kind::Icon);
    grdAramaViewStokDurumu2 = k("grdAramaViewStokDurumu2", "stok_durum2", QStringLiteral("3"), 50, Kind::Icon);
    grdAramaViewStokDurumu3 = k("grdAramaViewStokDurumu3", "", QStringLiteral("4"), 50, Kind::Icon);
    grdAramaViewFabrikaStok = k("grdAramaViewFabrikaStok", "TSTOKDURUM", QStringLiteral("Fabrika Stok"), 88, Kind::Icon);
    grdAramaViewGiris = k("grdAramaViewGiris", "GIRISMIK", QStringLiteral("GİRİŞ"), 60, Kind::Number, AdetBicimi);
    grdAramaViewCikis = k("grdAramaViewCikis", "CIKISMIK", QStringLiteral("ÇIKIŞ"), 60, Kind::Number, AdetBicimi);
    grdAramaViewBakiye = k("grdAramaViewBakiye", "stok_bakiye", QStringLiteral("BAKIYE"), 60, Kind::Number, AdetBicimi);
    grdAramaViewBakiye1 = k("grdAramaViewBakiye1", "stok_bakiye1", QStringLiteral("DEPO"), 60, Kind::Number, AdetBicimi);
    grdAramaViewBakiye2 = k("grdAramaViewBakiye2", "stok_bakiye2", QStringLiteral("DEPO 3"), 60, Kind::Number, AdetBicimi);
    grdAramaViewBakiye3 = k("grdAramaViewBakiye3", "stok_bakiye3", QString(), 60, Kind::Number, AdetBicimi);
    grdAramaViewKampanya = k("grdAramaViewKampanya", "KAMPANYA", QStringLiteral("KMP"), 36, Kind::Icon);
    grdAramaViewDovizFiat = k("grdAramaViewDovizFiat", "DOV_FIAT", QStringLiteral("DÖVİZ FİYATI"), 92, Kind::Money, FiyatBicimi);
    grdAramaViewDovizTipi = k("grdAramaViewDovizTipi", "DOVIZ_ACIKLAMA", QStringLiteral("DÖVİZ TİPİ"), 78, Kind::Text);
    grdAramaViewListeFiyati = k("grdAramaViewListeFiyati", "LISTE_FIAT", QStringLiteral("LİSTE FİYATI"), 96, Kind::Money, FiyatBicimi);
    grdAramaViewKampanyaFiyati = k("grdAramaViewKampanyaFiyati", "", QStringLiteral("KAMPANYA FIYATI"), 116, Kind::Money, FiyatBicimi);
    grdAramaViewPuan = k("grdAramaViewPuan", "STOKPUAN", QStringLiteral("Puan"), 50, Kind::Number);
    grdAramaViewPuanDeger = k("grdAramaViewPuanDeger", "STOKPUANDEGER", QStringLiteral("Stok puan Değeri"), 80, Kind::Number);
    grdAramaViewIsk1 = k("grdAramaViewIsk1", "oran1", QStringLiteral("İSK1 %"), 50, Kind::Number, AdetBicimi);
    grdAramaViewIsk2 = k("grdAramaViewIsk2", "oran2", QStringLiteral("İSK2 %"), 50, Kind::Number, AdetBicimi);
    grdAramaViewIsk3 = k("grdAramaViewIsk3", "oran3", QStringLiteral("İSK3 %"), 50, Kind::Number, AdetBicimi);
    grdAramaViewIsk4 = k("grdAramaViewIsk4", "oran4", QStringLiteral("İSK1 %"), 50, Kind::Number, AdetBicimi);
    grdAramaViewIsk5 = k("grdAramaViewIsk5", "ORAN5", QStringLiteral("KMP %"), 50, Kind::Number, AdetBicimi);
    grdAramaViewIsk6 = k("grdAramaViewIsk6", "ORAN6", QStringLiteral("İSK6 %"), 50, Kind::Number, AdetBicimi);
    grdAramaViewIsk7 = k("grdAramaViewIsk7", "ORAN7", QString(), 50, Kind::Number, AdetBicimi);
    grdAramaViewNetMaliyet = k("grdAramaViewNetMaliyet", "netmaliyet", QStringLiteral("NET MALİYET"), 100, Kind::Money, TlBicimi);
    grdAramaViewKDVDahilMaliyet = k("grdAramaViewKDVDahilMaliyet", "KDVNETMALIYET", QStringLiteral("KDV DAHİL NET MALİYET"), 150, Kind::Money, TlBicimi);
    grdAramaViewSizinFiat = k("grdAramaViewSizinFiat", "sizin_fiat", QStringLiteral("SATIŞ FİYATINIZ"), 120, Kind::Money, TlBicimi);
    grdAramaViewIskFiat = k("grdAramaViewIskFiat", "ISKFIAT", QStringLiteral("İsk. Fiyat"), 90, Kind::Money, TlBicimi);
    grdAramaViewRafKodu = k("grdAramaViewRafKodu", "raf_kodu", QStringLiteral("Raf Kodu"), 70, Kind::Text);
    grdAramaViewRenk1 = k("grdAramaViewRenk1", "RENK1", QStringLiteral("RENK"), 40, Kind::Number);

    // The footer counts the rows.
    grdAramaViewstokkodu->setSummary(GridColumn::Summary::Count);

    // ---- icons ----
    grdAramaViewResim->setDecorationProvider([this](const GridModel&, int satir) { return resimHucresi(satir); });
    // The icon columns return an empty QVariant when there is nothing to show, which leaves the
    // cell blank.
    grdAramaViewStokNot->setDecorationProvider([](const GridModel& m, int satir) -> QVariant {
        return sayi(m.value(satir, QStringLiteral("STOKNOT"))) == 1 ? QVariant(kucukIkon(NotIkonu)) : QVariant();
    });
    grdAramaViewStokIcon->setDecorationProvider([](const GridModel& m, int satir) -> QVariant {
        const int no = stokIkonNo(metin(m.value(satir, QStringLiteral("STOKICON"))));
        return no < 0 ? QVariant() : QVariant(stokIkonIkonu(no));
    });
    // "1" means an equivalent exists in stock (icon 0, green) and "2" one without stock (icon 1,
    // red). When the profile turns MuadilVarYok off, both become icon 2, blue. With no profile
    // bound, the distinction stays.
    grdAramaViewmuadil->setDecorationProvider([this](const GridModel& m, int satir) -> QVariant {
        const QString v = metin(m.value(satir, QStringLiteral("muadil")));
        int no = -1;
        if (v == QLatin1String("1"))
            no = 0;
        else if (v == QLatin1String("2"))
            no = 1;
        if (no < 0)
            return {};
        // Without the in-stock distinction one icon stands for any equivalent.
        if (m_profil && !m_profil->MuadilVarYok)
            no = 2;
        return muadilIkonu(no);
    });
    grdAramaViewtamamlayici->setDecorationProvider([](const GridModel& m, int satir) -> QVariant {
        return sayi(m.value(satir, QStringLiteral("tamamlayici"))) == 1 ? QVariant(kucukIkon(23)) : QVariant();
    });
    grdAramaViewKampanyaAciklama->setDecorationProvider([](const GridModel& m, int satir) -> QVariant {
        return sayi(m.value(satir, QStringLiteral("KMP_ACIKLAMA"))) == 1 ? QVariant(kucukIkon(38)) : QVariant();
    });
    // Each provider captures its own column and reads that column's field, so one lambda serves
    // all four stock-status columns.
    for (GridColumn* c : {grdAramaViewStokDurumu, grdAramaViewStokDurumu1, grdAramaViewStokDurumu2, grdAramaViewStokDurumu3}) {
        c->setDecorationProvider([c](const GridModel& m, int satir) -> QVariant {
            const int no = stokDurumIkonNo(metin(m.value(satir, c)));
            return no < 0 ? QVariant() : QVariant(kucukIkon(no));
        });
    }
    grdAramaViewFabrikaStok->setDecorationProvider([](const GridModel& m, int satir) -> QVariant {
        return metin(m.value(satir, QStringLiteral("TSTOKDURUM"))) == QLatin1String("1") ? QVariant(kucukIkon(3)) : QVariant();
    });
    grdAramaViewKampanya->setDecorationProvider([](const GridModel& m, int satir) -> QVariant {
        const double v = sayi(m.value(satir, QStringLiteral("KAMPANYA")));
        if (v == 1)
            return kucukIkon(7);
        if (v == 2)
            return kucukIkon(9);
        return {};
    });

    // ---- balance cells ----
    for (GridColumn* c : {grdAramaViewBakiye, grdAramaViewBakiye1, grdAramaViewBakiye2, grdAramaViewBakiye3}) {
        // Only the main balance column may turn blue for factory stock; the depot columns are
        // either green or red.
        const bool ana = c == grdAramaViewBakiye;
        c->setCellStyleProvider([c, ana](const GridModel& m, int satir) -> std::optional<GridColumn::CellStyle> {
            // A cell that cannot be coloured is drawn plainly.
            try {
                return bakiyeRengi(m.value(satir, c), ana, m.value(satir, QStringLiteral("TSTOKDURUM")));
            } catch (...) {
                return std::nullopt;
            }
        });
    }
}

void AramaIzgarasi::menuyuKur()
{
    // The view's own popup menu is reused, so this grid's items appear after whatever the
    // framework put there.
    pmArama = view()->popupMenu();
    pmArama->setObjectName(QStringLiteral("pmArama"));
    // The framework's export item moves to its place in this grid's menu.
    pmArama->removeAction(view()->excelAction());

    // Creates an action owned by the grid and appends it to the menu. Only actions with a shortcut
    // are also added to the grid widget, because a widget-context shortcut fires only through a
    // widget that holds the action.
    auto oge = [this](const char* ad, const QString& baslik, QKeySequence kisayol = {}) {
        auto* a = new QAction(baslik, this);
        a->setObjectName(QLatin1String(ad));
        if (!kisayol.isEmpty()) {
            a->setShortcut(kisayol);
            // Active while the grid (or a page that adds the action) has the focus, so other
            // grids keep their own Ctrl+C.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        pmArama->addAction(a);
        return a;
    };
    mmTakipListesineEkle = oge("mmTakipListesineEkle", QStringLiteral("Takip Listesine Ekle"));
    AlanAyarlar1 = oge("AlanAyarlar1", QStringLiteral("Alan Ayarları"));
    mmResimGoster = oge("mmResimGoster", QStringLiteral("Resim Göster"), QKeySequence(Qt::CTRL | Qt::Key_R));
    pmArama->addSeparator();
    mmMuadilleriniGoster = oge("mmMuadilleriniGoster", QStringLiteral("Muadillerini Göster"), QKeySequence(Qt::CTRL | Qt::Key_D));
    amamlaycrnleriGster1 = oge("amamlaycrnleriGster1", QStringLiteral("Tamamlayıcı Ürünleri Göster"));
    amamlaycrnleriGster1->setVisible(false);
    pmArama->addSeparator();
    // Put back after the second separator. It stays hidden until sirketAyarlariniUygula finds a
    // user of type 2.
    mnItemArama_Excel = view()->excelAction();
    mnItemArama_Excel->setObjectName(QStringLiteral("mnItemArama_Excel"));
    mnItemArama_Excel->setVisible(false);
    pmArama->addAction(mnItemArama_Excel);
    mnItemArama_StokHareket = oge("mnItemArama_StokHareket", QStringLiteral("Cari Bazda Stok Hareket"), QKeySequence(Qt::CTRL | Qt::Key_W));
    mmStokHareket = oge("mmStokHareket", QStringLiteral("Stok Hareket"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    mmStokHareket->setVisible(false);
    mmStokHareket->setEnabled(false);
    mmStokKoduKopyala = oge("mmStokKoduKopyala", QStringLiteral("Stok Kodu Kopyala"), QKeySequence(Qt::CTRL | Qt::Key_C));
    pmArama->addSeparator();
    mmSiparisBakiye = oge("mmSiparisBakiye", QStringLiteral("Stok Bazında Sipariş Bakiyelerini Göster"));
    mmSiparisBakiyeCari = oge("mmSiparisBakiyeCari", QStringLiteral("Cari Bazında Sipariş Bakiyelerini Göster"));
    mnUrunSepetMusteri = oge("mnUrunSepetMusteri", QStringLiteral("Ürün Sepet Müşteri Listesi"));
    // Order and basket reports stay hidden until sirketAyarlariniUygula finds a staff user.
    for (QAction* a : {mmSiparisBakiye, mmSiparisBakiyeCari, mnUrunSepetMusteri})
        a->setVisible(false);

    // Without a bound session the item does nothing. When the column dialog reports a change, the
    // user's settings are read again and reapplied through GetGridValues.
    connect(AlanAyarlar1, &QAction::triggered, this, [this] {
        if (!m_profil || !m_kullanici)
            return;
        if (TfrmKolonAyar::Ac(*m_profil, *m_kullanici, window()))
            GetGridValues();
    });
    connect(mmResimGoster, &QAction::triggered, this, &AramaIzgarasi::resimGoster);
    connect(mmMuadilleriniGoster, &QAction::triggered, this, &AramaIzgarasi::muadilleriGoster);
    connect(amamlaycrnleriGster1, &QAction::triggered, this, &AramaIzgarasi::tamamlayicilariGoster);
    // Copies the trimmed raw value of the current cell.
    connect(mmStokKoduKopyala, &QAction::triggered, this, [this] { hucreKopyala(view()); });
}

void AramaIzgarasi::ipuclariniKur()
{
    // These hints are worked out on demand from the row's code and the session, see
    // stokDurumuKolonIpucu.
    for (GridColumn* c : {grdAramaViewStokDurumu, grdAramaViewStokDurumu1, grdAramaViewStokDurumu2, grdAramaViewStokDurumu3})
        c->setHintProvider([this, c](const GridModel&, int satir) { return stokDurumuKolonIpucu(c, satir); });

    // Runs a stored procedure on each hint request, but only for codes that include "other
    // baskets" (digit 4). For code "14" the other-basket quantity is queried; for "3" or "234" it
    // is not, and n stays "0".
    grdAramaViewStokIcon->setHintProvider([this](const GridModel& m, int satir) -> QString {
        const QString kod = metin(m.value(satir, QStringLiteral("STOKICON")));
        QString n = QStringLiteral("0");
        if (stokIkonMiktarGerekli(kod)) {
            Query q;
            q.sql(QStringLiteral("EXEC ap_StokDigerSepetMiktar :STOKKODU,:CARIKODU"));
            q.bind(QStringLiteral("STOKKODU"), stokKodu(satir));
            q.bind(QStringLiteral("CARIKODU"), m_kullanici ? m_kullanici->CariKodu : QString());
            q.open();
            if (!q.eof() && !q.columns().isEmpty())
                n = q.value(q.columns().first()).toString();
        }
        return stokIkonIpucu(kod, n);
    });

    // The list-price hint sums up the discount chain and net prices of the row, see
    // listeFiyatiIpucu.
    grdAramaViewListeFiyati->setHintProvider([](const GridModel& m, int satir) { return listeFiyatiIpucu(m, satir); });
    grdAramaViewSizinFiat->setHintProvider([this](const GridModel&, int satir) { return sizinFiatIpucu(satir); });

    // The hint text follows the same MuadilVarYok rule as the icon, so the two always agree.
    grdAramaViewmuadil->setHintProvider([this](const GridModel& m, int satir) -> QString {
        const QString v = metin(m.value(satir, QStringLiteral("muadil")));
        const bool ayrim = m_profil && m_profil->MuadilVarYok;
        if (v == QLatin1String("1"))
            return ayrim ? QStringLiteral("Muadili var, stokta mevcut") : QStringLiteral("Muadili var");
        if (v == QLatin1String("2"))
            return ayrim ? QStringLiteral("Muadili var, stokta mevcut değil") : QStringLiteral("Muadili var");
        return {};
    });
    grdAramaViewtamamlayici->setHintProvider([](const GridModel& m, int satir) -> QString {
        return sayi(m.value(satir, QStringLiteral("tamamlayici"))) > 0 ? QStringLiteral("Tamamlayıcısı var") : QString();
    });
    grdAramaViewKampanya->setHintProvider([](const GridModel& m, int satir) -> QString {
        const double v = sayi(m.value(satir, QStringLiteral("KAMPANYA")));
        if (v == 1)
            return QStringLiteral("Net Fiyat Kampanyası");
        if (v == 2)
            return QStringLiteral("Yüzde Kampanyası");
        return {};
    });
    // Only rows flagged with a note query the server, and they do so on every hint request; the
    // text is the first column of the first row returned.
    grdAramaViewStokNot->setHintProvider([this](const GridModel& m, int satir) -> QString {
        if (sayi(m.value(satir, QStringLiteral("STOKNOT"))) != 1)
            return {};
        Query q;
        q.sql(QStringLiteral("EXEC ap_GetStokBilgi :STOKKODU")).bind(QStringLiteral("STOKKODU"), stokKodu(satir));
        return ilkDeger(q);
    });
    grdAramaViewFabrikaStok->setHintProvider([this](const GridModel& m, int satir) -> QString {
        if (metin(m.value(satir, QStringLiteral("TSTOKDURUM"))) != QLatin1String("1"))
            return {};
        Query q;
        q.sql(QStringLiteral("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI"));
        q.bind(QStringLiteral("STOKKODU"), stokKodu(satir));
        // Sends whether the user is staff, so the procedure can tailor the supplier text. With no
        // user bound, false is sent.
        q.bind(QStringLiteral("PLASIYERMI"), m_kullanici && m_kullanici->personel());
        return ilkDeger(q);
    });
}

// ---- connection to the session ----

void AramaIzgarasi::baglan(TProperties& profil, TProgramUser& kullanici)
{
    // The grid keeps pointers and does not own them, so the profile and the user must outlive it.
    // Until this is called, sirketAyarlariniUygula, GetGridValues, FirmaProfiliUygula and the
    // column-settings item do nothing.
    m_profil = &profil;
    m_kullanici = &kullanici;
    view()->applyProfile(profil);
}

void AramaIzgarasi::setBulDugmesi(QPushButton* dugme)
{
    m_bulDugmesi = dugme;
}

// ---- rows ----

void AramaIzgarasi::yukle(std::unique_ptr<Query> acikSorgu)
{
    // Decoded pictures are keyed by row, so the cache must be emptied before another result fills
    // those rows.
    m_resimler.clear();
    model()->setQuery(std::move(acikSorgu));
    sonucGeldi();
}

// The same as yukle, for rows that are already in memory instead of an open query.
void AramaIzgarasi::satirlariYukle(const QStringList& alanlar, QVector<QVariantList> satirlar)
{
    m_resimler.clear();
    model()->setRows(alanlar, std::move(satirlar));
    sonucGeldi();
}

// A new result stands on its first row, as a freshly opened dataset does.
void AramaIzgarasi::sonucGeldi()
{
    // The focus change of the new result is told once, after the result itself.
    m_sonucYukleniyor = true;
    // On an empty result the current index is left alone, and the signal that follows reports
    // whatever row the view then gives.
    if (model()->rowCount() > 0)
        view()->setCurrentIndex(model()->index(0, model()->columnIndex(grdAramaViewStokIcon)));
    m_sonucYukleniyor = false;
    // The result signal comes first, so listeners can read the new rows before they react to the
    // focus row.
    Q_EMIT sonucDegisti();
    Q_EMIT odakSatiriDegisti(view()->currentRowIndex());
}

// Resets the cache, the rows and the focus the same way as a load, and reports no focus row (-1).
void AramaIzgarasi::temizle()
{
    m_resimler.clear();
    m_sonucYukleniyor = true;
    model()->clear();
    m_sonucYukleniyor = false;
    Q_EMIT sonucDegisti();
    Q_EMIT odakSatiriDegisti(-1);
}

bool AramaIzgarasi::acikMi() const
{
    // "Open" means the model has fields, even when it has zero rows; odakSatiri still needs at
    // least one row.
    return !model()->fields().isEmpty();
}

int AramaIzgarasi::satirSayisi() const
{
    return model()->rowCount();
}

void AramaIzgarasi::gorunumAyarla(bool katalog)
{
    // Catalogue mode swaps the small picture flag (IMG) for the picture bytes (STOK_IMG), widens
    // the column from 42 to 200 and fixes a taller row height. The cache is emptied because the
    // cells now show different content.
    m_katalog = katalog;
    m_resimler.clear();
    grdAramaViewResim->setField(katalog ? QStringLiteral("STOK_IMG") : QStringLiteral("IMG"));
    grdAramaViewResim->setKind(katalog ? Kind::Picture : Kind::Icon);
    grdAramaViewResim->setWidth(katalog ? 200 : 42);
    view()->setFixedRowHeight(katalog ? KatalogSatirYuksekligi : GridView::DefaultRowHeight);
}

QVariant AramaIzgarasi::resimHucresi(int satir) const
{
    // In list mode a row shows icon 18 only when IMG equals 1.
    if (!m_katalog)
        return sayi(model()->value(satir, QStringLiteral("IMG"))) == 1 ? QVariant(kucukIkon(18)) : QVariant();
    const QVariant v = model()->value(satir, QStringLiteral("STOK_IMG"));
    if (v.typeId() != QMetaType::QByteArray || v.toByteArray().isEmpty())
        return {};
    // Decoded once per product while the result is shown; a picture that cannot be decoded is
    // remembered as empty.
    const QString anahtar = stokKodu(satir) + QLatin1Char('#') + QString::number(satir);
    // The key joins the stock code and the row number, for example "ABC#3", so one product has a
    // separate entry on each row.
    auto it = m_resimler.constFind(anahtar);
    if (it == m_resimler.constEnd()) {
        // When more than 400 pictures are held, the whole cache is dropped rather than trimmed,
        // and decoding starts again from nothing.
        if (m_resimler.size() > 400)
            m_resimler.clear();
        QPixmap p;
        // A failed decode leaves a null pixmap, which is stored anyway. The cell then stays empty
        // without a new decode on every repaint.
        p.loadFromData(v.toByteArray());
        it = m_resimler.insert(anahtar, p);
    }
    return it->isNull() ? QVariant() : QVariant(*it);
}

QString AramaIzgarasi::stokKodu(int satir) const
{
    return metin(model()->value(satir, QStringLiteral("stok_kodu")));
}

std::optional<AramaIzgarasi::OdakSatiri> AramaIzgarasi::odakSatiri() const
{
    if (!acikMi() || model()->rowCount() == 0)
        return std::nullopt;
    // The view can report no row, or one past the end after a reload; the first row is used
    // instead.
    int satir = view()->currentRowIndex();
    if (satir < 0 || satir >= model()->rowCount())
        satir = 0;   // an open result always stands on a row
    OdakSatiri s;
    s.satir = satir;
    s.stokKodu = stokKodu(satir);
    s.stokAdi = metin(model()->value(satir, QStringLiteral("stok_adi")));
    return s;
}

void AramaIzgarasi::menuIslemiAyarla(QAction* oge, std::function<void(const OdakSatiri&)> islem)
{
    // The callback is moved into the connection and runs only when there is a focus row and the
    // function is not empty.
    connect(oge, &QAction::triggered, this, [this, islem = std::move(islem)] {
        if (const auto s = odakSatiri(); s && islem)
            islem(*s);
    });
}

// ---- column sets ----

void AramaIzgarasi::sirketBasliklariniUygula(const TProperties& p, const SirketBaslikKolonlari& k)
{
    // An empty caption from the profile keeps the column's current caption.
    auto baslik = [](GridColumn* c, const QString& yeni) {
        if (!yeni.isEmpty())
            c->setCaption(yeni);
    };
    // Each status caption names both the status column and the balance column with the same index.
    // StokDurumCaption1 set to "DEPO 2", for example, renames grdAramaViewStokDurumu1 and
    // grdAramaViewBakiye1.
    const QString durum[4] = {p.StokDurumCaption, p.StokDurumCaption1, p.StokDurumCaption2, p.StokDurumCaption3};
    for (int i = 0; i < 4; ++i) {
        baslik(k.durum[i], durum[i]);
        baslik(k.bakiye[i], durum[i]);
    }
    const QString isk[7] = {p.IskKolon1, p.IskKolon2, p.IskKolon3, p.IskKolon4, p.IskKolon5, p.IskKolon6, p.IskKolon7};
    for (int i = 0; i < 7; ++i)
        baslik(k.isk[i], isk[i]);
}

void AramaIzgarasi::sirketAyarlariniUygula()
{
    if (!m_profil)
        return;
    sirketBasliklariniUygula(*m_profil,
                             {{grdAramaViewStokDurumu, grdAramaViewStokDurumu1, grdAramaViewStokDurumu2, grdAramaViewStokDurumu3},
                              {grdAramaViewBakiye, grdAramaViewBakiye1, grdAramaViewBakiye2, grdAramaViewBakiye3},
                              {grdAramaViewIsk1, grdAramaViewIsk2, grdAramaViewIsk3, grdAramaViewIsk4, grdAramaViewIsk5,
                               grdAramaViewIsk6, grdAramaViewIsk7}});

    Q_EMIT grdAramaViewmuadil->changed();   // the equivalents icons follow MuadilVarYok

    const bool personel = m_kullanici && m_kullanici->personel();
    // Export is offered only to users of type 2. The three order and basket items are offered to
    // staff, and all four stay hidden when no user is bound.
    mnItemArama_Excel->setVisible(m_kullanici && m_kullanici->KullaniciTipi == 2);
    mmSiparisBakiye->setVisible(personel);
    mmSiparisBakiyeCari->setVisible(personel);
    mnUrunSepetMusteri->setVisible(personel);
}

void AramaIzgarasi::GetGridValues()
{
    if (!m_kullanici)
        return;
    // The user's code is bound as a parameter by the reader, never pasted into the statement.
    kolonAyarlariniUygula(KolonAyarlari::oku(*m_kullanici));
}

void AramaIzgarasi::kolonAyarlariniUygula(const KolonAyarlari& ayarlar)
{
    // Storing the settings and marking them applied lets later permission updates redo the flag
    // step too. The price column's caption comes from the settings.
    m_ayarlar = ayarlar;
    m_ayarlarUygulandi = true;
    grdAramaViewSizinFiat->setCaption(ayarlar.baslik);
    gorunurlukleriYenile();
    Q_EMIT kolonAyarlariDegisti(m_ayarlar);
}

void AramaIzgarasi::yetkileriUygula(const Yetkiler& yetkiler)
{
    if (!yetkiler.satirVar)
        return;   // no permission row: everything keeps its state
    m_yetkiler = yetkiler;
    gorunurlukleriYenile();
}

bool AramaIzgarasi::yetkiIzinVerir(const GridColumn* kolon) const
{
    // Until a permission row arrives, nothing is withheld. Only the picture, equivalents and main
    // balance columns are governed by permissions.
    if (!m_yetkiler)
        return true;
    if (kolon == grdAramaViewResim)
        return m_yetkiler->RESIM_GOSTER;
    if (kolon == grdAramaViewmuadil)
        return m_yetkiler->MUADIL_GOSTER;
    if (kolon == grdAramaViewBakiye)
        return !m_yetkiler->MIKTAR_GOSTERME;
    return true;
}

void AramaIzgarasi::gorunurlukleriYenile()
{
    // Before any column settings are applied, only the permission step below runs, so columns keep
    // their current visibility.
    if (m_ayarlarUygulandi) {
        const KolonAyarlari& a = m_ayarlar;
        const std::pair<GridColumn*, const char*> tekil[] = {
            {grdAramaViewResim, "kl_resim"},
            {grdAramaViewstokkodu, "kl_stok_kodu"},
            {grdAramaViewStokAdi, "kl_stok_adi"},
            {grdAramaViewMarka, "kl_marka"},
            {grdAramaViewArac, "KL_ARAC"},
            {grdAramaViewMinSipAdet, "kl_min_siparisadet"},
            {grdAramaViewKoliAdet, "kl_KOLIADEDI"},
            {grdAramaViewKampanyaFiyati, "kl_kampanya_fiyati"},
            {grdAramaViewSizinFiat, "kl_sizin_fiyatiniz"},
            {grdAramaViewIskFiat, "kl_isk_fiat"},
            {grdAramaViewmuadil, "kl_muadil"},
            {grdAramaViewtamamlayici, "kl_tamamlayici"},
            {grdAramaViewKampanya, "kl_kampanya"},
            {grdAramaViewStokNot, "kl_stoknot"},
            {grdAramaViewDovizFiat, "kl_dovizfiat"},
            {grdAramaViewDovizTipi, "kl_doviztipi"},
            {grdAramaViewBirim, "kl_birim"},
            {grdAramaViewFabrikaStok, "kl_TedarikciDurum"},
            {grdAramaViewListeFiyati, "kl_liste_fiyati"},
            {grdAramaViewIsk1, "kl_isk1"},
            {grdAramaViewIsk2, "kl_isk2"},
            {grdAramaViewIsk3, "kl_isk3"},
            {grdAramaViewIsk4, "kl_isk4"},
            {grdAramaViewIsk5, "kl_isk5"},
            {grdAramaViewIsk6, "kl_isk6"},
            {grdAramaViewIsk7, "kl_isk7"},
            {grdAramaViewNetMaliyet, "kl_net_maliyet"},
            {grdAramaViewKDVDahilMaliyet, "kl_kdv_dahil_net_maliyet"},
            {grdAramaViewUreticiKodu, "kl_ureticikodu"},
            {grdAramaViewRafKodu, "kl_rafkodu"},
        };
        for (const auto& [kolon, bayrak] : tekil)
            kolon->setVisible(a.gorunur(QLatin1String(bayrak)));

        // The company's number of stock columns decides how many of the stock-status and
        // balance columns the two flags bring.
        const int stokKolonu = m_profil ? m_profil->StokDurum : 1;
        // With StokDurum at 1 only the first status and balance columns show, at 2 the second
        // joins them, and at 3 or more the third. The fourth of each is not set here.
        const bool durum = a.gorunur(QStringLiteral("kl_stok_durumu"));
        grdAramaViewStokDurumu->setVisible(durum);
        grdAramaViewStokDurumu1->setVisible(durum && stokKolonu > 1);
        grdAramaViewStokDurumu2->setVisible(durum && stokKolonu >= 3);
        const bool bakiye = a.gorunur(QStringLiteral("kl_bakiye"));
        grdAramaViewBakiye->setVisible(bakiye);
        grdAramaViewBakiye1->setVisible(bakiye && stokKolonu > 1);
        grdAramaViewBakiye2->setVisible(bakiye && stokKolonu >= 3);

        // The two point columns follow only the profile, never the user's flags.
        grdAramaViewPuan->setVisible(m_profil && m_profil->PuanUygulamasi);
        grdAramaViewPuanDeger->setVisible(m_profil && m_profil->PuanDeger);
    }
    // Permissions withhold, whatever the flags say.
    for (GridColumn* c : {grdAramaViewResim, grdAramaViewmuadil, grdAramaViewBakiye})
        if (!yetkiIzinVerir(c))
            c->setVisible(false);
}

void AramaIzgarasi::FirmaProfiliUygula(QWidget* kok)
{
    if (!m_profil)
        return;
    // One firm per build: each place tests the exact profile name; there is no table of firms.
    if (m_profil->FCompanyBr == QLatin1String("Veltra")) {
        // The root widget is searched by object name, so any widget that is missing is skipped.
        // Only a profile whose FCompanyBr equals the literal above gets these changes.
        if (kok) {
            if (auto* l = kok->findChild<QLabel*>(QStringLiteral("lblTedarikci")))
                l->setText(QStringLiteral("Marka"));
            if (auto* b = kok->findChild<QWidget*>(QStringLiteral("btnGorunum")))
                b->setVisible(true);
            if (auto* e = kok->findChild<QWidget*>(QStringLiteral("edtHizliArama")))
                e->setFixedWidth(400);
            // For users of type 2 the "today" page is shown through its tab when it lives in a tab
            // widget (see sayfayiGoster).
            if (m_kullanici && m_kullanici->KullaniciTipi == 2)
                if (auto* t = kok->findChild<QWidget*>(QStringLiteral("tabBugunCikan")))
                    sayfayiGoster(t);
        }
        grdAramaViewMarka->setCaption(QStringLiteral("Marka"));
        grdAramaViewAciklama->setCaption(QStringLiteral("ÖN ÖDEMELİ PEŞİN FİYATI"));
        // The firm's server sends its prepaid cash price in this column: an amount like its neighbours.
        grdAramaViewAciklama->setKind(GridColumn::Kind::Money);
        grdAramaViewAciklama->setFormat(TlBicimi);
        grdAramaViewAciklama->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdAramaViewAciklama->setVisible(true);
        // The description column, reused as an amount, is moved relative to the VAT-inclusive cost
        // column in the view.
        view()->moveColumn(grdAramaViewAciklama, grdAramaViewKDVDahilMaliyet);
        if (m_kullanici && m_kullanici->KullaniciTipi == 2)
            mmStokHareket->setVisible(true);
    }
    // A hidden item is also disabled, so its Ctrl+Q shortcut cannot fire while the user cannot see
    // it. This holds for every profile, not just the one above.
    mmStokHareket->setEnabled(mmStokHareket->isVisible());
}

// A page of a tab control is shown through its tab; any other widget directly.
void AramaIzgarasi::sayfayiGoster(QWidget* sayfa)
{
    // A tab page is the child of the tab widget's internal stack, not of the tab widget itself, so
    // the search walks up the ancestors until some tab widget holds the page.
    for (QWidget* w = sayfa->parentWidget(); w; w = w->parentWidget()) {
        if (auto* tab = qobject_cast<QTabWidget*>(w)) {
            const int i = tab->indexOf(sayfa);
            if (i >= 0) {
                tab->setTabVisible(i, true);
                return;
            }
        }
    }
    sayfa->setVisible(true);
}

// ---- keys, focus, double-click ----

bool AramaIzgarasi::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view()) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            // Enter is consumed only when there is a focus row. Without one, the key goes on to
            // Grid::eventFilter as usual.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && siparisEkleOdak()) {
                k->accept();
                return true;
            }
            break;
        }
        // The search button stops being the dialog's default while the grid has focus, so Enter
        // adds to the order instead of repeating the search; losing focus makes it the default
        // again.
        case QEvent::FocusIn:
            // Enter belongs to the grid while it has the focus.
            if (m_bulDugmesi)
                m_bulDugmesi->setDefault(false);
            break;
        case QEvent::FocusOut:
            if (m_bulDugmesi)
                m_bulDugmesi->setDefault(true);
            break;
        default:
            break;
        }
    }
    return Grid::eventFilter(watched, event);
}

bool AramaIzgarasi::siparisEkleOdak()
{
    const auto s = odakSatiri();
    if (!s)
        return false;
    // The source tag "liste" goes to the order callback. The key still counts as handled when no
    // callback is set.
    if (m_siparisEkle)
        m_siparisEkle(s->stokKodu, QStringLiteral("liste"));
    return true;
}

void AramaIzgarasi::grdAramaViewCellDblClick(const QModelIndex& index)
{
    if (!index.isValid() || !acikMi())
        return;
    const int satir = index.row();
    const GridColumn* kolon = model()->column(index.column());
    // A double-click on the picture column opens the picture window only for rows whose IMG flag
    // is 1; on any other row it does nothing and, like the other special columns, does not add to
    // the order.
    if (kolon == grdAramaViewResim) {
        if (sayi(model()->value(satir, QStringLiteral("IMG"))) == 1)
            TfrmResim::Goster(stokKodu(satir), metin(model()->value(satir, QStringLiteral("stok_adi"))), view(), window());
        return;
    }
    if (kolon == grdAramaViewmuadil) {
        if (sayi(model()->value(satir, QStringLiteral("muadil"))) > 0) {
            // muadilleriGoster reads the focus row, so the clicked cell must become current first.
            view()->setCurrentIndex(index);
            muadilleriGoster();
        }
        return;
    }
    if (kolon == grdAramaViewtamamlayici) {
        if (sayi(model()->value(satir, QStringLiteral("tamamlayici"))) == 1 && m_tamamlayici)
            m_tamamlayici(stokKodu(satir));
        return;
    }
    // A double-click on any column not handled above adds the product to the order, as Enter does.
    if (m_siparisEkle)
        m_siparisEkle(stokKodu(satir), QStringLiteral("liste"));
}

void AramaIzgarasi::resimGoster()
{
    const auto s = odakSatiri();
    if (!s || sayi(model()->value(s->satir, QStringLiteral("IMG"))) != 1)
        return;
    // The same flag test as the double-click, but for the focus row. Here no view is passed to the
    // picture window.
    TfrmResim::Goster(s->stokKodu, s->stokAdi, nullptr, window());
}

void AramaIzgarasi::muadilleriGoster()
{
    const auto s = odakSatiri();
    if (!s || sayi(model()->value(s->satir, QStringLiteral("muadil"))) <= 0)
        return;
    const QString muadilKod = metin(model()->value(s->satir, QStringLiteral("muadil_kod")));
    // With MuadilUygulama on, the equivalents open in their own window with a request built from
    // this grid; otherwise the equivalents code is handed to the search callback.
    if (m_profil && m_profil->MuadilUygulama) {
        if (m_muadilPenceresi)
            m_muadilPenceresi(muadilIstegi(muadilKod));
    } else if (m_muadilArama) {
        m_muadilArama(muadilKod);
    }
}

AramaIzgarasi::MuadilIstegi AramaIzgarasi::muadilIstegi(const QString& muadilKod) const
{
    // Copies this grid's current stock-column visibility and captions, along with whether the
    // stock-movement item is shown, into the request.
    MuadilIstegi istek;
    istek.fMuadilID = muadilKod;
    istek.fStokDurumVisible = grdAramaViewStokDurumu->isVisible();
    istek.fStokDurum1Visible = grdAramaViewStokDurumu1->isVisible();
    istek.fStokDurum2Visible = grdAramaViewStokDurumu2->isVisible();
    istek.fstokDurumFVisible = grdAramaViewFabrikaStok->isVisible();
    istek.fStokBakiyeVisible = grdAramaViewBakiye->isVisible();
    istek.fStokBakiye1Visible = grdAramaViewBakiye1->isVisible();
    istek.fStokBakiye2Visible = grdAramaViewBakiye2->isVisible();
    istek.fStokBakiyeCaption = grdAramaViewBakiye->caption();
    istek.fStokBakiye1Caption = grdAramaViewBakiye1->caption();
    istek.fStokBakiye2Caption = grdAramaViewBakiye2->caption();
    istek.fStokHareketVisible = mmStokHareket->isVisible();
    return istek;
}

void AramaIzgarasi::tamamlayicilariGoster()
{
    const auto s = odakSatiri();
    if (!s || sayi(model()->value(s->satir, QStringLiteral("tamamlayici"))) != 1)
        return;
    if (m_tamamlayici)
        m_tamamlayici(s->stokKodu);
}

void AramaIzgarasi::hucreKopyala(const GridView* view)
{
    if (!view)
        return;
    const QModelIndex i = view->currentIndex();
    if (!i.isValid())
        return;
    // The raw value rather than the displayed text, so an amount column gives the unformatted
    // number.
    const QVariant v = view->model()->data(i, GridModel::RawValueRole);
    QApplication::clipboard()->setText(metin(v));
}

// ---- hints ----

QString AramaIzgarasi::ipucu(const QString& kolonAdi, int satir) const
{
    // An unknown column name gives an empty hint. Otherwise the text is the model's tooltip data
    // for that cell.
    GridColumn* c = column(kolonAdi);
    if (!c)
        return {};
    return model()->data(model()->index(satir, model()->columnIndex(c)), Qt::ToolTipRole).toString();
}

QString AramaIzgarasi::stokDurumuKolonIpucu(const GridColumn* kolon, int satir) const
{
    const QString kod = metin(model()->value(satir, kolon));
    const bool ana = kolon == grdAramaViewStokDurumu;
    // Staff hovering on the main status column see open order totals instead of the plain text
    // when the profile asks for this or the code is "3YOL". If neither query finds lines, the hint
    // is empty; it does not fall back to the plain text.
    if (ana && m_kullanici && m_kullanici->personel()) {
        const bool yolda = m_profil && m_profil->YoldaSiparisMiktari;
        if (yolda || kod == QLatin1String("3YOL"))
            return personelYolIpucu(stokKodu(satir));
    }
    return stokDurumIpucu(kod, ana);
}

// Staff see the open incoming orders and the open customer orders of the product.
QString AramaIzgarasi::personelYolIpucu(const QString& stok)
{
    QString gelen;
    {
        Query q;
        // The latest date and the open quantity of incoming (G) orders.
        acikSiparisSorgusu(q, QStringLiteral("SELECT MAX(STHAR_TARIH) AS SIPARIS_TARIHI,SUM(STHAR_GCMIK-FIRMA_DOVTUT) AS ACIK_MIKTAR"),
                           QStringLiteral("G"));
        q.bind(QStringLiteral("STOKKODU"), stok);
        q.open();
        if (!q.eof()) {
            const QDateTime t = GridColumn::toDateTime(q.value(QStringLiteral("SIPARIS_TARIHI")));
            // With 12 units open this reads "Siparis Tarihi:" and the date, then " 12 Adet"; an
            // unreadable date leaves just the label.
            gelen = QStringLiteral("Siparis Tarihi:") + (t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy")) : QString())
                + QLatin1Char(' ') + kisaSayi(q.number(QStringLiteral("ACIK_MIKTAR"))) + QStringLiteral(" Adet");
        }
    }
    QString musteri;
    {
        Query q;
        acikSiparisSorgusu(q, QStringLiteral("SELECT SUM(STHAR_GCMIK-FIRMA_DOVTUT) AS ACIK_MIKTAR"), QStringLiteral("C"));
        q.bind(QStringLiteral("STOKKODU"), stok);
        q.open();
        if (!q.eof())
            musteri = QStringLiteral("Müşteri Siparişi :") + kisaSayi(q.number(QStringLiteral("ACIK_MIKTAR"))) + QStringLiteral(" Adet");
    }
    // When only one part has data, the line break is still included and the other line stays
    // empty.
    if (gelen.isEmpty() && musteri.isEmpty())
        return {};
    return gelen + QLatin1Char('\n') + musteri;
}

QString AramaIzgarasi::sizinFiatIpucu(int satir) const
{
    // The value of the column just before it, in the order the grid holds its columns.
    const QHeaderView* h = view()->horizontalHeader();
    // The visual position is used, so if the user has reordered the columns, the neighbour that
    // counts is the one currently shown to the left.
    const int gorsel = h->visualIndex(model()->columnIndex(grdAramaViewSizinFiat));
    if (gorsel <= 0)
        return {};
    // The column just before in visual order, whether it is hidden or not. If it holds 1234.5, the
    // hint is "1.234,50"; if its value is not numeric, the hint is empty.
    const GridColumn* onceki = model()->column(h->logicalIndex(gorsel - 1));
    double d = 0;
    if (!onceki || !GridColumn::toNumber(model()->value(satir, onceki), &d))
        return {};
    return tutarMetni(d);
}

QString AramaIzgarasi::arayinizMetni()
{
    return QStringLiteral("Arayınız..");
}

int AramaIzgarasi::stokDurumIkonNo(const QString& kod)
{
    // "2KRT" gives icon 13; an unknown code gives -1, and the cell stays blank.
    const StokDurumTanimi* t = stokDurumu(kod);
    return t ? t->ikon : -1;
}

QString AramaIzgarasi::stokDurumIpucu(const QString& kod, bool anaKolon)
{
    const StokDurumTanimi* t = stokDurumu(kod);
    if (!t)
        return {};
    // The factory-stock hint appears only in the main column; the other status columns show the
    // "3TOP" icon without text.
    if (!anaKolon && kod.trimmed() == QLatin1String("3TOP"))
        return {};
    if (!t->ipucu)
        return arayinizMetni();
    return QString::fromUtf16(t->ipucu);
}

int AramaIzgarasi::stokIkonNo(const QString& kod)
{
    // QStringList::indexOf returns -1 for a code that is not in the list.
    return int(stokIkonKodlari().indexOf(kod.trimmed()));
}

bool AramaIzgarasi::stokIkonMiktarGerekli(const QString& kod)
{
    const QString k = kod.trimmed();
    // Any code containing 4 needs the other-basket quantity, except "234", which has no hint at
    // all.
    return k.contains(QLatin1Char('4')) && k != QLatin1String("234");
}

QString AramaIzgarasi::stokIkonIpucu(const QString& kod, const QString& n)
{
    const QString k = kod.trimmed();
    // The suffix shared by the combinations that end with other baskets. The lone code "4" builds
    // its own capitalised sentence.
    const QString farkli = QStringLiteral("farklı sepetlerde ") + n + QStringLiteral(" adet  var");
    if (k == QLatin1String("1"))
        return QStringLiteral("Bu sene almış");
    if (k == QLatin1String("2"))
        return QStringLiteral("Geçen sene almış");
    if (k == QLatin1String("3"))
        return QStringLiteral("Sepette var");
    if (k == QLatin1String("4"))
        return QStringLiteral("Farklı sepetlerde ") + n + QStringLiteral(" adet  var");
    if (k == QLatin1String("12"))
        return QStringLiteral("Bu Sene ve geçen sene almış");
    if (k == QLatin1String("13"))
        return QStringLiteral("Bu Sene almış ve sepette var");
    if (k == QLatin1String("14"))
        return QStringLiteral("Bu Sene almış ve ") + farkli;
    if (k == QLatin1String("23"))
        return QStringLiteral("Geçen Sene almış ve sepette var");
    if (k == QLatin1String("24"))
        return QStringLiteral("Geçen Sene almış ve ") + farkli;
    if (k == QLatin1String("34"))
        return QStringLiteral("Sepette var ve ") + farkli;
    if (k == QLatin1String("123"))
        return QStringLiteral("Bu Sene, geçen sene almış ve sepette var");
    if (k == QLatin1String("124"))
        return QStringLiteral("Bu Sene, geçen sene almış ve ") + farkli;
    if (k == QLatin1String("134"))
        return QStringLiteral("Bu Sene almış, Sepette var ve ") + farkli;
    if (k == QLatin1String("1234"))
        return QStringLiteral("Bu Sene, geçen sene almış,sepette var ve ") + farkli;
    return {};   // "234" has an icon and no hint
}

QString AramaIzgarasi::listeFiyatiIpucu(const GridModel& m, int satir)
{
    auto oran = [&](const char* alan) { return sayi(m.value(satir, QLatin1String(alan))); };
    QString s = QStringLiteral("İskonto : %");
    // Rates of 0 or less are skipped. With oran1=10, oran2=5, oran4=2, ORAN5=3 the line reads
    // "İskonto : %10+5+2+3".
    for (const char* alan : {"oran1", "oran2", "oran3"})
        if (const double d = oran(alan); d > 0)
            s += kisaSayi(d) + QLatin1Char('+');
    if (const double d = oran("oran4"); d > 0)
        s += kisaSayi(d);
    for (const char* alan : {"ORAN5", "ORAN6", "ORAN7"})
        if (const double d = oran(alan); d > 0)
            s += QLatin1Char('+') + kisaSayi(d);
    // Missing cost fields count as 0 and print as "0,00 TL".
    s += QStringLiteral("\n\nNet Fiyat : ") + tutarMetni(oran("netmaliyet")) + QStringLiteral(" TL");
    s += QStringLiteral("\nKDV'li Net Fiyat : ") + tutarMetni(oran("KDVNETMALIYET")) + QStringLiteral(" TL");
    return s;
}

// ---- colours ----

QColor AramaIzgarasi::renkDegeri(const QVariant& deger)
{
    if (!deger.isValid() || deger.isNull())
        return {};
    bool ok = false;
    // The number is read with its lowest byte as red, the next as green and the third as blue. So
    // 255 gives pure red and 16711680 gives pure blue; a negative or non-numeric value gives an
    // invalid colour.
    const qlonglong v = deger.toLongLong(&ok);
    if (!ok || v < 0)
        return {};
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

GridColumn::CellStyle AramaIzgarasi::bakiyeRengi(const QVariant& bakiye, bool anaBakiye, const QVariant& tStokDurum)
{
    // A positive balance is green with black text. Zero or a negative balance is blue only in the
    // main column when the factory flag is true, and red with white text otherwise.
    if (sayi(bakiye) > 0)
        return {QColor(121, 255, 121), Qt::black};
    if (anaBakiye && Query::toBoolean(tStokDurum))
        return {QColor(9, 154, 233), Qt::black};
    return {QColor(255, 91, 91), Qt::white};
}

std::optional<QColor> AramaIzgarasi::satirRengi(int satir) const
{
    // Later rules win: the colour keys over the campaign.
    std::optional<QColor> renk;
    // Any positive KAMPANYA value picks the profile's campaign colour, or a default light green
    // when no profile is bound.
    if (sayi(model()->value(satir, QStringLiteral("KAMPANYA"))) > 0)
        renk = m_profil ? m_profil->FP_GridKmpColor : QColor(198, 255, 198);
    const double anahtar = sayi(model()->value(satir, QStringLiteral("RENK1")));
    // Keys 1, 2 and 3 choose the profile's Renk1, Renk2 and Renk3. If that colour is invalid or no
    // profile is bound, the row gets no colour, even when it is a campaign row: KAMPANYA=1,
    // RENK1=2 with a Renk2 of -1 ends as nullopt.
    if (anahtar == 1 || anahtar == 2 || anahtar == 3) {
        QColor c;
        if (m_profil)
            c = renkDegeri(anahtar == 1 ? m_profil->Renk1 : anahtar == 2 ? m_profil->Renk2 : m_profil->Renk3);
        renk = c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    }
    return renk;
}

// ---- icon lists ----

QIcon AramaIzgarasi::kucukIkon(int no)
{
    // Each icon number is drawn once and then served from this cache for the rest of the run.
    static QHash<int, QIcon> onbellek;
    if (auto it = onbellek.constFind(no); it != onbellek.constEnd())
        return *it;
    QIcon i;
    switch (no) {
    case 3: i = kareIkon(QColor(0, 120, 120), QStringLiteral("F")); break;           // factory stock
    case 7: i = etiketIkon(QColor(210, 30, 30), QStringLiteral("N")); break;         // net price campaign
    case 9: i = etiketIkon(QColor(230, 120, 0), QStringLiteral("%")); break;         // percentage campaign
    case 11: i = onayIkon(QColor(0, 160, 0), false); break;                          // in stock
    case 12: i = onayIkon(QColor(220, 0, 0), true); break;                           // out of stock
    case 13: i = daireIkon(QColor(255, 140, 0), QStringLiteral("!")); break;         // critical
    case 15: i = daireIkon(QColor(130, 0, 170), QStringLiteral("S")); break;         // on order
    case 18: i = resimIkonu(); break;                                                // has pictures
    case 19: i = daireIkon(QColor(230, 190, 0), QStringLiteral("?")); break;         // call us
    case NotIkonu: i = notIkonu(); break;
    case 22: i = kareIkon(QColor(130, 0, 170), QStringLiteral("S")); break;          // on order (filter list)
    case 23: i = daireIkon(QColor(0, 110, 60), QStringLiteral("+")); break;          // complementary
    case 25: i = tedarikIkonu(QColor(0, 90, 210)); break;                            // being supplied
    case 27: i = kareIkon(QColor(150, 90, 30), QStringLiteral("M")); break;          // goods receipt
    case 29: i = daireIkon(QColor(0, 150, 150), QStringLiteral("F")); break;         // at the factory
    case 38: i = yildizIkon(QColor(240, 180, 0)); break;                             // campaign text
    // An unknown number yields an empty icon, which is cached like the others.
    default: break;
    }
    onbellek.insert(no, i);
    return i;
}

QIcon AramaIzgarasi::stokIkonIkonu(int no)
{
    static QHash<int, QIcon> onbellek;
    // Numbers outside the code list give an empty icon that is not cached.
    if (no < 0 || no >= stokIkonKodlari().size())
        return {};
    if (auto it = onbellek.constFind(no); it != onbellek.constEnd())
        return *it;
    // One dot per digit: bought this year, bought last year, in the basket, in other baskets.
    const QString kod = stokIkonKodlari().at(no);
    const QColor renkler[4] = {QColor(0, 150, 0), QColor(0, 90, 210), QColor(240, 130, 0), QColor(150, 0, 170)};
    const QPointF yerler[4] = {QPointF(4.5, 4.5), QPointF(11.5, 4.5), QPointF(4.5, 11.5), QPointF(11.5, 11.5)};
    QPixmap pm = bosTuval();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        // Dot i is filled when the code contains digit i+1. For "13" the top-left (green) and
        // bottom-left (orange) dots are filled and the other two are drawn as grey rings.
        const bool var = kod.contains(QChar(u'1' + i));
        p.setPen(QPen(var ? renkler[i].darker(140) : QColor(190, 190, 190), 1));
        p.setBrush(var ? renkler[i] : Qt::transparent);
        p.drawEllipse(yerler[i], 3.2, 3.2);
    }
    // Painting is finished before the pixmap is turned into the icon.
    p.end();
    QIcon icon(pm);
    onbellek.insert(no, icon);
    return icon;
}

QIcon AramaIzgarasi::muadilIkonu(int no)
{
    static QHash<int, QIcon> onbellek;
    // Only 0 (green), 1 (red) and 2 (blue) are drawn; any other number gives an empty icon.
    if (no < 0 || no > 2)
        return {};
    if (auto it = onbellek.constFind(no); it != onbellek.constEnd())
        return *it;
    // Two overlapping parts: green with stock, red without, blue for any equivalent.
    const QColor renk = no == 0 ? QColor(0, 150, 0) : no == 1 ? QColor(210, 30, 30) : QColor(0, 90, 210);
    QPixmap pm = bosTuval();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(renk.darker(150), 1));
    // The back square uses a lighter shade and the front square the full colour, so the overlap
    // stays visible.
    p.setBrush(renk.lighter(150));
    p.drawRect(QRectF(1.5, 1.5, 8, 8));
    p.setBrush(renk);
    p.drawRect(QRectF(6.5, 6.5, 8, 8));
    p.end();
    QIcon icon(pm);
    onbellek.insert(no, icon);
    return icon;
}
