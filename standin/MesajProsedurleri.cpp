#include "Standin.h"
#include "StandinProsedurleri.h"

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

// First four and last four digits; the rest starred.
QString kartNoMaskeli(const QString& no)
{
    QString r;
    for (QChar c : no)
        if (c.isDigit() || c == QLatin1Char('*'))
            r += c;
    for (int i = 4; i < r.size() - 4; ++i)
        r[i] = QLatin1Char('*');
    return r.size() < 12 ? QString(r.size(), QLatin1Char('*')) : r;
}

// A customer is addressed with an empty PLAKODU and its CARIKOD; a salesperson with PLAKODU.
QString alici(ProcedureCall& call)
{
    const QString pls = call.text(QStringLiteral("PLAKODU"));
    return pls.isEmpty() ? call.text(QStringLiteral("CARIKOD")) : pls;
}

// ap_GetMessage2 @PLAKODU, @CARIKOD, @TERMINALNO: the first notice addressed to this user on this
// terminal by a detail row that has not been displayed nor handed out yet. The row is marked as
// handed out, so the notice comes at most once even when its acknowledgement never arrives.
ProcedureResult apGetMessage2(ProcedureCall& call)
{
    const int terminal = call.integer(QStringLiteral("TERMINALNO"));
    const QString kim = alici(call);
    QSqlQuery q(call.db);
    q.prepare(QStringLiteral(
        "SELECT r.TIP, r.ACIKLAMA, r.INCKEYNO, r.RESIM, d.rowid FROM tb_reklam r"
        " JOIN tb_reklamdetay d ON d.reklam_id = r.INCKEYNO"
        " WHERE r.AKTIF = 1 AND d.musteri_id = ? AND IFNULL(d.terminal_no, -1) = ?"
        "   AND d.GOSTERIM_ZAMANI IS NULL AND d.VERILDI = 0"
        " ORDER BY r.INCKEYNO LIMIT 1"));
    q.addBindValue(kim);
    q.addBindValue(terminal);
    calistir(q);
    ProcedureResult r;
    r.columns = {QStringLiteral("tip"), QStringLiteral("ACIKLAMA"), QStringLiteral("inckeyno"), QStringLiteral("RESIM")};
    if (!q.next())
        return r;
    r.addRow({q.value(0), q.value(1), q.value(2), q.value(3)});
    const qint64 satir = q.value(4).toLongLong();
    q.finish();
    QSqlQuery u(call.db);
    u.prepare(QStringLiteral("UPDATE tb_reklamdetay SET VERILDI = 1 WHERE rowid = ?"));
    u.addBindValue(satir);
    calistir(u);
    return r;
}

// ap_GetYuruyenYazi @PLAKODU, @CARIKOD: the ticker texts for this user (rows without an address
// reach everyone), with their display time in seconds.
ProcedureResult apGetYuruyenYazi(ProcedureCall& call)
{
    const QString pls = call.text(QStringLiteral("PLAKODU"));
    const QString cari = call.text(QStringLiteral("CARIKOD"));
    QSqlQuery q(call.db);
    q.prepare(QStringLiteral(
        "SELECT YAZI, SURE FROM tb_yuruyenyazi WHERE AKTIF = 1"
        "   AND (CASE WHEN ? = '' THEN (PLASIYER_KODU IS NULL AND (CARI_KOD IS NULL OR CARI_KOD = ?))"
        "             ELSE (CARI_KOD IS NULL AND (PLASIYER_KODU IS NULL OR PLASIYER_KODU = ?)) END)"
        " ORDER BY SIRA, INCKEYNO"));
    q.addBindValue(pls);
    q.addBindValue(cari);
    q.addBindValue(pls);
    calistir(q);
    ProcedureResult r;
    r.columns = {QStringLiteral("yazi"), QStringLiteral("sure")};
    while (q.next())
        r.addRow({q.value(0), q.value(1)});
    return r;
}

