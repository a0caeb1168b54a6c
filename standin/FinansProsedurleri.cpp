/*
 * Registers the customer-account procedures, each run as SQLite queries on call.db over TBLCAHAR,
 * tb_carisabit and tb_cari_acikkalem. Four of them share hareketler, which reads one customer's
 * movements in date order, keeps running debit and credit sums, and builds the screen's fourteen
 * columns or the printed statement's seven. Each procedure then adds named outputs or reduces the
 * rows to totals. finansProsedurleriniKaydet hands each handler to prosedurEkle with its name and
 * parameter list.
 */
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
    // The driver's text and the last query go into DbError, so a failing statement raises an error
    // instead of returning an empty result.
    if (!q.exec())
        throw DbError(DbError::Kind::Statement, q.lastError().text(), q.lastQuery());
}

// The rows, plus the sums of every BORC and ALACAK read; the last row's balance equals borc -
// alacak.
struct Hareketler {
    ProcedureResult sonuc;
    double borc = 0;
    double alacak = 0;
};

// The customer's movements in date order with the running balance; `yil` > 0 keeps one calendar
// year. `tam` gives the screen's columns, otherwise the printed statement's.
Hareketler hareketler(ProcedureCall& call, const QString& cari, int yil, bool tam)
{
    QSqlQuery q(call.db);
    // INCKEYNO orders movements that share a TARIH, so the running balance follows insertion order
    // within a day.
    q.prepare(QStringLiteral(
        "SELECT TARIH, BELGE_NO, ACIKLAMA, PLASIYER_KODU, VADE_TARIHI, BORC, ALACAK, UUID, TIP, KARGOHTML, HAREKET_TURU"
        " FROM TBLCAHAR WHERE CARI_KOD = ? AND (? = 0 OR CAST(substr(TARIH, 1, 4) AS INTEGER) = ?)"
        " ORDER BY TARIH, INCKEYNO"));
    // The year is bound twice: "? = 0" turns the filter off when yil is 0, and the second copy is
    // compared with the first four characters of TARIH.
    q.addBindValue(cari);
    q.addBindValue(yil);
    q.addBindValue(yil);
    calistir(q);
    Hareketler h;
    if (tam)
        h.sonuc.columns = {QStringLiteral("TARIH"), QStringLiteral("BELGE_NO"), QStringLiteral("ACIKLAMA"),
                           QStringLiteral("PLASIYER_KODU"), QStringLiteral("VADE_TARIHI"), QStringLiteral("BORC"),
                           QStringLiteral("ALACAK"), QStringLiteral("BAKIYE"), QStringLiteral("EBELGE"),
                           QStringLiteral("KARGO"), QStringLiteral("UUID"), QStringLiteral("TIP"),
                           QStringLiteral("KARGOHTML"), QStringLiteral("HAREKET_TURU")};
    else
        h.sonuc.columns = {QStringLiteral("TARIH"), QStringLiteral("BELGE_NO"), QStringLiteral("VADE_TARIHI"),
                           QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("BAKIYE"),
                           QStringLiteral("ACIKLAMA")};
    while (q.next()) {
        const double borc = q.value(5).toDouble();
        const double alacak = q.value(6).toDouble();
        h.borc += borc;
        h.alacak += alacak;
        // The running balance after this row; a positive value means the customer owes. Example:
        // debit 100 then credit 30 give 100, then 70.
        const double bakiye = h.borc - h.alacak;
        if (tam) {
            // EBELGE and KARGO show "Getir" only when UUID or KARGOHTML is non-empty; the raw
            // values still follow in the later columns.
            const bool ebelge = !q.value(7).toString().isEmpty();
            const bool kargo = !q.value(9).toString().isEmpty();
            h.sonuc.addRow({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), borc, alacak, bakiye,
                            ebelge ? QStringLiteral("Getir") : QString(), kargo ? QStringLiteral("Getir") : QString(),
                            q.value(7), q.value(8), q.value(9), q.value(10)});
        } else {
            // The statement's order differs from the query's: VADE_TARIHI comes third and ACIKLAMA
            // last.
            h.sonuc.addRow({q.value(0), q.value(1), q.value(4), borc, alacak, bakiye, q.value(2)});
        }
    }
    return h;
}

// ap_CariHareket @CARIKOD, @TBORC out, @TALACAK out: every movement of the customer with the
// running balance; the outputs are the debit and credit totals.
ProcedureResult apCariHareket(ProcedureCall& call)
{
    // Year 0 means no filter, so TBORC and TALACAK are the totals of the whole history.
    Hareketler h = hareketler(call, call.text(QStringLiteral("CARIKOD")), 0, true);
    h.sonuc.outputs.insert(QStringLiteral("TBORC"), h.borc);
    h.sonuc.outputs.insert(QStringLiteral("TALACAK"), h.alacak);
    return h.sonuc;
}

