#include "Query.h"
#include "DbError.h"
#include "SqliteCompat.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

namespace {

QString normName(QString name)
{
    name = name.trimmed();
    if (name.startsWith(QLatin1Char(':')) || name.startsWith(QLatin1Char('@')))
        name.remove(0, 1);
    return name.toUpper();
}

// Splits a parameter list at top-level commas, keeping quoted text whole.
QStringList splitArgs(const QString& s)
{
    QStringList out;
    QString cur;
    int depth = 0;
    bool quote = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (quote) {
            cur += c;
            if (c == QLatin1Char('\'')) {
                if (i + 1 < s.size() && s.at(i + 1) == QLatin1Char('\'')) {
                    cur += s.at(++i);
                } else {
                    quote = false;
                }
            }
            continue;
        }
        if (c == QLatin1Char('\'')) { quote = true; cur += c; continue; }
        if (c == QLatin1Char('(')) ++depth;
        if (c == QLatin1Char(')')) --depth;
        if (c == QLatin1Char(',') && depth == 0) { out << cur.trimmed(); cur.clear(); continue; }
        cur += c;
    }
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

// The ":name" placeholders of a text in order of first use, outside quotes and comments.
QStringList placeholders(const QString& s)
{
    QStringList out;
    const int n = s.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar end = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            for (++i; i < n && s.at(i) != end; ++i) {}
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            while (i < n && s.at(i) != QLatin1Char('\n')) ++i;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < n && (s.at(i + 1).isLetter() || s.at(i + 1) == QLatin1Char('_'))
            && (i == 0 || s.at(i - 1) != QLatin1Char(':'))) {
            int j = i + 1;
            while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('_'))) ++j;
            const QString name = s.mid(i + 1, j - i - 1);
            if (!out.contains(name))
                out << name;
            i = j - 1;
        }
    }
    return out;
}

bool isConnectionError(const QSqlError& e, bool sqlite)
{
    const QString native = e.nativeErrorCode();
    if (sqlite) {
        bool ok = false;
        const int code = native.toInt(&ok) & 0xff;
        // CANTOPEN, NOTADB, IOERR: the database file is not there any more.
        return ok && (code == 14 || code == 26 || code == 10);
    }
    const QString all = native + QLatin1Char(' ') + e.databaseText() + QLatin1Char(' ') + e.driverText();
    static const QRegularExpression state(QStringLiteral("\\b(08\\w{3}|HYT0[01])\\b"));
    return e.type() == QSqlError::ConnectionError || state.match(all).hasMatch()
        || all.contains(QLatin1String("Communication link failure"), Qt::CaseInsensitive);
}

} // namespace

Query::Query(const QString& connection)
    : m_connection(connection)
{
}

Query::~Query() = default;

Query& Query::sql(const QString& text)
{
    m_text = QStringList{text};
    return *this;
}

Query& Query::add(const QString& line)
{
    m_text << line;
    return *this;
}

Query& Query::procedure(const QString& name)
{
    m_procedure = name;
    return *this;
}

Query& Query::bind(const QString& name, const QVariant& value)
{
    const QString n = normName(name);
    // An empty text is sent as '' (the drivers would turn a null QString into NULL); NULL is
    // bound explicitly with bindNull().
    if (value.typeId() == QMetaType::QString && value.toString().isNull()) {
        if (!m_binds.contains(n))
            m_bindOrder << n;
        m_binds.insert(n, QVariant(QStringLiteral("")));
        return *this;
    }
    if (!m_binds.contains(n))
        m_bindOrder << n;
    m_binds.insert(n, value);
    return *this;
}

Query& Query::bindOut(const QString& name, QMetaType::Type type)
{
    const QString n = normName(name);
    if (!m_binds.contains(n)) {
        m_bindOrder << n;
        m_binds.insert(n, QVariant(QMetaType(type)));
    }
    m_outTypes.insert(n, type);
    return *this;
}

