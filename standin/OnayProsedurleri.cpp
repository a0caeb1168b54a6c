/*
 * Serves the order-approval and back-office procedures from the local database: pending and failed
 * orders, the lines of one order with their net figures, the salespeople an ERP order may carry
 * and the salespeople's waybills. Each handler builds one SELECT and hands it to Deyim::satirlar
 * with its bound values and the result column names, one name per selected expression in the same
 * order. onayProsedurleriniKaydet registers the handlers by procedure name.
 */
#include "Deyim.h"
#include "Standin.h"
#include "StandinProsedurleri.h"


#include <QSqlQuery>

namespace Standin {

namespace {

using Deyim::satirlar;

// ap_BekleyenSiparis @KILIT: the orders waiting for the ERP and those whose automatic transfer
// failed, oldest first (the newest is the last row). KILIT 'H' leaves the locked ones out; NULL
// lists all. The lock password stays on the server: unlocking compares it there.
ProcedureResult apBekleyenSiparis(ProcedureCall& call)
{
    // Only a KILIT of exactly 'H' sets the filter; NULL or any other value lists the locked orders
    // too.
    const bool kilitsiz = !call.isNull(QStringLiteral("KILIT")) && call.text(QStringLiteral("KILIT")) == QLatin1String("H");
    // KILIT_SEBEP reads "user: explanation" for locked orders and is NULL otherwise, since its
    // CASE has no ELSE; KALEMADEDI counts the order's lines, and YETKILI falls back to gonderen_id
    // when no salesperson login matches.
    return satirlar(call.db,
        QStringLiteral(
            "SELECT CASE WHEN IFNULL(h.kilitli, 'H') = 'E' THEN IFNULL(h.kilit_kullanici, '') || ': ' || IFNULL(h.kilit_aciklama, '') END,"
            " h.siparis_no, s.SUBE_ADI, h.tarih, h.sevk_tipi, h.sevk_firma, CASE WHEN h.kilitli = 'E' THEN 'E' ELSE 'H' END,"
            " h.cari_kodu, c.KOSUL_KODU,"
            " (SELECT COUNT(*) FROM tb_siparisdetay d WHERE d.siparis_no = h.siparis_no),"
            " h.plasiyer_kodu, h.muhasebe_onay, c.cari_isim, c.ilce, c.il, h.genel_toplam, h.siparis_not,"
            " CASE WHEN IFNULL(h.siparis_not, '') <> '' THEN 'E' ELSE 'H' END, h.onaylanmis,"
            " IFNULL(p.plasiyer_adi, h.gonderen_id), h.kilit_aciklama, h.HATAACK"
            " FROM tb_siparis h LEFT JOIN tb_carisabit c ON c.cari_kod = h.cari_kodu"
            " LEFT JOIN TB_SUBELER s ON s.SUBE_KODU = h.sube_kodu"
            " LEFT JOIN tb_plasiyer p ON p.plasiyer_giris_kodu = h.gonderen_id"
            " WHERE h.onaylanmis IN ('H', 'X') AND (? = 0 OR IFNULL(h.kilitli, 'H') <> 'E')"
            " ORDER BY h.siparis_no"),
        {kilitsiz ? 1 : 0},
        {QStringLiteral("KILIT_SEBEP"), QStringLiteral("siparis_no"), QStringLiteral("SUBEADI"), QStringLiteral("tarih"),
         QStringLiteral("SEVKTIPI"), QStringLiteral("SEVKFIRMA"), QStringLiteral("kilitli"), QStringLiteral("cari_kodu"),
         QStringLiteral("KOSUL_KODU"), QStringLiteral("KALEMADEDI"), QStringLiteral("PLASIYER_KODU"), QStringLiteral("muhasebe_onay"),
         QStringLiteral("cari_isim"), QStringLiteral("ILCE"), QStringLiteral("IL"), QStringLiteral("genel_toplam"),
         QStringLiteral("siparis_not"), QStringLiteral("IS_NOT"), QStringLiteral("ONAYLANMIS"), QStringLiteral("YETKILI"),
         QStringLiteral("KILIT_ACIKLAMA"), QStringLiteral("HATAACK")});
}

// ap_SiparisDetayKalem @siparis_no: the lines of one order in their order, with the figures the
// back office reads: the net price is the gross price through the line's six discounts and the
// order's three general ones.
ProcedureResult apSiparisDetayKalem(ProcedureCall& call)
{
    // The six line discounts apply one after another with NULL counting as 0: ISK1 10 and ISK2 5
    // give 0.9 × 0.95 = 0.855, not 0.85.
    const QString L = QStringLiteral(
        "(1 - IFNULL(d.ISK1, 0) / 100.0) * (1 - IFNULL(d.ISK2, 0) / 100.0) * (1 - IFNULL(d.ISK3, 0) / 100.0)"
        " * (1 - IFNULL(d.ISK4, 0) / 100.0) * (1 - IFNULL(d.ISK5, 0) / 100.0) * (1 - IFNULL(d.ISK6, 0) / 100.0)");
    const QString G = QStringLiteral(
        "(1 - IFNULL(h.genel_isk1o, 0) / 100.0) * (1 - IFNULL(h.genel_isk2o, 0) / 100.0) * (1 - IFNULL(h.genel_isk3o, 0) / 100.0)");
    // The net price is the gross price times both factors, rounded to 4 places: a price of 200
    // with a line factor of 0.855 and a 2% general discount (0.98) gives 171 × 0.98 = 167.58.
    const QString net = QStringLiteral("ROUND(IFNULL(d.fiyat, 0) * %1 * %2, 4)").arg(L, G);
    // Every %1 receives the same net expression, so nettoplam and iskonto_yapilmis_tutar are both
    // net × quantity, tutar is gross × quantity and the VAT is taken on the net total; the stock
    // balance sums every depot, a missing box quantity reads 1 and an empty or NULL depot becomes
    // 1.
    return satirlar(call.db,
        QStringLiteral(
            "SELECT d.inckeyno, d.sira, d.stok_kodu, s.stok_adi, d.aciklama, m.marka_adi, s.uretici_kodu, s.raf_kodu,"
            " d.fiyat, d.miktar, h.genel_isk1o, h.genel_isk2o, h.genel_isk3o, d.ISK1, d.ISK2, d.ISK3, d.ISK4, d.ISK5, d.ISK6,"
            " %1, %1 * d.miktar,"
            " (SELECT IFNULL(SUM(b.miktar), 0) FROM tb_stokbakiye b WHERE b.stok_kodu = d.stok_kodu),"
            " IFNULL(s.kutu_miktari, 1), d.kdv_orani, CAST(IFNULL(NULLIF(h.depo_kodu, ''), '1') AS INTEGER),"
            " IFNULL(d.fiyat, 0) * d.miktar, %1 * d.miktar, %1 * d.miktar * IFNULL(d.kdv_orani, 0) / 100.0"
            " FROM tb_siparisdetay d JOIN tb_siparis h ON h.siparis_no = d.siparis_no"
            " LEFT JOIN tb_stoksabit s ON s.stok_kodu = d.stok_kodu LEFT JOIN tb_marka m ON m.marka_kodu = s.marka_kodu"
            " WHERE d.siparis_no = ? ORDER BY d.sira, d.inckeyno").arg(net),
        {call.value(QStringLiteral("siparis_no")).toLongLong()},
        {QStringLiteral("inckeyno"), QStringLiteral("SIRA"), QStringLiteral("STOK_KODU"), QStringLiteral("stok_adi"),
         QStringLiteral("sp_not"), QStringLiteral("marka"), QStringLiteral("URETICI_KODU"), QStringLiteral("RAF_KODU"),
         QStringLiteral("brutfiyat"), QStringLiteral("MIKTAR"), QStringLiteral("genel_isk1"), QStringLiteral("genel_isk2"),
         QStringLiteral("genel_isk3"), QStringLiteral("isk1"), QStringLiteral("isk2"), QStringLiteral("isk3"), QStringLiteral("isk4"),
         QStringLiteral("isk5"), QStringLiteral("isk6"), QStringLiteral("netfiyat"), QStringLiteral("nettoplam"),
         QStringLiteral("stok_bakiye"), QStringLiteral("br1_payda"), QStringLiteral("KDV_ORANI"), QStringLiteral("DEPO_KODU"),
         QStringLiteral("tutar"), QStringLiteral("iskonto_yapilmis_tutar"), QStringLiteral("kdv_tutar")});
}

// ap_GetPlasiyer: the salespeople an ERP order may carry.
ProcedureResult apGetPlasiyer(ProcedureCall& call)
{
    // Lists only active salespeople of user type 1 that have a non-empty PLSKODU.
    return satirlar(call.db,
                    QStringLiteral("SELECT PLSKODU, plasiyer_adi FROM tb_plasiyer WHERE aktif = 'E' AND KULLANICITIPI = 1"
                                   " AND IFNULL(PLSKODU, '') <> '' ORDER BY PLSKODU"),
                    {}, {QStringLiteral("PLASIYER_KODU"), QStringLiteral("PLASIYER_ACIKLAMA")});
}

// ap_PlsIrsaliye @PLASIYERKODU: the ERP sales waybills of the salesperson (all with NULL), newest
// first.
ProcedureResult apPlsIrsaliye(ProcedureCall& call)
{
    // Only NULL lists everyone; an empty code does not, it matches only waybills whose PLA_KODU is
    // empty.
    const bool hepsi = call.isNull(QStringLiteral("PLASIYERKODU"));
    return satirlar(call.db,
        QStringLiteral(
            "SELECT f.TARIH, f.FATIRS_NO, e.ACIK4, f.CARI_KODU, c.cari_isim, f.PLA_KODU, f.ACIKLAMA, f.FATKALEM_ADEDI, f.GENELTOPLAM"
            " FROM TBLFATUIRS f LEFT JOIN TBLFATUEK e ON e.FKOD = f.FTIRSIP AND e.FATIRSNO = f.FATIRS_NO"
            " LEFT JOIN tb_carisabit c ON c.cari_kod = f.CARI_KODU"
            " WHERE f.FTIRSIP = '3' AND (? = 1 OR f.PLA_KODU = ?) ORDER BY f.TARIH DESC, f.FATIRS_NO DESC"),
        {hepsi ? 1 : 0, call.text(QStringLiteral("PLASIYERKODU"))},
        {QStringLiteral("TARIH"), QStringLiteral("FATIRS_NO"), QStringLiteral("ACIK4"), QStringLiteral("CARI_KODU"),
         QStringLiteral("CARI_ISIM"), QStringLiteral("PLA_KODU"), QStringLiteral("ACIKLAMA"), QStringLiteral("FATKALEM_ADEDI"),
         QStringLiteral("GENELTOPLAM")});
}

} // namespace

// Registers each handler under its procedure name together with the parameter list it is called
// with.
void onayProsedurleriniKaydet()
{
    prosedurEkle(QStringLiteral("ap_BekleyenSiparis"), QStringLiteral("@KILIT"), apBekleyenSiparis);
    prosedurEkle(QStringLiteral("ap_SiparisDetayKalem"), QStringLiteral("@siparis_no"), apSiparisDetayKalem);
    prosedurEkle(QStringLiteral("ap_GetPlasiyer"), QString(), apGetPlasiyer);
    prosedurEkle(QStringLiteral("ap_PlsIrsaliye"), QStringLiteral("@PLASIYERKODU"), apPlsIrsaliye);
}

} // namespace Standin
