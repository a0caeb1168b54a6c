/*
 * Counts open sessions in one mutex-guarded global counter. start raises it, and close lowers it
 * once, guarded by m_open. The destructor calls close, so a session that is only dropped is still
 * uncounted.
 */
#include "StandinErpSession.h"

#include <QMutex>

namespace {
QMutex g_mutex;
int g_open = 0;
}

std::shared_ptr<StandinErpSession> StandinErpSession::start(const QString& connection, const QString& company,
                                                            const QString& user, int branch)
{
    std::shared_ptr<StandinErpSession> s(new StandinErpSession);
    s->m_connection = connection;
    s->m_company = company;
    s->m_user = user;
    s->m_branch = branch;
    s->m_open = true;
    QMutexLocker lock(&g_mutex);
    ++g_open;
    return s;
}

StandinErpSession::~StandinErpSession()
{
    close();
}

void StandinErpSession::ensureOpen() const
{
    if (!m_open)
        throw ErpError(QStringLiteral("Şirket oturumu kapalı"));
}

void StandinErpSession::close()
{
    if (!m_open)
        return;
    // Clearing the flag first makes a second close return early, so the count never drops twice
    // for one session.
    m_open = false;
    QMutexLocker lock(&g_mutex);
    --g_open;
}

int StandinErpSession::openCount()
{
    QMutexLocker lock(&g_mutex);
    return g_open;
}
