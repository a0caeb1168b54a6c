#pragma once
#include "support/grid/GridColumn.h"

#include <QWidget>

class GridFooter;
class GridModel;
class GridView;

// A grid as screens place it: the table view with the summary bar under it. The grid carries
// the grid's name ("grdArama"), the view the view's name ("grdAramaView"), and the columns,
// children of the view, their own names ("grdAramaViewResim").
class Grid : public QWidget {
    Q_OBJECT
public:
    explicit Grid(const QString& name, const QString& viewName, QWidget* parent = nullptr);

    GridView* view() const { return m_view; }
    GridFooter* footer() const { return m_footer; }
    GridModel* model() const;

    GridColumn* addColumn(const QString& name, const QString& field, const QString& caption, int width = 80,
                          GridColumn::Kind kind = GridColumn::Kind::Text);
    GridColumn* column(const QString& name) const;

    // Puts the keyboard on the table: the first row current, the view scrolled to its left edge
    // and its first shown column, so that Enter and the arrow keys work at once.
    void ilkSatiraOdaklan();

private:
    GridView* m_view;
    GridFooter* m_footer;
};
