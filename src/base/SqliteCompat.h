#pragma once
#include <QSqlDatabase>
#include <QString>

struct sqlite3;

// The one step that lets the stand-in server (SQLite) accept the program's T-SQL: functions
// registered on every connection, and a few textual rewrites. Whatever it cannot carry over
// it refuses with DbError(Translation) rather than running something else.
namespace SqliteCompat {

QString translate(const QString& tsql);

// GETDATE, DATEADD, DATEDIFF, LEN, CHARINDEX, TR_UPPER, TR_LOWER, af_EngChange …, and LEFT and
// RIGHT under the names translate() gives them (SQLite parses those two words as joins).
void registerFunctions(QSqlDatabase& db);

// The SQLite handle behind an open connection; nullptr for any other backend.
sqlite3* nativeHandle(QSqlDatabase& db);

// Folds Turkish letters (and their single-byte ERP forms) to plain upper-case Latin letters, so
// that "şiş", "ŞİŞ" and "SIS" compare equal.
QString foldTurkish(const QString& text);

} // namespace SqliteCompat