// ap_CariHareketDokumu @CARIKOD, @TBORC out, @TALACAK out, @CARIISIM out, @CARIADRES out,
// @CARIL out, @CARIILCE out, @CARITEL out: the printed statement's rows and its head.
ProcedureResult apCariHareketDokumu(ProcedureCall& call)
{
    const QString cari = call.text(QStringLiteral("CARIKOD"));
    Hareketler h = hareketler(call, cari, 0, false);
    QSqlQuery q(call.db);
    q.prepare(QStringLiteral("SELECT cari_isim, adres1, il, ilce, tel1 FROM tb_carisabit WHERE cari_kod = ?"));
    q.addBindValue(cari);
    calistir(q);
    // A customer missing from tb_carisabit gives empty head fields instead of an error.
    const bool var = q.next();
    auto alan = [&](int i) { return var ? q.value(i).toString() : QString(); };
    h.sonuc.outputs.insert(QStringLiteral("TBORC"), h.borc);
    h.sonuc.outputs.insert(QStringLiteral("TALACAK"), h.alacak);
    // left() cuts each text to 100 or 30 characters, so no output is longer than its width.
    h.sonuc.outputs.insert(QStringLiteral("CARIISIM"), alan(0).left(100));
    h.sonuc.outputs.insert(QStringLiteral("CARIADRES"), alan(1).left(100));
    h.sonuc.outputs.insert(QStringLiteral("CARIL"), alan(2).left(30));
    h.sonuc.outputs.insert(QStringLiteral("CARIILCE"), alan(3).left(30));
    h.sonuc.outputs.insert(QStringLiteral("CARITEL"), alan(4).left(30));
    return h.sonuc;
}

// ap_OncekiSeneCariHareket @CARIKOD: last calendar year's movements, as the printed statement.
ProcedureResult apOncekiSeneCariHareket(ProcedureCall& call)
{
    // The year comes from Clock::today, so on any day this is the previous calendar year.
    return hareketler(call, call.text(QStringLiteral("CARIKOD")), Clock::today().year() - 1, false).sonuc;
}

// ap_OncekiSeneCariToplam @CARIKOD: last calendar year's debit and credit totals, one row.
ProcedureResult apOncekiSeneCariToplam(ProcedureCall& call)
{
    // The same rows as the statement above are read, but only their totals are returned, as one
    // row.
    const Hareketler h = hareketler(call, call.text(QStringLiteral("CARIKOD")), Clock::today().year() - 1, false);
    ProcedureResult r;
    r.columns = {QStringLiteral("TBORC"), QStringLiteral("TALACAK")};
    r.addRow({h.borc, h.alacak});
    return r;
}

// ap_GetAylikBorc @CARIKOD: the open debt by the age of the invoice, one row per range.
ProcedureResult apGetAylikBorc(ProcedureCall& call)
{
    // Ages in days, both ends included; the last range reaches far enough back to take every older
    // invoice.
    static const struct { int alt, ust; const char* ad; } araliklar[] = {
        {0, 30, "0-30 Gün"}, {31, 60, "31-60 Gün"}, {61, 90, "61-90 Gün"}, {91, 120, "91-120 Gün"}, {121, 100000, "120 Gün üzeri"}};
    ProcedureResult r;
    r.columns = {QStringLiteral("SURE"), QStringLiteral("BORCT")};
    const QDate bugun = Clock::today();
    for (const auto& a : araliklar) {
        QSqlQuery q(call.db);
        // One query per range, five in all. Each sums the positive kalan in a date window, and
        // IFNULL turns an empty window into 0 instead of NULL.
        q.prepare(QStringLiteral("SELECT IFNULL(SUM(kalan), 0) FROM tb_cari_acikkalem WHERE cari_kod = ? AND kalan > 0"
                                 " AND date(tarih) <= ? AND date(tarih) >= ?"));
        q.addBindValue(call.text(QStringLiteral("CARIKOD")));
        // Today is day 0: the range 31-60 keeps invoices dated from 31 to 60 days back, the lower
        // age setting the newest date.
        q.addBindValue(bugun.addDays(-a.alt).toString(Qt::ISODate));
        q.addBindValue(bugun.addDays(-a.ust).toString(Qt::ISODate));
        calistir(q);
        r.addRow({QString::fromUtf8(a.ad), q.next() ? q.value(0).toDouble() : 0.0});
    }
    return r;
}

// ap_eBelgeBilgi @BELGENO: the electronic document of an invoice (TIP, UUID); no row when the
// invoice has none.
ProcedureResult apEBelgeBilgi(ProcedureCall& call)
{
    QSqlQuery q(call.db);
    // LIMIT 1: a document number can appear on several movements, and the first one with a UUID
    // answers.
    q.prepare(QStringLiteral("SELECT TIP, UUID FROM TBLCAHAR WHERE BELGE_NO = ? AND IFNULL(UUID, '') <> '' LIMIT 1"));
    q.addBindValue(call.text(QStringLiteral("BELGENO")));
    calistir(q);
    ProcedureResult r;
    r.columns = {QStringLiteral("TIP"), QStringLiteral("UUID")};
    if (q.next())
        r.addRow({q.value(0), q.value(1)});
    return r;
}

} // namespace

void finansProsedurleriniKaydet()
{
    prosedurEkle(QStringLiteral("ap_CariHareket"), QStringLiteral("@CARIKOD, @TBORC OUTPUT, @TALACAK OUTPUT"), apCariHareket);
    prosedurEkle(QStringLiteral("ap_CariHareketDokumu"), QStringLiteral("@CARIKOD, @TBORC OUTPUT, @TALACAK OUTPUT, @CARIISIM OUTPUT, @CARIADRES OUTPUT, @CARIL OUTPUT, @CARIILCE OUTPUT, @CARITEL OUTPUT"), apCariHareketDokumu);
    prosedurEkle(QStringLiteral("ap_OncekiSeneCariHareket"), QStringLiteral("@CARIKOD"), apOncekiSeneCariHareket);
    prosedurEkle(QStringLiteral("ap_OncekiSeneCariToplam"), QStringLiteral("@CARIKOD"), apOncekiSeneCariToplam);
    prosedurEkle(QStringLiteral("ap_GetAylikBorc"), QStringLiteral("@CARIKOD"), apGetAylikBorc);
    prosedurEkle(QStringLiteral("ap_eBelgeBilgi"), QStringLiteral("@BELGENO"), apEBelgeBilgi);
}

} // namespace Standin
