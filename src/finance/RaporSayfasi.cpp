/*
 * RaporSayfasi is a report page: a filter row with the fetch button at its end and a grid below
 * it. The setup methods insert filters just before the button and add grid columns, and setCagri
 * and setKosul install the query builder and the fetch condition. getir runs the condition, the
 * day-span check and the query. It replaces coded values with labels, fetches detail rows when a
 * detail grid exists, and fills the grid. detayiSuz then shows the detail rows that match the
 * current master row. A double-click or Enter on the grid goes to a page-specific handler, or else
 * to the product actions set by urunEylemleri.
 */
#include "RaporSayfasi.h"

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TfrmPreloader.h"
#include "catalogue/AramaIzgarasi.h"
#include "catalogue/TfrmResim.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

using Kind = GridColumn::Kind;

namespace {

// Opens the query, takes its column names, and appends every row. The row vector is appended to,
// not cleared, so callers pass empty containers. getir clears the detail containers before it
// refills them.
void satirlar(Query& q, QStringList* alanlar, QVector<QVariantList>* rows)
{
    q.open();
    *alanlar = q.columns();
    for (; !q.eof(); q.next())
        *rows << q.currentRow();
}

// Month names from January to December. ayCifti stores index + 1 as the item data, so Ocak is 1
// and Aralık is 12.
const char* const Aylar[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                             "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};

} // namespace

RaporSayfasi::RaporSayfasi(const QString& ad, const QString& gridAdi, const QString& dugmeMetni, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(ad);
    m_filtre = new QHBoxLayout;
    m_dugme = new QPushButton(dugmeMetni, this);
    // The button name drops the first three characters of the page name, so "tabPrim" gives
    // "btnPrimGetir".
    m_dugme->setObjectName(QStringLiteral("btn") + ad.mid(3) + QStringLiteral("Getir"));
    m_dugme->setDefault(true);
    m_filtre->addWidget(m_dugme);
    // The stretch stays after the button. Filters are inserted at the button's index, so they line
    // up left of it.
    m_filtre->addStretch(1);
    m_grid = new Grid(gridAdi, gridAdi + QStringLiteral("View"), this);
    // The page watches the grid view's key presses so that Enter can trigger the order action in
    // eventFilter.
    m_grid->view()->installEventFilter(this);
    connect(m_grid->view(), &QAbstractItemView::doubleClicked, this, &RaporSayfasi::ciftTik);
    connect(m_dugme, &QPushButton::clicked, this, &RaporSayfasi::getir);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->addLayout(m_filtre);
    l->addWidget(m_grid, 1);
}

// Adds start and end date edits, both on today, and stores the widest allowed span. A value of 0
// or less turns the span check in getir off.
void RaporSayfasi::tarihCifti(int enFazlaGun)
{
    m_enFazlaGun = enFazlaGun;
    auto tarih = [this](const QString& ad) {
        auto* d = new QDateEdit(Clock::today(), this);
        d->setObjectName(ad);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        return d;
    };
    dtIlk = tarih(QStringLiteral("dtBaslangic"));
    dtSon = tarih(QStringLiteral("dtBitis"));
    // Insertion happens at the button's index, which moves right with each insert, so the order
    // is: label, start, label, end, button.
    int i = m_filtre->indexOf(m_dugme);
    m_filtre->insertWidget(i++, new QLabel(QStringLiteral("Başlangıç Tarihi"), this));
    m_filtre->insertWidget(i++, dtIlk);
    m_filtre->insertWidget(i++, new QLabel(QStringLiteral("Bitiş Tarihi"), this));
    m_filtre->insertWidget(i, dtSon);
}

// Adds two month combos that hold month numbers 1 to 12 as item data.
void RaporSayfasi::ayCifti(const QString& ilkAdi, const QString& sonAdi)
{
    auto ay = [this](const QString& ad) {
        auto* c = new QComboBox(this);
        c->setObjectName(ad);
        for (int m = 0; m < 12; ++m)
            c->addItem(QString::fromUtf8(Aylar[m]), m + 1);
        return c;
    };
    cmbIlk = ay(ilkAdi);
    cmbSon = ay(sonAdi);
    cmbIlk->setCurrentIndex(0);
    // The end month starts at the current month. In May, for example, index 4 is selected, which
    // holds 5.
    cmbSon->setCurrentIndex(Clock::today().month() - 1);
    int i = m_filtre->indexOf(m_dugme);
    m_filtre->insertWidget(i++, new QLabel(QStringLiteral("Başlangıç"), this));
    m_filtre->insertWidget(i++, cmbIlk);
    m_filtre->insertWidget(i++, new QLabel(QStringLiteral("Bitiş"), this));
    m_filtre->insertWidget(i, cmbSon);
}

// Adds a labelled day counter limited to 1 to 3650. It is returned so that the page's call can
// read its value when fetching.
QSpinBox* RaporSayfasi::gunSayaci(const QString& ad, const QString& etiket, int varsayilan)
{
    auto* s = new QSpinBox(this);
    s->setObjectName(ad);
    s->setRange(1, 3650);
    s->setValue(varsayilan);
    int i = m_filtre->indexOf(m_dugme);
    m_filtre->insertWidget(i++, new QLabel(etiket, this));
    m_filtre->insertWidget(i, s);
    return s;
}

// Adds an empty salesperson combo, which stays empty until plasiyerleriDoldur fills it.
QComboBox* RaporSayfasi::plasiyerSecici(const QString& ad)
{
    cmbPlasiyer = new QComboBox(this);
    cmbPlasiyer->setObjectName(ad);
    cmbPlasiyer->setMinimumWidth(90);
    int i = m_filtre->indexOf(m_dugme);
    m_filtre->insertWidget(i++, new QLabel(QStringLiteral("Plasiyer Kodu"), this));
    m_filtre->insertWidget(i, cmbPlasiyer);
    return cmbPlasiyer;
}

// Fills the picker with the distinct non-empty salesperson codes in order. It does nothing on a
// page without a picker.
void RaporSayfasi::plasiyerleriDoldur()
{
    if (!cmbPlasiyer)
        return;
    Query q;
    q.sql(QStringLiteral("SELECT PLASIYER_KODU,PLASIYER_KODU AS PLS1 FROM TB_CARISABIT WHERE ISNULL(PLASIYER_KODU,'') <> ''"
                         " GROUP BY (PLASIYER_KODU) ORDER BY (PLASIYER_KODU)"));
    cmbPlasiyer->clear();
    for (q.open(); !q.eof(); q.next())
        cmbPlasiyer->addItem(q.text(QStringLiteral("PLASIYER_KODU")));
    // Nothing is selected after filling, so secilenPlasiyer returns an empty string until the user
    // picks a code.
    cmbPlasiyer->setCurrentIndex(-1);
}

// Each accessor falls back to an invalid date, 0 or an empty string when the page has no such
// filter.
QDate RaporSayfasi::ilkTarih() const { return dtIlk ? dtIlk->date() : QDate(); }
QDate RaporSayfasi::sonTarih() const { return dtSon ? dtSon->date() : QDate(); }
int RaporSayfasi::ilkAy() const { return cmbIlk ? cmbIlk->currentData().toInt() : 0; }
int RaporSayfasi::sonAy() const { return cmbSon ? cmbSon->currentData().toInt() : 0; }
QString RaporSayfasi::secilenPlasiyer() const { return cmbPlasiyer ? cmbPlasiyer->currentText().trimmed() : QString(); }

// Adds a grid column whose object name is the view's object name plus the field, for example
// "grdPrimView" + "TUTAR". A format is set only when one is given.
GridColumn* RaporSayfasi::kolon(const QString& alan, const QString& baslik, int en, int tur, const QString& bicim)
{
    GridView* v = m_grid->view();
    GridColumn* c = v->addColumn(v->objectName() + alan, alan, baslik, en, static_cast<Kind>(tur));
    if (!bicim.isEmpty())
        c->setFormat(bicim);
    return c;
}

// Stores the detail call and the link field, then moves the master grid into a vertical splitter
// above a box that holds a caption and the detail grid. The detail grid is named after the master
// grid plus "Detay".
Grid* RaporSayfasi::detayEkle(Cagri c, const QString& baglantiAlani)
{
    m_detayCagri = std::move(c);
    m_baglanti = baglantiAlani;
    auto* bolucu = new QSplitter(Qt::Vertical, this);
    layout()->replaceWidget(m_grid, bolucu);
    bolucu->addWidget(m_grid);
    auto* kutu = new QWidget(bolucu);
    auto* kl = new QVBoxLayout(kutu);
    kl->setContentsMargins(0, 0, 0, 0);
    kl->addWidget(new QLabel(QStringLiteral("<b>Stok Bilgileri</b>"), kutu));
    m_detay = new Grid(m_grid->objectName() + QStringLiteral("Detay"), m_grid->objectName() + QStringLiteral("DetayView"), kutu);
    kl->addWidget(m_detay, 1);
    bolucu->addWidget(kutu);
    // Each change of the current master row re-filters the detail rows that are already loaded.
    connect(m_grid->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &RaporSayfasi::detayiSuz);
    return m_detay;
}

// Returns false without querying when the condition fails or the day span is too wide. For
// example, 01.03 to 15.03 is 14 days, which a 10-day limit rejects.
bool RaporSayfasi::getir()
{
    if (m_kosul && !m_kosul())
        return false;
    if (m_enFazlaGun > 0 && ilkTarih().daysTo(sonTarih()) > m_enFazlaGun) {
        MesajGoster(QStringLiteral("En Fazla %1 Gün aralık sorgulayabilirsiniz...").arg(m_enFazlaGun), mtDikkat);
        return false;
    }
    TfrmPreloader* bekle = m_bekleme ? TfrmPreloader::instance() : nullptr;
    if (bekle)
        bekle->goster();
    // The preloader is hidden on every way out of the function, including an exception raised by
    // the query.
    const auto gizle = qScopeGuard([bekle] {
        if (bekle)
            bekle->gizle();
    });
    // A closed master closes its detail too.
    m_detayAlanlari.clear();
    m_detaySatirlari.clear();
    if (m_detay)
        m_detay->model()->clear();
    QStringList alanlar;
    QVector<QVariantList> rows;
    {
        // The master query lives in its own scope, so it is closed before the detail query is
        // opened.
        Query q;
        m_cagri(q);
        satirlar(q, &alanlar, &rows);
    }
    // For each mapped field, finds its column ignoring case; the last match wins. Each row's
    // trimmed value is replaced by its label when the map holds it.
    for (auto it = m_degerMetinleri.cbegin(); it != m_degerMetinleri.cend(); ++it) {
        int alan = -1;
        for (int i = 0; i < alanlar.size(); ++i)
            if (alanlar.at(i).compare(it.key(), Qt::CaseInsensitive) == 0)
                alan = i;
        for (QVariantList& r : rows)
            if (alan >= 0 && alan < r.size() && it.value().contains(r.at(alan).toString().trimmed()))
                r[alan] = it.value().value(r.at(alan).toString().trimmed());
    }
    const bool dolu = !rows.isEmpty();
    // Detail rows are fetched only when the master returned rows. An empty master leaves the
    // cleared detail data as it is.
    if (m_detay && dolu) {
        Query q;
        m_detayCagri(q);
        satirlar(q, &m_detayAlanlari, &m_detaySatirlari);
    }
    // The rows are moved into the model, and the first row gets focus only when there is one.
    m_grid->model()->setRows(alanlar, std::move(rows));
    if (dolu)
        m_grid->ilkSatiraOdaklan();
    // Called directly so that the detail matches the new rows at once, whether or not the
    // row-change signal fires.
    detayiSuz();
    return true;
}

// Shows only the loaded detail rows whose link field equals the current master row's value. It
// clears the detail grid when there are no detail fields or no current row.
void RaporSayfasi::detayiSuz()
{
    if (!m_detay)
        return;
    const int satir = m_grid->view()->currentRowIndex();
    if (m_detayAlanlari.isEmpty() || satir < 0) {
        m_detay->model()->clear();
        return;
    }
    const QString anahtar = m_grid->model()->value(satir, m_baglanti).toString();
    int alan = -1;
    // The link column is found ignoring case. When it is missing, alan stays -1 and no row is
    // shown.
    for (int i = 0; i < m_detayAlanlari.size(); ++i)
        if (m_detayAlanlari.at(i).compare(m_baglanti, Qt::CaseInsensitive) == 0)
            alan = i;
    QVector<QVariantList> secilen;
    // The values are compared as exact strings, without trimming.
    for (const QVariantList& r : std::as_const(m_detaySatirlari))
        if (alan >= 0 && r.value(alan).toString() == anahtar)
            secilen << r;
    m_detay->model()->setRows(m_detayAlanlari, std::move(secilen));
}

// Adds the shared product columns, where the image, status and optional equivalent columns draw
// icons. The image icon appears only when IMG is "1", and the equivalent icon only when muadil is
// above 0.
void RaporSayfasi::urunKolonlari(bool muadil)
{
    GridColumn* resim = kolon(QStringLiteral("IMG"), QStringLiteral("Resim"), 40, int(Kind::Icon));
    resim->setDecorationProvider([](const GridModel& m, int r) -> QVariant {
        return m.value(r, QStringLiteral("IMG")).toString() == QLatin1String("1") ? QVariant(AramaIzgarasi::kucukIkon(0)) : QVariant();
    });
    kolon(QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 120);
    kolon(QStringLiteral("stok_adi"), QStringLiteral("Ürün Adı"), 260);
    kolon(QStringLiteral("uretici_kodu"), QStringLiteral("Üretici Kodu"), 110);
    GridColumn* durum = kolon(QStringLiteral("stok_durum"), QStringLiteral("Stok Durum"), 70, int(Kind::Icon));
    durum->setDecorationProvider([](const GridModel& m, int r) -> QVariant {
        const int no = AramaIzgarasi::stokDurumIkonNo(m.value(r, QStringLiteral("stok_durum")).toString().trimmed());
        return no < 0 ? QVariant() : QVariant(AramaIzgarasi::kucukIkon(no));
    });
    durum->setHintProvider([](const GridModel& m, int r) {
        return AramaIzgarasi::stokDurumIpucu(m.value(r, QStringLiteral("stok_durum")).toString().trimmed(), true);
    });
    kolon(QStringLiteral("marka"), QStringLiteral("Marka"), 90);
    kolon(QStringLiteral("arac_marka"), QStringLiteral("Araç"), 160);
    kolon(QStringLiteral("LISTE_FIAT"), QStringLiteral("Liste Fiyatı "), 90, int(Kind::Money), QStringLiteral(",0.00;-,0.00"));
    if (muadil) {
        GridColumn* m = kolon(QStringLiteral("muadil"), QStringLiteral("Muadil"), 55, int(Kind::Icon));
        m->setDecorationProvider([](const GridModel& g, int r) -> QVariant {
            return g.value(r, QStringLiteral("muadil")).toInt() > 0 ? QVariant(AramaIzgarasi::muadilIkonu(2)) : QVariant();
        });
        m->setHeaderHint(QStringLiteral("Muadillerin gelmesi için çif tıklayınız.."));
    }
}

// Stores the order and equivalent callbacks, which ciftTik and enterBasildi use. Either one may be
// empty.
void RaporSayfasi::urunEylemleri(SiparisEkleFn siparisEkle, MuadilFn muadil)
{
    m_siparisEkle = std::move(siparisEkle);
    m_muadil = std::move(muadil);
}

void RaporSayfasi::ciftTik(const QModelIndex& i)
{
    if (!i.isValid())
        return;
    const int satir = i.row();
    // A page-specific handler, such as the invoice opener, replaces all product actions.
    if (m_ciftTik) {
        m_ciftTik(satir);
        return;
    }
    if (!m_siparisEkle)
        return;
    GridModel* m = m_grid->model();
    const QString alan = m->column(i.column())->field();
    const QString stok = m->value(satir, QStringLiteral("stok_kodu")).toString();
    // Double-clicking the image column opens the picture only when IMG is "1". It never adds to
    // the order.
    if (alan.compare(QLatin1String("IMG"), Qt::CaseInsensitive) == 0) {
        if (m->value(satir, QStringLiteral("IMG")).toString() == QLatin1String("1"))
            TfrmResim::Goster(stok, m->value(satir, QStringLiteral("stok_adi")).toString(), m_grid->view(), window());
        return;
    }
    // The equivalent column calls m_muadil with muadil_kod only when the row has equivalents. It
    // never adds to the order.
    if (alan.compare(QLatin1String("muadil"), Qt::CaseInsensitive) == 0) {
        if (m->value(satir, QStringLiteral("muadil")).toInt() > 0 && m_muadil)
            m_muadil(m->value(satir, QStringLiteral("muadil_kod")).toString());
        return;
    }
    // Any other column adds the row's stock code to the order with the source "liste".
    m_siparisEkle(stok, QStringLiteral("liste"));
}

bool RaporSayfasi::enterBasildi()
{
    const int satir = m_grid->view()->currentRowIndex();
    // Returns false when there is no order callback, no current row or no rows, so the key press
    // goes on to the view.
    if (!m_siparisEkle || satir < 0 || m_grid->model()->rowCount() == 0)
        return false;
    m_siparisEkle(m_grid->model()->value(satir, QStringLiteral("stok_kodu")).toString(), QStringLiteral("liste"));
    return true;
}

bool RaporSayfasi::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid->view() && event->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(event)->key();
        // Both Return and the keypad Enter are caught, but they are consumed only when
        // enterBasildi handled them.
        if ((tus == Qt::Key_Return || tus == Qt::Key_Enter) && enterBasildi())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
