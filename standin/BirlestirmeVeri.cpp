/*
 * Seeds sample order data into two databases at once. For each of five sample orders whose
 * customer exists, it writes a portal order marked as transferred, with its lines, into the
 * company database. It also writes the matching ERP order header, lines and extra record into the
 * ERP database. Products are looked up by code or picked by brand, and lines whose product is
 * missing are dropped. Afterwards it copies shelf codes to the ERP stock cards and adds open
 * balance requests; both commits come only after every statement has run.
 */
#include "BirlestirmeVeri.h"

#include "base/AnaPencereYardimcilari.h"
#include "base/Clock.h"
#include "base/Database.h"
#include "base/DbError.h"
#include "base/Transaction.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace Standin {

namespace {

// Prepares the statement on the named connection, binds values by position and executes it. A
// prepare or exec failure is thrown as DbError carrying the statement, which stops the load before
// either commit.
QSqlQuery calistir(const QString& baglanti, const QString& sql, const QVariantList& degerler = {})
{
    QSqlQuery q(Database::connection(baglanti));
    if (!q.prepare(sql))
        throw DbError(DbError::Kind::Statement, q.lastError().text(), sql);
    for (int i = 0; i < degerler.size(); ++i)
        q.bindValue(i, degerler.at(i));
    if (!q.exec())
        throw DbError(DbError::Kind::Statement, q.lastError().text(), sql);
    return q;
}

QVariant ilk(const QString& baglanti, const QString& sql, const QVariantList& degerler = {})
{
    QSqlQuery q = calistir(baglanti, sql, degerler);
    // No row gives an invalid QVariant, which callers test with isValid or turn into an empty
    // string or 0.
    return q.next() ? q.value(0) : QVariant();
}

struct Kalem {
    QString stok;
    // teslim is written as FIRMA_DOVTUT and isk1 is a percent off the list price; both default to
    // 0.
    double miktar = 0, teslim = 0, isk1 = 0;
    QString not_;
};

struct Siparis {
    QString no, cari;
    // sube 1 uses warehouse 2 and any other branch uses warehouse 1; gunOnce is how many days
    // before today the order is dated.
    int sube = 0, gunOnce = 0;
    QList<Kalem> kalemler;
    QString aciklama;
};

QString zaman(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace

void birlestirmeVerisiYukle(const QString& sirket, const QString& erp)
{
    auto urun = [&](const QString& kod) {
        return ilk(sirket, QStringLiteral("SELECT stok_kodu FROM tb_stoksabit WHERE stok_kodu = ?"), {kod}).toString();
    };
    auto markadan = [&](const QString& marka) {
        // Picks the brand's product with the largest total stock balance, with ties broken by
        // code. Codes containing _K are skipped, and the underscore is escaped so it is not a
        // wildcard. Returns an empty string when the brand has no product.
        return ilk(sirket, QStringLiteral("SELECT s.stok_kodu FROM tb_stoksabit s WHERE s.marka_kodu = ? AND s.stok_kodu NOT LIKE '%\\_K%' ESCAPE '\\'"
                                          " ORDER BY (SELECT IFNULL(SUM(b.miktar), 0) FROM tb_stokbakiye b WHERE b.stok_kodu = s.stok_kodu) DESC,"
                                          " s.stok_kodu LIMIT 1"),
                   {marka}).toString();
    };
    const QString balata = urun(QStringLiteral("BSC-0986494104"));
    const QString debriyaj = urun(QStringLiteral("SCH-3000951"));
    const QString filtre = urun(QStringLiteral("MNN-W7128"));
    const QString triger = urun(QStringLiteral("GTS-K015603XS"));
    const QString far = urun(QStringLiteral("HLL-1N0009295"));
    const QString disk = urun(QStringLiteral("FRD-DDF1550"));
    const QString isbir = markadan(QStringLiteral("ISK"));
    const QString yesil = markadan(QStringLiteral("YSN"));

    // A product that was not found is an empty string here, and such lines are removed below; for
    // example, if the disc code is missing, order 103 keeps only its other two lines.
    const QList<Siparis> siparisler = {
        {QStringLiteral("E00000000000101"), QStringLiteral("B1001"), 0, 5,
         {{balata, 10, 4, 10, QStringLiteral("Raf önüne")}, {debriyaj, 12}, {filtre, 2.5}, {triger, 3}},
         QStringLiteral("Kalanlar stok gelince gönderilsin.")},
        {QStringLiteral("E00000000000102"), QStringLiteral("B1001"), 0, 2, {{debriyaj, 5}, {far, 4}}, QString()},
        {QStringLiteral("E00000000000103"), QStringLiteral("B1002"), 0, 3, {{disk, 3, 1.5}, {isbir, 6}, {triger, 2}},
         QStringLiteral("Fren diskleri çift gönderilsin.")},
        {QStringLiteral("E00000000000104"), QStringLiteral("B1003"), 1, 1, {{balata, 8}, {isbir, 2}}, QString()},
        {QStringLiteral("E00000000000105"), QStringLiteral("B1004"), 0, 4, {{yesil, 5}, {filtre, 1.5}}, QString()},
    };

    const QDate bugun = Clock::today();
    Transaction ts(sirket);
    Transaction te(erp);
    QStringList kullanilan;
    for (const Siparis& s : siparisler) {
        // Orders whose customer is missing from tb_carisabit are skipped entirely and written to
        // neither database.
        if (!ilk(sirket, QStringLiteral("SELECT cari_kod FROM tb_carisabit WHERE cari_kod = ?"), {s.cari}).isValid())
            continue;
        QList<Kalem> kalemler;
        for (const Kalem& k : s.kalemler)
            if (!k.stok.isEmpty())
                kalemler << k;
        if (kalemler.isEmpty())
            continue;
        // For example, gunOnce 5 dates the order five days before today at 10:30; the portal order
        // is recorded an hour earlier and approved at that time.
        const QDateTime tarih(bugun.addDays(-s.gunOnce), QTime(10, 30));
        const QString plasiyer = ilk(sirket, QStringLiteral("SELECT plasiyer_kodu FROM tb_carisabit WHERE cari_kod = ?"), {s.cari}).toString();
        const QString depo = s.sube == 1 ? QStringLiteral("2") : QStringLiteral("1");

        // The portal order the ERP order came from, recorded as transferred.
        calistir(sirket, QStringLiteral("INSERT INTO tb_siparis (cari_kodu, tarih, onaylanmis, kilitli, muhasebe_onay, siparis_not, kayit_carikodu,"
                                        " terminal_no, sube_kodu, depo_kodu, gonderen_id, entegre, entegre_no, onaylayan, aktaran, onay_tarih)"
                                        " VALUES (?, ?, 'E', 'H', 'E', ?, ?, 1, ?, ?, ?, 'E', ?, 'D001', 'D001', ?)"),
                 {s.cari, zaman(tarih.addSecs(-3600)), s.aciklama, s.cari, QString::number(s.sube), depo, s.cari, s.no, zaman(tarih)});
        // The new portal order's row id, read on the same connection right after the insert, links
        // the detail lines, the temp rows and the ERP header's description.
        const qint64 portal = ilk(sirket, QStringLiteral("SELECT last_insert_rowid()")).toLongLong();

        double brut = 0, net = 0;
        int kn = 0;
        for (const Kalem& k : kalemler) {
            ++kn;
            const double bf = ilk(sirket, QStringLiteral("SELECT liste_fiyati FROM tb_stoksabit WHERE stok_kodu = ?"), {k.stok}).toDouble();
            // For example, list price 100 with isk1 10 gives net 90; for 10 pieces, brut grows by
            // 1000 and net by 900.
            const double nf = bf * (1 - k.isk1 / 100.0);
            brut += bf * k.miktar;
            net += nf * k.miktar;
            calistir(sirket, QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, sira, cari_kodu, stok_kodu, miktar, fiyat, netfiyat, kdv_orani, ISK1)"
                                            " VALUES (?, ?, ?, ?, ?, ?, ?, 20, ?)"),
                     {portal, kn, s.cari, k.stok, k.miktar, bf, nf, k.isk1});
            // Lines not fully delivered are also listed in tb_siparis_temp under the portal order
            // number as text.
            if (k.teslim < k.miktar)
                calistir(sirket, QStringLiteral("INSERT INTO tb_siparis_temp (siparis_no, stok_kodu) VALUES (?, ?)"),
                         {QString::number(portal), k.stok});
            calistir(erp, QStringLiteral(
                              "INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR, STHAR_TARIH, STHAR_TESTAR,"
                              " STHAR_ACIKLAMA, STHAR_CARIKOD, SUBE_KODU, DEPO_KODU, SIRA, STHAR_GCMIK, STHAR_BF, STHAR_NF, STHAR_KDV,"
                              " STHAR_SATISK, STHAR_ODEGUN, VADE_TARIHI, EKALAN1, STRA_SIPKONT, FIRMA_DOVTUT)"
                              " VALUES (?, ?, '6', 'C', 'H', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 20, ?, 30, ?, ?, ?, ?)"),
                     {ReelCode(k.stok), s.no, zaman(tarih), zaman(tarih.addDays(3)), s.cari, s.cari, s.sube, depo.toInt(), kn, k.miktar,
                      bf, nf, k.isk1 / 100000.0, zaman(tarih.addDays(30)), k.not_, kn, k.teslim});
            // A product used in several orders is listed once per line, so its shelf is copied
            // more than once.
            kullanilan << k.stok;
        }
        // Totals take 20 percent tax on the net, matching the rate written to each line; for
        // example, net 900 gives tax 180 and a grand total of 1080.
        calistir(sirket, QStringLiteral("UPDATE tb_siparis SET brut_toplam = ?, toplam = ?, iskonto = ?, kdv = ?, genel_toplam = ? WHERE siparis_no = ?"),
                 {brut, net, brut - net, net * 0.2, net * 1.2, portal});
        // The ERP header's description carries the portal order number, and its line count is the
        // number of kept lines.
        calistir(erp, QStringLiteral("INSERT INTO TBLSIPAMAS (FATIRS_NO, FTIRSIP, SUBE_KODU, CARI_KODU, TARIH, SIPARIS_TEST, FIYATTARIHI, KOSULTARIHI,"
                                     " FIILI_TARIH, TIPI, PLA_KODU, ACIKLAMA, BRUTTUTAR, SAT_ISKT, KDV, GENELTOPLAM, FATKALEM_ADEDI, KAYITYAPANKUL)"
                                     " VALUES (?, '6', ?, ?, ?, ?, ?, ?, ?, 2, ?, ?, ?, ?, ?, ?, ?, 'DESTEK01')"),
                 {s.no, s.sube, s.cari, zaman(tarih), zaman(tarih.addDays(3)), zaman(tarih), zaman(tarih), zaman(tarih), plasiyer,
                  QString::number(portal), brut, brut - net, net * 0.2, net * 1.2, kalemler.size()});
        calistir(erp, QStringLiteral("INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK3, ACIK4, ACIK8) VALUES (?, '6', ?, ?, 'BVAR', 'KARGO', ?)"),
                 {s.sube, s.no, s.cari, s.aciklama});
    }
    // Shelves of the ERP stock cards, for the picking order of the control sheet.
    for (const QString& k : std::as_const(kullanilan))
        calistir(erp, QStringLiteral("UPDATE TBLSTSABIT SET KULL1S = ? WHERE STOK_KODU = ?"),
                 {ilk(sirket, QStringLiteral("SELECT IFNULL(raf_kodu, '') FROM tb_stoksabit WHERE stok_kodu = ?"), {k}), ReelCode(k)});

