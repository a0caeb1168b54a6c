// Stock movements of a product per ERP year, and the customers' open ERP orders of a product.
#include "Deyim.h"
#include "Standin.h"
#include "StandinProsedurleri.h"
#include "erp/ErpSchema.h"

#include "base/AnaPencereYardimcilari.h"
#include "base/DbError.h"

#include <QSqlQuery>

namespace Standin {

namespace {

using Deyim::calistir;

// The year whose movements the ERP company named in TB_STOKTABLO holds. All years' movements
// stand in the one ERP database here; the server reads the named company's own database.
int donemYili(ProcedureCall& call, const QString& sirket)
{
    QSqlQuery q(call.db);
    q.prepare(QStringLiteral("SELECT YIL FROM TB_STOKTABLO WHERE SIRKET = ?"));
    q.addBindValue(sirket);
    calistir(q);
    if (!q.next())
        throw DbError(DbError::Kind::Statement, QStringLiteral("Stok hareket dönemi bulunamadı: %1").arg(sirket));
    return q.value(0).toInt();
}

// What a movement is, from its document kind and direction.
QString hareketTuru(const QString& ftirsip, const QString& gc, const QString& htur)
{
    if (htur == QLatin1String("A"))
        return QStringLiteral("Devir");
    if (ftirsip == QLatin1String("1"))
        return QStringLiteral("Satış Faturası");
    if (ftirsip == QLatin1String("2"))
        return gc == QLatin1String("G") ? QStringLiteral("Alış Faturası") : QStringLiteral("İade Faturası");
    if (ftirsip == QLatin1String("3"))
        return QStringLiteral("Satış İrsaliyesi");
    if (ftirsip == QLatin1String("4"))
        return QStringLiteral("Alış İrsaliyesi");
    return gc == QLatin1String("G") ? QStringLiteral("Giriş") : QStringLiteral("Çıkış");
}

const QStringList& hareketKolonlari()
{
    static const QStringList k = {
        QStringLiteral("STHAR_TARIH"), QStringLiteral("FISNO"), QStringLiteral("STHAR_HTUR"), QStringLiteral("STHAR_NF"),
        QStringLiteral("KDVLI"), QStringLiteral("STHAR_DOVTIP"), QStringLiteral("STHAR_DOVFIAT"), QStringLiteral("SUBE_KODU"),
        QStringLiteral("DEPO_KODU"), QStringLiteral("CLC_GIRIS_MIK"), QStringLiteral("CLC_CIKIS_MIK"), QStringLiteral("YBAKIYE"),
        QStringLiteral("ACIKLAMA"), QStringLiteral("BAKIYE"), QStringLiteral("STHAR_GCKOD"), QStringLiteral("STHAR_BF"),
        QStringLiteral("STHAR_KDV"), QStringLiteral("PLASIYER_KODU"), QStringLiteral("STHAR_ACIKLAMA"), QStringLiteral("IRSALIYE_NO"),
        QStringLiteral("IRSALIYE_TARIH"), QStringLiteral("STHAR_SATISK1"), QStringLiteral("STHAR_SATISK2"),
        QStringLiteral("STRA_SATISK3"), QStringLiteral("STRA_SATISK4"), QStringLiteral("STRA_SATISK5"),
        QStringLiteral("STRA_SATISK6"), QStringLiteral("STHAR_MALFISK"), QStringLiteral("STHAR_ODEGUN"), QStringLiteral("S_YEDEK2"),
        QStringLiteral("STHAR_CARIKOD")};
    return k;
}

// The movements of one product in the year of @YIL, oldest first, with the running balance of
// that year (YBAKIYE) and each row's own effect on the stock (BAKIYE); the salesperson is the
// document's, else the account's. A customer code limits
// them to that account's movements; a branch other than 0 to that branch. The salesperson code
// is accepted as the server's contract declares it; the stand-in shows every movement to it.
ProcedureResult hareketler(ProcedureCall& call, const QString& cari, int sube)
{
    const int yil = donemYili(call, call.text(QStringLiteral("YIL")));
    QString sql = QStringLiteral(
        "SELECT h.STHAR_TARIH, h.FISNO, h.STHAR_HTUR, h.STHAR_NF, h.STHAR_KDV, h.STHAR_DOVTIP, h.STHAR_DOVFIAT,"
        " h.SUBE_KODU, h.DEPO_KODU, h.STHAR_GCKOD, h.STHAR_GCMIK, h.STHAR_FTIRSIP, h.STHAR_BGTIP, h.STHAR_BF,"
        " h.STHAR_ACIKLAMA, h.STHAR_SATISK, h.STHAR_SATISK2, h.STRA_SATISK3, h.STRA_SATISK4, h.STRA_SATISK5,"
        " h.STRA_SATISK6, h.STHAR_MALFISK, h.STHAR_ODEGUN, IFNULL(f.PLA_KODU, c.plasiyer_kodu), IFNULL(c.cari_isim, e.CARI_ISIM),"
        " h.STHAR_CARIKOD"
        " FROM TBLSTHAR h"
        " LEFT JOIN TBLFATUIRS f ON f.FTIRSIP = h.STHAR_FTIRSIP AND f.FATIRS_NO = h.FISNO"
        " LEFT JOIN tb_carisabit c ON c.cari_kod = h.STHAR_CARIKOD"
        " LEFT JOIN TBLCASABIT e ON e.CARI_KOD = h.STHAR_CARIKOD"
        " WHERE h.STOK_KODU = ? AND h.STHAR_TARIH >= ? AND h.STHAR_TARIH < ?");
    if (!cari.isNull())
        sql += QStringLiteral(" AND h.STHAR_CARIKOD = ?");
    if (sube != 0)
        sql += QStringLiteral(" AND h.SUBE_KODU = ?");
    sql += QStringLiteral(" ORDER BY h.STHAR_TARIH, h.INCKEYNO");
    QSqlQuery q(call.db);
    q.prepare(sql);
    q.addBindValue(call.text(QStringLiteral("STOKKODU")));
    q.addBindValue(QStringLiteral("%1-01-01").arg(yil, 4, 10, QLatin1Char('0')));
    q.addBindValue(QStringLiteral("%1-01-01").arg(yil + 1, 4, 10, QLatin1Char('0')));
    if (!cari.isNull())
        q.addBindValue(cari);
    if (sube != 0)
        q.addBindValue(sube);
    calistir(q);

    ProcedureResult r;
    r.columns = hareketKolonlari();
    double yuruyen = 0;
    while (q.next()) {
        const QString gc = q.value(9).toString();
        const double miktar = q.value(10).toDouble();
        const bool giris = gc == QLatin1String("G");
        const double etki = giris ? miktar : -miktar;
        yuruyen += etki;
        const QString ftirsip = q.value(11).toString();
        const bool irsaliye = q.value(12).toString() == QLatin1String("I");
        const double nf = q.value(3).toDouble();
        const double kdv = q.value(4).toDouble();
        QString aciklama = hareketTuru(ftirsip, gc, q.value(2).toString());
        if (!q.value(24).toString().isEmpty())
            aciklama += QStringLiteral(" - ") + q.value(24).toString();
        r.addRow({q.value(0), q.value(1), q.value(2), nf, nf * (1 + kdv / 100.0), q.value(5), q.value(6), q.value(7), q.value(8),
                  giris ? miktar : 0.0, giris ? 0.0 : miktar, yuruyen, aciklama, etki, gc, q.value(13), kdv, q.value(23),
                  q.value(14), irsaliye ? q.value(1) : QVariant(), irsaliye ? q.value(0) : QVariant(),
                  q.value(15).toDouble() * erpFirstDiscountScale, q.value(16), q.value(17), q.value(18), q.value(19), q.value(20),
                  q.value(21), q.value(22), QVariant(), q.value(25)});
    }
    return r;
}

// ap_GetCariStokHareket @STOKKODU, @CARIKOD, @YIL, @PLASIYERKODU: one account's movements.
ProcedureResult apGetCariStokHareket(ProcedureCall& call)
{
    return hareketler(call, call.text(QStringLiteral("CARIKOD")), 0);
}

// ap_GetStokHareket @STOKKODU, @SUBEKODU, @YIL, @PLASIYERKODU: every movement; branch 0 is all.
ProcedureResult apGetStokHareket(ProcedureCall& call)
{
    return hareketler(call, QString(), call.integer(QStringLiteral("SUBEKODU")));
}

// ap_StokMusteriSiparis @STOKKODU, @SUBEKODU: the open ERP customer-order lines of a product,
// every customer's, as the transfers wrote them (also under the code the transfer sends, the
// part before "_K"); branch 0 is all branches.
ProcedureResult apStokMusteriSiparis(ProcedureCall& call)
{
    const QString kod = call.text(QStringLiteral("STOKKODU"));
    const int sube = call.integer(QStringLiteral("SUBEKODU"));
    QString sql = QStringLiteral(
        "SELECT t.STHAR_TARIH, t.FISNO, t.STOK_KODU, t.STHAR_ACIKLAMA, IFNULL(c.cari_isim, e.CARI_ISIM),"
        " t.STHAR_GCMIK, t.FIRMA_DOVTUT, t.STHAR_GCMIK - t.FIRMA_DOVTUT"
        " FROM TBLSIPATRA t"
        " LEFT JOIN tb_carisabit c ON c.cari_kod = t.STHAR_ACIKLAMA"
        " LEFT JOIN TBLCASABIT e ON e.CARI_KOD = t.STHAR_ACIKLAMA"
        " WHERE t.STHAR_FTIRSIP = '6' AND t.STHAR_GCKOD = 'C' AND t.STHAR_HTUR = 'H' AND t.YEDEK17 IS NULL"
        "   AND t.STHAR_GCMIK - t.FIRMA_DOVTUT > 0 AND t.STOK_KODU IN (?, ?)");
    if (sube != 0)
        sql += QStringLiteral(" AND t.SUBE_KODU = ?");
    sql += QStringLiteral(" ORDER BY t.STHAR_TARIH, t.FISNO, t.STRA_SIPKONT");
    QSqlQuery q(call.db);
    q.prepare(sql);
    q.addBindValue(kod);
    q.addBindValue(ReelCode(kod));
    if (sube != 0)
        q.addBindValue(sube);
    calistir(q);
    ProcedureResult r;
    r.columns = {QStringLiteral("STHAR_TARIH"), QStringLiteral("FISNO"), QStringLiteral("STOK_KODU"), QStringLiteral("CARI_KOD"),
                 QStringLiteral("CARI_ISIM"), QStringLiteral("STHAR_GCMIK"), QStringLiteral("TESLIMMIK"), QStringLiteral("KALANMIK")};
    while (q.next()) {
        QVariantList satir;
        for (int i = 0; i < r.columns.size(); ++i)
            satir << q.value(i);
        r.addRow(satir);
    }
    return r;
}

} // namespace

void stokHareketProsedurleriniKaydet()
{
    prosedurEkle(QStringLiteral("ap_GetCariStokHareket"), QStringLiteral("@STOKKODU, @CARIKOD, @YIL, @PLASIYERKODU"),
                 apGetCariStokHareket);
    prosedurEkle(QStringLiteral("ap_GetStokHareket"), QStringLiteral("@STOKKODU, @SUBEKODU, @YIL, @PLASIYERKODU"), apGetStokHareket);
    prosedurEkle(QStringLiteral("ap_StokMusteriSiparis"), QStringLiteral("@STOKKODU, @SUBEKODU"), apStokMusteriSiparis);
}

} // namespace Standin
