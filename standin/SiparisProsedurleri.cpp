#include "Deyim.h"
#include "Standin.h"
#include "StandinProsedurleri.h"

#include "base/DbError.h"
#include "base/Transaction.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Standin {

namespace {

using Deyim::calistir;

// The orders of a sheet: "E" the orders the ERP took over, "H" those still waiting (also the
// ones whose automatic transfer failed); deleted orders are listed nowhere.
QString durumKosulu(const QString& onay)
{
    // Any ONAY other than exactly "E", including an empty or lower-case value, selects the waiting
    // sheet. The condition is spliced into the SQL as text rather than bound, and it is always one
    // of these two fixed strings, never the caller's value.
    return onay == QLatin1String("E") ? QStringLiteral("h.onaylanmis = 'E'") : QStringLiteral("h.onaylanmis IN ('H','X')");
}

// ap_Siparis @CARIKOD, @ONAY: the customer's order headers of one sheet, newest first.
ProcedureResult apSiparis(ProcedureCall& call)
{
    QSqlQuery q(call.db);
    // The only placeholder is CARIKOD; ONAY reaches the statement only through the spliced
    // condition.
    q.prepare(QStringLiteral("SELECT h.siparis_no, h.tarih, h.genel_toplam, h.siparis_not, h.entegre_no, h.onaylayan,"
                             " h.aktaran, h.onay_tarih, h.siparis_yanit FROM tb_siparis h WHERE h.cari_kodu = ? AND ")
              + durumKosulu(call.text(QStringLiteral("ONAY"))) + QStringLiteral(" ORDER BY h.siparis_no DESC"));
    q.addBindValue(call.text(QStringLiteral("CARIKOD")));
    calistir(q);
    // Names are matched to columns by position, so this list must keep the SELECT order when a
    // column is added or moved.
    return Deyim::satirlar(q, {QStringLiteral("siparis_no"), QStringLiteral("tarih"), QStringLiteral("genel_toplam"),
                     QStringLiteral("siparis_not"), QStringLiteral("entegre_no"), QStringLiteral("onaylayan"),
                     QStringLiteral("AKTARAN"), QStringLiteral("onay_tarih"), QStringLiteral("siparis_yanit")});
}

// ap_SiparisDetay @CARIKOD, @ONAY: the lines of every order ap_Siparis lists for the same values.
ProcedureResult apSiparisDetay(ProcedureCall& call)
{
    QSqlQuery q(call.db);
    // KAYIT_ID is the salesperson code when it is set and not empty, otherwise the recording
    // customer, otherwise the order's own customer; e.g. plasiyer_kodu '' with kayit_carikodu NULL
    // gives cari_kodu. The division by 100.0 keeps an integer rate from being truncated, and a
    // NULL rate counts as 0: 2 × 50 at 20 gives nettutar 100 and kdvnettutar 120.
    q.prepare(QStringLiteral(
                  "SELECT d.siparis_no, d.stok_kodu, s.stok_adi, s.uretici_kodu,"
                  " CASE WHEN IFNULL(h.plasiyer_kodu, '') <> '' THEN h.plasiyer_kodu ELSE IFNULL(h.kayit_carikodu, h.cari_kodu) END,"
                  " h.gonderen_id, d.miktar, d.netfiyat, d.miktar * d.netfiyat,"
                  " d.miktar * d.netfiyat * (1 + IFNULL(d.kdv_orani, 0) / 100.0)"
                  " FROM tb_siparisdetay d JOIN tb_siparis h ON h.siparis_no = d.siparis_no"
                  " LEFT JOIN tb_stoksabit s ON s.stok_kodu = d.stok_kodu WHERE h.cari_kodu = ? AND ")
              + durumKosulu(call.text(QStringLiteral("ONAY"))) + QStringLiteral(" ORDER BY d.siparis_no, d.sira, d.inckeyno"));
    q.addBindValue(call.text(QStringLiteral("CARIKOD")));
    calistir(q);
    return Deyim::satirlar(q, {QStringLiteral("siparis_no"), QStringLiteral("stok_kodu"), QStringLiteral("stok_adi"),
                     QStringLiteral("URETICI_KODU"), QStringLiteral("KAYIT_ID"), QStringLiteral("GONDEREN_ID"),
                     QStringLiteral("miktar"), QStringLiteral("net_fiat"), QStringLiteral("nettutar"),
                     QStringLiteral("kdvnettutar")});
}

// ap_MSiparisBak @CARKODS, @ILKTARIH, @SONTARIH: the customer's ERP order lines with an open
// quantity, dated between the two days; NETTUTAR is the open quantity at the net price.
ProcedureResult apMSiparisBak(ProcedureCall& call)
{
    QSqlQuery q(call.db);
    // muadil counts the other products that share this product's MUADILID, leaving out the product
    // itself, and is 0 when MUADILID is 0 or NULL. STOK_BAKIYE sums every balance row of the
    // product, or 0 when there are none. Only lines with a positive remainder pass: for example 5
    // ordered and 2.5 delivered (FIRMA_DOVTUT) leaves KALANMIK 2.5 and NETTUTAR 2.5 × STHAR_NF.
    q.prepare(QStringLiteral(
        "SELECT t.FISNO, t.STHAR_TARIH, t.STOK_KODU, s.stok_adi, s.uretici_kodu, m.marka_adi,"
        " CASE WHEN IFNULL(s.MUADILID, 0) = 0 THEN 0 ELSE"
        "  (SELECT COUNT(*) FROM tb_stoksabit e WHERE e.MUADILID = s.MUADILID AND e.stok_kodu <> s.stok_kodu) END,"
        " IFNULL(s.MUADILID, 0), s.durum_kodu,"
        " (SELECT IFNULL(SUM(b.miktar), 0) FROM tb_stokbakiye b WHERE b.stok_kodu = t.STOK_KODU),"
        " t.STHAR_GCMIK, t.FIRMA_DOVTUT, t.STHAR_GCMIK - t.FIRMA_DOVTUT, (t.STHAR_GCMIK - t.FIRMA_DOVTUT) * t.STHAR_NF"
        " FROM TBLSIPATRA t LEFT JOIN tb_stoksabit s ON s.stok_kodu = t.STOK_KODU"
        " LEFT JOIN tb_marka m ON m.marka_kodu = s.marka_kodu"
        " WHERE t.STHAR_FTIRSIP = '6' AND t.STHAR_GCKOD = 'C' AND t.STHAR_ACIKLAMA = ?"
        "   AND t.STHAR_GCMIK - t.FIRMA_DOVTUT > 0 AND t.YEDEK17 IS NULL"
        "   AND date(t.STHAR_TARIH) >= date(?) AND date(t.STHAR_TARIH) <= date(?)"
        " ORDER BY t.STHAR_TARIH, t.FISNO, t.STRA_SIPKONT"));
    // The customer code is matched against STHAR_ACIKLAMA; the seed data writes the customer code
    // into that column as well as into STHAR_CARIKOD.
    q.addBindValue(call.text(QStringLiteral("CARKODS")));
    // Both bounds are reduced to yyyy-MM-dd and compared through date(), so both whole days are
    // included whatever time they carry.
    q.addBindValue(call.value(QStringLiteral("ILKTARIH")).toDateTime().toString(QStringLiteral("yyyy-MM-dd")));
    q.addBindValue(call.value(QStringLiteral("SONTARIH")).toDateTime().toString(QStringLiteral("yyyy-MM-dd")));
    calistir(q);
    return Deyim::satirlar(q, {QStringLiteral("FISNO"), QStringLiteral("sthar_tarih"), QStringLiteral("stok_kodu"),
                     QStringLiteral("stok_Adi"), QStringLiteral("URETICI_KODU"), QStringLiteral("MARKA"),
                     QStringLiteral("muadil"), QStringLiteral("muadil_kod"), QStringLiteral("STOK_DURUM"),
                     QStringLiteral("STOK_BAKIYE"), QStringLiteral("STHAR_GCMIK"), QStringLiteral("TESLIMMIK"),
                     QStringLiteral("KALANMIK"), QStringLiteral("NETTUTAR")});
}

// ap_SiparisToSepet @SIPNO, @PLASIYERMI, @PLASIYERKODU, @TERMINALNO, @KAYITID: the order's lines
// go back into its customer's basket; a product already there gets the quantity added, whoever
// put it there (the basket holds one row per customer and product). All or nothing.
ProcedureResult apSiparisToSepet(ProcedureCall& call)
{
    const int sipNo = call.integer(QStringLiteral("SIPNO"));
    // Anything other than exactly "E" is stored as "H".
    const QString plasiyermi = call.text(QStringLiteral("PLASIYERMI")) == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("H");
    const QString plasiyerKodu = call.text(QStringLiteral("PLASIYERKODU"));
    const int terminal = call.integer(QStringLiteral("TERMINALNO"));
    const QString kayitId = call.text(QStringLiteral("KAYITID"));
    // The read and every basket write run on this connection under one transaction. commit is
    // reached only after every statement has run; a throw from any step skips it.
    Transaction tx(call.connectionName);
    QSqlQuery satirlar(call.db);
    satirlar.prepare(QStringLiteral("SELECT h.cari_kodu, d.stok_kodu, d.miktar FROM tb_siparisdetay d"
                                    " JOIN tb_siparis h ON h.siparis_no = d.siparis_no WHERE d.siparis_no = ?"
                                    " ORDER BY d.sira, d.inckeyno"));
    satirlar.addBindValue(sipNo);
    calistir(satirlar);
    // The lines are copied out and the reading query is finished before any write, so no basket
    // statement runs while this result set is still open.
    struct Satir { QString cari, stok; double miktar; };
    QList<Satir> liste;
    while (satirlar.next())
        liste << Satir{satirlar.value(0).toString(), satirlar.value(1).toString(), satirlar.value(2).toDouble()};
    satirlar.finish();
    // An unknown order number, or an order with no lines, throws before any basket row is touched.
    if (liste.isEmpty())
        throw DbError(DbError::Kind::Statement, QStringLiteral("Sipariş bulunamadı: %1").arg(sipNo));
    for (const Satir& s : liste) {
        QSqlQuery ekle(call.db);
        // The update is tried first. If a row already exists for the customer and product, its
        // quantity grows whoever added it: 3 in the basket plus a line of 2 gives 5. A product
        // that appears on two lines of the order is inserted once and then increased.
        ekle.prepare(QStringLiteral("UPDATE tb_sepet SET miktar = miktar + ? WHERE cari_kodu = ? AND stok_kodu = ?"));
        ekle.addBindValue(s.miktar);
        ekle.addBindValue(s.cari);
        ekle.addBindValue(s.stok);
        calistir(ekle);
        if (ekle.numRowsAffected() > 0)
            continue;
        QSqlQuery yeni(call.db);
        // A new row takes the caller's salesperson flag, salesperson code, terminal and record id,
        // with a zero discount, an empty note and OZELFIYAT 0.
        yeni.prepare(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no,"
                                    " cep_isk, kayit_id, sp_not, OZELFIYAT) VALUES (?,?,?,?,?,?,0,?,'',0)"));
        yeni.addBindValue(s.cari);
        yeni.addBindValue(s.stok);
        yeni.addBindValue(s.miktar);
        yeni.addBindValue(plasiyermi);
        yeni.addBindValue(plasiyerKodu);
        yeni.addBindValue(terminal);
        yeni.addBindValue(kayitId);
        calistir(yeni);
    }
    tx.commit();
    // The result is empty, so the caller receives no rows.
    return {};
}

} // namespace

// Each entry ties a procedure name and its parameter list to the function that serves it.
void siparisProsedurleriniKaydet()
{
    prosedurEkle(QStringLiteral("ap_Siparis"), QStringLiteral("@CARIKOD, @ONAY"), apSiparis);
    prosedurEkle(QStringLiteral("ap_SiparisDetay"), QStringLiteral("@CARIKOD, @ONAY"), apSiparisDetay);
    prosedurEkle(QStringLiteral("ap_MSiparisBak"), QStringLiteral("@CARKODS, @ILKTARIH, @SONTARIH"), apMSiparisBak);
    prosedurEkle(QStringLiteral("ap_SiparisToSepet"), QStringLiteral("@SIPNO, @PLASIYERMI, @PLASIYERKODU, @TERMINALNO, @KAYITID"), apSiparisToSepet);
}

} // namespace Standin