// ap_PosMessage: the oldest card payment not yet announced (customer code, title, amount); it is
// marked as announced, so each payment is announced once.
ProcedureResult apPosMessage(ProcedureCall& call)
{
    QSqlQuery q(call.db);
    q.prepare(QStringLiteral("SELECT CARI_KOD, CARI_ISIM, TUTAR, INCKEYNO FROM tb_snlps_odeme WHERE BILDIRILDI = 0"
                             " ORDER BY INCKEYNO LIMIT 1"));
    calistir(q);
    ProcedureResult r;
    r.columns = {QStringLiteral("CARI_KOD"), QStringLiteral("CARI_ISIM"), QStringLiteral("TUTAR")};
    if (!q.next())
        return r;
    r.addRow({q.value(0), q.value(1), q.value(2).toDouble()});
    const qint64 anahtar = q.value(3).toLongLong();
    q.finish();
    QSqlQuery u(call.db);
    u.prepare(QStringLiteral("UPDATE tb_snlps_odeme SET BILDIRILDI = 1 WHERE INCKEYNO = ?"));
    u.addBindValue(anahtar);
    calistir(u);
    return r;
}

// ap_PlasiyerBildirim: the active notices for salespeople, newest first.
ProcedureResult apPlasiyerBildirim(ProcedureCall& call)
{
    QSqlQuery q(call.db);
    q.prepare(QStringLiteral("SELECT BASLIK, ACIKLAMA FROM tb_plasiyerbildirim WHERE AKTIF = 1 ORDER BY INCKEYNO DESC"));
    calistir(q);
    ProcedureResult r;
    r.columns = {QStringLiteral("BASLIK"), QStringLiteral("ACIKLAMA")};
    while (q.next())
        r.addRow({q.value(0), q.value(1)});
    return r;
}

// ap_IadeIstekKaydet @CARIKOD, @ROLE, @KULLID, @KULLISIM, @PLASIYERMI, @IADENO OUTPUT: records a
// return request of a known customer and gives its number; 0 for an unknown customer.
ProcedureResult apIadeIstekKaydet(ProcedureCall& call)
{
    const QString cari = call.text(QStringLiteral("CARIKOD"));
    ProcedureResult r;
    r.outputs.insert(QStringLiteral("IADENO"), 0);
    QSqlQuery k(call.db);
    k.prepare(QStringLiteral("SELECT COUNT(*) FROM tb_carisabit WHERE cari_kod = ?"));
    k.addBindValue(cari);
    calistir(k);
    if (!k.next() || k.value(0).toInt() == 0)
        return r;
    k.finish();
    QSqlQuery q(call.db);
    q.prepare(QStringLiteral("INSERT INTO tb_iadeistek (CARI_KOD, ROLE, KULLID, KULLISIM, PLASIYERMI) VALUES (?,?,?,?,?)"));
    q.addBindValue(cari);
    q.addBindValue(call.text(QStringLiteral("ROLE")));
    q.addBindValue(call.text(QStringLiteral("KULLID")));
    q.addBindValue(call.text(QStringLiteral("KULLISIM")));
    q.addBindValue(call.boolean(QStringLiteral("PLASIYERMI")) ? 1 : 0);
    calistir(q);
    r.outputs.insert(QStringLiteral("IADENO"), q.lastInsertId().toInt());
    return r;
}

// The current advertisements: started (BASLAMA_ZAMANI not later than now) and not ended before
// today; ten from offset IPOS.
const char* const GecerliReklam =
    " WHERE BASLAMA_ZAMANI <= datetime('now', 'localtime') AND BITIS_ZAMANI >= date('now', 'localtime')";

ProcedureResult reklamSayfasi(ProcedureCall& call, const QString& tablo, bool konumlu, bool azalan)
{
    QSqlQuery q(call.db);
    q.prepare(QStringLiteral("SELECT INCKEYNO, RESIM, ARAMATEXT, MARKA, LINK, ISLINK FROM %1%2%3 ORDER BY INCKEYNO %4"
                             " LIMIT 10 OFFSET ?")
                  .arg(tablo, QLatin1String(GecerliReklam), konumlu ? QStringLiteral(" AND KONUM = ?") : QString(),
                       azalan ? QStringLiteral("DESC") : QStringLiteral("ASC")));
    if (konumlu)
        q.addBindValue(call.text(QStringLiteral("KONUM")));
    q.addBindValue(qMax(0, call.integer(QStringLiteral("IPOS"))));
    calistir(q);
    ProcedureResult r;
    r.columns = {QStringLiteral("INCKEYNO"), QStringLiteral("RESIM"), QStringLiteral("ARAMATEXT"), QStringLiteral("MARKA"),
                 QStringLiteral("LINK"), QStringLiteral("ISLINK")};
    while (q.next())
        r.addRow({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)});
    return r;
}

