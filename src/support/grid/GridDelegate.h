#pragma once
#include <QStyledItemDelegate>

class GridView;

// Draws the cells of a grid: the row style of state rows under the cell, pictures scaled to the
// fixed row height, icons placed by the column's alignment.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(GridView* view);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    GridView* m_view;
};
