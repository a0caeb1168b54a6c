/*
 * Builds a widget that stacks a GridView over its GridFooter with no margins or spacing, and lets
 * the footer take only the height it needs. The footer is linked to the view and shown or hidden
 * once here, by whether it has summaries. model, addColumn and column forward to the view.
 * ilkSatiraOdaklan resets the scroll position and puts the current index and focus on the first
 * row.
 */
#include "support/grid/Grid.h"

#include "support/grid/GridFooter.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QVBoxLayout>
#include <QScrollBar>
#include <QHeaderView>

Grid::Grid(const QString& name, const QString& viewName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_view = new GridView(this);
    m_view->setObjectName(viewName);
    // The view must exist before the footer, which is built with it and then registered on the
    // view.
    m_footer = new GridFooter(m_view, this);
    m_view->setFooter(m_footer);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    // Visibility is decided only here, from the footer's state at construction.
    m_footer->setVisible(m_footer->hasSummaries());
    // The keys belong to the table: focusing the grid focuses its view.
    setFocusProxy(m_view);
}

void Grid::ilkSatiraOdaklan()
{
    QAbstractItemModel* m = m_view->model();
    // The scroll goes to the left edge even when there is no row to select.
    m_view->horizontalScrollBar()->setValue(0);
    if (m && m->rowCount() > 0) {
        const QHeaderView* baslik = m_view->horizontalHeader();
        int kolon = -1;
        // Walks the header in visual order and keeps the first section that is not hidden. If the
        // user dragged logical column 3 to the front, it is the one chosen.
        for (int gorsel = 0; gorsel < baslik->count() && kolon < 0; ++gorsel) {
            const int mantiksal = baslik->logicalIndex(gorsel);
            if (!baslik->isSectionHidden(mantiksal))
                kolon = mantiksal;
        }
        if (kolon >= 0) {
            const QModelIndex ilk = m->index(0, kolon);
            m_view->setCurrentIndex(ilk);
            m_view->scrollTo(ilk);
            // The scroll is reset again because scrollTo may move it sideways to show the cell.
            m_view->horizontalScrollBar()->setValue(0);
        }
    }
    // Focus goes to the view even when the model is empty or every column is hidden.
    m_view->setFocus(Qt::OtherFocusReason);
}

GridModel* Grid::model() const
{
    return m_view->gridModel();
}

GridColumn* Grid::addColumn(const QString& name, const QString& field, const QString& caption, int width,
                            GridColumn::Kind kind)
{
    return m_view->addColumn(name, field, caption, width, kind);
}

GridColumn* Grid::column(const QString& name) const
{
    return m_view->column(name);
}
