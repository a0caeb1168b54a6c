/*
 * Checks whether a fault is configured for one step and throws the first matching message. Rows
 * are tried in KOSUL order, and an empty condition matches every subject.
 */
#include "StandinErpFault.h"

#include "orders/erp/ErpError.h"

#include "base/Query.h"

void StandinErpFault::check(const QString& connection, const QString& step, const QString& subject, bool contains)
{
    Query q(connection);
    q.sql(QStringLiteral("SELECT KOSUL, MESAJ FROM STANDIN_ERP_HATA WHERE ADIM = :ADIM ORDER BY KOSUL"))
        .bind(QStringLiteral("ADIM"), step)
        .open();
    for (; !q.eof(); q.next()) {
        const QString condition = q.text(QStringLiteral("KOSUL"));
        // With contains, KOSUL "ab" matches subject "xABy" ignoring case; without it, only an
        // exact, case-sensitive equal matches.
        const bool matches = condition.isEmpty()
            || (contains ? subject.contains(condition, Qt::CaseInsensitive) : subject == condition);
        if (matches)
            throw ErpError(q.text(QStringLiteral("MESAJ")));
    }
}
