// The report pages of the stock, salesperson and sales-support sections. Every figure is computed
// from the stand-in's own movements: ERP stock movements (TBLSTHAR), account movements (TBLCAHAR),
// ERP order lines (TBLSIPATRA), the orders sent from here, the search log, the online sessions
// and the price history.
#include "KatalogProsedurleri.h"
#include "Standin.h"
#include "StandinProsedurleri.h"

#include "base/Clock.h"

#include <QDateTime>

namespace Standin {

namespace {

// The columns every product list shows, over tb_stoksabit s joined with tb_marka m.
const QString UrunKolonlari = QStringLiteral(
    "CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = s.stok_kodu) THEN 1 ELSE 0 END AS IMG,"
    " s.stok_kodu AS stok_kodu, s.stok_adi AS stok_adi, s.uretici_kodu AS uretici_kodu, s.durum_kodu AS stok_durum,"
    " IFNULL(m.marka_adi, '') AS marka,"
    " IFNULL((SELECT group_concat(a.arac_marka || ' ' || a.arac_model, ', ') FROM tb_stokarac a WHERE a.stok_kodu = s.stok_kodu), '')"
    " AS arac_marka, s.liste_fiyati AS LISTE_FIAT,"
    " CASE WHEN s.MUADILID > 0 THEN (SELECT COUNT(*) FROM tb_stoksabit e WHERE e.MUADILID = s.MUADILID"
    " AND e.stok_kodu <> s.stok_kodu) ELSE 0 END AS muadil, s.MUADILID AS muadil_kod");
// The product source for lists not tied to movements, giving the aliases s and m that
// UrunKolonlari needs.
const QString UrunKaynagi = QStringLiteral("tb_stoksabit s LEFT JOIN tb_marka m ON m.marka_kodu = s.marka_kodu");
// The same, joined to a movement row h.
const QString HareketUrunu = QStringLiteral("JOIN tb_stoksabit s ON s.stok_kodu = h.STOK_KODU LEFT JOIN tb_marka m ON m.marka_kodu = s.marka_kodu");

// A date parameter as the day it names ("yyyy-MM-dd"); the movement tables keep text dates.
QString gun(const ProcedureCall& call, const QString& ad)
{
    // Tries a date, then a date-time, then text starting with yyyy-MM-dd. A value none of them
    // reads gives an empty string. As a lower bound that lets every text date through; as an upper
    // bound it matches none.
    const QVariant v = call.value(ad);
    QDate d = v.toDate();
    if (!d.isValid())
        d = v.toDateTime().date();
    if (!d.isValid())
        d = QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QString gunOnce(int gunSayisi)
{
    // Negative counts clamp to 0, so gunOnce(-5) is today, like gunOnce(0); the text form compares
    // with the first ten characters of the stored dates.
    return Clock::today().addDays(-qMax(0, gunSayisi)).toString(QStringLiteral("yyyy-MM-dd"));
}

// The salesperson rule: NULL or empty means every salesperson. Two values for "(? = 1 OR col = ?)".
QVariantList plasiyer(const ProcedureCall& call, const QString& ad)
{
    const QString kod = call.text(ad).trimmed();
    // An empty or blank code gives [1, ""], which makes "? = 1" true so every row passes. A code
    // such as P001 gives [0, "P001"], so only rows with that salesperson pass.
    return {kod.isEmpty() ? 1 : 0, kod};
}

// @BASLAMA, @BITIS as days, then the salesperson rule of @PLASIYERKODU.
QVariantList donemVePlasiyer(const ProcedureCall& call)
{
    // Four values, in the order the filters use them: start day, end day, flag, code.
    return QVariantList{gun(call, QStringLiteral("BASLAMA")), gun(call, QStringLiteral("BITIS"))}
        + plasiyer(call, QStringLiteral("PLASIYERKODU"));
}

// Months of this year, first and last.
QVariantList aylar(const ProcedureCall& call, const QString& ilk, const QString& son)
{
    // The year goes in as text because it is compared with substr of a text date, and in SQLite a
    // text year never equals an integer one there. The months are integers for the CAST
    // comparison, so month text 03 passes for a range of 1..6.
    return {QString::number(Clock::today().year()), call.integer(ilk), call.integer(son)};
}

ProcedureResult hareketliUrunler(ProcedureCall& call, const QString& gcKod)
{
    // Gives one row per product per day: quantities are summed by stock and by the day part of the
    // date. Only products dealers may see are included, newest day first, at most 2000 rows.
    // @CARIKOD is not read.
    return sorguSonucu(call, QStringLiteral(
        "SELECT %1, substr(h.STHAR_TARIH, 1, 10) AS STHAR_TARIH, SUM(h.STHAR_GCMIK) AS STHAR_GCMIK"
        " FROM TBLSTHAR h %2"
        " WHERE h.STHAR_GCKOD = ? AND substr(h.STHAR_TARIH, 1, 10) BETWEEN ? AND ? AND s.bayi_gorsun = 'E'"
        " GROUP BY h.STOK_KODU, substr(h.STHAR_TARIH, 1, 10) ORDER BY STHAR_TARIH DESC, s.stok_kodu LIMIT 2000")
        .arg(UrunKolonlari, HareketUrunu), {gcKod, gun(call, QStringLiteral("ILK")), gun(call, QStringLiteral("SON"))});
}

// ap_BUGUNGIREN @CARIKOD, @ILK, @SON: goods received into stock between two days.
ProcedureResult apBugunGiren(ProcedureCall& call) { return hareketliUrunler(call, QStringLiteral("G")); }
// ap_BUGUNCIKAN @CARIKOD, @ILK, @SON: goods sold between two days.
ProcedureResult apBugunCikan(ProcedureCall& call) { return hareketliUrunler(call, QStringLiteral("C")); }

// ap_CokSatan @CARIKOD: the hundred products sold most in the last 90 days.
ProcedureResult apCokSatan(ProcedureCall& call)
{
    // The cutoff is 90 days before today; products with equal quantities are ordered by stock
    // code.
    return sorguSonucu(call, QStringLiteral(
        "SELECT %1, SUM(h.STHAR_GCMIK) AS STHAR_GCMIK FROM TBLSTHAR h %2"
        " WHERE h.STHAR_GCKOD = 'C' AND substr(h.STHAR_TARIH, 1, 10) >= ? AND s.bayi_gorsun = 'E'"
        " GROUP BY h.STOK_KODU ORDER BY STHAR_GCMIK DESC, s.stok_kodu LIMIT 100").arg(UrunKolonlari, HareketUrunu),
        {gunOnce(90)});
}

// ap_AlinanUrunler @CARIKOD: what the customer bought, latest first.
ProcedureResult apAlinanUrunler(ProcedureCall& call)
{
    // Each sale row is listed on its own without summing, and INCKEYNO orders rows that share a
    // timestamp.
    return sorguSonucu(call, QStringLiteral(
        "SELECT %1, h.STHAR_GCMIK AS STHAR_GCMIK, substr(h.STHAR_TARIH, 1, 10) AS STHAR_TARIH"
        " FROM TBLSTHAR h %2"
        " WHERE h.STHAR_GCKOD = 'C' AND h.STHAR_CARIKOD = ? ORDER BY h.STHAR_TARIH DESC, h.INCKEYNO DESC LIMIT 2000")
        .arg(UrunKolonlari, HareketUrunu), {call.text(QStringLiteral("CARIKOD")).trimmed()});
}

// Sales of this year's months by brand: a customer's (cari) or a salesperson's customers'.
const QString AySuzgeci = QStringLiteral(
    "substr(h.STHAR_TARIH, 1, 4) = ? AND CAST(substr(h.STHAR_TARIH, 6, 2) AS INTEGER) BETWEEN ? AND ?");

// ap_CariMarkaAnaliz @CARIKOD, @STARTMONTH, @ENDMONTH
ProcedureResult apCariMarkaAnaliz(ProcedureCall& call)
{
    // A product without a brand row is grouped under its brand code. The amount is quantity times
    // STHAR_NF, e.g. 4 × 12.5 = 50 per row, summed and rounded to two decimals. The customer code
    // comes before the three month values, matching the order of the placeholders.
    return sorguSonucu(call, QStringLiteral(
        "SELECT IFNULL(m.marka_adi, s.marka_kodu) AS marka, ROUND(SUM(h.STHAR_GCMIK * h.STHAR_NF), 2) AS satis_tutari"
        " FROM TBLSTHAR h %1"
        " WHERE h.STHAR_GCKOD = 'C' AND h.STHAR_CARIKOD = ? AND %2 GROUP BY 1 ORDER BY satis_tutari DESC").arg(HareketUrunu, AySuzgeci),
        QVariantList{call.text(QStringLiteral("CARIKOD")).trimmed()}
            + aylar(call, QStringLiteral("STARTMONTH"), QStringLiteral("ENDMONTH")));
}

// ap_CariMarkaAnalizDetay @CARIKOD, @STARTMONTH, @ENDMONTH: the products behind each brand.
ProcedureResult apCariMarkaAnalizDetay(ProcedureCall& call)
{
    // Groups by brand, stock code and name, so each product appears under its brand with its
    // summed quantity, ordered by brand then code.
    return sorguSonucu(call, QStringLiteral(
        "SELECT IFNULL(m.marka_adi, s.marka_kodu) AS MARKA, s.stok_kodu AS STOK_KODU, s.stok_adi AS STOK_ADI,"
        " SUM(h.STHAR_GCMIK) AS MIKTAR FROM TBLSTHAR h %1"
        " WHERE h.STHAR_GCKOD = 'C' AND h.STHAR_CARIKOD = ? AND %2 GROUP BY 1, 2, 3 ORDER BY 1, 2").arg(HareketUrunu, AySuzgeci),
        QVariantList{call.text(QStringLiteral("CARIKOD")).trimmed()}
            + aylar(call, QStringLiteral("STARTMONTH"), QStringLiteral("ENDMONTH")));
}

// ap_PlsMarkaAnaliz @PLASIYERKODU, @STARTMONTH, @ENDMONTH
ProcedureResult apPlsMarkaAnaliz(ProcedureCall& call)
{
    // Movements reach a salesperson through the customer card. With no code given, movements of
    // customers without a card are counted too; a given code leaves them out because their
    // plasiyer_kodu is NULL.
    return sorguSonucu(call, QStringLiteral(
        "SELECT IFNULL(m.marka_adi, s.marka_kodu) AS marka, ROUND(SUM(h.STHAR_GCMIK * h.STHAR_NF), 2) AS satis_tutari"
        " FROM TBLSTHAR h %1 LEFT JOIN tb_carisabit c ON c.cari_kod = h.STHAR_CARIKOD"
        " WHERE h.STHAR_GCKOD = 'C' AND (? = 1 OR c.plasiyer_kodu = ?) AND %2 GROUP BY 1 ORDER BY satis_tutari DESC")
        .arg(HareketUrunu, AySuzgeci),
        plasiyer(call, QStringLiteral("PLASIYERKODU")) + aylar(call, QStringLiteral("STARTMONTH"), QStringLiteral("ENDMONTH")));
}

// ap_MarkaAlisAnaliz @STARTMONTH, @ENDMONTH: purchases by brand.
ProcedureResult apMarkaAlisAnaliz(ProcedureCall& call)
{
    // Covers purchases (G) from every supplier; only the year and month range are bound.
    return sorguSonucu(call, QStringLiteral(
        "SELECT IFNULL(m.marka_adi, s.marka_kodu) AS marka, ROUND(SUM(h.STHAR_GCMIK * h.STHAR_NF), 2) AS alis_tutari"
        " FROM TBLSTHAR h %1"
        " WHERE h.STHAR_GCKOD = 'G' AND %2 GROUP BY 1 ORDER BY alis_tutari DESC").arg(HareketUrunu, AySuzgeci),
        aylar(call, QStringLiteral("STARTMONTH"), QStringLiteral("ENDMONTH")));
}

// Orders marked S are left out. The four values come from siparisDegerleri, and both order reports
// share this filter, so the detail lines belong to the header rows listed.
const QString SiparisSuzgeci = QStringLiteral(
    "o.onaylanmis <> 'S' AND substr(o.tarih, 1, 10) BETWEEN ? AND ? AND (? = 1 OR c.plasiyer_kodu = ?)");

QVariantList siparisDegerleri(const ProcedureCall& call)
{
    return QVariantList{gun(call, QStringLiteral("BASLANGIC")), gun(call, QStringLiteral("BITIS"))}
           + plasiyer(call, QStringLiteral("PLASIYERKODU"));
}

// ap_SiparisAnaliz @PLASIYERKODU, @BASLANGIC, @BITIS: the orders sent from here by the customers
// of a salesperson between two days.
ProcedureResult apSiparisAnaliz(ProcedureCall& call)
{
    // ENTEGRE_NO falls back to erp_belge_no when entegre_no is NULL. Any state other than E, such
    // as X, shows as H. PLASIYERMI is E when the order carries a salesperson code.
    return sorguSonucu(call, QStringLiteral(
        "SELECT IFNULL(c.il, '') AS KOD1, o.siparis_no AS SIPARIS_NO, c.plasiyer_kodu AS PLSKODU, o.cari_kodu AS CARI_KOD,"
        " IFNULL(c.cari_isim, '') AS CARI_ISIM, o.tarih AS TARIH, IFNULL(o.sevk_tipi, 'N') AS SEVKTIPI,"
        " IFNULL(o.sevk_firma, '') AS SEVK_FIRMA, IFNULL(o.entegre_no, o.erp_belge_no) AS ENTEGRE_NO,"
        " CASE WHEN o.onaylanmis = 'E' THEN 'E' ELSE 'H' END AS ONAYLANMIS,"
        " CASE WHEN IFNULL(o.plasiyer_kodu, '') <> '' THEN 'E' ELSE 'H' END AS PLASIYERMI, o.plasiyer_kodu AS PLASIYER_KODU,"
        " o.genel_toplam AS GENEL_TOPLAM, o.siparis_not AS siparis_not,"
        " CASE WHEN IFNULL(o.siparis_not, '') <> '' THEN 'E' ELSE 'H' END AS IS_NOT, o.siparis_yanit AS siparis_yanit"
        " FROM tb_siparis o LEFT JOIN tb_carisabit c ON c.cari_kod = o.cari_kodu WHERE %1 ORDER BY o.siparis_no")
        .arg(SiparisSuzgeci), siparisDegerleri(call));
}

// ap_SiparisAnalizDetay @PLASIYERKODU, @BASLANGIC, @BITIS: the lines of those orders.
ProcedureResult apSiparisAnalizDetay(ProcedureCall& call)
{
    // TUTAR is quantity times net price rounded to two decimals, e.g. 3 × 41.2345 = 123.7035 →
    // 123.70; lines follow order number, then position.
    return sorguSonucu(call, QStringLiteral(
        "SELECT d.siparis_no AS siparis_no, d.stok_kodu AS STOK_KODU, IFNULL(s.stok_adi, '') AS STOK_ADI, d.miktar AS MIKTAR,"
        " d.netfiyat AS NETFIYAT, ROUND(d.miktar * d.netfiyat, 2) AS TUTAR"
        " FROM tb_siparisdetay d JOIN tb_siparis o ON o.siparis_no = d.siparis_no"
        " LEFT JOIN tb_carisabit c ON c.cari_kod = o.cari_kodu LEFT JOIN tb_stoksabit s ON s.stok_kodu = d.stok_kodu"
        " WHERE %1 ORDER BY d.siparis_no, d.sira").arg(SiparisSuzgeci), siparisDegerleri(call));
}

// ap_HareketsizStok @CARIKOD, @DAY: products in stock that nobody bought for DAY days.
ProcedureResult apHareketsizStok(ProcedureCall& call)
{
    // Covers only warehouse 1 stock with a positive balance, and drops any product sold on or
    // after the cutoff, so DAY 0 drops only those sold today. Largest balances come first, at most
    // 500.
    return sorguSonucu(call, QStringLiteral(
        "SELECT %1, b.miktar AS stok_bakiye FROM %2 JOIN tb_stokbakiye b ON b.stok_kodu = s.stok_kodu AND b.depo_kodu = 1"
        " WHERE b.miktar > 0 AND s.bayi_gorsun = 'E' AND s.stok_kodu NOT IN"
        " (SELECT h.STOK_KODU FROM TBLSTHAR h WHERE h.STHAR_GCKOD = 'C' AND substr(h.STHAR_TARIH, 1, 10) >= ?)"
        " ORDER BY b.miktar DESC, s.stok_kodu LIMIT 500").arg(UrunKolonlari, UrunKaynagi),
        {gunOnce(call.integer(QStringLiteral("DAY")))});
}

// ap_FiyatiDegisen @CARIKOD, @DAY: products whose list price changed within DAY days; FIAT1 is
// the price before the first of those changes.
ProcedureResult apFiyatiDegisen(ProcedureCall& call)
{
    // The inner query keeps one row per product changed since the cutoff. With MIN(tarih) as its
    // only aggregate, SQLite takes eski_fiyat from the row holding that minimum, so FIAT1 belongs
    // to the earliest change. Products are ordered by that first change, newest first.
    return sorguSonucu(call, QStringLiteral(
        "SELECT %1, f.eski_fiyat AS FIAT1 FROM (SELECT stok_kodu, eski_fiyat, MIN(tarih) AS ilk FROM tb_fiyatgecmisi"
        " WHERE substr(tarih, 1, 10) >= ? GROUP BY stok_kodu) f JOIN tb_stoksabit s ON s.stok_kodu = f.stok_kodu"
        " LEFT JOIN tb_marka m ON m.marka_kodu = s.marka_kodu"
        " WHERE s.bayi_gorsun = 'E' ORDER BY f.ilk DESC, s.stok_kodu LIMIT 2000").arg(UrunKolonlari),
        {gunOnce(call.integer(QStringLiteral("DAY")))});
}

// ap_PlsSiparisBakiye @PLASIYERKODU, @SUBEKODU: the open ERP order lines of a salesperson's
// customers (NULL: every customer; a branch narrows to its lines).
ProcedureResult apPlsSiparisBakiye(ProcedureCall& call)
{
    // A blank branch is bound twice as empty, so "? = ''" passes every line. A branch such as 1 is
    // compared with SUBE_KODU cast to text.
    const QString sube = call.text(QStringLiteral("SUBEKODU")).trimmed();
    // Lists open customer order lines (FTIRSIP 6, GCKOD C, YEDEK17 NULL) with quantity still
    // undelivered, e.g. 10 ordered and 4 delivered gives KALANMIK 6, and at a net price of 12.5 a
    // kalantutar of 75. The customer code is read from STHAR_ACIKLAMA.
    return sorguSonucu(call, QStringLiteral(
        "SELECT c.plasiyer_kodu AS PLASIYER_KODU, IFNULL(c.cari_isim, '') AS CARI_ISIM, c.il AS IL, c.ilce AS ILCE,"
        " t.FISNO AS SIPARIS_NO, substr(t.STHAR_TARIH, 1, 10) AS TARIH, t.STOK_KODU AS STOK_KODU, IFNULL(s.stok_adi, '') AS STOK_ADI,"
        " s.uretici_kodu AS URETICI_KODU, IFNULL(m.marka_adi, '') AS MARKA, IFNULL(b.miktar, 0) AS STOK_BAKIYE,"
        " t.STHAR_GCMIK AS miktar, t.FIRMA_DOVTUT AS TESLIMMIK, t.STHAR_GCMIK - t.FIRMA_DOVTUT AS KALANMIK,"
        " ROUND((t.STHAR_GCMIK - t.FIRMA_DOVTUT) * t.STHAR_NF, 2) AS kalantutar"
        " FROM TBLSIPATRA t LEFT JOIN tb_carisabit c ON c.cari_kod = t.STHAR_ACIKLAMA"
        " LEFT JOIN tb_stoksabit s ON s.stok_kodu = t.STOK_KODU LEFT JOIN tb_marka m ON m.marka_kodu = s.marka_kodu"
        " LEFT JOIN tb_stokbakiye b ON b.stok_kodu = t.STOK_KODU AND b.depo_kodu = 1"
        " WHERE t.STHAR_FTIRSIP = '6' AND t.STHAR_GCKOD = 'C' AND t.STHAR_GCMIK - t.FIRMA_DOVTUT > 0 AND t.YEDEK17 IS NULL"
        " AND (? = 1 OR c.plasiyer_kodu = ?) AND (? = '' OR CAST(t.SUBE_KODU AS TEXT) = ?)"
        " ORDER BY c.plasiyer_kodu, c.cari_isim, t.FISNO, t.STRA_SIPKONT"),
        plasiyer(call, QStringLiteral("PLASIYERKODU")) + QVariantList{sube, sube});
}

// ap_PlasiyerPrim @PLASIYERKODU, @BASLAMA, @BITIS: the bonus of a salesperson's customers'
// invoices (1 %), returns (−1 %) and collections (0,5 %) between two days.
ProcedureResult apPlasiyerPrim(ProcedureCall& call)
{
    // An invoice with BORC 2000 gives 20, a return with ALACAK 500 gives −5, and a collection of
    // 1000 gives 5; TUTAR is BORC plus ALACAK.
    return sorguSonucu(call, QStringLiteral(
        "SELECT CASE h.HAREKET_TURU WHEN 'C' THEN 'Satis Prim' WHEN 'B' THEN 'Iade Prim' ELSE 'Tahsilat Prim' END AS TIPI,"
        " h.BELGE_NO AS BELGE_NO, h.TARIH AS TARIH, h.VADE_TARIHI AS VADE_TARIHI, h.CARI_KOD AS CARI_KOD,"
        " IFNULL(c.cari_isim, '') AS CARI_ISIM, h.ACIKLAMA AS ACIKLAMA, ROUND(h.BORC + h.ALACAK, 2) AS TUTAR,"
        " ROUND(CASE h.HAREKET_TURU WHEN 'C' THEN h.BORC * 0.01 WHEN 'B' THEN -h.ALACAK * 0.01 ELSE h.ALACAK * 0.005 END, 2) AS PRIM,"
        " h.HAREKET_TURU AS HAREKET_TURU"
        " FROM TBLCAHAR h LEFT JOIN tb_carisabit c ON c.cari_kod = h.CARI_KOD"
        " WHERE h.HAREKET_TURU IN ('A', 'B', 'C') AND substr(h.TARIH, 1, 10) BETWEEN ? AND ? AND (? = 1 OR c.plasiyer_kodu = ?)"
        " ORDER BY h.TARIH, h.INCKEYNO"),
        donemVePlasiyer(call));
}

// ap_SanalPOSOdeme @PLASIYERKODU, @BASLAMA, @BITIS: the card payments of a salesperson's
// customers received between two days, both whole days included. The card number stays out.
ProcedureResult apSanalPOSOdeme(ProcedureCall& call)
{
    // The name comes from the customer card, else from the payment row, else empty. With a
    // salesperson code given, payments of customers without a card drop out.
    return sorguSonucu(call, QStringLiteral(
        "SELECT o.CARI_KOD AS cari_kod, COALESCE(c.cari_isim, o.CARI_ISIM, '') AS cari_isim, IFNULL(c.plasiyer_kodu, '') AS PLASIYER_KODU,"
        " o.ISLEMTARIHI AS ISLEMTARIHI, o.BANKAADI AS BANKAADI, o.TAKSITSAYISI AS TAKSITSAYISI,"
        " o.KARTUZERINDEKIISIM AS KARTUZERINDEKIISIM, o.IS3D AS IS3D, o.TUTAR AS TUTAR, o.ONAYKODU AS ONAYKODU, o.ISLEMNO AS ISLEMNO"
        " FROM tb_snlps_odeme o LEFT JOIN tb_carisabit c ON c.cari_kod = o.CARI_KOD"
        " WHERE substr(o.ISLEMTARIHI, 1, 10) BETWEEN ? AND ? AND (? = 1 OR c.plasiyer_kodu = ?)"
        " ORDER BY o.ISLEMTARIHI, o.INCKEYNO"),
        donemVePlasiyer(call));
}

// ap_PlsOdemeAnalizi @PLASIYERKODU, @BAS, @BIT: returns and each kind of collection as a
// percentage of the sales of this year's months.
ProcedureResult apPlsOdemeAnalizi(ProcedureCall& call)
{
    // Each use of this filter takes five values: year, first month, last month, salesperson flag
    // and code.
    const QString ay = QStringLiteral(
        "substr(h.TARIH, 1, 4) = ? AND CAST(substr(h.TARIH, 6, 2) AS INTEGER) BETWEEN ? AND ? AND (? = 1 OR c.plasiyer_kodu = ?)");
    const QVariantList d = aylar(call, QStringLiteral("BAS"), QStringLiteral("BIT")) + plasiyer(call, QStringLiteral("PLASIYERKODU"));
    // Each part cross-joins the single sales total with the period's movements and gives the
    // matching movements' BORC + ALACAK as a percent of sales. Returns of 1000 against sales of
    // 20000 give 5.00, and zero sales give 0. Collection kinds are told apart only by words in
    // ACIKLAMA, so a collection matching none counts nowhere and one matching two counts twice.
    // Because WHERE filters the joined movements, a period with no movement at all gives no row.
    auto yuzde = [&](const QString& islem, const QString& kosul) {
        return QStringLiteral("SELECT '%1' AS ISLEM, ROUND(CASE WHEN t.satis > 0 THEN 100.0 * IFNULL(SUM(CASE WHEN %2 THEN h.BORC + h.ALACAK END), 0)"
                              " / t.satis ELSE 0 END, 2) AS MIKTAR FROM toplam t LEFT JOIN TBLCAHAR h ON 1 = 1"
                              " LEFT JOIN tb_carisabit c ON c.cari_kod = h.CARI_KOD WHERE %3 GROUP BY t.satis")
            .arg(islem, kosul, ay);
    };
    QStringList parcalar = {
        yuzde(QStringLiteral("IADEYUZDE"), QStringLiteral("h.HAREKET_TURU = 'B'")),
        yuzde(QStringLiteral("CEKODEMEYUZDE"), QStringLiteral("h.HAREKET_TURU = 'A' AND h.ACIKLAMA LIKE '%Çek%'")),
        yuzde(QStringLiteral("SENETODEMEYUZDE"), QStringLiteral("h.HAREKET_TURU = 'A' AND h.ACIKLAMA LIKE '%Senet%'")),
        yuzde(QStringLiteral("NAKITODEMEYUZDE"), QStringLiteral("h.HAREKET_TURU = 'A' AND h.ACIKLAMA LIKE '%Nakit%'")),
        yuzde(QStringLiteral("HAVALEODEMEYUZDE"), QStringLiteral("h.HAREKET_TURU = 'A' AND h.ACIKLAMA LIKE '%Havale%'")),
        yuzde(QStringLiteral("KKARTIODEMEYUZDE"), QStringLiteral("h.HAREKET_TURU = 'A' AND h.ACIKLAMA LIKE '%Kart%'")),
    };
    // One set of five values for the toplam CTE, then one set per part: 5 × 7 = 35 values for the
    // 35 placeholders.
    QVariantList degerler = d;
    for (int i = 0; i < parcalar.size(); ++i)
        degerler << d;
    return sorguSonucu(call, QStringLiteral(
        "WITH toplam AS (SELECT IFNULL(SUM(h.BORC), 0) AS satis FROM TBLCAHAR h LEFT JOIN tb_carisabit c ON c.cari_kod = h.CARI_KOD"
        " WHERE h.HAREKET_TURU = 'C' AND %1) %2").arg(ay, parcalar.join(QStringLiteral(" UNION ALL "))), degerler);
}

// ap_AramaSorgulama @PLAKODU, @BASTARIH, @BITTARIH: the searches of a salesperson's customers.
ProcedureResult apAramaSorgulama(ProcedureCall& call)
{
    // Searches are joined to customers by KULLID, newest first, at most 5000; the salesperson
    // comes from @PLAKODU.
    return sorguSonucu(call, QStringLiteral(
        "SELECT a.KULLID AS KULLID, IFNULL(c.cari_isim, '') AS CARI_ISIM, a.TARIH AS ZAMANI, a.KISIT1 AS KISIT1, a.SONUC AS SONUC"
        " FROM TB_ARAMA a LEFT JOIN tb_carisabit c ON c.cari_kod = a.KULLID"
        " WHERE substr(a.TARIH, 1, 10) BETWEEN ? AND ? AND (? = 1 OR c.plasiyer_kodu = ?) ORDER BY a.TARIH DESC, a.ID DESC LIMIT 5000"),
        QVariantList{gun(call, QStringLiteral("BASTARIH")), gun(call, QStringLiteral("BITTARIH"))}
            + plasiyer(call, QStringLiteral("PLAKODU")));
}

// ap_OnlineMusteri @PLASIYERKODU, @COMPANY: the customers connected now.
ProcedureResult apOnlineMusteri(ProcedureCall& call)
{
    // The current time is bound for PERIOD, the minutes since login: a login 45 minutes ago gives
    // 0.03125 days × 1440 = 45.
    const QString simdi = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The inner join keeps only sessions whose code is a customer card. The address is fixed, and
    // the version is the program_adi text after ".v". Searches are counted where LOGINID equals
    // the session key. @COMPANY is not read.
    return sorguSonucu(call, QStringLiteral(
        "SELECT o.kod AS CARI_KOD, IFNULL(c.cari_isim, '') AS CARI_ADI, '127.0.0.1' AS UIP, o.terminal AS UTERM,"
        " IFNULL(substr(o.program_adi, instr(o.program_adi, '.v') + 2), '') AS UVERSIYON,"
        " (SELECT COUNT(*) FROM TB_ARAMA a WHERE a.LOGINID = o.BAGLANTIID) AS SORGU_SAYISI,"
        " IFNULL((SELECT ROUND(MAX(a.AKTIFSURE), 0) FROM TB_ARAMA a WHERE a.LOGINID = o.BAGLANTIID), 0) AS AKTIF_SURE,"
        " o.giris AS UTIME, CAST((julianday(?) - julianday(o.giris)) * 1440 AS INTEGER) AS PERIOD"
        " FROM standin_oturum o JOIN tb_carisabit c ON c.cari_kod = o.kod"
        " WHERE o.aktif = 1 AND (? = 1 OR c.plasiyer_kodu = ?) ORDER BY o.giris"),
        QVariantList{simdi} + plasiyer(call, QStringLiteral("PLASIYERKODU")));
}

// ap_KritikStok: products at or below their critical quantity, with open customer and supplier
// orders and the prices.
ProcedureResult apKritikStok(ProcedureCall& call)
{
    // acik sums the undelivered quantity of open lines per product, split into customer orders (6)
    // and supplier orders (7). A product with no balance row counts as 0, and only products with
    // an empty tedarik_durumu are listed. SATIS_FIAT2 is the campaign net price for campaign type
    // 1, otherwise the list price less the campaign rate, e.g. 200 at 15 gives 170. Without a
    // campaign it stays the list price. ALIS_FIAT2 is the purchase price plus 5 %.
    return sorguSonucu(call, QStringLiteral(
        "WITH acik AS (SELECT STOK_KODU, SUM(CASE WHEN STHAR_FTIRSIP = '6' THEN STHAR_GCMIK - FIRMA_DOVTUT ELSE 0 END) AS musteri,"
        " SUM(CASE WHEN STHAR_FTIRSIP = '7' THEN STHAR_GCMIK - FIRMA_DOVTUT ELSE 0 END) AS satici FROM TBLSIPATRA"
        " WHERE YEDEK17 IS NULL AND STHAR_GCMIK - FIRMA_DOVTUT > 0 GROUP BY STOK_KODU)"
        " SELECT s.stok_kodu AS STOK_KODU, s.stok_adi AS STOK_ADI, s.uretici_kodu AS URETICI_KODU, IFNULL(m.marka_adi, '') AS MARKA,"
        " IFNULL(s.alt_grup2, '') AS KOD_2, IFNULL(s.raf_kodu, '') AS KOD_3, IFNULL(b.giris, 0) AS GIRIS_MIK,"
        " IFNULL(b.cikis, 0) AS CIKIS_MIK, IFNULL(b.miktar, 0) AS STOK_BAKIYE, s.kritik_miktar AS ASGARI_MIKTAR,"
        " s.kritik_miktar * 4 AS AZAMI_MIKTAR, IFNULL(a.musteri, 0) AS MUSTERI_SIPARIS, IFNULL(a.satici, 0) AS SATICI_SIPARIS,"
        " s.liste_fiyati AS SATIS_FIAT1, IFNULL(CASE WHEN kp.tip = 1 THEN ku.net_fiyat ELSE ROUND(s.liste_fiyati * (1 - ku.oran / 100.0), 2) END,"
        " s.liste_fiyati) AS SATIS_FIAT2, s.alis_fiat1 AS ALIS_FIAT1, ROUND(s.alis_fiat1 * 1.05, 2) AS ALIS_FIAT2"
        " FROM %1 LEFT JOIN tb_stokbakiye b ON b.stok_kodu = s.stok_kodu AND b.depo_kodu = 1"
        " LEFT JOIN acik a ON a.STOK_KODU = s.stok_kodu LEFT JOIN tb_kampanyaurun ku ON ku.stok_kodu = s.stok_kodu"
        " LEFT JOIN tb_kampanya kp ON kp.kampanya_kodu = ku.kampanya_kodu"
        " WHERE IFNULL(b.miktar, 0) <= s.kritik_miktar AND s.tedarik_durumu = '' ORDER BY s.stok_kodu LIMIT 2000").arg(UrunKaynagi));
}

} // namespace

// Registers each procedure name with its declared parameter list; ap_KritikStok takes none. Some
// declared parameters, such as @CARIKOD of ap_CokSatan, are not read by their handlers.
void raporProsedurleriniKaydet()
{
    prosedurEkle(QStringLiteral("ap_BUGUNGIREN"), QStringLiteral("@CARIKOD, @ILK, @SON"), apBugunGiren);
    prosedurEkle(QStringLiteral("ap_BUGUNCIKAN"), QStringLiteral("@CARIKOD, @ILK, @SON"), apBugunCikan);
    prosedurEkle(QStringLiteral("ap_CokSatan"), QStringLiteral("@CARIKOD"), apCokSatan);
    prosedurEkle(QStringLiteral("ap_AlinanUrunler"), QStringLiteral("@CARIKOD"), apAlinanUrunler);
    prosedurEkle(QStringLiteral("ap_CariMarkaAnaliz"), QStringLiteral("@CARIKOD, @STARTMONTH, @ENDMONTH"), apCariMarkaAnaliz);
    prosedurEkle(QStringLiteral("ap_CariMarkaAnalizDetay"), QStringLiteral("@CARIKOD, @STARTMONTH, @ENDMONTH"), apCariMarkaAnalizDetay);
    prosedurEkle(QStringLiteral("ap_PlsMarkaAnaliz"), QStringLiteral("@PLASIYERKODU, @STARTMONTH, @ENDMONTH"), apPlsMarkaAnaliz);
    prosedurEkle(QStringLiteral("ap_MarkaAlisAnaliz"), QStringLiteral("@STARTMONTH, @ENDMONTH"), apMarkaAlisAnaliz);
    prosedurEkle(QStringLiteral("ap_SiparisAnaliz"), QStringLiteral("@PLASIYERKODU, @BASLANGIC, @BITIS"), apSiparisAnaliz);
    prosedurEkle(QStringLiteral("ap_SiparisAnalizDetay"), QStringLiteral("@PLASIYERKODU, @BASLANGIC, @BITIS"), apSiparisAnalizDetay);
    prosedurEkle(QStringLiteral("ap_HareketsizStok"), QStringLiteral("@CARIKOD, @DAY"), apHareketsizStok);
    prosedurEkle(QStringLiteral("ap_FiyatiDegisen"), QStringLiteral("@CARIKOD, @DAY"), apFiyatiDegisen);
    prosedurEkle(QStringLiteral("ap_PlsSiparisBakiye"), QStringLiteral("@PLASIYERKODU, @SUBEKODU"), apPlsSiparisBakiye);
    prosedurEkle(QStringLiteral("ap_PlasiyerPrim"), QStringLiteral("@PLASIYERKODU, @BASLAMA, @BITIS"), apPlasiyerPrim);
    prosedurEkle(QStringLiteral("ap_SanalPOSOdeme"), QStringLiteral("@PLASIYERKODU, @BASLAMA, @BITIS"), apSanalPOSOdeme);
    prosedurEkle(QStringLiteral("ap_PlsOdemeAnalizi"), QStringLiteral("@PLASIYERKODU, @BAS, @BIT"), apPlsOdemeAnalizi);
    prosedurEkle(QStringLiteral("ap_AramaSorgulama"), QStringLiteral("@PLAKODU, @BASTARIH, @BITTARIH"), apAramaSorgulama);
    prosedurEkle(QStringLiteral("ap_OnlineMusteri"), QStringLiteral("@PLASIYERKODU, @COMPANY"), apOnlineMusteri);
    prosedurEkle(QStringLiteral("ap_KritikStok"), QStringLiteral(""), apKritikStok);
}

} // namespace Standin
