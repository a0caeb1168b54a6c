#pragma once
#include <QMap>
#include <QString>

// Where one named connection goes. The `sqlite` backend is the stand-in server (a company
// database file with the ERP database attached); `odbc` sends T-SQL to SQL Server as written.
struct ConnectionSettings {
    enum class Backend { Sqlite, Odbc };

    Backend backend = Backend::Sqlite;

    // sqlite: the database file, and further files attached under a schema name.
    QString sqlitePath;
    QMap<QString, QString> attach;

    // odbc
    QString odbcDriver;          // "FreeTDS", "ODBC Driver 18 for SQL Server", "SQLite3" …
    QString host;                // may carry "\instance"
    int port = 0;                // 0: no port in the address
    QString database;
    QString user;
    QString password;
    QString applicationName;
    QString extraOptions;        // further "KEY=value;" pieces for the driver
    int timeoutSeconds = 5;

    // The ODBC connection string. A value that could end early or lose blanks (";", "{", "}",
    // leading or trailing blanks — a password, say) is brace-quoted; the others go as they
    // are, since some drivers (SQLite's) take the braces as part of the value.
    QString odbcConnectionString() const;

    static QString quoteOdbcValue(const QString& value);   // only where needed
};
