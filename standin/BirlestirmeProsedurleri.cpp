#include "Deyim.h"
#include "Standin.h"
#include "StandinProsedurleri.h"


#include <QSqlQuery>

namespace Standin {

namespace {

using Deyim::satirlar;

// ap_SiparisBakiyeIslemleri: the open requests on order balances, one row per order line and
// kind however often it was asked; son_key_no is the newest request the row stands for.
ProcedureResult apSiparisBakiyeIslemleri(ProcedureCall& call)
{
    // Rows with status A are grouped by customer, product, order and kind. MIN(inc_key_no) gives
    // the row's key and sort order, MAX gives son_key_no, and GROUP_CONCAT joins the notes with '
    // / '. For example, requests 7 and 9 on one line give a single row carrying 7, 9 and both
    // notes.
    return satirlar(call.db,
        QStringLiteral(
            "SELECT MIN(b.inc_key_no), b.cari_kod, c.cari_isim, MIN(b.islem_tarih), b.stok_kodu, s.stok_adi, b.siparis_no,"
            " MAX(b.kalan_miktar), b.islem, GROUP_CONCAT(b.ACIKLAMA, ' / '), MAX(b.inc_key_no)"
            " FROM tb_siparisbakiyeislem b LEFT JOIN tb_carisabit c ON c.cari_kod = b.cari_kod"
            " LEFT JOIN tb_stoksabit s ON s.stok_kodu = b.stok_kodu WHERE b.durum = 'A'"
            " GROUP BY b.cari_kod, c.cari_isim, b.stok_kodu, s.stok_adi, b.siparis_no, b.islem"
            " ORDER BY MIN(b.inc_key_no)"),
        {}, {QStringLiteral("inc_key_no"), QStringLiteral("cari_kod"), QStringLiteral("cari_isim"), QStringLiteral("islem_tarih"),
         QStringLiteral("stok_kodu"), QStringLiteral("stok_adi"), QStringLiteral("siparis_no"), QStringLiteral("kalan_miktar"),
         QStringLiteral("islem"), QStringLiteral("ACIKLAMA"), QStringLiteral("son_key_no")});
}

// The open customer order lines of every branch with the stock on hand; `hazir` keeps those that
// can be delivered now, otherwise those that cannot (with what is on order from suppliers).
ProcedureResult sevkListesi(ProcedureCall& call, bool hazir)
{
    // The product's stock balance summed over every row, 0 when it has none; it is used in the
    // hazir select list and in the filter.
    const QString bakiye = QStringLiteral("(SELECT IFNULL(SUM(b.miktar), 0) FROM tb_stokbakiye b WHERE b.stok_kodu = t.STOK_KODU)");
    QString sql = QStringLiteral(
        "SELECT IFNULL(c.bolge, ''), c.plasiyer_kodu, h.CARI_KODU, c.cari_isim, t.FISNO, t.STHAR_TARIH, t.STOK_KODU, s.stok_adi,"
        " s.uretici_kodu, m.marka_adi, s.grup_kodu, s.marka_kodu, s.uretici_kodu, IFNULL(s.raf_kodu, ''), t.STHAR_GCMIK,"
        " t.FIRMA_DOVTUT, t.STHAR_GCMIK - t.FIRMA_DOVTUT, ");
    // Both branches end with the remaining quantity times STHAR_NF. hazir puts the status code and
    // stock balance before it; the other branch puts the open quantity of the product's lines with
    // STHAR_GCKOD 'G' and STHAR_HTUR 'H'.
    if (hazir)
        sql += QStringLiteral("s.durum_kodu, %1, (t.STHAR_GCMIK - t.FIRMA_DOVTUT) * t.STHAR_NF").arg(bakiye);
    else
        sql += QStringLiteral("(SELECT IFNULL(SUM(g.STHAR_GCMIK - g.FIRMA_DOVTUT), 0) FROM TBLSIPATRA g WHERE g.STOK_KODU = t.STOK_KODU"
                              " AND g.STHAR_GCKOD = 'G' AND g.STHAR_HTUR = 'H'), (t.STHAR_GCMIK - t.FIRMA_DOVTUT) * t.STHAR_NF");
    sql += QStringLiteral(
        " FROM TBLSIPATRA t JOIN TBLSIPAMAS h ON h.FATIRS_NO = t.FISNO AND h.FTIRSIP = t.STHAR_FTIRSIP AND h.CARI_KODU = t.STHAR_ACIKLAMA"
        " LEFT JOIN tb_carisabit c ON c.cari_kod = h.CARI_KODU LEFT JOIN tb_stoksabit s ON s.stok_kodu = t.STOK_KODU"
        " LEFT JOIN tb_marka m ON m.marka_kodu = s.marka_kodu"
        " WHERE t.STHAR_FTIRSIP = '6' AND t.STHAR_GCKOD = 'C' AND t.STHAR_HTUR = 'H' AND IFNULL(h.UPDATE_KODU, '') <> 'Y'"
        " AND h.TIPI NOT IN (1, 3) AND IFNULL(t.C_YEDEK6, '') <> 'P' AND t.STHAR_GCMIK - t.FIRMA_DOVTUT > 0 AND ");
    // A balance above zero keeps the ready lines and zero or below keeps the others, so each open
    // line falls in exactly one of the two lists.
    sql += bakiye + (hazir ? QStringLiteral(" > 0") : QStringLiteral(" <= 0"));
    sql += QStringLiteral(" ORDER BY c.bolge, h.CARI_KODU, t.FISNO, t.STRA_SIPKONT");
    // These seventeen names match the shared columns in order; the branch below adds three names
    // for the twenty hazir columns or two for the nineteen others.
    QStringList adlar = {QStringLiteral("kod1"), QStringLiteral("PLASIYER_KODU"), QStringLiteral("CARI_KOD"), QStringLiteral("cari_isim"),
                         QStringLiteral("fisno"), QStringLiteral("tarih"), QStringLiteral("stok_kodu"), QStringLiteral("stok_adi"),
                         QStringLiteral("URETICI_KODU"), QStringLiteral("MARKA"), QStringLiteral("GRUP_KODU"), QStringLiteral("KOD_1"),
                         QStringLiteral("KOD_2"), QStringLiteral("KOD_3"), QStringLiteral("miktar"), QStringLiteral("TESLIMMIK"),
                         QStringLiteral("KALANMIK")};
    if (hazir)
        adlar << QStringLiteral("durumu") << QStringLiteral("BAKIYE") << QStringLiteral("kalantutar");
    else
        adlar << QStringLiteral("stok_satsipmik") << QStringLiteral("kalantutar");
    return satirlar(call.db, sql, {}, adlar);
}

} // namespace

void birlestirmeProsedurleriniKaydet()
{
    prosedurEkle(QStringLiteral("ap_SiparisBakiyeIslemleri"), QString(), apSiparisBakiyeIslemleri);
    prosedurEkle(QStringLiteral("ap_SevkeHazirStok"), QString(), [](ProcedureCall& c) { return sevkListesi(c, true); });
    prosedurEkle(QStringLiteral("ap_SevkEdilemeyenStok"), QString(), [](ProcedureCall& c) { return sevkListesi(c, false); });
}

} // namespace Standin
