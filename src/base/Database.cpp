/*
 * Keeps the named connection settings in one mutex-guarded table shared by all threads, and keeps
 * each thread's open connections in thread-local storage. connection() looks up the settings and
 * reuses the thread's open connection, or else opens a new one through openPhysical and records
 * it. openPhysical registers the connection under a name unique to the thread, so threads never
 * share a QSqlDatabase. Every way of closing a connection goes through removeQtConnection, which
 * drops the local handle before removing the registration.
 */
#include "Database.h"
#include "DbError.h"
#include "SqliteCompat.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QThreadStorage>

namespace {

// g_mutex guards g_settings only; each thread's map of open connections is read without a lock,
// since no other thread touches it.
QMutex g_mutex;
QHash<QString, ConnectionSettings> g_settings;
Database::SqliteSetup g_sqliteSetup = nullptr;

void removeQtConnection(const QString& qtName);

// Per thread: logical name → Qt connection name. A worker thread that ends without
// closeThread() (an error escaped its loader, say) still gives its connections back.
struct ThreadConnections : QHash<QString, QString> {
    ThreadConnections() = default;
    ThreadConnections(const ThreadConnections&) = default;
    ThreadConnections& operator=(const ThreadConnections&) = default;
    ~ThreadConnections()
    {
        // The main thread's connections go with the application, not here (drivers may be gone).
        const QCoreApplication* app = QCoreApplication::instance();
        if (isEmpty() || !app || QThread::currentThread() == app->thread())
            return;
        for (const QString& qtName : std::as_const(*this))
            removeQtConnection(qtName);
    }
};
// Each thread gets its own ThreadConnections on first localData(); the storage destroys it when
// the thread ends.
QThreadStorage<ThreadConnections> t_open;

QString physicalName(const QString& name)
{
    // The logical name joined with the thread id in hex, such as "sirket@" followed by that id, so
    // each thread registers a name of its own.
    return QStringLiteral("%1@%2").arg(name).arg(reinterpret_cast<quintptr>(QThread::currentThreadId()), 0, 16);
}

void removeQtConnection(const QString& qtName)
{
    {
        // The handle lives in its own block so it is destroyed before removeDatabase runs; while a
        // copy is alive, Qt reports the connection as still in use.
        QSqlDatabase db = QSqlDatabase::database(qtName, false);
        if (db.isOpen()) {
            // SQLite would refuse to close with statements of ours still prepared.
            SqliteCompat::releaseKeptStatements(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(qtName);
}

QSqlDatabase openPhysical(const QString& name, const ConnectionSettings& s)
{
    const QString qtName = physicalName(name);
    if (s.backend == ConnectionSettings::Backend::Sqlite) {
        // SQLite would silently create an empty database; a missing file is an unreachable server.
        if (s.sqlitePath.isEmpty() || !QFileInfo::exists(s.sqlitePath))
            throw DbError(DbError::Kind::Connection,
                          QStringLiteral("Veritabanı dosyası bulunamadı: %1").arg(s.sqlitePath));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), qtName);
        db.setDatabaseName(s.sqlitePath);
        // The busy wait is given in milliseconds: 5 seconds gives 5000, and 0 or less becomes
        // 1000.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(1, s.timeoutSeconds) * 1000));
        if (!db.open()) {
            const QString err = db.lastError().text();
            // The failed handle is dropped before the registration is removed, for the same reason
            // as in removeQtConnection.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(qtName);
            throw DbError(DbError::Kind::Connection, err);
        }
        try {
            QSqlQuery pragma(db);
            // WAL lets readers go on while one connection writes; foreign_keys turns on constraint
            // checks, which SQLite leaves off for each new connection.
            pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            pragma.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
            pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
            for (auto it = s.attach.cbegin(); it != s.attach.cend(); ++it) {
                if (!QFileInfo::exists(it.value()))
                    throw DbError(DbError::Kind::Connection,
                                  QStringLiteral("Veritabanı dosyası bulunamadı: %1").arg(it.value()));
                QSqlQuery a(db);
                // The schema name is written into the text inside double quotes, while the file
                // path is bound as a parameter.
                a.prepare(QStringLiteral("ATTACH DATABASE :f AS \"%1\"").arg(it.key()));
                a.bindValue(QStringLiteral(":f"), it.value());
                if (!a.exec())
                    throw DbError(DbError::Kind::Connection, a.lastError().text());
            }
            // The built-in compatibility functions are registered first, then the optional setup
            // hook runs on the ready connection.
            SqliteCompat::registerFunctions(db);
            if (g_sqliteSetup)
                g_sqliteSetup(db);
        } catch (...) {
            // Half-opened: do not leave it registered under this thread's name.
            db = QSqlDatabase();
            removeQtConnection(qtName);
            throw;
        }
        return db;
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), qtName);
    db.setDatabaseName(s.odbcConnectionString());
    // The same number of seconds serves both as the login timeout and as the connection timeout.
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1")
                             .arg(s.timeoutSeconds));
    if (!db.open()) {
        const QString err = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(qtName);
        throw DbError(DbError::Kind::Connection, err);
    }
    return db;
}

} // namespace

