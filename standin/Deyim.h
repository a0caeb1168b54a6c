#pragma once
#include "base/ProcedureRegistry.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Statements of the stand-in's procedures and data sets. A statement that fails throws DbError
// with the server's text and the statement, so a broken data set or procedure never goes unseen.
namespace Standin::Deyim {

// Prepared on the database, or on the named connection ("sirket", "netsis" …).
QSqlQuery hazirla(const QSqlDatabase& db, const QString& sql);
QSqlQuery hazirla(const QString& baglanti, const QString& sql);
// Binds the values by position (when there are any) and runs the prepared statement.
void calistir(QSqlQuery& q, const QVariantList& degerler = {});
// Prepares, binds and runs; the statement is returned for its rows.
QSqlQuery calistir(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler = {});
QSqlQuery calistir(const QString& baglanti, const QString& sql, const QVariantList& degerler = {});
// The rows of a statement that ran, under the names the program reads (one per leading column).
ProcedureResult satirlar(QSqlQuery& q, const QStringList& adlar);
// Runs the statement and returns its rows under those names.
ProcedureResult satirlar(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler, const QStringList& adlar);
// Runs the statement and returns every row under the column names it gives, with the values the
// SQLite driver gives (whole numbers qlonglong, reals double, text QString, NULL a null QString).
// Read straight from SQLite: a thousand catalogue rows of fifty columns spend most of the
// driver's time converting text to UTF-16 inside SQLite and copying values between caches.
ProcedureResult sonuc(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler);

} // namespace Standin::Deyim
