/*
 * The basket procedures read the basket rows of a scope from `tb_sepet`, fetch the catalogue rows
 * of their products in batches and compute each line's amounts in `hesapla`. Totals come from
 * `topla`, which counts approved rows only. Each handler reads its inputs from a `ProcedureCall`
 * and answers with a `ProcedureResult` holding columns and rows, output values or an affected-row
 * count. Failures surface as thrown `DbError`s. Handlers that write use a `Transaction` on the
 * call's connection. The two that read before writing, order submission and the customer change,
 * take the write lock first. `sepetProsedurleriniKaydet` registers every handler under its
 * procedure name and parameter list.
 */
#include "SepetProsedurleri.h"
#include "KatalogProsedurleri.h"
#include "Standin.h"
#include "StandinProsedurleri.h"

#include "base/Clock.h"
#include "base/DbError.h"
#include "base/Transaction.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

// The basket and order procedures of the stand-in server. Prices come from the very statement
// of the catalogue search, so the basket shows what the search showed for the same customer.
namespace Standin {

namespace {

// Rounds to two decimals with std::round, so halves go away from zero.
double yuvarla2(double d) { return std::round(d * 100.0) / 100.0; }

// Unlike a plain prepare, this helper also binds the values in order and executes. Any prepare or
// exec failure throws with the SQL text. Forward-only suits the single pass every caller makes.
QSqlQuery hazirla(const ProcedureCall& call, const QString& sql, const QVariantList& degerler = {})
{
    QSqlQuery q(call.db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(DbError::Kind::Statement, q.lastError().text(), sql);
    for (const QVariant& d : degerler)
        q.addBindValue(d);
    if (!q.exec())
        throw DbError(DbError::Kind::Statement, q.lastError().text(), sql);
    return q;
}

// Every row as column (lower case) → value.
QList<QVariantMap> satirlar(QSqlQuery& q)
{
    QList<QVariantMap> out;
    // The column names are read once and lower-cased, so callers look up "stok_adi" even where the
    // SQL aliases it as STOK_ADI. If two columns share a name, the later one wins in the map.
    const QSqlRecord rec = q.record();
    QStringList adlar;
    for (int i = 0; i < rec.count(); ++i)
        adlar << rec.fieldName(i).toLower();
    while (q.next()) {
        QVariantMap m;
        for (int i = 0; i < adlar.size(); ++i)
            m.insert(adlar.at(i), q.value(i));
        out.append(m);
    }
    return out;
}

QList<QVariantMap> oku(const ProcedureCall& call, const QString& sql, const QVariantList& degerler = {})
{
    QSqlQuery q = hazirla(call, sql, degerler);
    return satirlar(q);
}

// Takes the database's write lock at the start of a transaction that reads before it writes.
// Otherwise two workstations could both read the same basket, and the later writer would fail
// instead of waiting for the first one and then seeing what it left.
void yazmaKilidiAl(const ProcedureCall& call)
{
    // WHERE 0 matches no row, so nothing changes, but the write statement still takes the lock.
    hazirla(call, QStringLiteral("UPDATE tb_sepet SET sp_onay = sp_onay WHERE 0"));
}

// Which basket rows a call means: the whole basket of the customer, or only the rows this user
// wrote on this terminal.
struct Kapsam {
    QString sql;
    QVariantList degerler;
};

// The condition text uses the alias `s`, so every statement it goes into must alias tb_sepet as
// `s`. The values are in placeholder order. With TUMU set, only the customer code binds.
Kapsam kapsam(const ProcedureCall& call)
{
    Kapsam k{QStringLiteral("s.cari_kodu = ?"), {call.text(QStringLiteral("CARIKOD"))}};
    if (!call.boolean(QStringLiteral("TUMU"))) {
        k.sql += QStringLiteral(" AND s.plasiyermi = ? AND s.plasiyer_kodu = ? AND s.terminal_no = ?");
        k.degerler << call.text(QStringLiteral("PLASIYERMI")) << call.text(QStringLiteral("PLASIYERKODU"))
                   << call.integer(QStringLiteral("TERMINALNO"));
    }
    return k;
}

// The catalogue rows of some products for one customer (prices after the customer's terms,
// stock states, balances), by stock code; an unknown product has no entry. One search statement
// per call (the list criterion takes quoted codes), however many lines the basket holds.
QHash<QString, QVariantMap> katalogSatirlari(const ProcedureCall& call, const QStringList& stoklar, const QString& cari)
{
    QHash<QString, QVariantMap> out;
    // Duplicates are dropped so each code is searched once. The codes are then sent in slices of
    // at most `KatalogSatirSiniri`.
    QStringList tekil = stoklar;
    tekil.removeDuplicates();
    for (int bas = 0; bas < tekil.size(); bas += KatalogSatirSiniri) {
        const KatalogSorgusu sorgu = sepetKatalogSorgusu(tekil.mid(bas, KatalogSatirSiniri), cari);
        for (const QVariantMap& r : oku(call, sorgu.sql, sorgu.degerler))
            out.insert(r.value(QStringLiteral("stok_kodu")).toString(), r);
    }
    return out;
}

QVariantMap katalogSatiri(const ProcedureCall& call, const QString& stok, const QString& cari)
{
    // Returns an empty map when the product is unknown.
    return katalogSatirlari(call, {stok}, cari).value(stok);
}

// One basket row with its amounts.
struct Satir {
    // Holds the row's columns as read, with `kdv_orani` added by the join in `sepetSatirSorgusu`.
    QVariantMap sepet;      // tb_sepet columns (+ kdv_orani)
    QVariantMap katalog;    // catalogue row; empty for an unknown product
    double miktar = 0;
    double liste = 0;
    double musteriNet = 0;  // after the customer's terms
    double net = 0;         // after the line's extra discount or special price
    double kdvOrani = 0;
    // Line totals, each rounded to cents.
    double brut = 0, netToplam = 0, satirIsk = 0, kdv = 0;
    // True only when `sp_onay` is exactly 1.
    bool onayli = false;
};

// A special price above zero replaces the customer net and ignores `cep_isk`. Take list 100,
// customer net 80, cep 10, quantity 3 and VAT 20: net = 72.00, brut = 300.00, netToplam = 216.00,
// satirIsk = 24.00, kdv = 43.20. An unknown product has a list price and customer net of 0, and a
// special price above the customer net makes `satirIsk` negative.
Satir hesapla(const QVariantMap& sepet, const QVariantMap& katalog)
{
    Satir s;
    s.sepet = sepet;
    s.katalog = katalog;
    s.miktar = sepet.value(QStringLiteral("miktar")).toDouble();
    s.onayli = sepet.value(QStringLiteral("sp_onay")).toInt() == 1;
    s.kdvOrani = sepet.value(QStringLiteral("kdv_orani")).toDouble();
    s.liste = s.katalog.value(QStringLiteral("liste_fiat")).toDouble();
    s.musteriNet = s.katalog.value(QStringLiteral("netmaliyet")).toDouble();
    const double ozel = sepet.value(QStringLiteral("ozelfiyat")).toDouble();
    const double cep = sepet.value(QStringLiteral("cep_isk")).toDouble();
    s.net = ozel > 0 ? ozel : yuvarla2(s.musteriNet * (100.0 - cep) / 100.0);
    s.brut = yuvarla2(s.liste * s.miktar);
    s.netToplam = yuvarla2(s.net * s.miktar);
    s.satirIsk = yuvarla2((s.musteriNet - s.net) * s.miktar);
    s.kdv = yuvarla2(s.netToplam * s.kdvOrani / 100.0);
    return s;
}

// Uses two searches whatever the row count: one for the basket rows, in key order, and one batched
// catalogue lookup.
QList<Satir> sepetSatirlari(const ProcedureCall& call, bool yalnizOnayli)
{
    const KatalogSorgusu sorgu = sepetSatirSorgusu(call, yalnizOnayli);
    const QList<QVariantMap> rows = oku(call, sorgu.sql, sorgu.degerler);
    // Every row of a call belongs to the one customer of the scope.
    QStringList stoklar;
    for (const QVariantMap& r : rows)
        stoklar << r.value(QStringLiteral("stok_kodu")).toString();
    const QHash<QString, QVariantMap> katalog = katalogSatirlari(call, stoklar, call.text(QStringLiteral("CARIKOD")));
    QList<Satir> out;
    for (const QVariantMap& r : rows)
        out.append(hesapla(r, katalog.value(r.value(QStringLiteral("stok_kodu")).toString())));
    return out;
}

struct Toplam {
    double brut = 0, satirIsk = 0, net = 0, kdv = 0;
    // Covers the customer's terms and the line discounts together. In the `hesapla` example, 300 −
    // 216 = 84, of which 24 is the line discount.
    double toplamIsk() const { return yuvarla2(brut - net); }
};

// Lines are rounded first, then each sum is rounded again.
Toplam topla(const QList<Satir>& rows)
{
    Toplam t;
    for (const Satir& s : rows) {
        if (!s.onayli)
            continue;
        t.brut += s.brut;
        t.satirIsk += s.satirIsk;
        t.net += s.netToplam;
        t.kdv += s.kdv;
    }
    t.brut = yuvarla2(t.brut);
    t.satirIsk = yuvarla2(t.satirIsk);
    t.net = yuvarla2(t.net);
    t.kdv = yuvarla2(t.kdv);
    return t;
}

// ap_Sepet @CARIKOD, @PLASIYERMI, @PLASIYERKODU, @TERMINALNO, @TUMU, @BRUTTUTAR out, @SATIRISK out,
// @TOPLAMISK out, @KDV out, @KAYIT_ID: the rows of the scope; the totals count approved rows only.
ProcedureResult apSepet(ProcedureCall& call)
{
    // Lists every row of the scope, approved or not. Only the totals skip unapproved rows.
    const QList<Satir> rows = sepetSatirlari(call, false);
    ProcedureResult r;
    // The order of these names must match the values in each `addRow` below.
    r.columns = {QStringLiteral("sp_onay"), QStringLiteral("stok_kodu"), QStringLiteral("STOK_ADI"), QStringLiteral("IMG"),
                 QStringLiteral("sp_not"), QStringLiteral("sepet_kayit"), QStringLiteral("uretici_kodu"),
                 QStringLiteral("kayit_zamani"), QStringLiteral("marka"), QStringLiteral("muadil"), QStringLiteral("miktar"),
                 QStringLiteral("stok_durum"), QStringLiteral("stok_durum1"), QStringLiteral("stok_durum2"),
                 QStringLiteral("stok_durum3"), QStringLiteral("TSTOKDURUM"), QStringLiteral("STOK_BAKIYE"),
                 QStringLiteral("STOK_BAKIYE1"), QStringLiteral("STOK_BAKIYE2"), QStringLiteral("STOK_BAKIYE3"),
                 QStringLiteral("olcu_br1"), QStringLiteral("Liste_fiat"), QStringLiteral("ORAN1"), QStringLiteral("ORAN2"),
                 QStringLiteral("ORAN3"), QStringLiteral("ORAN4"), QStringLiteral("ORAN5"), QStringLiteral("ORAN6"),
                 QStringLiteral("ORAN7"), QStringLiteral("cep_isk"), QStringLiteral("OZELFIYAT"), QStringLiteral("NETMALIYET"),
                 QStringLiteral("KDVNETMALIYET"), QStringLiteral("NETTOPLAM"), QStringLiteral("KDVLINETTOPLAM"),
                 QStringLiteral("raf_kodu"), QStringLiteral("KAMPANYA"), QStringLiteral("RENK1"), QStringLiteral("INCKEYNO"),
                 QStringLiteral("muadil_kod")};
    for (const Satir& s : rows) {
        const auto k = [&](const char* ad) { return s.katalog.value(QString::fromLatin1(ad)); };
        const auto b = [&](const char* ad) { return s.sepet.value(QString::fromLatin1(ad)); };
        // `sepet_kayit` carries `kayit_id`. `stok_durum3` is always an empty string. KDVNETMALIYET
        // is the unit net with VAT, so 72.00 at 20% gives 86.40.
        r.addRow({b("sp_onay"), b("stok_kodu"), k("stok_adi"), k("img"), b("sp_not"), b("kayit_id"), k("uretici_kodu"),
                  b("kayit_zamani"), k("marka"), k("muadil"), s.miktar, k("stok_durum"), k("stok_durum1"), k("stok_durum2"),
                  QString(), k("tstokdurum"), k("stok_bakiye"), k("stok_bakiye1"), k("stok_bakiye2"), k("stok_bakiye3"),
                  k("olcu_br1"), s.liste, k("oran1"), k("oran2"), k("oran3"), k("oran4"), k("oran5"), k("oran6"), k("oran7"),
                  b("cep_isk"), b("ozelfiyat"), s.net, yuvarla2(s.net * (1.0 + s.kdvOrani / 100.0)), s.netToplam,
                  yuvarla2(s.netToplam + s.kdv), k("raf_kodu"), k("kampanya"), k("renk1"), b("inckeyno"), k("muadil_kod")});
    }
    const Toplam t = topla(rows);
    r.outputs = {{QStringLiteral("BRUTTUTAR"), t.brut}, {QStringLiteral("SATIRISK"), t.satirIsk},
                 {QStringLiteral("TOPLAMISK"), t.toplamIsk()}, {QStringLiteral("KDV"), t.kdv}};
    return r;
}

// ap_SepetKarsilanabilirTutar @CARIKOD, @PLASIYERMI, @PLASIYERKODU, @TERMINALNO, @TUMU: the approved
// part of the basket that the main depot's balance covers now.
ProcedureResult apSepetKarsilanabilirTutar(ProcedureCall& call)
{
    double tutar = 0, kdv = 0;
    // Uses approved rows only. A negative balance counts as 0. For quantity 5, balance 3 and net
    // 72, the covered amount is 216.00 with VAT 43.20. A product missing from the catalogue covers
    // nothing.
    for (const Satir& s : sepetSatirlari(call, true)) {
        const double bakiye = std::max(0.0, s.katalog.value(QStringLiteral("stok_bakiye")).toDouble());
        const double karsilanan = yuvarla2(s.net * std::min(s.miktar, bakiye));
        tutar += karsilanan;
        kdv += yuvarla2(karsilanan * s.kdvOrani / 100.0);
    }
    ProcedureResult r;
    r.columns = {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("KDVTUTAR")};
    r.addRow({yuvarla2(tutar), yuvarla2(kdv)});
    return r;
}

// ap_SepetDelete @CARIKOD, @PLASIYERMI, @PLASIYERKODU, @TERMINALNO, @TUMU: every row of the scope.
ProcedureResult apSepetDelete(ProcedureCall& call)
{
    const Kapsam k = kapsam(call);
    Transaction tx(call.connectionName);
    QSqlQuery q = hazirla(call, QStringLiteral("DELETE FROM tb_sepet AS s WHERE %1").arg(k.sql), k.degerler);
    ProcedureResult r;
    // Read before the commit, from the DELETE's own statement.
    r.rowsAffected = q.numRowsAffected();
    tx.commit();
    return r;
}

// ap_SepetDeleteID @KEY: one row by its key.
ProcedureResult apSepetDeleteID(ProcedureCall& call)
{
    Transaction tx(call.connectionName);
    // An unknown key deletes nothing and reports 0 rows rather than failing.
    QSqlQuery q = hazirla(call, QStringLiteral("DELETE FROM tb_sepet WHERE inckeyno = ?"), {call.integer(QStringLiteral("KEY"))});
    ProcedureResult r;
    r.rowsAffected = q.numRowsAffected();
    tx.commit();
    return r;
}

// Looks up each column in lower case to match the keys from `satirlar`. A missing column yields an
// invalid QVariant.
ProcedureResult tablo(const QList<QVariantMap>& rows, const QStringList& kolonlar)
{
    ProcedureResult r;
    r.columns = kolonlar;
    for (const QVariantMap& m : rows) {
        QVariantList satir;
        for (const QString& k : kolonlar)
            satir << m.value(k.toLower());
        r.addRow(satir);
    }
    return r;
}

// ap_StokSepetListesi @STOKKODU: every basket row of one product, newest first.
ProcedureResult apStokSepetListesi(ProcedureCall& call)
{
    // The left joins keep rows whose product or customer is missing. The name then falls back to
    // an empty string or to the customer code. Ties in time are ordered by key.
    const QList<QVariantMap> rows = oku(call,
        QStringLiteral("SELECT s.kayit_zamani AS KAYIT_ZAMANI, s.stok_kodu AS STOK_KODU, IFNULL(t.stok_adi, '') AS STOK_ADI,"
                       " IFNULL(c.cari_isim, s.cari_kodu) AS CARI_ISIM, s.miktar AS MIKTAR, s.terminal_no AS TERMINAL_NO,"
                       " s.kayit_id AS KAYIT_ID, s.plasiyermi AS PLASIYERMI, s.sp_not AS SP_NOT"
                       " FROM tb_sepet s LEFT JOIN tb_stoksabit t ON t.stok_kodu = s.stok_kodu"
                       " LEFT JOIN tb_carisabit c ON c.cari_kod = s.cari_kodu"
                       " WHERE s.stok_kodu = ? ORDER BY s.kayit_zamani DESC, s.inckeyno DESC"),
        {call.text(QStringLiteral("STOKKODU"))});
    return tablo(rows, {QStringLiteral("KAYIT_ZAMANI"), QStringLiteral("STOK_KODU"), QStringLiteral("STOK_ADI"),
                        QStringLiteral("CARI_ISIM"), QStringLiteral("MIKTAR"), QStringLiteral("TERMINAL_NO"),
                        QStringLiteral("KAYIT_ID"), QStringLiteral("PLASIYERMI"), QStringLiteral("SP_NOT")});
}

// ap_StokBilgiGetir @STOK_KODU, @CARIKOD: prices and stock states of one product for the customer;
// no row for an unknown product.
ProcedureResult apStokBilgiGetir(ProcedureCall& call)
{
    const QVariantMap k = katalogSatiri(call, call.text(QStringLiteral("STOK_KODU")), call.text(QStringLiteral("CARIKOD")));
    ProcedureResult r;
    r.columns = {QStringLiteral("STOK_ADI"), QStringLiteral("LISTE_FIAT"), QStringLiteral("NETMALIYET"),
                 QStringLiteral("KDVNETMALIYET"), QStringLiteral("STOK_DURUM"), QStringLiteral("STOK_DURUM1"),
                 QStringLiteral("STOK_DURUM2"), QStringLiteral("TSTOKDURUM"), QStringLiteral("BR1_PAYDA"), QStringLiteral("IMG"),
                 QStringLiteral("BR2_PAYDA"), QStringLiteral("OLCU_BR1"), QStringLiteral("KISIT"), QStringLiteral("UYARI")};
    // An unknown product returns the columns with no row.
    if (k.isEmpty())
        return r;
    // Reads `tb_stoksabit` separately for the discount restriction and the warning, which default
    // to 0 and "".
    const QList<QVariantMap> ek = oku(call, QStringLiteral("SELECT iskonto_kisit, IFNULL(uyari, '') AS uyari FROM tb_stoksabit WHERE stok_kodu = ?"),
                                      {call.text(QStringLiteral("STOK_KODU"))});
    const QVariantMap e = ek.isEmpty() ? QVariantMap() : ek.first();
    r.addRow({k.value(QStringLiteral("stok_adi")), k.value(QStringLiteral("liste_fiat")), k.value(QStringLiteral("netmaliyet")),
              k.value(QStringLiteral("kdvnetmaliyet")), k.value(QStringLiteral("stok_durum")), k.value(QStringLiteral("stok_durum1")),
              k.value(QStringLiteral("stok_durum2")), k.value(QStringLiteral("tstokdurum")), k.value(QStringLiteral("br1_payda")),
              k.value(QStringLiteral("img")), k.value(QStringLiteral("br2_payda")), k.value(QStringLiteral("olcu_br1")),
              e.value(QStringLiteral("iskonto_kisit")).toInt(), e.value(QStringLiteral("uyari")).toString()});
    return r;
}

// ap_BekleyenSiparisMiktar @STOKKODU, @CARIKODU: quantity of the product in the customer's orders
// that are not yet in the ERP.
ProcedureResult apBekleyenSiparisMiktar(ProcedureCall& call)
{
    // Orders marked 'H' or 'X' count as not yet in the ERP. IFNULL turns the NULL sum of no rows
    // into 0, so there is always one row.
    const QList<QVariantMap> rows = oku(call,
        QStringLiteral("SELECT IFNULL(SUM(d.miktar), 0) AS MIKTAR FROM tb_siparisdetay d"
                       " JOIN tb_siparis o ON o.siparis_no = d.siparis_no"
                       " WHERE d.stok_kodu = ? AND o.cari_kodu = ? AND o.onaylanmis IN ('H', 'X')"),
        {call.text(QStringLiteral("STOKKODU")), call.text(QStringLiteral("CARIKODU"))});
    return tablo(rows, {QStringLiteral("MIKTAR")});
}

// ap_CariSepetSevkTipiGetir @CARIKOD, @TIP: the shipping types; the first row stands for "no choice".
// SEVK_DETAY tells when the customer last ordered with that type. Staff (TIP) may also deliver
// themselves.
ProcedureResult apCariSepetSevkTipiGetir(ProcedureCall& call)
{
    QList<QPair<QString, QString>> tipler = {{QStringLiteral("KARGO"), QStringLiteral("Anlaşmalı kargo ile")},
                                             {QStringLiteral("AMBAR"), QStringLiteral("Ambar ile")},
                                             {QStringLiteral("SERVIS"), QStringLiteral("Firma servis aracı ile")},
                                             {QStringLiteral("GEL-AL"), QStringLiteral("Depodan teslim")}};
    // Only when TIP is set does the list include PLASIYER.
    if (call.boolean(QStringLiteral("TIP")))
        tipler.append({QStringLiteral("PLASIYER"), QStringLiteral("Plasiyer teslim edecek")});
    ProcedureResult r;
    r.columns = {QStringLiteral("SEVK_TIPI"), QStringLiteral("SEVK_ACIKLAMA"), QStringLiteral("SEVK_DETAY")};
    r.addRow({QStringLiteral("SEÇİNİZ"), QStringLiteral("Sevk şekli seçiniz"), QString()});
    const QString cari = call.text(QStringLiteral("CARIKOD"));
    for (const auto& [tip, aciklama] : tipler) {
        // One query per type. MAX over no orders is NULL, so SEVK_DETAY stays empty.
        const QList<QVariantMap> son = oku(call,
            QStringLiteral("SELECT MAX(tarih) AS son FROM tb_siparis WHERE cari_kodu = ? AND sevk_firma = ?"), {cari, tip});
        const QString tarih = son.isEmpty() ? QString() : son.first().value(QStringLiteral("son")).toString();
        r.addRow({tip, aciklama, tarih});
    }
    return r;
}

// ap_SiparisKaydetDepo @CARIKOD, @PLASIYERMI, @PLASIYERKODU, @TERMINALNO, @TUMU, @SIPARISNOT,
// @SEVKTIPI, @SEVKFIRMA, @NAKLIYE, @SUBEKODU, @DEPOKODU, @MESAJ out, @GONDERENID: one order from
// the approved rows of the scope; those rows leave the basket. All or nothing.
ProcedureResult apSiparisKaydetDepo(ProcedureCall& call)
{
    const QString cari = call.text(QStringLiteral("CARIKOD"));
    Transaction tx(call.connectionName);
    // The lock comes before the read, so the rows read here are the rows deleted below.
    yazmaKilidiAl(call);
    const QList<Satir> rows = sepetSatirlari(call, true);
    if (rows.isEmpty())
        throw DbError(DbError::Kind::Statement, QStringLiteral("Sepette onaylanmış ürün bulunmamaktadır."));
    // One unknown product rejects the whole order.
    for (const Satir& s : rows)
        if (s.katalog.isEmpty())
            throw DbError(DbError::Kind::Statement,
                          QStringLiteral("Ürün bulunamadı: %1").arg(s.sepet.value(QStringLiteral("stok_kodu")).toString()));
    const Toplam t = topla(rows);
    // The new number is one above the highest, or 1 for an empty table. It is taken while this
    // transaction holds the write lock.
    const qint64 no = oku(call, QStringLiteral("SELECT IFNULL(MAX(siparis_no), 0) + 1 AS no FROM tb_siparis"))
                          .first().value(QStringLiteral("no")).toLongLong();
    // toplam is the net, genel_toplam is net plus VAT, and the three status flags start as 'H'.
    // The customer code also fills kayit_carikodu.
    hazirla(call,
            QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, onaylanmis, kilitli, muhasebe_onay, siparis_not,"
                           " plasiyer_kodu, kayit_carikodu, terminal_no, toplam, brut_toplam, iskonto, kdv, genel_toplam,"
                           " sevk_tipi, sevk_firma, nakliye, sube_kodu, depo_kodu, gonderen_id)"
                           " VALUES (?, ?, 'H', 'H', 'H', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {no, cari, call.text(QStringLiteral("SIPARISNOT")), call.text(QStringLiteral("PLASIYERKODU")), cari,
             call.integer(QStringLiteral("TERMINALNO")), t.net, t.brut, t.toplamIsk(), t.kdv, yuvarla2(t.net + t.kdv),
             call.text(QStringLiteral("SEVKTIPI")), call.text(QStringLiteral("SEVKFIRMA")),
             call.boolean(QStringLiteral("NAKLIYE")) ? 1 : 0, call.text(QStringLiteral("SUBEKODU")),
             call.text(QStringLiteral("DEPOKODU")), call.text(QStringLiteral("GONDERENID"))});
    // Line numbers start at 1. The first three catalogue rates are stored twice, as iskonto1–3 and
    // as ISK1–3, and `cep_isk` also goes into ISK4.
    int sira = 0;
    for (const Satir& s : rows) {
        const double oran1 = s.katalog.value(QStringLiteral("oran1")).toDouble();
        const double oran2 = s.katalog.value(QStringLiteral("oran2")).toDouble();
        const double oran3 = s.katalog.value(QStringLiteral("oran3")).toDouble();
        const double cep = s.sepet.value(QStringLiteral("cep_isk")).toDouble();
        hazirla(call,
                QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, sira, cari_kodu, stok_kodu, miktar, fiyat, iskonto1,"
                               " iskonto2, iskonto3, netfiyat, aciklama, cep_isk, ozel_fiyat, kdv_orani, ISK1, ISK2, ISK3, ISK4)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {no, ++sira, cari, s.sepet.value(QStringLiteral("stok_kodu")), s.miktar, s.liste, oran1, oran2, oran3, s.net,
                 s.sepet.value(QStringLiteral("sp_not")).toString(), cep, s.sepet.value(QStringLiteral("ozelfiyat")).toDouble(),
                 s.kdvOrani, oran1, oran2, oran3, cep});
        QSqlQuery sil = hazirla(call, QStringLiteral("DELETE FROM tb_sepet WHERE inckeyno = ?"),
                                {s.sepet.value(QStringLiteral("inckeyno"))});
        // If the row is already gone, the throw stops the order from being committed without it.
        if (sil.numRowsAffected() != 1)
            throw DbError(DbError::Kind::Statement, QStringLiteral("Sepet satırı başka bir işlemle değişti."));
    }
    tx.commit();
    ProcedureResult r;
    // The message starts with a space.
    r.outputs = {{QStringLiteral("MESAJ"), QStringLiteral(" Sipariş No : %1").arg(no)}};
    return r;
}

// ap_OdemeyeYonlendir @CARIKOD, @TUTAR, @NAKLIYE, @PLASIYERMI: a customer whose order exceeds its
// risk limit pays first; staff orders are never redirected. Columns: redirect flag, amount.
ProcedureResult apOdemeyeYonlendir(ProcedureCall& call)
{
    const double tutar = call.number(QStringLiteral("TUTAR"));
    const QList<QVariantMap> c = oku(call, QStringLiteral("SELECT IFNULL(risk_limiti, 0) AS limit_ FROM tb_carisabit WHERE cari_kod = ?"),
                                     {call.text(QStringLiteral("CARIKOD"))});
    // A customer that is missing or has no limit (0) is never redirected.
    const double limit = c.isEmpty() ? 0 : c.first().value(QStringLiteral("limit_")).toDouble();
    // With limit 10000, an order of 12000 is redirected and returns 12000. Otherwise the amount
    // column is 0.
    const bool yonlendir = !call.boolean(QStringLiteral("PLASIYERMI")) && limit > 0 && tutar > limit;
    ProcedureResult r;
    r.columns = {QStringLiteral("YONLENDIR"), QStringLiteral("TUTAR")};
    r.addRow({yonlendir, yonlendir ? tutar : 0.0});
    return r;
}

// ap_OdemeIstekKaydet @CARIKOD, @PLASIYERMI, @PLASIYERKODU, @TERMINALNO, @TUMU, @SIPARISNOT,
// @SEVKTIPI, @SEVKFIRMA, @GONDERENID, @NAKLIYE, @SUBEKODU, @DEPOKODU, @TUTAR, @ODEMENO out.
ProcedureResult apOdemeIstekKaydet(ProcedureCall& call)
{
    const double tutar = call.number(QStringLiteral("TUTAR"));
    // A direct payment carries no amount: it is entered on the payment page.
    const bool direkPos = call.text(QStringLiteral("SIPARISNOT")).trimmed() == QLatin1String("DIREK POS");
    // Accepts a positive amount, or exactly 0 with the "DIREK POS" note. Negative amounts and NaN
    // fail both tests and throw.
    if (!(tutar > 0) && !(direkPos && tutar == 0))
        throw DbError(DbError::Kind::Statement, QStringLiteral("Ödeme tutarı sıfırdan büyük olmalıdır."));
    Transaction tx(call.connectionName);
    QSqlQuery q = hazirla(call,
        QStringLiteral("INSERT INTO tb_odemeistek (cari_kodu, plasiyermi, plasiyer_kodu, terminal_no, tumu, siparis_not,"
                       " sevk_tipi, sevk_firma, gonderen_id, nakliye, sube_kodu, depo_kodu, tutar)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {call.text(QStringLiteral("CARIKOD")), call.text(QStringLiteral("PLASIYERMI")), call.text(QStringLiteral("PLASIYERKODU")),
         call.integer(QStringLiteral("TERMINALNO")), call.boolean(QStringLiteral("TUMU")) ? 1 : 0,
         call.text(QStringLiteral("SIPARISNOT")), call.text(QStringLiteral("SEVKTIPI")), call.text(QStringLiteral("SEVKFIRMA")),
         call.text(QStringLiteral("GONDERENID")), call.number(QStringLiteral("NAKLIYE")) != 0 ? 1 : 0,
         call.text(QStringLiteral("SUBEKODU")), call.text(QStringLiteral("DEPOKODU")), tutar});
    // The new row's key, read before the commit, becomes ODEMENO.
    const qint64 no = q.lastInsertId().toLongLong();
    tx.commit();
    ProcedureResult r;
    r.outputs = {{QStringLiteral("ODEMENO"), no}};
    return r;
}

// The note of a line that absorbs another: both texts, the kept line's first, a repeat once.
QString notBirlestir(const QString& kalan, const QString& gelen)
{
    const QString a = kalan.trimmed();
    const QString b = gelen.trimmed();
    // ("", "x") gives "x", and ("a", "a") gives "a".
    if (a.isEmpty() || a == b)
        return b;
    // ("abc", "b") keeps "abc", ("a", "") keeps "a", and ("a", "b") gives "a / b".
    if (b.isEmpty() || a.contains(b))
        return a;
    return a + QStringLiteral(" / ") + b;
}

// ap_SepetCariDegisim @EskiCariKod, @YeniCariKod, @PLASIYERKODU, @TumSepet: the approved rows of the
// old customer (all of them, or only this user's) move to the new customer. A product the new
// customer already has merges into that row, so the basket keeps one row per product: the
// quantities add up, both notes are kept, and the moved line's extra discount and special price
// (set for the pieces being moved) apply to the merged row when it carries any; otherwise the
// row keeps its own.
ProcedureResult apSepetCariDegisim(ProcedureCall& call)
{
    const QString eski = call.text(QStringLiteral("ESKICARIKOD")).trimmed();
    const QString yeni = call.text(QStringLiteral("YENICARIKOD")).trimmed();
    const QString pls = call.text(QStringLiteral("PLASIYERKODU"));
    // An empty new code, or one equal to the old code, is rejected before any lock is taken.
    if (yeni.isEmpty() || yeni == eski)
        throw DbError(DbError::Kind::Statement, QStringLiteral("Yeni cari Kod girmelisiniz."));
    if (oku(call, QStringLiteral("SELECT 1 AS var_ FROM tb_carisabit WHERE cari_kod = ?"), {yeni}).isEmpty())
        throw DbError(DbError::Kind::Statement, QStringLiteral("Cari bulunamadı: %1").arg(yeni));
    Transaction tx(call.connectionName);
    yazmaKilidiAl(call);
    // Selects approved rows only. Without TUMSEPET the rows are narrowed by salesperson alone, not
    // by terminal. OZELFIYAT reaches the map as "ozelfiyat" through `satirlar`.
    QString sql = QStringLiteral("SELECT inckeyno, stok_kodu, miktar, IFNULL(sp_not, '') AS sp_not, cep_isk, OZELFIYAT"
                                 " FROM tb_sepet WHERE cari_kodu = ? AND sp_onay = 1");
    QVariantList d{eski};
    if (!call.boolean(QStringLiteral("TUMSEPET"))) {
        sql += QStringLiteral(" AND plasiyer_kodu = ?");
        d << pls;
    }
    int tasinan = 0;
    for (const QVariantMap& s : oku(call, sql + QStringLiteral(" ORDER BY inckeyno"), d)) {
        // Re-read for every moved row, regardless of its approval state. A second old row of the
        // same product therefore merges into the row the first one became.
        const QList<QVariantMap> var = oku(call,
            QStringLiteral("SELECT inckeyno, IFNULL(sp_not, '') AS sp_not, cep_isk, OZELFIYAT FROM tb_sepet"
                           " WHERE cari_kodu = ? AND stok_kodu = ?"),
            {yeni, s.value(QStringLiteral("stok_kodu"))});
        if (var.isEmpty()) {
            // Without a row to merge into, the row changes customer and `kayit_id` becomes the
            // calling salesperson.
            hazirla(call, QStringLiteral("UPDATE tb_sepet SET cari_kodu = ?, kayit_id = ? WHERE inckeyno = ?"),
                    {yeni, pls, s.value(QStringLiteral("inckeyno"))});
        } else {
            const QVariantMap& h = var.first();
            // Example: a moved line with cep 5 overrides the kept row's cep 0 and special price 0.
            // A moved line with neither keeps the target's own values.
            const bool kosullu = s.value(QStringLiteral("cep_isk")).toDouble() > 0 || s.value(QStringLiteral("ozelfiyat")).toDouble() > 0;
            const QVariantMap& kosul = kosullu ? s : h;
            hazirla(call, QStringLiteral("UPDATE tb_sepet SET miktar = miktar + ?, kayit_id = ?, sp_not = ?, cep_isk = ?, OZELFIYAT = ?"
                                         " WHERE inckeyno = ?"),
                    {s.value(QStringLiteral("miktar")), pls,
                     notBirlestir(h.value(QStringLiteral("sp_not")).toString(), s.value(QStringLiteral("sp_not")).toString()),
                     kosul.value(QStringLiteral("cep_isk")).toDouble(), kosul.value(QStringLiteral("ozelfiyat")).toDouble(),
                     h.value(QStringLiteral("inckeyno"))});
            // The merged-away row is deleted, leaving one row per product.
            hazirla(call, QStringLiteral("DELETE FROM tb_sepet WHERE inckeyno = ?"), {s.value(QStringLiteral("inckeyno"))});
        }
        // Counts moved and merged rows alike.
        ++tasinan;
    }
    tx.commit();
    ProcedureResult r;
    r.rowsAffected = tasinan;
    return r;
}

} // namespace

