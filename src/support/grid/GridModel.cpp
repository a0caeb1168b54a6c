/*
 * Holds the grid's columns as guarded pointers and its rows as lists of values, indexed by field
 * position. Rows come from setQuery, which reads a cursor in batches, with fetchMore or fetchAll
 * pulling the rest, or from setRows. Both first remove the old rows, so views see removals and
 * insertions, never a reset. A case-insensitive map turns each column's field name into a position
 * in every row. data() turns a value into text, pictures, check states and colours through the
 * column's kind and providers. rowsLoaded follows each load.
 */
#include "support/grid/GridModel.h"

#include "base/Database.h"
#include "base/Query.h"

#include <QIcon>
#include <QPixmap>

GridModel::GridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

GridModel::~GridModel() = default;

// ---- columns ----

void GridModel::addColumn(GridColumn* column)
{
    // Null or already added columns are ignored, so adding a column twice does not duplicate it.
    if (!column || m_columns.contains(column))
        return;
    // A column that already has a parent keeps it.
    if (!column->parent())
        column->setParent(this);
    const int at = int(m_columns.size());
    beginInsertColumns({}, at, at);
    m_columns << column;
    endInsertColumns();
    // The index is looked up when the signal fires. When it is -1 (the column is not in the list)
    // nothing is emitted.
    connect(column, &GridColumn::captionChanged, this, [this, column] {
        const int c = columnIndex(column);
        if (c >= 0)
            Q_EMIT headerDataChanged(Qt::Horizontal, c, c);
    });
    connect(column, &GridColumn::changed, this, [this, column] {
        const int c = columnIndex(column);
        // With no rows nothing is emitted, since index(rowCount() - 1, c) would be invalid.
        if (c >= 0 && !m_rows.isEmpty())
            Q_EMIT dataChanged(index(0, c), index(rowCount() - 1, c));
    });
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

GridColumn* GridModel::column(int index) const
{
    // The pointer may be null if the column was destroyed, even for an index in range.
    return index >= 0 && index < m_columns.size() ? m_columns.at(index).data() : nullptr;
}

GridColumn* GridModel::columnByName(const QString& name) const
{
    for (const auto& c : m_columns)
        if (c && c->objectName() == name)
            return c;
    return nullptr;
}

GridColumn* GridModel::columnByField(const QString& field) const
{
    for (const auto& c : m_columns)
        if (c && c->field().compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

int GridModel::columnIndex(const GridColumn* column) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i) == column)
            return i;
    return -1;
}

QList<GridColumn*> GridModel::columns() const
{
    QList<GridColumn*> out;
    // Destroyed columns are skipped, so this list can be shorter than columnCount().
    for (const auto& c : m_columns)
        if (c)
            out << c.data();
    return out;
}

// ---- rows ----

void GridModel::setFields(const QStringList& fields)
{
    m_fields = fields;
    m_fieldIndex.clear();
    // On duplicate names, ignoring case, the first wins: fields "ID" and "id" map "id" to 0.
    for (int i = 0; i < fields.size(); ++i) {
        const QString key = fields.at(i).toLower();
        if (!m_fieldIndex.contains(key))
            m_fieldIndex.insert(key, i);
    }
}

void GridModel::releaseQuery()
{
    // Destroys the Query. From then on canFetchMore is false and isComplete true.
    m_query.reset();
}

// Rows are replaced by removing and inserting, never by a reset: a reset would make the view
// forget its hidden, moved and resized columns.
void GridModel::removeAllRows()
{
    // The cursor is released even when there are no rows to remove.
    releaseQuery();
    if (m_rows.isEmpty())
        return;
    beginRemoveRows({}, 0, int(m_rows.size()) - 1);
    m_rows.clear();
    endRemoveRows();
}

