/*
 * A table view that owns its GridModel and GridDelegate, with columns created through addColumn.
 * Each column's visibility, width and caption drive the header section. A user resize writes back
 * into the column, and m_syncingWidth stops the two directions from feeding each other. Colours go
 * into the palette and the model's header text colour. A right click moves the current row, emits
 * popupMenuAboutToShow, then shows a menu with an export action.
 */
#include "support/grid/GridView.h"

#include "base/TProperties.h"
#include "support/grid/ExcelExport.h"
#include "support/grid/GridDelegate.h"
#include "support/grid/GridModel.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QStyle>
#include <QMenu>

GridView::Colors GridView::Colors::fromProfile(const TProperties& p)
{
    Colors c;
    c.first = p.FP_GridFirstColor;
    c.next = p.FP_GridNextColor;
    c.active = p.FP_GridActiveColor;
    c.activeText = p.FP_GridActiveTextColor;
    c.headerText = p.FP_HeaderTextColor;
    return c;
}

GridView::GridView(QWidget* parent)
    : QTableView(parent)
    , m_model(new GridModel(this))
{
    // The model is created in the initializer list with the view as parent, so the view owns it.
    setModel(m_model);
    setItemDelegate(new GridDelegate(this));

    // Row heights never follow the contents: measuring every row of a large result would stall
    // the window.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The minimum of 8 matches the lower bound in setFixedRowHeight.
    verticalHeader()->setMinimumSectionSize(8);
    verticalHeader()->setDefaultSectionSize(DefaultRowHeight);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    // Movable sections make visual order differ from logical order. visibleColumnsInOrder and
    // moveColumn translate between the two.
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setMinimumSectionSize(8);

    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setSortingEnabled(false);   // the rows come ordered from the query and arrive in batches

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pmGrid"));
    m_excel = m_menu->addAction(QStringLiteral("Excel'e Aktar"));
    m_excel->setObjectName(QStringLiteral("mmExcelAktar"));
    connect(m_excel, &QAction::triggered, this, [this] { ExcelExport::exportGrid(this); });

    connect(m_model, &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex&, int first, int last) { bindColumns(first, last); });
    // A reset makes the header forget hidden sections and widths (the model itself changes rows
    // without a reset, so moved columns stay where they are).
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { bindColumns(0, m_model->columnCount() - 1); });
    // A user resize is written back into the column. The guard stops the setWidth → widthChanged →
    // setColumnWidth loop. A size of 0 (a hidden section) is ignored, so a hidden column keeps its
    // width.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (m_syncingWidth)
            return;
        if (GridColumn* c = m_model->column(logical); c && size > 0) {
            m_syncingWidth = true;
            c->setWidth(size);
            m_syncingWidth = false;
        }
    });

    // Applies the default m_colors, so the palette and header colour are set before any profile
    // arrives.
    setColors(m_colors);
}

GridView::~GridView() = default;

GridColumn* GridView::addColumn(const QString& name, const QString& field, const QString& caption, int width,
                                GridColumn::Kind kind)
{
    // The view is the column's parent, so the model's addColumn leaves that parent as it is.
    auto* c = new GridColumn(name, field, caption, width, kind, this);
    m_model->addColumn(c);
    return c;
}

int GridView::enAzGenislik(const GridColumn* c) const
{
    // A column is never narrower than its caption, and a money column holds a seven-figure amount:
    // clipped captions and "6.820,…" tell the user nothing.
    const QHeaderView* baslik = horizontalHeader();
    // Header margin on both sides plus 8. With a 4-pixel margin and a 60-pixel caption, the
    // minimum is 76.
    const int kenar = 2 * baslik->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, baslik) + 8;
    int w = baslik->fontMetrics().horizontalAdvance(c->caption()) + kenar;
    if (c->kind() == GridColumn::Kind::Money)
        w = qMax(w, fontMetrics().horizontalAdvance(c->formatNumber(-9999999.99)) + kenar);
    return w;
}

void GridView::bindColumns(int first, int last)
{
    for (int i = first; i <= last; ++i)
        if (GridColumn* c = m_model->column(i))
            bindColumn(c);
}

