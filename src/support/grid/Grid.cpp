#include "support/grid/Grid.h"

#include "support/grid/GridFooter.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QVBoxLayout>

Grid::Grid(const QString& name, const QString& viewName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_view = new GridView(this);
    m_view->setObjectName(viewName);
    m_footer = new GridFooter(m_view, this);
    m_view->setFooter(m_footer);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    m_footer->setVisible(m_footer->hasSummaries());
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
