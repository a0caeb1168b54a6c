/*
 * Shows the OEM numbers of the search grid's focused row. On every showEvent it re-reads that row
 * from AramaIzgarasi, puts its code and name in two bold header labels and loads ap_GetStokOEM for
 * the code into the grid. An event filter on the grid's view sends Enter back to the search grid's
 * add-to-order action. The search grid is held through a QPointer, so a destroyed grid counts as
 * having no focused row.
 */
#include "catalogue/OemNumaralariSayfasi.h"

#include "base/Metin.h"
#include "base/Query.h"
#include "catalogue/AramaIzgarasi.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

OemNumaralariSayfasi::OemNumaralariSayfasi(AramaIzgarasi* izgara, QWidget* parent)
    : QWidget(parent)
    , m_izgara(izgara)
{
    setObjectName(QStringLiteral("tabOemNumaralari"));
    setWindowTitle(QStringLiteral("OEM Numaraları"));

    pnlStokKodu = new QLabel(this);
    pnlStokKodu->setObjectName(QStringLiteral("pnlStokKodu"));
    pnlStokAdi = new QLabel(this);
    pnlStokAdi->setObjectName(QStringLiteral("pnlStokAdi"));
    for (QLabel* l : {pnlStokKodu, pnlStokAdi}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumHeight(24);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }

    grdOEM = new Grid(QStringLiteral("grdOEM"), QStringLiteral("grdOEMView"), this);
    grdOEM->addColumn(QStringLiteral("grdOEMViewBILGI"), QStringLiteral("BILGI"), QStringLiteral("Oem Numaraları"), 400);
    grdOEM->view()->horizontalHeader()->setStretchLastSection(true);
    grdOEM->view()->installEventFilter(this);

    auto* ust = new QHBoxLayout;
    ust->addWidget(pnlStokKodu, 1);
    ust->addWidget(pnlStokAdi, 3);
    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addWidget(grdOEM, 1);
}

void OemNumaralariSayfasi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    tabOemNumaralariShow();
}

void OemNumaralariSayfasi::tabOemNumaralariShow()
{
    // A null grid pointer and a grid without a focused row both end in the early return; the OEM
    // grid then keeps its last query.
    const auto s = m_izgara ? m_izgara->odakSatiri() : std::nullopt;
    if (!s) {
        pnlStokKodu->clear();
        pnlStokAdi->clear();
        return;
    }
    pnlStokKodu->setText(s->stokKodu);
    pnlStokAdi->setText(s->stokAdi);
    auto q = std::make_unique<Query>();
    q->sql(QStringLiteral("exec ap_GetStokOEM :STOKKODU"));
    // The stock code is passed through NetsisMetni before it is bound to :STOKKODU.
    q->bind(QStringLiteral("STOKKODU"), NetsisMetni(s->stokKodu));
    q->open();
    grdOEM->model()->setQuery(std::move(q));
}

bool OemNumaralariSayfasi::eventFilter(QObject* watched, QEvent* event)
{
    // Enter adds the focused search row to the basket, as it does in the search grid.
    if (watched == grdOEM->view() && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // The key is swallowed only when siparisEkleOdak reports success; otherwise Enter reaches
        // the view as usual.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && m_izgara && m_izgara->siparisEkleOdak())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
