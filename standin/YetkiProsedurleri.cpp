/*
 * Serves the ap_CariYetkiGetir procedure, which returns one customer's permission flags. The fixed
 * column list is used both in the SELECT and as the result's columns, so the result columns line
 * up with the selected values by index.
 */
#include "Standin.h"
#include "StandinProsedurleri.h"

#include "base/DbError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Standin {

namespace {

// A function-local static, built once and then shared. Its order fixes both the select list and
// the result columns.
const QStringList& yetkiKolonlari()
{
    static const QStringList kolonlar = {
        QStringLiteral("SIPARIS_GECME"), QStringLiteral("ARAMA_YAPSIN"), QStringLiteral("HAREKET_GORME"),
        QStringLiteral("YASLANDIRMA_GORME"), QStringLiteral("POS_KULLANIM"), QStringLiteral("BEKLEMEVRAK_GORME"),
        QStringLiteral("ENCOKSATAN_GORME"), QStringLiteral("REPXPERT_GORME"), QStringLiteral("RESIM_GOSTER"),
        QStringLiteral("MUADIL_GOSTER"), QStringLiteral("MIKTAR_GOSTERME"),
    };
    return kolonlar;
}

// ap_CariYetkiGetir @CARIKOD, @TERMINALNO: the customer's permissions at that terminal (its own
// row, else the row for every terminal), as bit values; no row when the customer has none.
ProcedureResult apCariYetkiGetir(ProcedureCall& call)
{
    QSqlQuery q(call.db);
    // A row for this terminal sorts before the NULL row that covers every terminal, because
    // (terminal_no IS NULL) is 0 for it and 1 for the NULL row. Ties go to the lowest id, and
    // LIMIT 1 keeps the first.
    q.prepare(QStringLiteral("SELECT %1 FROM tb_cariyetki WHERE cari_kod=? AND (terminal_no=? OR terminal_no IS NULL)"
                             " ORDER BY (terminal_no IS NULL), id LIMIT 1")
                  .arg(yetkiKolonlari().join(QLatin1Char(','))));
    q.addBindValue(call.text(QStringLiteral("CARIKOD")));
    q.addBindValue(call.integer(QStringLiteral("TERMINALNO")));
    if (!q.exec())
        throw DbError(DbError::Kind::Statement, q.lastError().text(), q.lastQuery());
    ProcedureResult r;
    r.columns = yetkiKolonlari();
    if (q.next()) {
        QVariantList satir;
        // Each stored value becomes a bool: 0 and NULL give false, any other integer gives true.
        for (int i = 0; i < r.columns.size(); ++i)
            satir << QVariant(q.value(i).toInt() != 0);
        r.addRow(satir);
    }
    return r;
}

} // namespace

void yetkiProsedurleriniKaydet()
{
    prosedurEkle(QStringLiteral("ap_CariYetkiGetir"), QStringLiteral("@CARIKOD, @TERMINALNO"), apCariYetkiGetir);
}

} // namespace Standin
