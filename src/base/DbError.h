#pragma once
#include <QString>
#include <stdexcept>

// A failed database action. Callers rely on an error (never an empty result) when the server
// cannot be reached, and the connection re-check runs only for connection failures.
class DbError : public std::runtime_error {
public:
    enum class Kind { Connection, Statement, Translation };

    DbError(Kind kind, const QString& message, const QString& sql = {})
        : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message), m_sql(sql) {}

    Kind kind() const { return m_kind; }
    bool connectionLost() const { return m_kind == Kind::Connection; }
    QString message() const { return m_message; }
    QString sql() const { return m_sql; }

private:
    Kind m_kind;
    QString m_message;
    QString m_sql;
};
