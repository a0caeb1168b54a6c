#pragma once
#include "ConnectionSettings.h"
#include <QSqlDatabase>
#include <QString>

// Named logical connections ("sirket" = the company database `dbSirket`, "netsis" = the ERP
// database `dbNetsis`, "banner" for the loader threads). Each thread gets its own physical
// connection, opened on first use; worker threads close theirs with closeThread().
class Database {
public:
    static inline const QString Sirket = QStringLiteral("sirket");
    static inline const QString Netsis = QStringLiteral("netsis");

    static void configure(const QString& name, const ConnectionSettings& settings);
    static bool isConfigured(const QString& name);
    static ConnectionSettings settings(const QString& name);

    // This thread's open connection; throws DbError(Connection) when it cannot be opened or
    // (stand-in) when its database file has gone.
    static QSqlDatabase connection(const QString& name = Sirket);

    // Opens now (the login opens `dbSirket` explicitly to learn whether the server answers).
    static void open(const QString& name = Sirket);
    static bool isOpen(const QString& name = Sirket);
    static bool isSqlite(const QString& name = Sirket);

    // Closes this thread's connection of that name.
    static void close(const QString& name = Sirket);
    // Closes every connection this thread holds.
    static void closeThread();
    // Closes every connection of this thread and forgets every configuration (tests).
    static void reset();

    // Called once on every new sqlite connection (the stand-in's functions).
    using SqliteSetup = void (*)(QSqlDatabase& db);
    static void setSqliteSetup(SqliteSetup setup);
};
