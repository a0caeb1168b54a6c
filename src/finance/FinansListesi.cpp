/*
 * Builds the read-only finance lists. Each factory names the page and its grid, sets the database
 * call and whose customer code it binds, and adds the grid columns. It then either adds a button
 * or marks the list to load whenever it is shown. Every load goes through calistir, which binds
 * CARIKOD according to the list's Cari mode, opens the query and hands it to the grid model. The
 * two BA/BS lists share one column set through babsKolonlari but keep separate grids and rows.
 */
#include "FinansListesi.h"

#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using Kind = GridColumn::Kind;

namespace {

// Money format with a positive and a negative section, shared by the money columns of these lists.
const QString ParaBicimi = QStringLiteral(",0.00;-,0.00");

// The column's object name is the view's object name plus the field, e.g. "grdEvrakView" +
// "TUTAR"; the field name is also the key the model's values are read by.
GridColumn* kolon(Grid* g, const QString& alan, const QString& baslik, int genislik, Kind tur = Kind::Text)
{
    return g->view()->addColumn(g->view()->objectName() + alan, alan, baslik, genislik, tur);
}

// Used by both babs and babsTumu so the per-customer and all-customer lists show the same columns
// in the same order.
void babsKolonlari(Grid* g)
{
    kolon(g, QStringLiteral("CARI_KODU"), QStringLiteral("Cari Kodu"), 90);
    kolon(g, QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim"), 260);
    kolon(g, QStringLiteral("vergi_dairesi"), QStringLiteral("Veri Dairesi"), 140);
    kolon(g, QStringLiteral("vergi_no"), QStringLiteral("Vergi No"), 100);
    kolon(g, QStringLiteral("AY"), QStringLiteral("Ay"), 70);
    kolon(g, QStringLiteral("BELGE_ADEDI"), QStringLiteral("Belge Adedi"), 80, Kind::Number);
    kolon(g, QStringLiteral("TIP"), QStringLiteral("Tip"), 50);
    kolon(g, QStringLiteral("NETTOPLAM"), QStringLiteral("Toplam"), 120, Kind::Money)->setFormat(ParaBicimi);
}

} // namespace

// The widget's object name is the tab name the finance page looks it up by; the grid fills the
// whole layout with stretch 1.
FinansListesi::FinansListesi(const QString& ad, const QString& gridAdi, const QString& cagri, Cari cari,
                             const TProgramUser& kullanici, QWidget* parent)
    : QWidget(parent)
    , m_kullanici(kullanici)
    , m_cagri(cagri)
    , m_cari(cari)
{
    setObjectName(ad);
    m_grid = new Grid(gridAdi, gridAdi + QStringLiteral("View"), this);
    // Sorting stays off, so rows keep the order the database call returns them in.
    m_grid->view()->setSortingEnabled(false);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(m_grid, 1);
}

// Each list gets at most one button; a second call would replace m_dugme with a new button.
void FinansListesi::dugmeEkle(const QString& ad, const QString& metin)
{
    m_dugme = new QPushButton(metin, this);
    m_dugme->setObjectName(ad);
    auto* satir = new QHBoxLayout;
    satir->addWidget(m_dugme);
    satir->addStretch(1);
    // Inserted at index 0 of the vertical layout, so the button row sits above the grid.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, satir);
    // The button always runs the list's own call through the catching yukle(), never another call.
    connect(m_dugme, &QPushButton::clicked, this, [this] { yukle(); });
}

FinansListesi* FinansListesi::evrakListesi(const TProgramUser& kullanici, QWidget* parent)
{
    // Bound to the current customer; loads only by its "Getir" button.
    auto* f = new FinansListesi(QStringLiteral("tabEvrakListesi"), QStringLiteral("grdEvrak"), QStringLiteral("EXEC ap_CekSenet :CARIKOD"),
                                Cari::Mevcut, kullanici, parent);
    Grid* g = f->m_grid;
    kolon(g, QStringLiteral("EVRAK_TIPI"), QStringLiteral("Evrak Tipi"), 80);
    kolon(g, QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No"), 110);
    kolon(g, QStringLiteral("VADETARIH"), QStringLiteral("Vade Tarihi"), 85, Kind::Date);
    kolon(g, QStringLiteral("ASIL_BORCLU"), QStringLiteral("Asıl Borçlu"), 220);
    GridColumn* tutar = kolon(g, QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 110, Kind::Money);
    tutar->setFormat(ParaBicimi);
    // The amount column gets a footer sum; the endorsement date and name columns are created but
    // hidden.
    tutar->setSummary(GridColumn::Summary::Sum);
    kolon(g, QStringLiteral("EVRAK_BILGI"), QStringLiteral("Bankası / Düzenlendiği Yer"), 200);
    kolon(g, QStringLiteral("CIRO_TARIH"), QStringLiteral("Ciro Tarihi"), 85, Kind::Date)->setVisible(false);
    kolon(g, QStringLiteral("CIRO_ISIM"), QStringLiteral("Ciro Edilen"), 200)->setVisible(false);
    kolon(g, QStringLiteral("SERINO"), QStringLiteral("Seri No"), 100);
    f->dugmeEkle(QStringLiteral("btnEvrakGetir"), QStringLiteral("Getir"));
    return f;
}

FinansListesi* FinansListesi::babs(const TProgramUser& kullanici, QWidget* parent)
{
    auto* f = new FinansListesi(QStringLiteral("tabBABS"), QStringLiteral("grdBABS"), QStringLiteral("EXEC ap_BABS :CARIKOD"),
                                Cari::Mevcut, kullanici, parent);
    babsKolonlari(f->m_grid);
    // No button: this list loads on every show instead.
    f->m_gosterildigindeYukle = true;
    return f;
}

FinansListesi* FinansListesi::babsTumu(const TProgramUser& kullanici, QWidget* parent)
{
    // Cari::Tumu binds CARIKOD to null instead of a customer code, and the list loads only by
    // "Yenile".
    auto* f = new FinansListesi(QStringLiteral("tabBABSFull"), QStringLiteral("grdBABSFull"), QStringLiteral("EXEC ap_BABS :CARIKOD"),
                                Cari::Tumu, kullanici, parent);
    babsKolonlari(f->m_grid);
    f->dugmeEkle(QStringLiteral("btnBABS"), QStringLiteral("Yenile"));
    return f;
}

FinansListesi* FinansListesi::bankaHesaplari(const TProgramUser& kullanici, QWidget* parent)
{
    // Cari::Yok binds nothing, which matches a call that has no :CARIKOD parameter.
    auto* f = new FinansListesi(QStringLiteral("tabBankaHesaplari"), QStringLiteral("grdBanka"), QStringLiteral("EXEC ap_BankaBilgileri"),
                                Cari::Yok, kullanici, parent);
    Grid* g = f->m_grid;
    kolon(g, QStringLiteral("banka_adi"), QStringLiteral("Banka Adı"), 180);
    kolon(g, QStringLiteral("subesi"), QStringLiteral("Şubesi"), 180);
    kolon(g, QStringLiteral("hesap_no"), QStringLiteral("Hesap No"), 120);
    kolon(g, QStringLiteral("iban_no"), QStringLiteral("IBAN No"), 260);
    kolon(g, QStringLiteral("aciklama"), QStringLiteral("Açıklama"), 260);
    f->m_gosterildigindeYukle = true;
    return f;
}

FinansListesi* FinansListesi::puanlar(const TProgramUser& kullanici, QWidget* parent)
{
    auto* f = new FinansListesi(QStringLiteral("tabPuan"), QStringLiteral("grdPuan"), QStringLiteral("EXEC ap_Puan :CARIKOD"),
                                Cari::Mevcut, kullanici, parent);
    Grid* g = f->m_grid;
    kolon(g, QStringLiteral("TARIH"), QStringLiteral("Tarih"), 85, Kind::Date);
    kolon(g, QStringLiteral("BELGE_NO"), QStringLiteral("Belge No"), 130);
    kolon(g, QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 260);
    GridColumn* puan = kolon(g, QStringLiteral("PUAN"), QStringLiteral("Puan"), 100, Kind::Number);
    // Points use their own number format and a footer sum.
    puan->setFormat(QStringLiteral("###,##0.00"));
    puan->setSummary(GridColumn::Summary::Sum);
    f->dugmeEkle(QStringLiteral("BtnPuan"), QStringLiteral("Getir"));
    return f;
}

// For lists built with m_gosterildigindeYukle, every show re-runs the call, e.g. each return to
// the tab reloads the bank accounts.
void FinansListesi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_gosterildigindeYukle)
        yukle();
}

