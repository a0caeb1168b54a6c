#pragma once
#include "orders/erp/ErpError.h"

#include "base/DbError.h"

#include <QString>
#include <memory>

// One company session of the stand-in ERP, shared by the company object and everything opened
// through it. Sessions are counted while open, so a test can see that an action left none behind.
class StandinErpSession {
public:
    static std::shared_ptr<StandinErpSession> start(const QString& connection, const QString& company,
                                                    const QString& user, int branch);
    ~StandinErpSession();

    QString connection() const { return m_connection; }
    QString company() const { return m_company; }
    QString user() const { return m_user; }
    int branch() const { return m_branch; }

    bool isOpen() const { return m_open; }
    void ensureOpen() const;   // throws ErpError once the session has ended
    void close();              // idempotent

    static int openCount();

private:
    StandinErpSession() = default;
    QString m_connection;
    QString m_company;
    QString m_user;
    int m_branch = 0;
    bool m_open = false;
};

// Runs an ERP operation; a database failure reaches the caller as the ERP's own error.
template <typename F>
auto standinErpCall(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const DbError& e) {
        throw ErpError(e.message());
    }
}
