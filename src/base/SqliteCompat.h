#pragma once
#include <QSqlDatabase>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// The one step that lets the stand-in server (SQLite) accept the program's T-SQL: functions
// registered on every connection, and a few textual rewrites. Whatever it cannot carry over
// it refuses with DbError(Translation) rather than running something else.
namespace SqliteCompat {

QString translate(const QString& tsql);

// GETDATE, DATEADD, DATEDIFF, LEN, CHARINDEX, TR_UPPER, TR_LOWER, af_EngChange …, and LEFT and
// RIGHT under the names translate() gives them (SQLite parses those two words as joins).
// ROUND is registered too: the same values as SQLite's own, without its printf round trip.
void registerFunctions(QSqlDatabase& db);

// What ROUND(r, digits) gives.
double roundedLikeSqlite(double r, int digits);

// The SQLite handle behind an open connection; nullptr for any other backend.
sqlite3* nativeHandle(QSqlDatabase& db);

// A statement run again and again on one connection (a log row per call), prepared on its first
// use there and kept, so that later uses skip the parse. The caller binds, steps and resets it
// (reset leaves no result open on the connection); nullptr when it does not prepare, a table
// that is not there, say: that is tried again next time. SQLite refuses to close a connection
// that still has statements, so Database releases a connection's kept statements before it
// closes it, and whatever the main thread still keeps goes with the application object.
sqlite3_stmt* keptStatement(sqlite3* handle, const char* sql);
void releaseKeptStatements(QSqlDatabase& db);

// A statement of many shapes (a search built from its criteria), prepared on its first use on a
// connection and kept among the `atMost` last used there: the least recently used one goes
// first, never one still running. The caller binds, steps, then resets it and clears its
// bindings. nullptr when it does not prepare (the connection's error message says why). Released
// with the kept statements.
sqlite3_stmt* cachedStatement(sqlite3* handle, const QByteArray& sql, int atMost);

// Folds Turkish letters (and their single-byte ERP forms) to plain upper-case Latin letters, so
// that "şiş", "ŞİŞ" and "SIS" compare equal.
QString foldTurkish(const QString& text);

} // namespace SqliteCompat
