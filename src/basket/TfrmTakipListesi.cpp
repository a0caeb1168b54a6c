/*
 * Runs the dialog that lists tracked products which have come back in stock. Denetle builds the
 * dialog on the stack, and yukle fills the grid from tb_stoktakiplistesi joined with vw_liste for
 * the current customer; the dialog is shown only when rows came back. A click in the check column
 * flips the onay flag in the table first and then in the grid model. btnSepeteEkleClick collects
 * the ticked rows from the model and passes each to sepeteTasi, which writes the basket row and
 * deletes the tracking row under one transaction.
 */
#include "TfrmTakipListesi.h"
#include "SepetSatiri.h"

#include "base/AracPenceresi.h"
#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/Transaction.h"
#include "catalogue/AramaIzgarasi.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using Kind = GridColumn::Kind;

TfrmTakipListesi::TfrmTakipListesi(TProgramUser& kullanici, QWidget* parent)
    : QDialog(parent)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("frmTakipListesi"));
    setWindowTitle(QStringLiteral("Takip Listesi Gelenler"));
    QWidget* istemci = AracPenceresiKur(this, QSize(860, 380));
    grdTakipListesi = new Grid(QStringLiteral("grdTakipListesi"), QStringLiteral("grdTakipListesiView"), istemci);
    GridView* v = grdTakipListesi->view();
    // Each column's object name is the view's object name followed by the field name, and the
    // field name must match a column of the query that yukle runs.
    auto kolon = [&](const QString& alan, const QString& baslik, int en, Kind tur = Kind::Text) {
        return v->addColumn(v->objectName() + alan, alan, baslik, en, tur);
    };
    kolon(QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 120);
    // The field is spelled "stok_Adi" because the SELECT in yukle aliases stok_adi to exactly that
    // name.
    kolon(QStringLiteral("stok_Adi"), QStringLiteral("Stok Adı"), 260);
    kolon(QStringLiteral("MARKA"), QStringLiteral("Marka"), 90);
    kolon(QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu"), 110);
    kolon(QStringLiteral("miktar"), QStringLiteral("Miktar"), 70, Kind::Number)->setFormat(QStringLiteral(",0.00;-,0.00"));
    GridColumn* durum = kolon(QStringLiteral("stok_durum"), QStringLiteral("Stok Durumu"), 80, Kind::Icon);
    durum->setDecorationProvider([](const GridModel& m, int r) -> QVariant {
        // The status is trimmed before the icon lookup; a negative icon number means an unknown
        // status, and that cell then gets no picture.
        const int no = AramaIzgarasi::stokDurumIkonNo(m.value(r, QStringLiteral("stok_durum")).toString().trimmed());
        return no < 0 ? QVariant() : QVariant(AramaIzgarasi::kucukIkon(no));
    });
    GridColumn* onay = kolon(QStringLiteral("onay"), QStringLiteral("Onay"), 60, Kind::Check);
    // Only the check column ticks a row.
    connect(v, &QAbstractItemView::clicked, this, [this, onay](const QModelIndex& i) {
        // The check column is matched by its GridColumn object, so clicks on any other column
        // never change the tick.
        if (i.isValid() && grdTakipListesi->model()->column(i.column()) == onay)
            onayDegistir(i.row());
    });

    btnSepeteEkle = new QPushButton(QStringLiteral("Sepete Ekle"), istemci);
    btnSepeteEkle->setObjectName(QStringLiteral("btnSepeteEkle"));
    btnVazgec = new QPushButton(QStringLiteral("Vazgeç"), istemci);
    btnVazgec->setObjectName(QStringLiteral("btnVazgec"));
    connect(btnSepeteEkle, &QPushButton::clicked, this, &TfrmTakipListesi::btnSepeteEkleClick);
    connect(btnVazgec, &QPushButton::clicked, this, &QDialog::reject);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(btnSepeteEkle);
    alt->addWidget(btnVazgec);
    auto* l = new QVBoxLayout(istemci);
    l->addWidget(grdTakipListesi, 1);
    l->addLayout(alt);
}

