#include "Standin.h"
#include "StandinProsedurleri.h"

#include "base/Clock.h"
#include "base/DbError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Standin {

namespace {

void calistir(QSqlQuery& q)
{
    if (!q.exec())
        throw DbError(DbError::Kind::Statement, q.lastError().text());
}

// ap_GetMessage @PLAKODU, @CARIKOD, @TERMINALNO, @YERI: the first active message for this place
// and addressee that this user has not acknowledged on this terminal. An empty PLAKODU means a
// customer (addressed by CARIKOD), otherwise a salesperson.
ProcedureResult apGetMessage(ProcedureCall& call)
{
    const QString pls = call.text(QStringLiteral("PLAKODU"));
    const QString cari = call.text(QStringLiteral("CARIKOD"));
    const int terminal = call.integer(QStringLiteral("TERMINALNO"));
    const QString yer = call.text(QStringLiteral("YERI"));
    const QString alici = pls.isEmpty() ? cari : pls;
    QSqlQuery q(call.db);
    q.prepare(QStringLiteral(
        "SELECT r.TIP, r.ACIKLAMA, r.INCKEYNO, r.RESIM FROM tb_reklam r"
        " WHERE r.AKTIF = 1 AND r.YERI = ?"
        "   AND (r.TERMINAL_NO IS NULL OR r.TERMINAL_NO = ?)"
        "   AND (CASE WHEN ? = '' THEN (r.PLASIYER_KODU IS NULL AND (r.CARI_KOD IS NULL OR r.CARI_KOD = ?))"
        "             ELSE (r.CARI_KOD IS NULL AND (r.PLASIYER_KODU IS NULL OR r.PLASIYER_KODU = ?)) END)"
        "   AND (r.YERI <> 'P' OR NOT EXISTS (SELECT 1 FROM tb_reklamdetay d WHERE d.reklam_id = r.INCKEYNO"
        "        AND d.musteri_id = ? AND IFNULL(d.terminal_no, -1) = ?))"
        " ORDER BY r.INCKEYNO LIMIT 1"));
    q.addBindValue(yer);
    q.addBindValue(terminal);
    q.addBindValue(pls);
    q.addBindValue(cari);
    q.addBindValue(pls);
    q.addBindValue(alici);
    q.addBindValue(terminal);
    calistir(q);
    ProcedureResult r;
    r.columns = {QStringLiteral("TIP"), QStringLiteral("ACIKLAMA"), QStringLiteral("INCKEYNO"), QStringLiteral("RESIM")};
    if (q.next())
        r.addRow({q.value(0), q.value(1), q.value(2), q.value(3)});
    return r;
}

// ap_VadeKontrolSistemi @CARIKOD, @VADE: S1 = the customer's open amount whose due date is more
// than VADE days in the past.
ProcedureResult apVadeKontrolSistemi(ProcedureCall& call)
{
    QSqlQuery q(call.db);
    q.prepare(QStringLiteral("SELECT IFNULL(SUM(kalan), 0) FROM tb_cari_acikkalem WHERE cari_kod = ? AND vade_tarihi < ?"));
    q.addBindValue(call.text(QStringLiteral("CARIKOD")));
    q.addBindValue(Clock::today().addDays(-call.integer(QStringLiteral("VADE"))).toString(QStringLiteral("yyyy-MM-dd")));
    calistir(q);
    ProcedureResult r;
    r.columns = {QStringLiteral("S1")};
    r.addRow({q.next() ? q.value(0).toDouble() : 0.0});
    return r;
}

} // namespace

void anaPencereProsedurleriniKaydet()
{
    prosedurEkle(QStringLiteral("ap_GetMessage"), QStringLiteral("@PLAKODU, @CARIKOD, @TERMINALNO, @YERI"), apGetMessage);
    prosedurEkle(QStringLiteral("ap_VadeKontrolSistemi"), QStringLiteral("@CARIKOD, @VADE"), apVadeKontrolSistemi);
}

} // namespace Standin
