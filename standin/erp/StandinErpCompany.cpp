/*
 * Adapts a shared StandinErpSession to ErpCompany, reading name, branch and open state from it. An
 * explicit close() on an open session closes it, then runs the 'sirketkapat' fault check.
 */
#include "StandinErpCompany.h"
#include "StandinErpFault.h"
#include "StandinErpSession.h"

StandinErpCompany::StandinErpCompany(std::shared_ptr<StandinErpSession> session)
    : m_session(std::move(session))
{
}

StandinErpCompany::~StandinErpCompany()
{
    // Closes the session without the fault check that close() runs.
    m_session->close();
}

QString StandinErpCompany::name() const
{
    return m_session->company();
}

int StandinErpCompany::branch() const
{
    return m_session->branch();
}

bool StandinErpCompany::isOpen() const
{
    return m_session->isOpen();
}

void StandinErpCompany::close()
{
    // A second close does nothing and skips the fault check.
    if (!m_session->isOpen())
        return;
    // The session ends whatever the ERP reports about it.
    m_session->close();
    standinErpCall([&] { StandinErpFault::check(m_session->connection(), QStringLiteral("sirketkapat"), m_session->user()); });
}
