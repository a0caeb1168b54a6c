#pragma once
#include "support/grid/GridColumn.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class Query;

// The rows of a grid: the result of a query, read in batches as the view scrolls (a search may
// return a hundred thousand rows), or a list of rows built in memory. The grid's columns pick
// their field from the row by name; the row keeps every field of the result, so handlers can
// read fields that no column shows.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int DefaultBatchSize = 500;
    // The value as it came from the database, for any column kind.
    static constexpr int RawValueRole = Qt::UserRole + 1;

    explicit GridModel(QObject* parent = nullptr);
    ~GridModel() override;

    // ---- columns ----
    // The model takes a column without parent as its child.
    void addColumn(GridColumn* column);
    int columnCount(const QModelIndex& parent = {}) const override;
    GridColumn* column(int index) const;
    GridColumn* columnByName(const QString& name) const;
    GridColumn* columnByField(const QString& field) const;   // first column showing the field
    int columnIndex(const GridColumn* column) const;
    QList<GridColumn*> columns() const;

    // ---- rows ----
    // Takes an opened query, which stands on its first row, and reads the first batch. On a
    // backend that serves one open result per connection (SQL Server over ODBC) every row is read
    // at once, so that hints and other statements of the same connection can run meanwhile.
    void setQuery(std::unique_ptr<Query> query);
    void setRows(const QStringList& fields, QVector<QVariantList> rows);
    void clear();

    void setBatchSize(int rows) { m_batchSize = qMax(1, rows); }
    int batchSize() const { return m_batchSize; }

    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;
    // Reads every remaining row; the callback (may be empty) hears the count after each batch
    // and may return false to stop.
    void fetchAll(const std::function<bool(int rowsSoFar)>& progress = {});
    bool isComplete() const { return !canFetchMore(); }

    int rowCount(const QModelIndex& parent = {}) const override;

    // Fields of the rows, as the result named them.
    QStringList fields() const { return m_fields; }
    bool hasField(const QString& field) const;
    int fieldIndex(const QString& field) const;   // case-insensitive; -1 when unknown

    // A field of a row; an empty QVariant for an unknown field or row.
    QVariant value(int row, const QString& field) const;
    QVariant value(int row, int fieldIndex) const;
    QVariant value(int row, const GridColumn* column) const;
    const QVariantList& rowValues(int row) const;

    // Replaces one field of a loaded row (a screen updating a row in place).
    void setValue(int row, const QString& field, const QVariant& value);

    // ---- look ----
    void setHeaderTextColor(const QColor& c) { m_headerText = c; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Sum or count of a column over the loaded rows (the footer's figures).
    double sum(const GridColumn* column) const;
    int count(const GridColumn* column) const;   // rows with a value in the column's field

Q_SIGNALS:
    // After rows were appended by fetchMore or the rows were replaced.
    void rowsLoaded();

private:
    void setFields(const QStringList& fields);
    void readBatch(int limit);
    void releaseQuery();
    void removeAllRows();
    void columnChanged();

    QList<QPointer<GridColumn>> m_columns;
    QStringList m_fields;
    QHash<QString, int> m_fieldIndex;   // lower-case name → index
    QVector<QVariantList> m_rows;
    std::unique_ptr<Query> m_query;
    int m_batchSize = DefaultBatchSize;
    QColor m_headerText;
};
