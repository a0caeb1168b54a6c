#include "SqlFonksiyonlari.h"

#include "base/Clock.h"
#include "base/SqliteCompat.h"

#include <cmath>
#include <sqlite3.h>

namespace Standin {

namespace {

// af_YaslandirmaToplami(cari, bakiye, vade, ust): the overdue part of a customer's open items,
// the items whose due date is more than `vade` and at most `ust` days in the past. A customer
// cannot owe more overdue than it owes at all: the sum is capped at a positive balance, and a
// balance of zero or less (nothing owed) gives 0. A NULL balance leaves the sum uncapped.
void afYaslandirmaToplami(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const bool bakiyeVar = sqlite3_value_type(a[1]) != SQLITE_NULL;
    const double bakiye = sqlite3_value_double(a[1]);
    if (bakiyeVar && bakiye <= 0) {
        sqlite3_result_double(ctx, 0.0);
        return;
    }
    const QDate bugun = Clock::today();
    const QByteArray sonVade = bugun.addDays(-sqlite3_value_int64(a[2])).toString(Qt::ISODate).toLatin1();
    const QByteArray ilkVade = bugun.addDays(-sqlite3_value_int64(a[3])).toString(Qt::ISODate).toLatin1();

    sqlite3* db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt* st = nullptr;
    static const char* const sql =
        "SELECT IFNULL(SUM(kalan), 0) FROM tb_cari_acikkalem"
        " WHERE cari_kod = ?1 AND date(vade_tarihi) < ?2 AND date(vade_tarihi) >= ?3";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        sqlite3_finalize(st);
        return;
    }
    sqlite3_bind_value(st, 1, a[0]);
    sqlite3_bind_text(st, 2, sonVade.constData(), int(sonVade.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, ilkVade.constData(), int(ilkVade.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        sqlite3_finalize(st);
        return;
    }
    double toplam = sqlite3_column_double(st, 0);
    sqlite3_finalize(st);
    if (toplam < 0)
        toplam = 0;
    if (bakiyeVar && toplam > bakiye)
        toplam = bakiye;
    sqlite3_result_double(ctx, std::round(toplam * 100.0) / 100.0);
}

// af_EBelge(belgeNo, cariKod): 1 when the customer's invoice exists as an electronic document.
void afEBelge(sqlite3_context* ctx, int, sqlite3_value** a)
{
    sqlite3* db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt* st = nullptr;
    static const char* const sql =
        "SELECT COUNT(*) FROM TBLCAHAR WHERE BELGE_NO = ?1 AND CARI_KOD = ?2 AND IFNULL(UUID, '') <> ''";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        sqlite3_finalize(st);
        return;
    }
    sqlite3_bind_value(st, 1, a[0]);
    sqlite3_bind_value(st, 2, a[1]);
    if (sqlite3_step(st) != SQLITE_ROW) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        sqlite3_finalize(st);
        return;
    }
    sqlite3_result_int(ctx, sqlite3_column_int(st, 0) > 0 ? 1 : 0);
    sqlite3_finalize(st);
}

} // namespace

void sqlFonksiyonlariniKaydet(QSqlDatabase& db)
{
    sqlite3* h = SqliteCompat::nativeHandle(db);
    if (!h)
        return;
    // Reads tables and today's date: not deterministic.
    sqlite3_create_function_v2(h, "af_YaslandirmaToplami", 4, SQLITE_UTF8, nullptr, afYaslandirmaToplami,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "af_EBelge", 2, SQLITE_UTF8, nullptr, afEBelge, nullptr, nullptr, nullptr);
}

} // namespace Standin
