#include "Deyim.h"

#include "base/Database.h"
#include "base/DbError.h"

#include <QSqlError>

namespace Standin::Deyim {

QSqlQuery hazirla(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw DbError(DbError::Kind::Statement, q.lastError().text(), sql);
    return q;
}

QSqlQuery hazirla(const QString& baglanti, const QString& sql)
{
    return hazirla(Database::connection(baglanti), sql);
}

void calistir(QSqlQuery& q, const QVariantList& degerler)
{
    for (int i = 0; i < degerler.size(); ++i)
        q.bindValue(i, degerler.at(i));
    if (!q.exec())
        throw DbError(DbError::Kind::Statement, q.lastError().text(), q.lastQuery());
}

QSqlQuery calistir(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler)
{
    QSqlQuery q = hazirla(db, sql);
    calistir(q, degerler);
    return q;
}

QSqlQuery calistir(const QString& baglanti, const QString& sql, const QVariantList& degerler)
{
    return calistir(Database::connection(baglanti), sql, degerler);
}

ProcedureResult satirlar(QSqlQuery& q, const QStringList& adlar)
{
    ProcedureResult r;
    r.columns = adlar;
    while (q.next()) {
        QVariantList satir;
        for (int i = 0; i < adlar.size(); ++i)
            satir << q.value(i);
        r.addRow(satir);
    }
    return r;
}

ProcedureResult satirlar(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler, const QStringList& adlar)
{
    QSqlQuery q = calistir(db, sql, degerler);
    return satirlar(q, adlar);
}

} // namespace Standin::Deyim
