/*
 * Keeps a sum or count for each column whose summary asks for one, and paints each figure under
 * its header section. Removed rows, a reset, changed data and changed columns rebuild every figure
 * from the model. Inserted rows are only added to the stored totals. Header resizes, moves and
 * horizontal scrolling just repaint, because positions are read from the header at paint time. The
 * footer shows itself only while some visible column has a summary.
 */
#include "support/grid/GridFooter.h"

#include "support/grid/GridColumn.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>

GridFooter::GridFooter(GridView* view, QWidget* parent)
    : QWidget(parent)
    , m_view(view)
{
    // A view named "grid" gives "gridFooter". An unnamed view gets the plain default name.
    setObjectName(view->objectName().isEmpty() ? QStringLiteral("gridFooter") : view->objectName() + QStringLiteral("Footer"));
    setAutoFillBackground(true);
    GridModel* model = view->gridModel();
    QHeaderView* header = view->horizontalHeader();

    auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);

    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { addRows(first, last); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, &GridFooter::recompute);
    connect(model, &QAbstractItemModel::modelReset, this, &GridFooter::recompute);
    connect(model, &QAbstractItemModel::dataChanged, this, &GridFooter::recompute);
    connect(model, &GridModel::rowsLoaded, this, repaint);   // the "+" goes when the last row is in
    // Connects each new column's signals, then recomputes. It runs for the columns present at
    // construction and again for each later insertion.
    auto bind = [this, model](int first, int last) {
        for (int i = first; i <= last; ++i) {
            GridColumn* c = model->column(i);
            if (!c)
                continue;
            connect(c, &GridColumn::changed, this, &GridFooter::recompute);
            connect(c, &GridColumn::visibleChanged, this, &GridFooter::refreshVisibility);
        }
        recompute();
    };
    connect(model, &QAbstractItemModel::columnsInserted, this,
            [bind](const QModelIndex&, int first, int last) { bind(first, last); });
    // With no columns this is bind(0, -1): the loop does nothing and recompute hides the footer.
    bind(0, model->columnCount() - 1);
}

bool GridFooter::hasSummaries() const
{
    if (!m_view)
        return false;
    for (const GridColumn* c : m_view->columns())
        if (c->isVisible() && c->summary() != GridColumn::Summary::None)
            return true;
    return false;
}

void GridFooter::refreshVisibility()
{
    setVisible(hasSummaries());
    update();
}

void GridFooter::recompute()
{
    // Both maps are emptied first, so a column whose summary turned to None keeps no stale figure.
    m_sums.clear();
    m_counts.clear();
    if (!m_view)
        return;
    const GridModel* model = m_view->gridModel();
    // model->sum and model->count each walk every loaded row, so a rebuild costs rows × summary
    // columns.
    for (const GridColumn* c : model->columns()) {
        if (c->summary() == GridColumn::Summary::Sum)
            m_sums.insert(c, model->sum(c));
        else if (c->summary() == GridColumn::Summary::Count)
            m_counts.insert(c, model->count(c));
    }
    // Every rebuild ends here, which also repaints.
    refreshVisibility();
}

void GridFooter::addRows(int first, int last)
{
    if (!m_view)
        return;
    const GridModel* model = m_view->gridModel();
    for (const GridColumn* c : model->columns()) {
        if (c->summary() == GridColumn::Summary::None)
            continue;
        // Totals are read from the summary field, which need not be the field the column displays.
        // An unknown field is skipped.
        const int f = model->fieldIndex(c->summaryField());
        if (f < 0)
            continue;
        double sum = 0;
        int count = 0;
        for (int r = first; r <= last; ++r) {
            const QVariant v = model->value(r, f);
            double d = 0;
            // These rules match GridModel::sum and count, so added totals equal a full rebuild.
            // Values that are not numbers add nothing to a sum; invalid and null values are not
            // counted. For example, 10, null and 5 give a sum of 15 and a count of 2.
            if (GridColumn::toNumber(v, &d))
                sum += d;
            if (v.isValid() && !v.isNull())
                ++count;
        }
        // operator[] starts a missing entry at zero.
        if (c->summary() == GridColumn::Summary::Sum)
            m_sums[c] += sum;
        else
            m_counts[c] += count;
    }
    update();
}

QString GridFooter::text(const GridColumn* column) const
{
    if (!column || !m_view)
        return {};
    QString t;
    // A count uses the Turkish locale's grouping, so 12345 becomes "12.345". A sum uses the
    // column's own number format.
    if (column->summary() == GridColumn::Summary::Sum)
        t = column->formatNumber(m_sums.value(column));
    else if (column->summary() == GridColumn::Summary::Count)
        t = QLocale(QLocale::Turkish, QLocale::Turkey).toString(m_counts.value(column));
    else
        return {};
    // While the model can still fetch rows the figure is partial, e.g. "1.500+".
    if (!m_view->gridModel()->isComplete())
        t += QLatin1Char('+');
    return t;
}

QSize GridFooter::sizeHint() const
{
    // Height is one text line plus 8 pixels. The width of 100 is only a hint for the layout.
    return {100, fontMetrics().height() + 8};
}

void GridFooter::paintEvent(QPaintEvent*)
{
    if (!m_view)
        return;
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QHeaderView* header = m_view->horizontalHeader();
    // Converts header viewport x into footer x through their common window. For example, a
    // viewport at window x 12 and a footer at x 10 give an offset of 2, which covers the view's
    // frame.
    const int offset = m_view->viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    const GridModel* model = m_view->gridModel();
    p.setPen(palette().color(QPalette::Mid));
    for (int i = 0; i < model->columnCount(); ++i) {
        const GridColumn* c = model->column(i);
        if (!c || !c->isVisible() || c->summary() == GridColumn::Summary::None)
            continue;
        // sectionViewportPosition already reflects horizontal scrolling and moved sections, so
        // looping by logical index still lands each figure under its column.
        const int x = offset + header->sectionViewportPosition(i);
        // The cell is inset 2 pixels from the top. Its width is one less than the section, so
        // neighbouring frames do not overlap.
        const QRect cell(x, 2, header->sectionSize(i) - 1, height() - 5);
        // Cells scrolled wholly out of sight are not drawn.
        if (cell.right() < 0 || cell.left() > width())
            continue;
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(cell);
        p.setPen(palette().color(QPalette::WindowText));
        // Only the column's horizontal alignment is kept. The text is always vertically centred,
        // with 3 pixels of padding on each side.
        Qt::Alignment a = c->alignment() & Qt::AlignHorizontal_Mask;
        if (a == Qt::AlignCenter || a == Qt::AlignHCenter)
            a = Qt::AlignHCenter;
        p.drawText(cell.adjusted(3, 0, -3, 0), int(a | Qt::AlignVCenter), text(c));
    }
}
