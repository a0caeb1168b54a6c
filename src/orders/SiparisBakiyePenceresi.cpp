/*
 * Base dialog for the read-only balance windows. The constructor lays out one grid, adds a "Kapat"
 * context-menu item and a default "Tamam" button, and makes both accept the dialog. A subclass
 * supplies its bound query through sorgu(). FormShow opens that query and moves it into the grid
 * model, so it must run before the grid shows any rows.
 */
#include "SiparisBakiyePenceresi.h"

#include "base/Dialogs.h"
#include "base/Query.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

SiparisBakiyePenceresi::SiparisBakiyePenceresi(const QString& ad, const QString& baslik, const QString& grid, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(ad);
    setWindowTitle(baslik);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(980, 420);
    grdBakiye = new Grid(grid, grid + QStringLiteral("View"), this);
    mnKapat = new QAction(QStringLiteral("Kapat"), this);
    mnKapat->setObjectName(QStringLiteral("mnKapat"));
    grdBakiye->view()->popupMenu()->addAction(mnKapat);
    connect(mnKapat, &QAction::triggered, this, &QDialog::accept);
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(btnTamam);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grdBakiye, 1);
    l->addLayout(alt);
}

SiparisBakiyePenceresi::~SiparisBakiyePenceresi() = default;

bool SiparisBakiyePenceresi::FormShow()
{
    try {
        // Any std::exception from building or opening the query is shown to the user and reported
        // as false, and the model is then left untouched.
        std::unique_ptr<Query> q = sorgu();
        q->open();
        // The unique_ptr is moved, so the model owns the open query from here on.
        grdBakiye->model()->setQuery(std::move(q));
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
        return false;
    }
    return true;
}

void SiparisBakiyePenceresi::showEvent(QShowEvent* event)
{
    // The main window's colour is applied before the base class handles the show.
    AnaPencereRenginiAl(this);
    QDialog::showEvent(event);
}
