/*
 * Shows one of two shipping reports, depending on Tur: lines ready to ship (Hazir) or lines that
 * cannot ship (Edilemeyen). The constructor picks object names and columns by kind. yenile runs
 * the kind's stored procedure and loads every row into the grid model. Only the Hazir kind reacts
 * to a double click: it opens the merging dialog for the row's customer and reloads the list when
 * that dialog closes.
 */
#include "SevkListesi.h"
#include "TfrmSiparisBirlestirme.h"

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

SevkListesi::SevkListesi(Tur tur, TProperties& profil, TProgramUser& kullanici, QWidget* parent)
    : QWidget(parent)
    , m_tur(tur)
    , m_profil(profil)
    , m_kullanici(kullanici)
{
    // Every name and column difference between the two reports is decided from this single flag.
    const bool hazir = tur == Tur::Hazir;
    setObjectName(hazir ? QStringLiteral("tabSevkeHazir") : QStringLiteral("tabSevkEdilemeyen"));
    btnYenile = new QPushButton(QStringLiteral("Yenile"), this);
    btnYenile->setObjectName(hazir ? QStringLiteral("btnSevkHazir") : QStringLiteral("btnSevkEdilemeyen"));
    const QString ad = hazir ? QStringLiteral("grdSHSL") : QStringLiteral("grdSESL");
    grdSHSL = new Grid(ad, ad + QStringLiteral("View"), this);
    GridView* v = grdSHSL->view();
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Number and Money columns get a sum summary automatically; Text and Date columns get none.
    auto kolon = [v](const char* alan, const QString& baslik, int en, Kind tur = Kind::Text) {
        GridColumn* c = v->addColumn(v->objectName() + QString::fromLatin1(alan), QString::fromLatin1(alan), baslik, en, tur);
        if (tur == Kind::Number || tur == Kind::Money)
            c->setSummary(GridColumn::Summary::Sum);
        return c;
    };
    kolon("kod1", QStringLiteral("Bölge"), 70);
    kolon("PLASIYER_KODU", QStringLiteral("Plasiyer Kodu"), 80);
    kolon("CARI_KOD", QStringLiteral("Cari Kod"), 75);
    kolon("cari_isim", QStringLiteral("Cari İsim"), 200);
    // The two kinds give this column differently spelled headers; the field name is the same.
    kolon("fisno", hazir ? QStringLiteral("Siparis No") : QStringLiteral("Sipariş No"), 120);
    kolon("tarih", QStringLiteral("Tarih"), 80, Kind::Date);
    kolon("stok_kodu", QStringLiteral("Stok Kodu"), 120);
    kolon("stok_adi", QStringLiteral("Stok Adı"), 200);
    kolon("URETICI_KODU", QStringLiteral("Üretici Kodu"), 100);
    kolon("MARKA", QStringLiteral("Marka"), 90);
    kolon("GRUP_KODU", QStringLiteral("Grup Kodu"), 60);
    kolon("KOD_1", QStringLiteral("Kod 1"), 50);
    kolon("KOD_2", QStringLiteral("Kod 2"), 50);
    kolon("KOD_3", QStringLiteral("Kod 3"), 50);
    // The status column exists only in the ready-to-ship report, so the quantity columns after it
    // shift by one there.
    if (hazir)
        kolon("durumu", QStringLiteral("Durumu"), 60);
    kolon("miktar", QStringLiteral("Sipariş Miktarı"), 95, Kind::Number);
    kolon("TESLIMMIK", QStringLiteral("Sevk Edilen"), 80, Kind::Number);
    kolon("KALANMIK", QStringLiteral("Kalan Miktar"), 85, Kind::Number);
    // The last columns differ: the ready report shows balance and remaining amount, the other
    // shows what is on order from suppliers and the remaining order amount.
    if (hazir) {
        kolon("BAKIYE", QStringLiteral("Bakiye"), 70, Kind::Number);
        kolon("kalantutar", QStringLiteral("Kalan Tutar"), 95, Kind::Money);
    } else {
        kolon("stok_satsipmik", QStringLiteral("Satıcı Siparişi"), 90, Kind::Number);
        kolon("kalantutar", QStringLiteral("Kalan Sip. Tutarı"), 110, Kind::Money);
    }
    auto* ust = new QHBoxLayout;
    ust->addWidget(btnYenile);
    ust->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(ust);
    l->addWidget(grdSHSL, 1);
    // Refresh errors are caught here because yenile itself does not catch them.
    connect(btnYenile, &QPushButton::clicked, this, [this] {
        try {
            yenile();
        } catch (const std::exception& e) {
            HataGoster(QString(), e);
        }
    });
    // Only the ready report opens the merging dialog; a double click in the other report does
    // nothing.
    if (hazir)
        connect(v, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { grdSHSLViewDblClick(i.row()); });
}

void SevkListesi::yenile()
{
    // Without a successful login, yenile returns quietly and the grid keeps its old rows.
    if (!Oturum::GirisBasarili)
        return;
    Query q;
    q.sql(m_tur == Tur::Hazir ? QStringLiteral("EXEC ap_SevkeHazirStok") : QStringLiteral("EXEC ap_SevkEdilemeyenStok"));
    q.open();
    const QStringList alanlar = q.columns();
    QVector<QVariantList> satirlar;
    for (; !q.eof(); q.next())
        satirlar << q.currentRow();
    // The model takes the result's own column names, so a row can be read by a field name such as
    // CARI_KOD.
    grdSHSL->model()->setRows(alanlar, std::move(satirlar));
}

void SevkListesi::grdSHSLViewDblClick(int satir)
{
    GridModel* m = grdSHSL->model();
    // Guards an empty grid and a double click that has no valid row.
    if (m->rowCount() == 0 || satir < 0)
        return;
    try {
        TfrmSiparisBirlestirme d(m_profil, m_kullanici, window());
        // Loads the row's customer into the merging dialog before it is shown; the false flag is
        // one of the two modes that musteriYukle offers, and SiparisBakiyeIslemListesi uses true.
        d.musteriYukle(m->value(satir, QStringLiteral("CARI_KOD")).toString(), false);
        ModalCalistir(d);
        // Reloads after the dialog, since merging may have changed which lines are ready to ship.
        yenile();
    } catch (const std::exception& e) {
        HataGoster(QString(), e);
    }
}
