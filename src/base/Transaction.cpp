#include "Transaction.h"
#include "DbError.h"
#include "Query.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {
thread_local QHash<QString, int> t_depth;
}

Transaction::Transaction(const QString& connection)
    : m_connection(connection)
{
    int& depth = t_depth[connection];
    m_level = depth + 1;
    // Deferred on the stand-in: IMMEDIATE would also lock every attached database (the ERP
    // file), which the ERP kernel writes through its own connection while a company
    // transaction is open.
    run(m_level == 1 ? QStringLiteral("BEGIN TRANSACTION") : QStringLiteral("SAVE TRANSACTION sp%1").arg(m_level),
        m_level == 1 ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT sp%1").arg(m_level));
    depth = m_level;
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        run(m_level == 1 ? QStringLiteral("ROLLBACK TRANSACTION") : QStringLiteral("ROLLBACK TRANSACTION sp%1").arg(m_level),
            m_level == 1 ? QStringLiteral("ROLLBACK") : QStringLiteral("ROLLBACK TO sp%1; RELEASE sp%1").arg(m_level), false);
    } catch (const DbError&) {
        // The connection is gone; the server discards the open transaction itself.
    }
    t_depth[m_connection] = m_level - 1;
}

void Transaction::commit()
{
    if (m_done)
        return;
    // SQL Server has nothing to release for a savepoint; the stand-in does.
    if (m_level == 1)
        run(QStringLiteral("COMMIT TRANSACTION"), QStringLiteral("COMMIT"));
    else
        run(QString(), QStringLiteral("RELEASE sp%1").arg(m_level));
    m_done = true;
    t_depth[m_connection] = m_level - 1;
}

bool Transaction::active(const QString& connection)
{
    return t_depth.value(connection) > 0;
}

void Transaction::run(const QString& tsql, const QString& sqliteText, bool check)
{
    const bool sqlite = Database::isSqlite(m_connection);
    if (!tsql.isEmpty()) {
        Query::logStatement(tsql, __FILE__);
        // A rollback must run whatever else is open.
        if (check)
            Query::checkNoOpenResult(m_connection, tsql);
    }
    const QString sql = sqlite ? sqliteText : tsql;
    if (sql.isEmpty())
        return;
    QSqlDatabase db = Database::connection(m_connection);
    // SQLite runs one statement per exec; the savepoint rollback has two.
    const QStringList parts = sql.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        QSqlQuery q(db);
        if (!q.exec(part.trimmed()))
            throw DbError(DbError::Kind::Statement, q.lastError().text(), part);
    }
}
