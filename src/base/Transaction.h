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
    void run(const QString& sql);
    QString m_connection;
    int m_level = 0;
    bool m_done = false;
};