// Binds the scope's values. A product missing from `tb_stoksabit` gets a VAT rate of 0.
// Approved-only adds the `sp_onay` filter.
KatalogSorgusu sepetSatirSorgusu(const ProcedureCall& call, bool yalnizOnayli)
{
    const Kapsam k = kapsam(call);
    return {QStringLiteral("SELECT s.inckeyno, s.cari_kodu, s.stok_kodu, s.miktar, s.plasiyermi, s.plasiyer_kodu, s.terminal_no,"
                           " s.cep_isk, s.kayit_id, s.sp_not, s.OZELFIYAT, s.sp_onay, s.kayit_zamani,"
                           " IFNULL(t.kdv_orani, 0) AS kdv_orani"
                           " FROM tb_sepet s LEFT JOIN tb_stoksabit t ON t.stok_kodu = s.stok_kodu"
                           " WHERE %1%2 ORDER BY s.inckeyno")
                .arg(k.sql, yalnizOnayli ? QStringLiteral(" AND s.sp_onay = 1") : QString()),
            k.degerler};
}

KatalogSorgusu sepetKatalogSorgusu(const QStringList& stoklar, const QString& cari)
{
    QStringList liste;
    // Each code is wrapped in single quotes, with inner quotes doubled, so O'X becomes 'O''X'. The
    // codes are joined with commas.
    for (const QString& kod : stoklar)
        liste << QLatin1Char('\'') + QString(kod).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    // Builds a catalogue search call for this customer with ISPLASIYER set, for today's date.
    ProcedureCall arama;
    arama.params = {{QStringLiteral("TAMAMLAYICI"), liste.join(QLatin1Char(','))},
                    {QStringLiteral("CARIKOD"), cari},
                    {QStringLiteral("ISPLASIYER"), true}};
    return katalogAramaSorgusu(arama, false, Clock::today());
}

