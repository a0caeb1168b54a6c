#pragma once
#include <QHash>
#include <QPointer>
#include <QWidget>

class GridColumn;
class GridView;

// The summary bar under a grid: the sum or count of each column that asks for one, drawn under
// its column and following the column's position as the user scrolls, resizes or moves columns.
// The figures cover the rows read so far; while more rows remain to be read they end in "+".
class GridFooter : public QWidget {
    Q_OBJECT
public:
    explicit GridFooter(GridView* view, QWidget* parent = nullptr);

    // The text shown under the column (empty when it has no summary).
    QString text(const GridColumn* column) const;
    // True when some visible column has a summary.
    bool hasSummaries() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void recompute();
    void addRows(int first, int last);
    void refreshVisibility();

    QPointer<GridView> m_view;
    QHash<const GridColumn*, double> m_sums;
    QHash<const GridColumn*, int> m_counts;
};
