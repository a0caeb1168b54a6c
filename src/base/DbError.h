#pragma once
#include <QString>
#include <stdexcept>

// A failed database action. Callers rely on an error (never an empty result) when the server
// cannot be reached, and the connection re-check runs only for connection failures.
//
// message() keeps the driver's own (technical, usually English) text for the log and the error
// mail; userText() says in Turkish what happened, for the windows the user reads (a text whose
// cause is not recognised, such as a procedure's own refusal, is passed on unchanged).
class DbError : public std::runtime_error {
public:
    enum class Kind { Connection, Statement, Translation };

    // What went wrong, as far as the driver's text tells.
    enum class Cause {
        Unknown,
        Lost,          // the server or the database file is out of reach
        Locked,        // another user holds the data (busy, lock time-out, deadlock)
        ReadOnly,      // the database may not be written
        NoSchema,      // the database lacks the program's tables (empty or half-made file)
        NotDatabase,   // the file is not a database or is damaged
        DiskFull,
        Denied,        // the login may not do this
    };

    DbError(Kind kind, const QString& message, const QString& sql = {})
        : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message), m_sql(sql) {}

    Kind kind() const { return m_kind; }
    bool connectionLost() const { return m_kind == Kind::Connection; }
    QString message() const { return m_message; }
    QString sql() const { return m_sql; }

    Cause cause() const { return causeOf(m_kind, m_message); }
    QString userText() const { return userText(m_kind, m_message); }

    // The classification behind cause() and userText(), for any driver text.
    static Cause causeOf(Kind kind, const QString& message);
    static QString userText(Kind kind, const QString& message);
    // True when a message (of any error, not only ours) carries one of the texts by which the
    // database client and the network layer say that the server is out of reach.
    static bool saysConnectionLost(const QString& message);

private:
    Kind m_kind;
    QString m_message;
    QString m_sql;
};
