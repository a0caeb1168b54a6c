/*
 * Shows the salesperson notices in a two-column grid filled from a stored procedure. showEvent
 * reloads the grid each time the widget is shown, and yukle can also be called directly.
 */
#include "PlasiyerBildirimEkrani.h"

#include "base/Dialogs.h"
#include "base/Query.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"

#include <QVBoxLayout>
#include <memory>

PlasiyerBildirimEkrani::PlasiyerBildirimEkrani(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tabPlasiyerBildirim"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    grdBildirim = new Grid(QStringLiteral("grdPlasiyerBildirim"), QStringLiteral("view_plasiyerbildirim"), this);
    grdBildirim->addColumn(QStringLiteral("view_plasiyerbildirimBASLIK"), QStringLiteral("BASLIK"), QStringLiteral("Başlık"), 220);
    grdBildirim->addColumn(QStringLiteral("view_plasiyerbildirimACIKLAMA"), QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 600);
    l->addWidget(grdBildirim);
}

void PlasiyerBildirimEkrani::yukle()
{
    try {
        auto q = std::make_unique<Query>();
        q->sql(QStringLiteral("EXEC ap_PlasiyerBildirim"));
        q->open();
        // The open query is moved into the grid model, which then owns it for as long as it shows
        // those rows.
        grdBildirim->model()->setQuery(std::move(q));
    } catch (const std::exception& e) {
        // A failed load is reported in an error dialog. setQuery is not reached, so the grid keeps
        // its previous rows.
        HataGoster(QStringLiteral("Hata : "), e);
    }
}

void PlasiyerBildirimEkrani::showEvent(QShowEvent* event)
{
    // The base handling runs first, then the reload, so every showing reads the server again.
    QWidget::showEvent(event);
    yukle();
}