Query::ExecCall Query::parseExec(const QString& text)
{
    ExecCall call;
    static const QRegularExpression re(
        QStringLiteral("^\\s*exec(?:ute)?\\s+(?:\\[?\\w+\\]?\\.)*\\[?(\\w+)\\]?\\s*(.*?)\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(text);
    if (!m.hasMatch())
        return call;
    call.isExec = true;
    call.procedure = m.captured(1);
    static const QRegularExpression outRe(QStringLiteral("\\s+(output|out)$"), QRegularExpression::CaseInsensitiveOption);
    int position = 0;
    for (QString arg : splitArgs(m.captured(2))) {
        ++position;
        ExecCall::Arg a;
        const auto om = outRe.match(arg);
        if (om.hasMatch()) {
            a.output = true;
            arg = arg.left(om.capturedStart()).trimmed();
        }
        QString valuePart = arg;
        if (arg.startsWith(QLatin1Char('@'))) {
            const int eq = arg.indexOf(QLatin1Char('='));
            if (eq > 0) {
                a.param = normName(arg.left(eq));
                valuePart = arg.mid(eq + 1).trimmed();
            } else {
                a.param = normName(arg);
                valuePart.clear();
            }
        }
        if (valuePart.startsWith(QLatin1Char(':'))) {
            a.placeholder = normName(valuePart);
            if (a.param.isEmpty())
                a.param = a.placeholder;
        } else {
            a.literal = valuePart;
            if (a.param.isEmpty())
                a.param = QStringLiteral("P%1").arg(position);
        }
        call.args << a;
    }
    return call;
}

void Query::open()
{
    run(true);
}

int Query::exec()
{
    run(false);
    if (m_result)
        return m_result->rowsAffected;
    return m_query ? m_query->numRowsAffected() : -1;
}

void Query::run(bool expectRows)
{
    m_query.reset();
    m_result.reset();
    m_drained.clear();
    m_columns.clear();
    m_columnIndex.clear();
    m_row.clear();
    m_onRow = false;
    m_rowIndex = 0;
    m_outputs.clear();
    m_outputsRead = false;
    m_opened = true;

    const bool sqlite = Database::isSqlite(m_connection);
    ExecCall call;
    if (!m_procedure.isEmpty()) {
        call.isExec = true;
        call.procedure = m_procedure;
        for (const QString& n : m_bindOrder) {
            ExecCall::Arg a;
            a.param = n;
            a.placeholder = n;
            a.output = m_outTypes.contains(n);
            call.args << a;
        }
    } else {
        call = parseExec(sqlText());
    }

    if (call.isExec && sqlite) {
        runProcedureStandin(call);
        return;
    }
    if (!m_procedure.isEmpty()) {
        // Call object on SQL Server: EXEC name @A=:A, @B=:B OUTPUT
        QStringList parts;
        for (const auto& a : call.args)
            parts << QStringLiteral("@%1=:%1%2").arg(a.param, a.output ? QStringLiteral(" OUTPUT") : QString());
        runSql(QStringLiteral("EXEC %1 %2").arg(m_procedure, parts.join(QStringLiteral(", "))), expectRows, &call);
        return;
    }
    QString text = sqlText();
    if (sqlite)
        text = SqliteCompat::translate(text);
    runSql(text, expectRows, call.isExec ? &call : nullptr);
}

void Query::runProcedureStandin(const ExecCall& exec)
{
    ProcedureCall call;
    call.name = exec.procedure;
    call.connectionName = m_connection;
    call.db = Database::connection(m_connection);
    for (const auto& a : exec.args) {
        QVariant v;
        if (!a.placeholder.isEmpty()) {
            v = m_binds.value(a.placeholder);
        } else if (!a.literal.isEmpty() && a.literal.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0) {
            QString lit = a.literal;
            if (lit.startsWith(QLatin1String("N'")))
                lit.remove(0, 1);
            if (lit.startsWith(QLatin1Char('\'')) && lit.endsWith(QLatin1Char('\'')) && lit.size() >= 2)
                v = lit.mid(1, lit.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
            else
                v = lit;
        }
        call.order << a.param;
        call.params.insert(a.param, v);
        // "EXEC ap_X :A,:B" with B bound as an output is the same call as a call object's.
        if (a.output || (!a.placeholder.isEmpty() && m_outTypes.contains(a.placeholder)))
            call.outputs << a.param;
    }
    ProcedureResult result = ProcedureRegistry::call(call);
    m_result = std::make_unique<ProcedureResult>(std::move(result));
    buildColumns(m_result->columns);
    m_outputs = m_result->outputs;
    m_outputsRead = true;
    next();
    m_rowIndex = 0;
}

void Query::runSql(const QString& text, bool expectRows, const ExecCall* call)
{
    QSqlDatabase db = Database::connection(m_connection);
    m_query = std::make_unique<QSqlQuery>(db);
    m_query->setForwardOnly(true);
    if (!m_query->prepare(text))
        fail(m_query->lastError(), text);
    const bool sqlite = Database::isSqlite(m_connection);
    // Bind by the placeholders as written in the text, whatever case the caller used.
    for (const QString& written : placeholders(text)) {
        const QString n = written.toUpper();
        QVariant v = m_binds.value(n);
        // ODBC needs a type even for NULL.
        if (!sqlite && !v.isValid())
            v = QVariant(QMetaType(QMetaType::QString));
        // The stand-in keeps times as text; they must sort and compare like GETDATE()'s.
        if (sqlite && v.typeId() == QMetaType::QDateTime && !v.isNull())
            v = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        const bool out = m_outTypes.contains(n);
        m_query->bindValue(QLatin1Char(':') + written, v, out ? QSql::InOut : QSql::In);
    }
    if (!m_query->exec())
        fail(m_query->lastError(), text);
    Q_UNUSED(call);
    if (m_query->isSelect()) {
        const QSqlRecord rec = m_query->record();
        QStringList names;
        for (int i = 0; i < rec.count(); ++i)
            names << rec.fieldName(i);
        buildColumns(names);
        next();
        m_rowIndex = 0;
    } else if (expectRows && m_outTypes.isEmpty()) {
        // A reading statement that produced no result set reads as an empty result.
        buildColumns({});
    }
}

void Query::buildColumns(const QStringList& names)
{
    m_columns = names;
    m_columnIndex.clear();
    for (int i = 0; i < names.size(); ++i) {
        const QString key = names.at(i).toLower();
        if (!m_columnIndex.contains(key))
            m_columnIndex.insert(key, i);
    }
}

bool Query::eof() const
{
    return !m_onRow;
}

bool Query::next()
{
    if (m_onRow)
        ++m_rowIndex;
    m_onRow = false;
    m_row.clear();
    if (!m_drained.isEmpty()) {
        m_row = m_drained.takeFirst();
        m_onRow = true;
        return true;
    }
    if (m_result) {
        if (m_rowIndex < m_result->rows.size()) {
            m_row = m_result->rows.at(m_rowIndex);
            m_onRow = true;
        }
        return m_onRow;
    }
    if (m_query && m_query->isActive() && m_query->isSelect()) {
        if (m_query->next()) {
            const int n = m_columns.size();
            m_row.reserve(n);
            for (int i = 0; i < n; ++i)
                m_row << m_query->value(i);
            m_onRow = true;
        } else if (m_query->lastError().isValid()) {
            fail(m_query->lastError(), sqlText());
        }
    }
    return m_onRow;
}

void Query::drain()
{
    if (!m_query || !m_query->isActive())
        return;
    while (m_query->isSelect() && m_query->next()) {
        QVariantList row;
        for (int i = 0; i < m_columns.size(); ++i)
            row << m_query->value(i);
        m_drained << row;
    }
    while (m_query->nextResult()) {
        // Further result sets carry nothing the caller asked for.
    }
}

QVariant Query::output(const QString& name)
{
    const QString n = normName(name);
    if (!m_outputsRead) {
        drain();
        for (const QString& o : m_outTypes.keys())
            m_outputs.insert(o, m_query ? m_query->boundValue(QLatin1Char(':') + o) : QVariant());
        m_outputsRead = true;
    }
    if (!m_outputs.contains(n))
        throw DbError(DbError::Kind::Statement, QStringLiteral("Çıkış parametresi yok: %1").arg(name), sqlText());
    return m_outputs.value(n);
}

int Query::columnIndex(const QString& column) const
{
    const auto it = m_columnIndex.constFind(column.toLower());
    if (it == m_columnIndex.constEnd())
        throw DbError(DbError::Kind::Statement, QStringLiteral("Kolon bulunamadı: %1").arg(column), sqlText());
    return it.value();
}

bool Query::hasColumn(const QString& column) const
{
    return m_columnIndex.contains(column.toLower());
}

QStringList Query::columns() const
{
    return m_columns;
}

QVariant Query::value(const QString& column) const
{
    const int i = columnIndex(column);
    if (!m_onRow)
        throw DbError(DbError::Kind::Statement, QStringLiteral("Kayıt yok: %1").arg(column), sqlText());
    return i < m_row.size() ? m_row.at(i) : QVariant();
}

bool Query::isNull(const QString& column) const
{
    const QVariant v = value(column);
    return !v.isValid() || v.isNull();
}

QString Query::text(const QString& column) const
{
    return value(column).toString();
}

int Query::integer(const QString& column) const
{
    const QVariant v = value(column);
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toInt();
    return v.toInt();
}

qint64 Query::bigint(const QString& column) const
{
    return value(column).toLongLong();
}

double Query::number(const QString& column) const
{
    return value(column).toDouble();
}

bool Query::toBoolean(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        const QString s = v.toString().trimmed();
        if (s == QLatin1String("E") || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok && d != 0;
    }
    return v.toDouble() != 0;
}

bool Query::boolean(const QString& column) const
{
    return toBoolean(value(column));
}

QDateTime Query::dateTime(const QString& column) const
{
    const QVariant v = value(column);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return {};
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd")).startOfDay();
    return dt;
}

void Query::fail(const QSqlError& error, const QString& text) const
{
    const bool sqlite = Database::isSqlite(m_connection);
    const bool lost = isConnectionError(error, sqlite);
    throw DbError(lost ? DbError::Kind::Connection : DbError::Kind::Statement, error.text(), text);
}
