/*
 * Runs caller SQL on the session's connection. Values given to bind are held until the next exec
 * or open, then applied to that one statement. open keeps its result in m_query for eof, next and
 * fieldText; exec keeps nothing and returns a row count.
 */
#include "StandinErpQuery.h"
#include "StandinErpFault.h"
#include "StandinErpSession.h"

#include "base/Query.h"

StandinErpQuery::StandinErpQuery(std::shared_ptr<StandinErpSession> session)
    : m_session(std::move(session))
{
}

StandinErpQuery::~StandinErpQuery() = default;

ErpQuery& StandinErpQuery::bind(const QString& name, const QVariant& value)
{
    m_binds.insert(name, value);
    return *this;
}

std::unique_ptr<Query> StandinErpQuery::prepare(const QString& sql)
{
    m_session->ensureOpen();
    // The previous result is dropped first, so if the new statement fails, eof reports true
    // instead of showing old rows.
    m_query.reset();
    // The "sorgu" fault is matched against the whole SQL text by containment, so a piece such as
    // "TBLSTHAR" is enough.
    StandinErpFault::check(m_session->connection(), QStringLiteral("sorgu"), sql, true);
    auto q = std::make_unique<Query>(m_session->connection());
    q->sql(sql);
    for (auto it = m_binds.cbegin(); it != m_binds.cend(); ++it)
        q->bind(it.key(), it.value());
    // Binds are cleared once copied, so they never carry over into the next statement.
    m_binds.clear();
    return q;
}

int StandinErpQuery::exec(const QString& sql, std::source_location where)
{
    return standinErpCall([&] {
        auto q = prepare(sql);
        const qint64 before = totalChanges();
        const int rows = q->exec(where);
        // SQLite counts nothing for a statement on the ERP's short-named views (their triggers do
        // the work); the connection's running total does, as SQL Server's row count would.
        if (rows == 0)
            return static_cast<int>(totalChanges() - before);
        return rows;
    });
}

qint64 StandinErpQuery::totalChanges() const
{
    Query q(m_session->connection());
    q.sql(QStringLiteral("SELECT total_changes() AS N")).open();
    return q.bigint(QStringLiteral("N"));
}

void StandinErpQuery::open(const QString& sql, std::source_location where)
{
    standinErpCall([&] {
        auto q = prepare(sql);
        q->open(where);
        m_query = std::move(q);
    });
}

bool StandinErpQuery::eof() const
{
    // eof is true before any successful open, so read loops end at once.
    return !m_query || m_query->eof();
}

bool StandinErpQuery::next()
{
    // Without an open result, next returns false instead of throwing.
    if (!m_query)
        return false;
    return standinErpCall([&] { return m_query->next(); });
}

QString StandinErpQuery::fieldText(const QString& name) const
{
    if (!m_query)
        throw ErpError(QStringLiteral("Sorgu açılmadı"));
    if (!m_query->hasColumn(name))
        throw ErpError(QStringLiteral("Alan bulunamadı: %1").arg(name));
    // A known column on an exhausted result gives empty text, while an unknown column always
    // throws.
    if (m_query->eof())
        return {};
    return standinErpCall([&] { return m_query->text(name); });
}