void GridModel::setQuery(std::unique_ptr<Query> query)
{
    removeAllRows();
    // Fields are set before the first read, so readBatch pads rows to the new field count.
    setFields(query ? query->columns() : QStringList());
    m_query = std::move(query);
    if (m_query) {
        // SQLite connections read one batch now and the rest on demand; any other connection reads
        // the whole result here.
        if (Database::isSqlite(m_query->connectionName()))
            readBatch(m_batchSize);
        else
            readBatch(-1);
    }
    // Emitted even for a null query, so listeners refresh after every replacement.
    Q_EMIT rowsLoaded();
}

void GridModel::setRows(const QStringList& fields, QVector<QVariantList> rows)
{
    removeAllRows();
    setFields(fields);
    // Short rows are padded with invalid values up to the field count; longer rows stay as they
    // are.
    for (QVariantList& r : rows)
        while (r.size() < m_fields.size())
            r << QVariant();
    // An empty list inserts nothing, and the model simply stays empty.
    if (!rows.isEmpty()) {
        beginInsertRows({}, 0, int(rows.size()) - 1);
        m_rows = std::move(rows);
        endInsertRows();
    }
    Q_EMIT rowsLoaded();
}

void GridModel::clear()
{
    removeAllRows();
    setFields({});
    Q_EMIT rowsLoaded();
}

// Reads up to `limit` rows (all when negative) and appends them. A read error ends the result:
// the rows read so far stay, the cursor is released and the error goes on to the caller.
void GridModel::readBatch(int limit)
{
    if (!m_query)
        return;
    QVector<QVariantList> batch;
    try {
        // The model's fields are the query's columns in the same order: take each row whole.
        const int n = int(m_fields.size());
        // A limit of 0 reads nothing, since the loop needs batch.size() < 0.
        if (limit > 0)
            batch.reserve(limit);
        // With a limit of 500 and 1200 rows, three calls read 500, 500 and 200; the third reaches
        // eof and releases the query.
        while (!m_query->eof() && (limit < 0 || batch.size() < limit)) {
            QVariantList row = m_query->currentRow();
            while (row.size() < n)
                row << QVariant();
            batch << row;
            m_query->next();
        }
    } catch (...) {
        // Rows read before the error are still appended, and the query is released, so the model
        // reports itself complete with a partial result.
        releaseQuery();
        if (!batch.isEmpty()) {
            const int first = int(m_rows.size());
            beginInsertRows({}, first, first + int(batch.size()) - 1);
            m_rows += batch;
            endInsertRows();
        }
        throw;
    }
    // Released before the rows are inserted, so anything reacting to rowsInserted already sees
    // isComplete() as true.
    if (m_query->eof())
        releaseQuery();   // frees the cursor as soon as the last row is in
    if (batch.isEmpty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(batch.size()) - 1);
    m_rows += batch;
    endInsertRows();
}

bool GridModel::canFetchMore(const QModelIndex& parent) const
{
    // Only the root has rows. It is false once the query has been released.
    return !parent.isValid() && m_query && !m_query->eof();
}

void GridModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // The view calls this as the user scrolls near the last loaded row.
    readBatch(m_batchSize);
    Q_EMIT rowsLoaded();
}

void GridModel::fetchAll(const std::function<bool(int)>& progress)
{
    // Progress hears rowCount after each batch: 500, 1000 and so on. Returning false leaves the
    // rest to later fetchMore calls. Read errors propagate out of this loop.
    while (canFetchMore()) {
        readBatch(m_batchSize);
        Q_EMIT rowsLoaded();
        if (progress && !progress(rowCount()))
            return;
    }
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

bool GridModel::hasField(const QString& field) const
{
    return m_fieldIndex.contains(field.toLower());
}

int GridModel::fieldIndex(const QString& field) const
{
    return m_fieldIndex.value(field.toLower(), -1);
}

QVariant GridModel::value(int row, int fieldIndex) const
{
    // An out-of-range row or field gives an invalid QVariant.
    if (row < 0 || row >= m_rows.size())
        return {};
    const QVariantList& r = m_rows.at(row);
    return fieldIndex >= 0 && fieldIndex < r.size() ? r.at(fieldIndex) : QVariant();
}

QVariant GridModel::value(int row, const QString& field) const
{
    return value(row, fieldIndex(field));
}

QVariant GridModel::value(int row, const GridColumn* column) const
{
    return column ? value(row, column->field()) : QVariant();
}

const QVariantList& GridModel::rowValues(int row) const
{
    // A static empty list keeps the returned reference valid for a bad row.
    static const QVariantList none;
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : none;
}

void GridModel::setValue(int row, const QString& field, const QVariant& value)
{
    const int f = fieldIndex(field);
    // An unknown field or row is ignored without notice.
    if (row < 0 || row >= m_rows.size() || f < 0)
        return;
    m_rows[row][f] = value;
    // Each column showing the field gets its own dataChanged, and each one makes the footer
    // recompute its totals.
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c) && m_columns.at(c)->field().compare(field, Qt::CaseInsensitive) == 0)
            Q_EMIT dataChanged(index(row, c), index(row, c));
    }
}