// Each name is registered with its parameter list. The parameters marked OUTPUT are the keys the
// handlers put in `outputs`.
void sepetProsedurleriniKaydet()
{
    prosedurEkle(QStringLiteral("ap_Sepet"), QStringLiteral("@CARIKOD, @PLASIYERMI, @PLASIYERKODU, @TERMINALNO, @TUMU, @BRUTTUTAR OUTPUT, @SATIRISK OUTPUT, @TOPLAMISK OUTPUT, @KDV OUTPUT, @KAYIT_ID"), apSepet);
    prosedurEkle(QStringLiteral("ap_SepetKarsilanabilirTutar"), QStringLiteral("@CARIKOD, @PLASIYERMI, @PLASIYERKODU, @TERMINALNO, @TUMU"), apSepetKarsilanabilirTutar);
    prosedurEkle(QStringLiteral("ap_SepetDelete"), QStringLiteral("@CARIKOD, @PLASIYERMI, @PLASIYERKODU, @TERMINALNO, @TUMU"), apSepetDelete);
    prosedurEkle(QStringLiteral("ap_SepetDeleteID"), QStringLiteral("@KEY"), apSepetDeleteID);
    prosedurEkle(QStringLiteral("ap_StokSepetListesi"), QStringLiteral("@STOKKODU"), apStokSepetListesi);
    prosedurEkle(QStringLiteral("ap_StokBilgiGetir"), QStringLiteral("@STOK_KODU, @CARIKOD"), apStokBilgiGetir);
    prosedurEkle(QStringLiteral("ap_BekleyenSiparisMiktar"), QStringLiteral("@STOKKODU, @CARIKODU"), apBekleyenSiparisMiktar);
    prosedurEkle(QStringLiteral("ap_CariSepetSevkTipiGetir"), QStringLiteral("@CARIKOD, @TIP"), apCariSepetSevkTipiGetir);
    prosedurEkle(QStringLiteral("ap_SiparisKaydetDepo"), QStringLiteral("@CARIKOD, @PLASIYERMI, @PLASIYERKODU, @TERMINALNO, @TUMU, @SIPARISNOT, @SEVKTIPI, @SEVKFIRMA, @NAKLIYE, @SUBEKODU, @DEPOKODU, @MESAJ OUTPUT, @GONDERENID"), apSiparisKaydetDepo);
    prosedurEkle(QStringLiteral("ap_OdemeyeYonlendir"), QStringLiteral("@CARIKOD, @TUTAR, @NAKLIYE, @PLASIYERMI"), apOdemeyeYonlendir);
    prosedurEkle(QStringLiteral("ap_OdemeIstekKaydet"), QStringLiteral("@CARIKOD, @PLASIYERMI, @PLASIYERKODU, @TERMINALNO, @TUMU, @SIPARISNOT, @SEVKTIPI, @SEVKFIRMA, @GONDERENID, @NAKLIYE, @SUBEKODU, @DEPOKODU, @TUTAR, @ODEMENO OUTPUT"), apOdemeIstekKaydet);
    prosedurEkle(QStringLiteral("ap_SepetCariDegisim"), QStringLiteral("@EskiCariKod, @YeniCariKod, @PLASIYERKODU, @TumSepet"), apSepetCariDegisim);
}

} // namespace Standin
