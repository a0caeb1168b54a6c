/*
 * Prepares each cell's style option before Qt draws it. When the model gives no background for a
 * cell, the view's row style colour is placed under it. Icon, check and picture columns take the
 * column's alignment, and their decoration is fitted to the fixed row height.
 */
#include "support/grid/GridDelegate.h"

#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

GridDelegate::GridDelegate(GridView* view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // A background from the model's BackgroundRole wins; the row style only fills cells that have
    // none.
    if (option->backgroundBrush.style() == Qt::NoBrush) {
        if (const auto c = m_view->rowBackground(index.row()))
            option->backgroundBrush = *c;
    }
    const GridColumn* col = m_view->gridModel()->column(index.column());
    if (!col)
        return;
    switch (col->kind()) {
    case GridColumn::Kind::Icon:
    case GridColumn::Kind::Check:
    case GridColumn::Kind::Picture: {
        option->decorationAlignment = col->alignment();
        option->displayAlignment = col->alignment();
        // The side is the row height less 4, at least 8. With a 22-pixel row it is 18: a 120-wide
        // picture column gets a 116×18 picture, and a 32×32 icon shrinks to 18×18.
        const int side = qMax(8, m_view->fixedRowHeight() - 4);
        if (col->kind() == GridColumn::Kind::Picture)
            option->decorationSize = QSize(qMax(side, col->width() - 4), side);
        else
            option->decorationSize = option->decorationSize.boundedTo(QSize(side, side));
        break;
    }
    default:
        break;
    }
}