void Database::configure(const QString& name, const ConnectionSettings& settings)
{
    // Only the calling thread's open connection is closed; other threads keep theirs until they
    // reopen it.
    close(name);
    QMutexLocker lock(&g_mutex);
    g_settings.insert(name, settings);
}

bool Database::isConfigured(const QString& name)
{
    QMutexLocker lock(&g_mutex);
    return g_settings.contains(name);
}

ConnectionSettings Database::settings(const QString& name)
{
    QMutexLocker lock(&g_mutex);
    if (!g_settings.contains(name))
        throw DbError(DbError::Kind::Connection,
                      QStringLiteral("Bağlantı ayarları yok: %1").arg(name));
    return g_settings.value(name);
}

QSqlDatabase Database::connection(const QString& name)
{
    // Throws for an unconfigured name before the thread's list is touched.
    const ConnectionSettings s = settings(name);
    auto& open = t_open.localData();
    auto it = open.find(name);
    if (it != open.end()) {
        bool gone = false;
        {
            QSqlDatabase db = QSqlDatabase::database(it.value(), false);
            if (db.isOpen()) {
                // The stand-in server is a file: when it disappears the server is gone.
                gone = s.backend == ConnectionSettings::Backend::Sqlite && !QFileInfo::exists(s.sqlitePath);
                if (!gone)
                    return db;
            }
        }
        // Let go of our own handle first, or Qt reports the connection as still in use.
        removeQtConnection(it.value());
        // The stale entry is dropped before any reopen, so a failed reopen leaves no record
        // pointing at a removed connection.
        open.erase(it);
        if (gone)
            throw DbError(DbError::Kind::Connection,
                          QStringLiteral("Veritabanı dosyasına ulaşılamıyor: %1").arg(s.sqlitePath));
    }
    QSqlDatabase db = openPhysical(name, s);
    // The entry is recorded only after openPhysical succeeds; a throw leaves the thread's map
    // unchanged.
    open.insert(name, physicalName(name));
    return db;
}

void Database::open(const QString& name)
{
    connection(name);
}

bool Database::isOpen(const QString& name)
{
    // Checking hasLocalData first means that asking about a thread with no connections never
    // creates storage for it.
    if (!t_open.hasLocalData())
        return false;
    auto& open = t_open.localData();
    auto it = open.find(name);
    return it != open.end() && QSqlDatabase::database(it.value(), false).isOpen();
}

bool Database::isSqlite(const QString& name)
{
    return settings(name).backend == ConnectionSettings::Backend::Sqlite;
}

void Database::close(const QString& name)
{
    if (!t_open.hasLocalData())
        return;
    auto& open = t_open.localData();
    auto it = open.find(name);
    if (it == open.end())
        return;
    const QString qtName = it.value();
    open.erase(it);
    removeQtConnection(qtName);
}

void Database::closeThread()
{
    if (!t_open.hasLocalData())
        return;
    auto& open = t_open.localData();
    // The names are copied and the map cleared first, so the map is already empty while the
    // connections are removed.
    const auto names = open.values();
    open.clear();
    for (const QString& qtName : names)
        removeQtConnection(qtName);
}

void Database::reset()
{
    // Closes only the calling thread's connections, then forgets the settings shared by all
    // threads.
    closeThread();
    QMutexLocker lock(&g_mutex);
    g_settings.clear();
}

void Database::setSqliteSetup(SqliteSetup setup)
{
    g_sqliteSetup = setup;
}
