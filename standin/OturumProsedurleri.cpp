#include "Standin.h"
#include "StandinProsedurleri.h"

#include "base/Clock.h"
#include "base/DbError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Standin {

namespace {

// ap_Logout @ID: ends the online session opened by the login.
ProcedureResult apLogout(ProcedureCall& call)
{
    QSqlQuery q(call.db);
    q.prepare(QStringLiteral("UPDATE standin_oturum SET aktif=0, cikis=? WHERE BAGLANTIID=? AND aktif=1"));
    q.addBindValue(Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    q.addBindValue(call.integer(QStringLiteral("ID")));
    if (!q.exec())
        throw DbError(DbError::Kind::Statement, q.lastError().text());
    ProcedureResult r;
    r.rowsAffected = q.numRowsAffected();
    return r;
}

} // namespace

void oturumProsedurleriniKaydet()
{
    prosedurEkle(QStringLiteral("ap_Logout"), apLogout);
}

} // namespace Standin