// ap_GetBannerTr @KONUM, @IPOS: a page of a side banner's advertisements, oldest first.
ProcedureResult apGetBannerTr(ProcedureCall& call)
{
    return reklamSayfasi(call, QStringLiteral("TB_BANNER"), true, false);
}

// ap_GetFooterTr @IPOS: a page of the footer's advertisements, newest first.
ProcedureResult apGetFooterTr(ProcedureCall& call)
{
    return reklamSayfasi(call, QStringLiteral("TB_FOOTER"), false, true);
}

// ap_BankaMakbuz @KOD: the customer's card payments received, oldest first, with its title,
// address and telephone for the receipts. Card numbers leave masked whatever was stored.
ProcedureResult apBankaMakbuz(ProcedureCall& call)
{
    QSqlQuery q(call.db);
    q.prepare(QStringLiteral(
        "SELECT o.ISLEMTARIHI, o.BANKAADI, o.TAKSITSAYISI, o.KARTUZERINDEKIISIM, o.CepTelefonu, o.ONAYKODU, o.ISLEMNO,"
        "       COALESCE(o.KOMISYONLUTUTAR, o.TUTAR), o.CARI_KOD, COALESCE(c.cari_isim, o.CARI_ISIM), o.KARTNO, o.TUTAR, o.IPADRES,"
        "       TRIM(COALESCE(c.adres1, '') || ' ' || COALESCE(c.ilce, '') || ' ' || COALESCE(c.il, '')), c.tel1"
        "  FROM tb_snlps_odeme o LEFT JOIN tb_carisabit c ON c.cari_kod = o.CARI_KOD"
        " WHERE o.CARI_KOD = ? ORDER BY o.ISLEMTARIHI, o.INCKEYNO"));
    q.addBindValue(call.text(QStringLiteral("KOD")));
    calistir(q);
    ProcedureResult r;
    r.columns = {QStringLiteral("ISLEMTARIHI"), QStringLiteral("BANKAADI"), QStringLiteral("TAKSITSAYISI"),
                 QStringLiteral("KARTUZERINDEKIISIM"), QStringLiteral("CepTelefonu"), QStringLiteral("ONAYKODU"),
                 QStringLiteral("ISLEMNO"), QStringLiteral("KOMISYONLUTUTAR"), QStringLiteral("CARI_KOD"),
                 QStringLiteral("CARI_ISIM"), QStringLiteral("KARTNO"), QStringLiteral("TUTAR"), QStringLiteral("IPADRES"),
                 QStringLiteral("ADRES"), QStringLiteral("TEL1")};
    while (q.next()) {
        QVariantList satir;
        for (int i = 0; i < r.columns.size(); ++i)
            satir << q.value(i);
        satir[10] = kartNoMaskeli(satir.at(10).toString());
        r.addRow(satir);
    }
    return r;
}

} // namespace

void mesajProsedurleriniKaydet()
{
    prosedurEkle(QStringLiteral("ap_GetMessage2"), QStringLiteral("@PLAKODU, @CARIKOD, @TERMINALNO"), apGetMessage2);
    prosedurEkle(QStringLiteral("ap_GetYuruyenYazi"), QStringLiteral("@PLAKODU, @CARIKOD"), apGetYuruyenYazi);
    prosedurEkle(QStringLiteral("ap_PosMessage"), QString(), apPosMessage);
    prosedurEkle(QStringLiteral("ap_PlasiyerBildirim"), QString(), apPlasiyerBildirim);
    prosedurEkle(QStringLiteral("ap_IadeIstekKaydet"), QStringLiteral("@CARIKOD, @ROLE, @KULLID, @KULLISIM, @PLASIYERMI, @IADENO OUTPUT"),
                 apIadeIstekKaydet);
    prosedurEkle(QStringLiteral("ap_GetBannerTr"), QStringLiteral("@KONUM, @IPOS"), apGetBannerTr);
    prosedurEkle(QStringLiteral("ap_GetFooterTr"), QStringLiteral("@IPOS"), apGetFooterTr);
    prosedurEkle(QStringLiteral("ap_BankaMakbuz"), QStringLiteral("@KOD"), apBankaMakbuz);
}

} // namespace Standin
