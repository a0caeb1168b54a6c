#pragma once
#include "Database.h"

// Writes that belong together run inside one guard: committed by commit(), rolled back when the
// guard leaves scope without it (also when an error escapes). Guards nest (savepoints), so a
// procedure that guards its own writes can run inside a caller's transaction.
class Transaction {
public:
    explicit Transaction(const QString& connection = Database::Sirket);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    static bool active(const QString& connection = Database::Sirket);

private:
    // The SQL Server text, and what the stand-in runs instead; an empty text runs nothing there.
    void run(const QString& tsql, const QString& sqliteText, bool check = true);
    QString m_connection;
    int m_level = 0;
    bool m_done = false;
};