void GridView::bindColumn(GridColumn* c)
{
    const int i = m_model->columnIndex(c);
    if (i < 0)
        return;
    // A width of 0 or less leaves the section at the header's width. Otherwise the width is raised
    // to at least enAzGenislik.
    setColumnHidden(i, !c->isVisible());
    if (c->width() > 0) {
        // The guard keeps the raised width from being written back into the column.
        m_syncingWidth = true;
        setColumnWidth(i, qMax(c->width(), enAzGenislik(c)));
        m_syncingWidth = false;
    }
    // Bound once per column: the connections carry the view as context, so a second bind after
    // a reset replaces nothing and adds nothing (UniqueConnection needs member functions).
    if (c->property("_gridViewBound").toBool())
        return;
    // A dynamic property marks the column as bound.
    c->setProperty("_gridViewBound", true);
    connect(c, &GridColumn::visibleChanged, this, [this, c](bool visible) {
        const int idx = m_model->columnIndex(c);
        if (idx < 0)
            return;
        setColumnHidden(idx, !visible);
        // A column shown again is widened only if it is narrower than enAzGenislik.
        if (visible && columnWidth(idx) < enAzGenislik(c))
            setColumnWidth(idx, enAzGenislik(c));
    });
    connect(c, &GridColumn::captionChanged, this, [this, c] {
        // A longer caption set later (a firm profile's) widens the column, never shortens it.
        const int idx = m_model->columnIndex(c);
        // Zero-width sections are left alone.
        if (idx >= 0 && columnWidth(idx) > 0 && columnWidth(idx) < enAzGenislik(c))
            setColumnWidth(idx, enAzGenislik(c));
    });
    connect(c, &GridColumn::widthChanged, this, [this, c](int width) {
        const int idx = m_model->columnIndex(c);
        // Ignored while the header is driving the change. A width set in code is applied as given,
        // without the enAzGenislik floor.
        if (idx < 0 || m_syncingWidth || width <= 0)
            return;
        m_syncingWidth = true;
        setColumnWidth(idx, width);
        m_syncingWidth = false;
    });
}

GridColumn* GridView::column(const QString& name) const
{
    return m_model->columnByName(name);
}

QList<GridColumn*> GridView::columns() const
{
    return m_model->columns();
}

QList<GridColumn*> GridView::visibleColumnsInOrder() const
{
    QList<GridColumn*> out;
    const QHeaderView* h = horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        // Walks visual positions and maps each to a logical index, so the list follows on-screen
        // order. Columns whose isVisible is false are left out.
        const int logical = h->logicalIndex(v);
        GridColumn* c = m_model->column(logical);
        if (c && c->isVisible())
            out << c;
    }
    return out;
}

void GridView::moveColumn(GridColumn* column, GridColumn* before)
{
    QHeaderView* h = horizontalHeader();
    // A column not in the model has logical index -1, which gives visual index -1, so nothing
    // moves.
    const int from = h->visualIndex(m_model->columnIndex(column));
    if (from < 0)
        return;
    // A null "before" moves the column to the last position.
    int to = before ? h->visualIndex(m_model->columnIndex(before)) : h->count() - 1;
    if (to < 0)
        return;
    if (before && from < to)
        --to;   // the moved section leaves its place first
    // Order A B C D E: moving B (1) before E (4) calls moveSection(1, 3), giving A C D B E.
    h->moveSection(from, to);
}

void GridView::setFixedRowHeight(int pixels)
{
    // Values under 8 become 8. All rows share this one height.
    verticalHeader()->setDefaultSectionSize(qMax(8, pixels));
}

int GridView::fixedRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void GridView::setColors(const Colors& colors)
{
    m_colors = colors;
    QPalette p = palette();
    // The disabled colour group keeps the style's colours.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Base, colors.first);
        p.setColor(g, QPalette::AlternateBase, colors.next);
        p.setColor(g, QPalette::Highlight, colors.active);
        p.setColor(g, QPalette::HighlightedText, colors.activeText);
    }
    setPalette(p);
    m_model->setHeaderTextColor(colors.headerText);
    // The header's text colour comes from the model's headerData, so the header viewport must
    // repaint to show it.
    horizontalHeader()->viewport()->update();
    viewport()->update();
}

void GridView::applyProfile(const TProperties& profile)
{
    setColors(Colors::fromProfile(profile));
}

std::optional<QColor> GridView::rowBackground(int row) const
{
    if (!m_rowStyle)
        return std::nullopt;
    // A missing or invalid colour from the callback both mean no row background.
    const auto c = m_rowStyle(row);
    if (c && !c->isValid())
        return std::nullopt;
    return c;
}

int GridView::currentRowIndex() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void GridView::contextMenuEvent(QContextMenuEvent* event)
{
    // A click outside every row gives an invalid index, and the signal carries -1.
    const QModelIndex at = indexAt(viewport()->mapFromGlobal(event->globalPos()));
    // On a selected row the selection stays: the menu acts on every selected row.
    if (at.isValid() && selectionModel()->isSelected(at))
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    else if (at.isValid())
        setCurrentIndex(at);
    // Emitted before the popup, so handlers can set up the menu's actions for that row.
    Q_EMIT popupMenuAboutToShow(at.isValid() ? at.row() : -1);
    m_menu->popup(event->globalPos());
    event->accept();
}