// ---- look ----

QVariant GridModel::data(const QModelIndex& idx, int role) const
{
    if (!idx.isValid() || idx.row() >= m_rows.size())
        return {};
    const GridColumn* col = column(idx.column());
    if (!col)
        return {};
    const int row = idx.row();
    switch (role) {
    case Qt::DisplayRole:
        // Display gives the column's formatted text; edit and raw roles give the stored value.
        return col->displayText(value(row, col));
    case Qt::EditRole:
    case RawValueRole:
        return value(row, col);
    case Qt::TextAlignmentRole:
        return int(col->alignment());
    case Qt::ToolTipRole: {
        if (!col->hintProvider())
            return {};
        // An empty hint gives no tooltip.
        const QString hint = col->hintProvider()(*this, row);
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    case Qt::DecorationRole:
        // A decoration provider takes priority over decoding a picture column's bytes.
        if (col->decorationProvider())
            return col->decorationProvider()(*this, row);
        if (col->kind() == GridColumn::Kind::Picture) {
            const QVariant v = value(row, col);
            // Bytes are decoded through QPixmap::loadFromData on each request. Empty or
            // undecodable bytes give no decoration.
            if (v.typeId() == QMetaType::QByteArray && !v.toByteArray().isEmpty()) {
                QPixmap p;
                if (p.loadFromData(v.toByteArray()))
                    return p;
            }
        }
        return {};
    case Qt::CheckStateRole:
        if (col->kind() == GridColumn::Kind::Check)
            return Query::toBoolean(value(row, col)) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // One provider answers both colour roles. An invalid colour means no override, which
        // leaves the delegate free to paint the row style.
        if (!col->cellStyleProvider())
            return {};
        const auto style = col->cellStyleProvider()(*this, row);
        if (!style)
            return {};
        const QColor c = role == Qt::BackgroundRole ? style->background : style->foreground;
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    const GridColumn* col = column(section);
    if (!col)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return col->caption();
    case Qt::ToolTipRole:
        return col->headerHint().isEmpty() ? QVariant() : QVariant(col->headerHint());
    case Qt::ForegroundRole:
        return m_headerText.isValid() ? QVariant(m_headerText) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells are never editable, and the view also disables edit triggers.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

double GridModel::sum(const GridColumn* column) const
{
    // Like count, this reads the summary field. An unknown field gives 0, and values that toNumber
    // rejects are skipped.
    const int f = column ? fieldIndex(column->summaryField()) : -1;
    if (f < 0)
        return 0;
    double total = 0;
    for (const QVariantList& r : m_rows) {
        double d = 0;
        if (f < r.size() && GridColumn::toNumber(r.at(f), &d))
            total += d;
    }
    return total;
}

int GridModel::count(const GridColumn* column) const
{
    const int f = column ? fieldIndex(column->summaryField()) : -1;
    if (f < 0)
        return 0;
    int n = 0;
    for (const QVariantList& r : m_rows)
        if (f < r.size() && r.at(f).isValid() && !r.at(f).isNull())
            ++n;
    return n;
}
