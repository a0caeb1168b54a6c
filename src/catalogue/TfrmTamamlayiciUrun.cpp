/*
 * Lists the complementary groups that contain one product, read from vw_tamamlayici_grupstok for
 * the code given at construction. The grid stays empty until yukle is called. A double-click turns
 * the focused group's members into a quoted code list, passes it to the `ara` callback and closes
 * the dialog as accepted.
 */
#include "TfrmTamamlayiciUrun.h"

#include "base/Metin.h"
#include "base/Query.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QVBoxLayout>

TfrmTamamlayiciUrun::TfrmTamamlayiciUrun(const QString& stokKodu, std::function<void(const QString&)> ara, QWidget* parent)
    : QDialog(parent)
    , m_stokKodu(stokKodu)
    , m_ara(std::move(ara))
{
    setObjectName(QStringLiteral("frmTamamlayiciUrun"));
    setWindowTitle(QStringLiteral("Tamamlayıcı Ürünler"));
    resize(420, 320);
    grdTamamlayici = new Grid(QStringLiteral("grdTamamlayici"), QStringLiteral("view_kataloglar"), this);
    GridView* v = grdTamamlayici->view();
    v->addColumn(QStringLiteral("view_kataloglaraciklama"), QStringLiteral("aciklama"), QStringLiteral("Tamamlayıcı Ürün"), 380);
    // The id column is hidden but stays in the model, where the double-click reads it.
    v->addColumn(QStringLiteral("view_kataloglartamamlayici_id"), QStringLiteral("tamamlayici_id"), QStringLiteral("ID"), 40)
        ->setVisible(false);
    connect(v, &QAbstractItemView::doubleClicked, this, &TfrmTamamlayiciUrun::view_kataloglarDblClick);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grdTamamlayici);
}

void TfrmTamamlayiciUrun::yukle()
{
    Query q;
    q.sql(QStringLiteral("select * from vw_tamamlayici_grupstok where stok_kodu=:stok_kodu")).bind(QStringLiteral("stok_kodu"), m_stokKodu);
    q.open();
    const QStringList alanlar = q.columns();
    QVector<QVariantList> satirlar;
    for (; !q.eof(); q.next())
        satirlar << q.currentRow();
    grdTamamlayici->model()->setRows(alanlar, std::move(satirlar));
    // The first group gets the focus, so a double-click has a row to use right away.
    grdTamamlayici->ilkSatiraOdaklan();
}

QString TfrmTamamlayiciUrun::uyeListesi(const QStringList& kodlar)
{
    if (kodlar.isEmpty())
        return {};
    QStringList parca;
    for (const QString& kod : kodlar) {
        // For codes that the mapping leaves as they are, A1 and O'K give " ('A1','O''K')".
        QString k = NetsisMetni(kod);
        k.replace(QLatin1Char('\''), QStringLiteral("''"));
        parca << QLatin1Char('\'') + k + QLatin1Char('\'');
    }
    return QStringLiteral(" (") + parca.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString TfrmTamamlayiciUrun::uyeListesi(int tamamlayiciId)
{
    Query q;
    q.sql(QStringLiteral("select stok_kodu from tb_tamamlayici_urundetay where tamamlayici_id=:id")).bind(QStringLiteral("id"), tamamlayiciId);
    QStringList kodlar;
    for (q.open(); !q.eof(); q.next())
        kodlar << q.text(QStringLiteral("stok_kodu"));
    return uyeListesi(kodlar);
}

void TfrmTamamlayiciUrun::view_kataloglarDblClick()
{
    GridModel* m = grdTamamlayici->model();
    const int satir = grdTamamlayici->view()->currentRowIndex();
    if (m->rowCount() == 0 || satir < 0)
        return;
    const QString liste = uyeListesi(m->value(satir, QStringLiteral("tamamlayici_id")).toInt());
    // A group without members starts no search and leaves the dialog open.
    if (liste.isEmpty())
        return;
    // Without a callback the dialog is still accepted, but no search runs.
    if (m_ara)
        m_ara(liste);
    accept();
}
