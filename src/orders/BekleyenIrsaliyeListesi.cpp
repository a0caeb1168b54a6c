/*
 * Lists the ERP sales waybills that the stored procedure ap_PlsIrsaliye returns for the signed-in
 * user's salesperson code, and opens a waybill's detail form on a double click. The constructor
 * builds the read-only grid and the refresh button. btnPlasiyerIrsaliyeClick fills the grid's
 * model with every row of the result. grdIrsaliyeViewDblClick reads the chosen row back from that
 * model, so it only works after a refresh has loaded rows.
 */
#include "BekleyenIrsaliyeListesi.h"
#include "TFrmFaturaDetay.h"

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

BekleyenIrsaliyeListesi::BekleyenIrsaliyeListesi(TProperties& profil, TProgramUser& kullanici, QWidget* parent)
    : QWidget(parent)
    , m_profil(profil)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("tabBekleyenIrsaliye"));
    grdIrsaliye = new Grid(QStringLiteral("grdIrsaliye"), QStringLiteral("grdIrsaliyeView"), this);
    GridView* v = grdIrsaliye->view();
    const QString n = v->objectName();
    // Each column's object name is the view's name plus the field, e.g. "grdIrsaliyeView" +
    // "TARIH" gives "grdIrsaliyeViewTARIH"; the field name is also the key the model is read by.
    auto kolon = [&](const char* alan, const char* baslik, int genislik, Kind tur = Kind::Text) {
        return v->addColumn(n + QString::fromLatin1(alan), QString::fromLatin1(alan), QString::fromUtf8(baslik), genislik, tur);
    };
    kolon("TARIH", "Tarih", 90, Kind::Date)->setFormat(QStringLiteral("dd.MM.yyyy"));
    kolon("FATIRS_NO", "İrsaliye No", 120);
    kolon("ACIK4", "Sevk", 80);
    kolon("CARI_KODU", "Cari Kodu", 80);
    kolon("CARI_ISIM", "Cari İsim", 240);
    kolon("PLA_KODU", "Plasiyer", 60);
    kolon("ACIKLAMA", "Açıklama", 120);
    kolon("FATKALEM_ADEDI", "Kalem Adedi", 70, Kind::Number);
    // Only the grand total gets a summary, a sum over all loaded rows.
    GridColumn* t = kolon("GENELTOPLAM", "Genel Toplam", 110, Kind::Money);
    t->setFormat(QStringLiteral(",0.00;-,0.00"));
    t->setSummary(GridColumn::Summary::Sum);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(v, &QAbstractItemView::doubleClicked, this, &BekleyenIrsaliyeListesi::grdIrsaliyeViewDblClick);
    btnPlasiyerIrsaliye = new QPushButton(QStringLiteral("Yenile"), this);
    btnPlasiyerIrsaliye->setObjectName(QStringLiteral("btnPlasiyerIrsaliye"));
    connect(btnPlasiyerIrsaliye, &QPushButton::clicked, this, &BekleyenIrsaliyeListesi::btnPlasiyerIrsaliyeClick);
    auto* ust = new QHBoxLayout;
    ust->addWidget(btnPlasiyerIrsaliye);
    ust->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addLayout(ust);
    l->addWidget(grdIrsaliye, 1);
}

void BekleyenIrsaliyeListesi::btnPlasiyerIrsaliyeClick()
{
    // Without a successful login nothing is queried and the grid keeps what it shows.
    if (!Oturum::GirisBasarili)
        return;
    try {
        Query q;
        q.sql(QStringLiteral("EXEC ap_PlsIrsaliye :PLASIYERKODU"));
        // A user with no customer salesperson code sends NULL to the procedure instead of an empty
        // string.
        if (m_kullanici.CariPlasiyerKodu.isEmpty())
            q.bindNull(QStringLiteral("PLASIYERKODU"));
        else
            q.bind(QStringLiteral("PLASIYERKODU"), m_kullanici.CariPlasiyerKodu);
        q.open();
        QVector<QVariantList> satirlar;
        // All rows are collected first and handed to the model in one call, together with the
        // result's column names.
        for (; !q.eof(); q.next())
            satirlar << q.currentRow();
        grdIrsaliye->model()->setRows(q.columns(), std::move(satirlar));
    } catch (const std::exception& e) {
        // Any failure of the query is shown to the user; the grid is left as it was.
        HataGoster(QStringLiteral("Hata : "), e);
    }
}

void BekleyenIrsaliyeListesi::grdIrsaliyeViewDblClick()
{
    GridModel* m = grdIrsaliye->model();
    const int r = grdIrsaliye->view()->currentRowIndex();
    // Guards an empty grid and the case where no row is current (index -1).
    if (m->rowCount() == 0 || r < 0)
        return;
    // The detail form gets the waybill number, customer code, date and customer name of the
    // current row, taken by field name from the model.
    TFrmFaturaDetay::Ac(m_profil, m->value(r, QStringLiteral("FATIRS_NO")).toString(), m->value(r, QStringLiteral("CARI_KODU")).toString(),
                        GridColumn::toDateTime(m->value(r, QStringLiteral("TARIH"))), m->value(r, QStringLiteral("CARI_ISIM")).toString(),
                        window());
}