bool TfrmTakipListesi::yukle()
{
    Query q;
    // Only tracked rows whose product appears in vw_liste with one of the two listed statuses are
    // read, in inckeyno order, for the logged-in customer.
    q.sql(QStringLiteral("SELECT t.inckeyno, t.stok_kodu, v.stok_adi AS stok_Adi, t.miktar, v.stok_durum, t.onay, v.MARKA, v.URETICI_KODU"
                         " FROM tb_stoktakiplistesi t JOIN vw_liste v ON v.stok_kodu = t.stok_kodu"
                         " WHERE t.cari_kodu = :cari_kodu AND v.stok_durum IN ('1VAR', '2KRT') ORDER BY t.inckeyno"))
        .bind(QStringLiteral("cari_kodu"), m_kullanici.CariKodu);
    q.open();
    const QStringList alanlar = q.columns();
    QVector<QVariantList> satirlar;
    for (; !q.eof(); q.next())
        satirlar << q.currentRow();
    // The column names go to the model with the rows, so later lookups by name such as "onay" and
    // "inckeyno" depend on these aliases.
    grdTakipListesi->model()->setRows(alanlar, std::move(satirlar));
    grdTakipListesi->ilkSatiraOdaklan();
    // An empty result returns false, and Denetle then skips showing the dialog.
    return grdTakipListesi->model()->rowCount() > 0;
}

void TfrmTakipListesi::onayDegistir(int satir)
{
    GridModel* m = grdTakipListesi->model();
    if (satir < 0 || satir >= m->rowCount())
        return;
    // A value of 1 becomes 0, and any other value becomes 1.
    const int yeni = m->value(satir, QStringLiteral("onay")).toInt() == 1 ? 0 : 1;
    Query q;
    q.sql(QStringLiteral("UPDATE tb_stoktakiplistesi SET onay=:onay WHERE INCKEYNO=:KEY"))
        .bind(QStringLiteral("onay"), yeni)
        .bind(QStringLiteral("KEY"), m->value(satir, QStringLiteral("inckeyno")).toLongLong());
    // The table is updated before the model, so the grid shows the new tick only after the
    // statement has run.
    q.exec();
    m->setValue(satir, QStringLiteral("onay"), yeni);
}

bool TfrmTakipListesi::btnSepeteEkleClick()
{
    GridModel* m = grdTakipListesi->model();
    QList<int> onayli;
    // The ticks are read from the model, which onayDegistir keeps in step with the table.
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->value(r, QStringLiteral("onay")).toInt() == 1)
            onayli << r;
    if (onayli.isEmpty()) {
        MesajGoster(QStringLiteral("Sepete ekleme istediğiniz satırları Onaylamalısınız..."), mtDikkat);
        return false;
    }
    // Each row is moved in its own call and commit, so if a later row fails, the rows moved before
    // it stay in the basket.
    for (int r : onayli)
        sepeteTasi(m_kullanici, m->value(r, QStringLiteral("inckeyno")).toLongLong(),
                   m->value(r, QStringLiteral("stok_kodu")).toString(), m->value(r, QStringLiteral("miktar")).toDouble());
    MesajGoster(QStringLiteral("Takip listesindeki ürünler sepete eklendi..."), mtOlumlu);
    accept();
    return true;
}

void TfrmTakipListesi::sepeteTasi(const TProgramUser& kullanici, qint64 inckeyno, const QString& stokKodu, double miktar)
{
    Transaction tx;
    SepetSatiri::yaz(kullanici, stokKodu, miktar, SepetSatiri::Mevcut::Ekle);
    Query q;
    q.sql(QStringLiteral("DELETE FROM tb_stoktakiplistesi where INCKEYNO=:KEY")).bind(QStringLiteral("KEY"), inckeyno);
    q.exec();
    // The commit comes only after both the basket write and the delete have run.
    tx.commit();
}

bool TfrmTakipListesi::Denetle(TProgramUser& kullanici, QWidget* parent)
{
    // The dialog lives on the stack and is freed when Denetle returns, whether it was shown or
    // not.
    TfrmTakipListesi d(kullanici, parent);
    if (!d.yukle())
        return false;
    ModalCalistir(d);
    // True means the dialog was shown, whether the user added rows or cancelled.
    return true;
}
