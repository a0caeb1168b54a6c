/*
 * Opens company sessions on one connection after checking, in order, the database type, the
 * company, the branch and the ERP user. Each session is kept in m_sessions. Documents, queries and
 * printers are handed out only for companies whose session is in that list and still open. release
 * and the destructor close every kept session. Inside standinErpCall blocks, a DbError reaches the
 * caller as an ErpError.
 */
#include "StandinErpKernel.h"
#include "ErpSchema.h"
#include "StandinErpCompany.h"
#include "StandinErpDocument.h"
#include "StandinErpFault.h"
#include "StandinErpPrinter.h"
#include "StandinErpQuery.h"
#include "StandinErpSession.h"

#include "orders/erp/ErpKernelFactory.h"

#include "base/Query.h"

#include <algorithm>

StandinErpKernel::StandinErpKernel(const QString& connection)
    : m_connection(connection)
{
    // Creation fails at once on an unconfigured connection, before the "kernel" fault check can
    // run.
    if (!Database::isConfigured(connection))
        throw ErpError(QStringLiteral("ERP veritabanı bağlantısı tanımlı değil"));
    standinErpCall([&] { StandinErpFault::check(m_connection, QStringLiteral("kernel")); });
}

StandinErpKernel::~StandinErpKernel()
{
    // Closing here lowers the global open count even when release was never called.
    closeAll();
}

void StandinErpKernel::ensureAlive() const
{
    // Once released, openCompany and everything that goes through sessionOf throw this error.
    if (m_released)
        throw ErpError(QStringLiteral("NetOpenX çekirdeği bırakıldı"));
}

void StandinErpKernel::closeAll()
{
    // close is idempotent. Clearing only drops the kernel's references, so companies or documents
    // still holding a session keep a closed one that refuses further work.
    for (const auto& s : m_sessions)
        s->close();
    m_sessions.clear();
}

std::unique_ptr<ErpCompany> StandinErpKernel::openCompany(int databaseType, const QString& company,
                                                          const QString& databaseUser,
                                                          const QString& databasePassword,
                                                          const QString& user, const QString& password,
                                                          int branch)
{
    // The stand-in has no database login of its own; the ERP user is what it checks.
    Q_UNUSED(databaseUser);
    Q_UNUSED(databasePassword);
    ensureAlive();
    return standinErpCall([&]() -> std::unique_ptr<ErpCompany> {
        // Only database type 0 is accepted; any other number throws before the fault check or any
        // query.
        if (databaseType != 0)
            throw ErpError(QStringLiteral("Desteklenmeyen veritabanı tipi: %1").arg(databaseType));
        StandinErpFault::check(m_connection, QStringLiteral("sirketac"), user);

        Query c(m_connection);
        // The name is matched case-insensitively, so "abc" finds "ABC". The stored spelling is
        // then used for the branch lookup and the session.
        c.sql(QStringLiteral("SELECT SIRKET FROM TBLSIRKET WHERE SIRKET = :SIRKET COLLATE NOCASE"))
            .bind(QStringLiteral("SIRKET"), company)
            .open();
        if (c.eof())
            throw ErpError(QStringLiteral("Şirket bulunamadı: %1").arg(company));
        const QString companyName = c.text(QStringLiteral("SIRKET"));

        Query b(m_connection);
        b.sql(QStringLiteral("SELECT SUBE_KODU FROM TBLSUBE WHERE SIRKET = :SIRKET AND SUBE_KODU = :SUBE"))
            .bind(QStringLiteral("SIRKET"), companyName)
            .bind(QStringLiteral("SUBE"), branch)
            .open();
        // The branch must be defined for that company; a branch code of another company does not
        // count.
        if (b.eof())
            throw ErpError(QStringLiteral("%1 şirketinde %2 kodlu şube tanımlı değil").arg(companyName).arg(branch));

        // One text for an unknown user and a wrong password: the message tells nobody which.
        if (user.trimmed().isEmpty() || !verifyErpUser(m_connection, user, password))
            throw ErpError(QStringLiteral("Kullanıcı adı veya şifre hatalı"));

        // The user is stored trimmed, so " ali " is recorded in the session, and in print logs, as
        // "ali".
        auto session = StandinErpSession::start(m_connection, companyName, user.trimmed(), branch);
        // Recording the session here is what lets sessionOf accept this company later and lets
        // closeAll close it.
        m_sessions.push_back(session);
        return std::make_unique<StandinErpCompany>(session);
    });
}

std::shared_ptr<StandinErpSession> StandinErpKernel::sessionOf(ErpCompany& company) const
{
    ensureAlive();
    // A company from another ErpKernel implementation fails the cast. One from another instance of
    // this kernel fails the membership test. Both get the same message.
    auto* own = dynamic_cast<StandinErpCompany*>(&company);
    if (!own)
        throw ErpError(QStringLiteral("Şirket bu çekirdekten açılmamış"));
    auto session = own->session();
    const bool mine = std::find(m_sessions.begin(), m_sessions.end(), session) != m_sessions.end();
    if (!mine)
        throw ErpError(QStringLiteral("Şirket bu çekirdekten açılmamış"));
    // A session already closed, for example by release, throws here instead of handing out new
    // objects.
    session->ensureOpen();
    return session;
}

std::unique_ptr<ErpDocument> StandinErpKernel::newDocument(ErpCompany& company, ErpDocumentKind kind)
{
    auto session = sessionOf(company);
    return standinErpCall([&]() -> std::unique_ptr<ErpDocument> {
        // Only the two supported kinds get past this check; the fault check's subject is the enum
        // value as a number, e.g. "3".
        if (kind != ErpDocumentKind::CustomerOrder && kind != ErpDocumentKind::SalesWaybill)
            throw ErpError(QStringLiteral("Desteklenmeyen belge tipi: %1").arg(static_cast<int>(kind)));
        StandinErpFault::check(m_connection, QStringLiteral("belge"), QString::number(static_cast<int>(kind)));
        return std::make_unique<StandinErpDocument>(session, kind);
    });
}

std::unique_ptr<ErpQuery> StandinErpKernel::newQuery(ErpCompany& company)
{
    return std::make_unique<StandinErpQuery>(sessionOf(company));
}

std::unique_ptr<ErpPrinter> StandinErpKernel::newPrinter(ErpCompany& company)
{
    return std::make_unique<StandinErpPrinter>(sessionOf(company));
}

void StandinErpKernel::release()
{
    // Everything is let go first, so that a reported failure leaves no session behind.
    closeAll();
    // The flag is set before the "birak" fault check, so the kernel stays unusable even if that
    // check throws.
    m_released = true;
    standinErpCall([&] { StandinErpFault::check(m_connection, QStringLiteral("birak")); });
}

int StandinErpKernel::openSessionCount()
{
    // The counter covers sessions of every kernel, because it is a single global.
    return StandinErpSession::openCount();
}

void registerStandinErpKernel(const QString& connection)
{
    // Each factory call builds a new kernel on the connection captured by value at registration.
    ErpKernelFactory::set([connection]() -> std::unique_ptr<ErpKernel> {
        return std::make_unique<StandinErpKernel>(connection);
    });
}