// Any std::exception from the query is caught here and shown, so a failed load leaves the page
// open.
void FinansListesi::yukle()
{
    try {
        calistir(m_cagri);
    } catch (const std::exception& e) {
        HataGoster(QString(), e);
    }
}

// Unlike yukle(), this overload lets exceptions through to the caller; the rows it loads replace
// the list's own until the next load.
int FinansListesi::yukle(const QString& cagri)
{
    calistir(cagri);
    return m_grid->model()->rowCount();
}

// The query is built fresh on each call; its CARIKOD binding follows m_cari, using the user's
// CariKodu read at this moment.
void FinansListesi::calistir(const QString& cagri)
{
    auto q = std::make_unique<Query>();
    q->sql(cagri);
    if (m_cari == Cari::Mevcut)
        q->bind(QStringLiteral("CARIKOD"), m_kullanici.CariKodu);
    else if (m_cari == Cari::Tumu)
        q->bindNull(QStringLiteral("CARIKOD"));
    q->open();
    // The model takes over the open query, and fetchAll runs before anyone reads rowCount, as
    // yukle(cagri) does.
    m_grid->model()->setQuery(std::move(q));
    m_grid->model()->fetchAll();
}

void FinansListesi::temizle()
{
    // Empties the grid's rows; the columns and the call stay for the next load.
    m_grid->model()->clear();
}
