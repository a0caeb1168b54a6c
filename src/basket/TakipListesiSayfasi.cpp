/*
 * Shows the current customer's tracked products from ap_TakipListesi and reloads them on every
 * show. It also provides the two helpers both tracking sheets use: kolonEkle adds a typed column
 * named after the grid's view, and doldur runs a query and hands all its rows to the grid model at
 * once. A double-click passes the row's stock code with source "liste" to the callback set by
 * setSiparisEkle. "Satır Sil" deletes the tb_stoktakiplistesi row by INCKEYNO and reloads.
 */
#include "TakipListesiSayfasi.h"

#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "catalogue/AramaIzgarasi.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>

using Kind = GridColumn::Kind;

void TakipListesiSayfasi::doldur(Grid* g, Query& q)
{
    // The query is opened here, so callers only set its SQL and parameters. All rows are collected
    // first and replace the model's content in one setRows call, with the field names taken from
    // q.columns().
    q.open();
    const QStringList alanlar = q.columns();
    QVector<QVariantList> satirlar;
    for (; !q.eof(); q.next())
        satirlar << q.currentRow();
    g->model()->setRows(alanlar, std::move(satirlar));
}

GridColumn* TakipListesiSayfasi::kolonEkle(Grid* g, const QString& alan, const QString& baslik, int en, int tur)
{
    return g->view()->addColumn(g->view()->objectName() + alan, alan, baslik, en, static_cast<Kind>(tur));
}

TakipListesiSayfasi::TakipListesiSayfasi(TProgramUser& kullanici, QWidget* parent)
    : QWidget(parent)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("tab_stoktakibi"));
    grdTakip = new Grid(QStringLiteral("grdTakip"), QStringLiteral("grdTakipView"), this);
    kolonEkle(grdTakip, QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 130);
    kolonEkle(grdTakip, QStringLiteral("stok_Adi"), QStringLiteral("Stok Adı"), 300);
    kolonEkle(grdTakip, QStringLiteral("MARKA"), QStringLiteral("Marka"), 100);
    kolonEkle(grdTakip, QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu"), 120);
    kolonEkle(grdTakip, QStringLiteral("miktar"), QStringLiteral("Miktar"), 80, int(Kind::Number))->setFormat(QStringLiteral(",0.;-,0."));
    GridColumn* durum = kolonEkle(grdTakip, QStringLiteral("stok_durum"), QStringLiteral("Stok Durumu"), 90, int(Kind::Icon));
    // The stock-state code is trimmed before the lookup; a negative icon number gives an empty
    // decoration and so no icon.
    durum->setDecorationProvider([](const GridModel& m, int r) -> QVariant {
        const int no = AramaIzgarasi::stokDurumIkonNo(m.value(r, QStringLiteral("stok_durum")).toString().trimmed());
        return no < 0 ? QVariant() : QVariant(AramaIzgarasi::kucukIkon(no));
    });
    durum->setHintProvider([](const GridModel& m, int r) {
        return AramaIzgarasi::stokDurumIpucu(m.value(r, QStringLiteral("stok_durum")).toString().trimmed(), true);
    });
    GridView* v = grdTakip->view();
    mmSatirSil = new QAction(QStringLiteral("Satır Sil"), v);
    mmSatirSil->setObjectName(QStringLiteral("mmSatirSil"));
    v->popupMenu()->insertAction(v->excelAction(), mmSatirSil);
    connect(mmSatirSil, &QAction::triggered, this, &TakipListesiSayfasi::SatirSilClick);
    // Invalid indexes are ignored, and so is a double-click while no callback has been set.
    connect(v, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && m_siparisEkle)
            m_siparisEkle(grdTakip->model()->value(i.row(), QStringLiteral("stok_kodu")).toString(), QStringLiteral("liste"));
    });
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(grdTakip);
}

void TakipListesiSayfasi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Reloading on every show means returning to the tab shows the server's current list.
    yukle();
}

void TakipListesiSayfasi::yukle()
{
    if (!Oturum::GirisBasarili)
        return;
    Query q;
    q.sql(QStringLiteral("EXEC ap_TakipListesi :CARIKOD")).bind(QStringLiteral("CARIKOD"), m_kullanici.CariKodu);
    doldur(grdTakip, q);
    grdTakip->ilkSatiraOdaklan();
}

void TakipListesiSayfasi::temizle()
{
    // Empties the model without touching the server.
    grdTakip->model()->clear();
}

void TakipListesiSayfasi::SatirSilClick()
{
    const int satir = grdTakip->view()->currentRowIndex();
    // Without rows or without a current row there is nothing to delete.
    if (grdTakip->model()->rowCount() == 0 || satir < 0)
        return;
    if (!OnayAl(QStringLiteral("Satır silinecek eminmisiniz...")))
        return;
    Query q;
    q.sql(QStringLiteral("DELETE FROM tb_stoktakiplistesi where INCKEYNO=:KEY"))
        .bind(QStringLiteral("KEY"), grdTakip->model()->value(satir, QStringLiteral("INCKEYNO")).toLongLong());
    q.exec();
    // Reloading refreshes the grid and puts the focus back on its first row.
    yukle();
}
