#pragma once
#include "support/grid/GridColumn.h"

#include <QColor>
#include <QTableView>
#include <functional>
#include <optional>

class GridFooter;
class GridModel;
class QAction;
class QMenu;
class TProperties;

// The table view of every grid: fixed row heights (large results scroll smoothly), odd/even and
// selected-row colours of the firm profile, a row-style hook for state rows, the columns'
// visibility and widths, and the context menu with "Excel'e Aktar" to which screens add their
// own items. The view owns its model and its columns; columns are the view's children, named
// like the grid's columns.
class GridView : public QTableView {
    Q_OBJECT
public:
    struct Colors {
        QColor first{255, 255, 255};       // odd rows
        QColor next{255, 255, 168};        // even rows
        QColor active{0, 64, 128};         // the selected row
        QColor activeText{255, 255, 255};
        QColor headerText{0, 64, 128};
        static Colors fromProfile(const TProperties& profile);
    };

    using RowStyle = std::function<std::optional<QColor>(int row)>;

    static constexpr int DefaultRowHeight = 22;

    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;

    GridModel* gridModel() const { return m_model; }

    // Adds a column at the end; the column is a child of the view named `name`.
    GridColumn* addColumn(const QString& name, const QString& field, const QString& caption, int width = 80,
                          GridColumn::Kind kind = GridColumn::Kind::Text);
    GridColumn* column(const QString& name) const;
    QList<GridColumn*> columns() const;
    // The visible columns in the order the user sees them.
    QList<GridColumn*> visibleColumnsInOrder() const;
    // Shows `column` directly before `before` (or at the end when `before` is null).
    void moveColumn(GridColumn* column, GridColumn* before);

    void setFixedRowHeight(int pixels);
    int fixedRowHeight() const;

    void setColors(const Colors& colors);
    void applyProfile(const TProperties& profile);
    const Colors& colors() const { return m_colors; }

    // State rows (campaign, colour keys): a background for the row, or none. A cell colour that
    // a column sets wins over the row's.
    void setRowStyle(RowStyle style) { m_rowStyle = std::move(style); viewport()->update(); }
    std::optional<QColor> rowBackground(int row) const;

    // The context menu; screens add their items to it.
    QMenu* popupMenu() const { return m_menu; }
    QAction* excelAction() const { return m_excel; }

    // The row under the cursor (-1 none).
    int currentRowIndex() const;

    // Set by the Grid container that shows the footer under this view.
    void setFooter(GridFooter* footer) { m_footer = footer; }
    GridFooter* footer() const { return m_footer; }

Q_SIGNALS:
    // Before the context menu opens, with the row under the mouse (-1 none).
    void popupMenuAboutToShow(int row);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int enAzGenislik(const GridColumn* c) const;
    void bindColumns(int first, int last);
    void bindColumn(GridColumn* column);

    GridModel* m_model = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_excel = nullptr;
    GridFooter* m_footer = nullptr;
    Colors m_colors;
    RowStyle m_rowStyle;
    bool m_syncingWidth = false;
};
