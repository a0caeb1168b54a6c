/*
 * Records a print request for one document. The session must be open and the "yazdir" fault check
 * must pass. The header table and FTIRSIP value chosen by kind are then searched for the number
 * and customer. A log row is written either way, and the result says whether the document was
 * found.
 */
#include "StandinErpPrinter.h"
#include "StandinErpDocument.h"
#include "StandinErpFault.h"
#include "StandinErpSession.h"

#include "base/Clock.h"
#include "base/Query.h"

StandinErpPrinter::StandinErpPrinter(std::shared_ptr<StandinErpSession> session)
    : m_session(std::move(session))
{
}

bool StandinErpPrinter::print(ErpDocumentKind kind, const QString& customerCode, const QString& documentNumber)
{
    m_session->ensureOpen();
    return standinErpCall([&] {
        // tablesOf throws for an unsupported kind, so no lookup or log row is made for it.
        const auto tables = StandinErpDocument::tablesOf(kind);
        const QString conn = m_session->connection();
        StandinErpFault::check(conn, QStringLiteral("yazdir"), documentNumber);

        Query find(conn);
        // The table name is put in with arg because identifiers cannot be bound. It only comes
        // from tablesOf.
        find.sql(QStringLiteral("SELECT FATIRS_NO FROM %1 WHERE FTIRSIP = :FTIRSIP AND FATIRS_NO = :NO AND CARI_KODU = :CARI")
                     .arg(tables.header))
            .bind(QStringLiteral("FTIRSIP"), tables.ftirsip)
            .bind(QStringLiteral("NO"), documentNumber)
            .bind(QStringLiteral("CARI"), customerCode)
            .open();
        const bool found = !find.eof();

        Query log(conn);
        // The log row is written whether or not the document was found, marked E or H in BULUNDU.
        log.sql(QStringLiteral("INSERT INTO STANDIN_ERP_YAZDIRMA (BELGE_TIPI, CARI_KODU, BELGE_NO, SUBE_KODU, KULLANICI, "
                               "BULUNDU, ZAMAN) VALUES (:TIP, :CARI, :NO, :SUBE, :KULLANICI, :BULUNDU, :ZAMAN)"))
            .bind(QStringLiteral("TIP"), static_cast<int>(kind))
            .bind(QStringLiteral("CARI"), customerCode)
            .bind(QStringLiteral("NO"), documentNumber)
            .bind(QStringLiteral("SUBE"), m_session->branch())
            .bind(QStringLiteral("KULLANICI"), m_session->user())
            .bind(QStringLiteral("BULUNDU"), found ? QStringLiteral("E") : QStringLiteral("H"))
            .bind(QStringLiteral("ZAMAN"), StandinErpDocument::dateText(Clock::now()))
            .exec();
        // false means only that no matching document exists; database failures throw instead.
        return found;
    });
}