    // Requests of customers and salespeople on these balances.
    auto istek = [&](const QString& cari, const QString& stok, const QString& no, const QString& islem, const QString& not_) {
        if (stok.isEmpty())
            return;
        // The request takes the line's remaining quantity from the ERP order; a product that is
        // not on that order gives no row and no request.
        const QVariant kalan = ilk(erp, QStringLiteral("SELECT STHAR_GCMIK - FIRMA_DOVTUT FROM TBLSIPATRA WHERE FISNO = ? AND STOK_KODU = ?"),
                                   {no, ReelCode(stok)});
        if (!kalan.isValid())
            return;
        calistir(sirket, QStringLiteral("INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum,"
                                        " ACIKLAMA, KAYITID, TERMINALNO) VALUES (?, ?, ?, ?, ?, ?, 'A', ?, ?, 1)"),
                 {cari, zaman(QDateTime(bugun, QTime(0, 0))), stok, no, kalan, islem, not_, cari});
    };
    // Each request is added only when its product was found and its line exists, so a skipped
    // order produces no request.
    istek(QStringLiteral("B1002"), disk, QStringLiteral("E00000000000103"), QStringLiteral("IPTAL"), QStringLiteral("Müşteri kalanı istemiyor."));
    istek(QStringLiteral("B1001"), balata, QStringLiteral("E00000000000101"), QStringLiteral("SEVK"), QStringLiteral("Bugün sevk edilsin."));
    istek(QStringLiteral("B1001"), far, QStringLiteral("E00000000000102"), QStringLiteral("SEVK"), QStringLiteral("Bugün sevk edilsin."));
    // Both commits follow all the writes, ERP first; a throw anywhere above reaches neither.
    te.commit();
    ts.commit();
}

} // namespace Standin
