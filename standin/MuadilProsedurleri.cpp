// Equivalents, the equivalence editor's quick search and the stock tracking list.
#include "KatalogProsedurleri.h"
#include "Standin.h"
#include "StandinProsedurleri.h"

#include "base/Clock.h"
#include "base/SqliteCompat.h"

namespace Standin {

namespace {

// The equivalents editor reads at most this many rows: without a criterion it must not pull
// the whole catalogue.
constexpr int HizliStokSiniri = 500;

// ap_MuadilStok @CARIKOD, @MUADILID, @ISPLASIYER: the members of one equivalence group with the
// customer's prices and the stock columns, computed as the catalogue search computes them.
ProcedureResult apMuadilStok(ProcedureCall& call)
{
    // The catalogue search runs on a copy of the call whose parameters are all replaced, so only
    // the customer, the group and the salesperson flag reach it; the group is floored at 0 and
    // passed as text, so a MUADILID of -5 becomes "0".
    ProcedureCall arama = call;
    arama.params.clear();
    arama.params.insert(QStringLiteral("CARIKOD"), call.text(QStringLiteral("CARIKOD")));
    arama.params.insert(QStringLiteral("MUADIL"), QString::number(qMax(0, call.integer(QStringLiteral("MUADILID")))));
    arama.params.insert(QStringLiteral("ISPLASIYER"), call.boolean(QStringLiteral("ISPLASIYER")));
    // The generated SQL and its bound values are run unchanged; only the columns of the result are
    // reshaped below.
    const KatalogSorgusu s = katalogAramaSorgusu(arama, false, Clock::today());
    const ProcedureResult tum = sorguSonucu(call, s.sql, s.degerler);
    static const QStringList kolonlar = {
        QStringLiteral("IMG"), QStringLiteral("STOK_KODU"), QStringLiteral("STOK_ADI"), QStringLiteral("MARKA"),
        QStringLiteral("URETICI_KODU"), QStringLiteral("br1_payda"), QStringLiteral("br2_payda"), QStringLiteral("STOKICON"),
        QStringLiteral("STOK_DURUM"), QStringLiteral("STOK_DURUM1"), QStringLiteral("STOK_DURUM2"), QStringLiteral("STOK_BAKIYE"),
        QStringLiteral("STOK_BAKIYE1"), QStringLiteral("STOK_BAKIYE2"), QStringLiteral("NETMALIYET"), QStringLiteral("KDVNETMALIYET"),
    };
    // Each wanted column is looked up in the search result case-insensitively; one the search does
    // not return gets the index tum.columns.size(), which is past the end of every row, so its
    // cells come out as a null QVariant.
    QList<int> yer;
    for (const QString& k : kolonlar) {
        int i = 0;
        while (i < tum.columns.size() && tum.columns.at(i).compare(k, Qt::CaseInsensitive) != 0)
            ++i;
        yer << i;
    }
    ProcedureResult r;
    r.columns = kolonlar;
    // Rows keep the order the catalogue search returned them in.
    for (const QVariantList& satir : tum.rows) {
        QVariantList yeni;
        for (int i : yer)
            yeni << (i < satir.size() ? satir.at(i) : QVariant());
        r.addRow(yeni);
    }
    return r;
}

// ap_HizliStok @METIN, @MARKA, @MUADILID: products by code, maker's code or name words, brand and
// equivalence group, for the equivalents editor; bounded.
ProcedureResult apHizliStok(ProcedureCall& call)
{
    const QString metin = call.text(QStringLiteral("METIN")).trimmed();
    const QString marka = SqliteCompat::foldTurkish(call.text(QStringLiteral("MARKA")).trimmed());
    const QString muadilMetni = call.text(QStringLiteral("MUADILID")).trimmed();
    QStringList kosul;
    QVariantList degerler;
    if (!metin.isEmpty()) {
        // Code and maker's-code matches are prefix ranges on the normalised columns: appending
        // U+10FFFF puts the upper bound after every string starting with n, so n = "ABC" matches
        // "ABC12" but not "ABD".
        const QString n = kodNormal(metin);
        const QString son = n + QString::fromUcs4(U"\U0010FFFF", 1);
        QStringList secim = {QStringLiteral("SELECT x.rowid FROM tb_stoksabit x WHERE x.kod_norm >= ? AND x.kod_norm < ?"),
                             QStringLiteral("SELECT x.rowid FROM tb_stoksabit x WHERE x.uretici_norm >= ? AND x.uretici_norm < ?")};
        degerler << n << son << n << son;
        // Name words are searched through the full-text index only when kelimeSorgusu yields a
        // query; the rowid sets are joined with UNION ALL and the IN test ignores any duplicates.
        const QString kelimeler = kelimeSorgusu(metin);
        if (!kelimeler.isEmpty()) {
            secim << QStringLiteral("SELECT rowid FROM stok_fts WHERE stok_fts MATCH ?");
            degerler << kelimeler;
        }
        kosul << QStringLiteral("s.rowid IN (%1)").arg(secim.join(QStringLiteral(" UNION ALL ")));
    }
    if (!marka.isEmpty()) {
        // The brand input, folded with foldTurkish, is compared against af_EngChange of both the
        // brand code and the brand name, so either may be typed.
        kosul << QStringLiteral("s.marka_kodu IN (SELECT marka_kodu FROM tb_marka WHERE af_EngChange(marka_kodu) = ? OR af_EngChange(marka_adi) = ?)");
        degerler << marka << marka;
    }
    if (!muadilMetni.isEmpty()) {
        bool sayi = false;
        const qint64 grup = muadilMetni.toLongLong(&sayi);
        kosul << QStringLiteral("s.MUADILID = ?");
        // A group text that is not a number still adds the filter, binding -1 instead of dropping
        // the criterion.
        degerler << (sayi ? grup : qint64(-1));
    }
    // Criteria are joined with AND and with none the condition is 1, so only HizliStokSiniri
    // bounds the rows; IMG is 1 when TBLEVRAK has a row for the code, and the balance comes only
    // from depot 1, 0 when missing.
    return sorguSonucu(call, QStringLiteral(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = s.stok_kodu) THEN 1 ELSE 0 END AS IMG,"
        " s.stok_kodu AS STOK_KODU, s.stok_adi AS STOK_ADI, s.uretici_kodu AS URETICI_KODU,"
        " IFNULL(b.miktar, 0) AS STOK_BAKIYE, s.liste_fiyati AS SATIS1, s.MUADILID AS MUADIL_KOD,"
        " IFNULL(m.marka_adi, '') AS MARKA, s.grup_kodu AS GRUP_KODU, s.marka_kodu AS KOD_1, s.alt_grup2 AS KOD_2,"
        " s.raf_kodu AS KOD_3, s.tedarik_durumu AS KOD_4, s.durum_kodu AS KOD_5,"
        " s.aciklama1 AS KULL1S, s.aciklama2 AS KULL2S, s.birim AS KULL3S, '' AS KULL4S, '' AS KULL5S, '' AS KULL6S,"
        " '' AS KULL7S, '' AS KULL8S"
        " FROM tb_stoksabit s LEFT JOIN tb_marka m ON m.marka_kodu = s.marka_kodu"
        " LEFT JOIN tb_stokbakiye b ON b.stok_kodu = s.stok_kodu AND b.depo_kodu = 1"
        " WHERE %1 ORDER BY s.stok_kodu LIMIT %2")
        .arg(kosul.isEmpty() ? QStringLiteral("1") : kosul.join(QStringLiteral(" AND ")))
        .arg(HizliStokSiniri), degerler);
}

// ap_TakipListesi @CARIKOD: the customer's tracked products with their stock state now.
ProcedureResult apTakipListesi(ProcedureCall& call)
{
    // The LEFT JOINs keep tracked codes missing from the catalogue: their name, brand and maker
    // code come out empty and their state falls back to '5YOK'.
    return sorguSonucu(call, QStringLiteral(
        "SELECT t.INCKEYNO AS INCKEYNO, t.STOK_KODU AS stok_kodu, IFNULL(s.stok_adi, '') AS stok_Adi,"
        " IFNULL(m.marka_adi, '') AS MARKA, IFNULL(s.uretici_kodu, '') AS URETICI_KODU, t.MIKTAR AS miktar,"
        " IFNULL(s.durum_kodu, '5YOK') AS stok_durum"
        " FROM tb_stoktakiplistesi t LEFT JOIN tb_stoksabit s ON s.stok_kodu = t.STOK_KODU"
        " LEFT JOIN tb_marka m ON m.marka_kodu = s.marka_kodu"
        " WHERE t.CARI_KODU = ? ORDER BY t.INCKEYNO"),
        {call.text(QStringLiteral("CARIKOD")).trimmed()});
}

// ap_TakipListesiTum @PLASIYERKODU: what the customers of a salesperson (NULL: of everyone) track.
ProcedureResult apTakipListesiTum(ProcedureCall& call)
{
    // A NULL or blank code sets the flag bound first, so "? = 1" lets every row through; otherwise
    // only customers whose plasiyer_kodu equals the trimmed code, which drops tracked rows of
    // customers missing from tb_carisabit.
    const bool hepsi = call.isNull(QStringLiteral("PLASIYERKODU")) || call.text(QStringLiteral("PLASIYERKODU")).trimmed().isEmpty();
    return sorguSonucu(call, QStringLiteral(
        "SELECT t.CARI_KODU AS cari_kod, IFNULL(c.cari_isim, '') AS cari_isim, t.STOK_KODU AS stok_kodu,"
        " IFNULL(s.stok_adi, '') AS stok_adi, IFNULL(s.uretici_kodu, '') AS URETICI_KODU, c.plasiyer_kodu AS PLASIYER_KODU,"
        " t.KAYIT_ZAMANI AS KAYIT_ZAMANI, IFNULL(m.marka_adi, '') AS marka, IFNULL(b.miktar, 0) AS STOK_BAKIYE,"
        " IFNULL(s.liste_fiyati, 0) AS LISTE_FIAT, t.MIKTAR AS miktar"
        " FROM tb_stoktakiplistesi t LEFT JOIN tb_carisabit c ON c.cari_kod = t.CARI_KODU"
        " LEFT JOIN tb_stoksabit s ON s.stok_kodu = t.STOK_KODU LEFT JOIN tb_marka m ON m.marka_kodu = s.marka_kodu"
        " LEFT JOIN tb_stokbakiye b ON b.stok_kodu = t.STOK_KODU AND b.depo_kodu = 1"
        " WHERE (? = 1 OR c.plasiyer_kodu = ?) ORDER BY t.CARI_KODU, t.INCKEYNO"),
        {hepsi ? 1 : 0, call.text(QStringLiteral("PLASIYERKODU")).trimmed()});
}

} // namespace

// Registers each handler under its procedure name together with the parameter list it is called
// with.
void muadilProsedurleriniKaydet()
{
    prosedurEkle(QStringLiteral("ap_MuadilStok"), QStringLiteral("@CARIKOD, @MUADILID, @ISPLASIYER"), apMuadilStok);
    prosedurEkle(QStringLiteral("ap_HizliStok"), QStringLiteral("@METIN, @MARKA, @MUADILID"), apHizliStok);
    prosedurEkle(QStringLiteral("ap_TakipListesi"), QStringLiteral("@CARIKOD"), apTakipListesi);
    prosedurEkle(QStringLiteral("ap_TakipListesiTum"), QStringLiteral("@PLASIYERKODU"), apTakipListesiTum);
}

} // namespace Standin
