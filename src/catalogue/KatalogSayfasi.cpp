/*
 * Shows the catalogues read by ap_KatalogListesi in a fixed-width grid and leaves the rest of the
 * page for a browser widget placed later with tarayiciYerlestir. A double-click on a row reads
 * that row's hidden address and lets through only http or https addresses that have a host. For
 * those it emits katalogSecildi; the page itself never navigates.
 */
#include "KatalogSayfasi.h"

#include "base/Query.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

KatalogSayfasi::KatalogSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabKatalog"), QStringLiteral("Kataloglar"), {}, parent)
{
    // The base page brings a "not yet available" note; this page fills the place itself.
    QLayout* kok = layout();
    // Each item of the base layout is deleted together with its widget before the list and the
    // browser area are added to the same root layout.
    while (QLayoutItem* oge = kok->takeAt(0)) {
        delete oge->widget();
        delete oge;
    }
    auto* yatay = new QHBoxLayout;
    yatay->setContentsMargins(0, 0, 0, 0);
    kok->addItem(yatay);

    grdKatalog = new Grid(QStringLiteral("grdKatalog"), QStringLiteral("view_kataloglar"), this);
    view_kataloglar = grdKatalog->view();
    grdKatalog->addColumn(QStringLiteral("view_kataloglarkatalogisim"), QStringLiteral("katalogisim"),
                          QStringLiteral("Katalog Adresleri"), 260);
    // The address column is hidden but kept in the model, so katalogAc can still read katalogadres
    // by name.
    grdKatalog->addColumn(QStringLiteral("view_kataloglarkatalogadres"), QStringLiteral("katalogadres"), QString(), 200)
        ->setVisible(false);
    grdKatalog->setFixedWidth(300);
    yatay->addWidget(grdKatalog);

    pnlTarayici = new QWidget(this);
    pnlTarayici->setObjectName(QStringLiteral("pnlTarayici"));
    auto* tl = new QVBoxLayout(pnlTarayici);
    tl->setContentsMargins(0, 0, 0, 0);
    yatay->addWidget(pnlTarayici, 1);

    connect(view_kataloglar, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { katalogAc(i.row()); });
}

void KatalogSayfasi::actKatalogExecute()
{
    auto qryKatalog = std::make_unique<Query>();
    qryKatalog->sql(QStringLiteral("EXEC ap_KatalogListesi"));
    qryKatalog->open();
    // The opened query is moved into the grid's model, which owns it from here.
    grdKatalog->model()->setQuery(std::move(qryKatalog));
}

void KatalogSayfasi::katalogAc(int row)
{
    GridModel* m = grdKatalog->model();
    if (row < 0 || row >= m->rowCount())
        return;
    const QUrl adres(m->value(row, QStringLiteral("katalogadres")).toString().trimmed(), QUrl::StrictMode);
    // Addresses come from the database; only web pages may reach the browser.
    const QString sema = adres.scheme().toLower();
    if (!adres.isValid() || adres.host().isEmpty() || (sema != QLatin1String("http") && sema != QLatin1String("https")))
        return;
    emit katalogSecildi(adres);
}

void KatalogSayfasi::tarayiciYerlestir(QWidget* tarayici)
{
    if (!tarayici)
        return;
    tarayici->setParent(pnlTarayici);
    pnlTarayici->layout()->addWidget(tarayici);
}
