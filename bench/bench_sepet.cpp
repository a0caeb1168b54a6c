// The basket on a generated catalogue: loading a 200-line basket ("ap_Sepet") and sending it as
// one order ("ap_SiparisKaydetDepo"), each through the program's query layer and as the bare
// statements the stand-in procedure runs (prepared QSqlQuery, same values). Reports the medians
// and their ratio.
// Usage: bench_sepet <folder with sirket.db and netsis.db> [lines] [rounds]
// (build/bench/bench_demoveri <folder> milyon writes such a folder; the basket rows it adds to
// customer B1001 are removed again at the end)
#include "standin/SepetProsedurleri.h"
#include "standin/Standin.h"

#include "base/Database.h"
#include "base/DbError.h"
#include "base/Query.h"
#include "base/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString Cari = QStringLiteral("B1001");

QSqlQuery calistir(const QString& sql, const QVariantList& degerler = {})
{
    QSqlQuery q(Database::connection(Database::Sirket));
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(DbError::Kind::Statement, q.lastError().text(), sql);
    for (const QVariant& v : degerler)
        q.addBindValue(v);
    if (!q.exec())
        throw DbError(DbError::Kind::Statement, q.lastError().text(), sql);
    return q;
}

// Every value of every row, as a caller would read them.
QList<QVariantList> hepsiniOku(QSqlQuery& q)
{
    QList<QVariantList> out;
    const int n = q.record().count();
    while (q.next()) {
        QVariantList r;
        for (int i = 0; i < n; ++i)
            r << q.value(i);
        out << r;
    }
    return out;
}

// A fresh basket of `satir` approved lines of products that have a price.
void sepetiDoldur(int satir)
{
    Transaction tx(Database::Sirket);
    calistir(QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = ?"), {Cari});
    calistir(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no,"
                            " cep_isk, kayit_id, sp_not, OZELFIYAT, sp_onay)"
                            " SELECT ?, stok_kodu, 2, 'H', '', 1, 0, ?, '', 0, 1 FROM tb_stoksabit"
                            " WHERE liste_fiyati > 0 AND bayi_gorsun = 'E' ORDER BY stok_kodu LIMIT ?"),
             {Cari, Cari, satir});
    tx.commit();
}

ProcedureCall kapsamCagrisi()
{
    ProcedureCall c;
    c.params = {{QStringLiteral("CARIKOD"), Cari}, {QStringLiteral("PLASIYERMI"), QStringLiteral("H")},
                {QStringLiteral("PLASIYERKODU"), QString()}, {QStringLiteral("TERMINALNO"), 1},
                {QStringLiteral("TUMU"), true}};
    return c;
}

// ---- through the program's layer ----

void sepetBind(Query& q)
{
    q.bind(QStringLiteral("@CARIKOD"), Cari);
    q.bind(QStringLiteral("@PLASIYERMI"), QStringLiteral("H"));
    q.bind(QStringLiteral("@PLASIYERKODU"), QString());
    q.bind(QStringLiteral("@TERMINALNO"), 1);
    q.bind(QStringLiteral("@TUMU"), true);
}

int sepetKatmanla()
{
    Query q;
    q.procedure(QStringLiteral("ap_Sepet"));
    sepetBind(q);
    q.bindOut(QStringLiteral("@BRUTTUTAR"), QMetaType::Double);
    q.bindOut(QStringLiteral("@SATIRISK"), QMetaType::Double);
    q.bindOut(QStringLiteral("@TOPLAMISK"), QMetaType::Double);
    q.bindOut(QStringLiteral("@KDV"), QMetaType::Double);
    q.bindNull(QStringLiteral("@KAYIT_ID"));
    int n = 0;
    for (q.open(); !q.eof(); q.next())
        if (!q.currentRow().isEmpty())
            ++n;
    q.output(QStringLiteral("@BRUTTUTAR"));
    return n;
}

void siparisKatmanla()
{
    Query q;
    q.procedure(QStringLiteral("ap_SiparisKaydetDepo"));
    sepetBind(q);
    q.bind(QStringLiteral("@SIPARISNOT"), QStringLiteral("bench"));
    q.bind(QStringLiteral("@SEVKTIPI"), QString());
    q.bind(QStringLiteral("@SEVKFIRMA"), QStringLiteral("KARGO"));
    q.bind(QStringLiteral("@NAKLIYE"), false);
    q.bind(QStringLiteral("@SUBEKODU"), QStringLiteral("0"));
    q.bind(QStringLiteral("@DEPOKODU"), 1);
    q.bindOut(QStringLiteral("@MESAJ"), QMetaType::QString);
    q.bind(QStringLiteral("@GONDERENID"), Cari);
    q.exec();
}

// ---- bare: the statements the procedures run ----

// The basket rows of the scope and the catalogue rows of their products, as the procedures read
// them; the basket rows are returned.
QList<QVariantList> sepetVeKatalog(bool yalnizOnayli)
{
    const Standin::KatalogSorgusu satirSorgusu = Standin::sepetSatirSorgusu(kapsamCagrisi(), yalnizOnayli);
    QSqlQuery satirlar = calistir(satirSorgusu.sql, satirSorgusu.degerler);
    const QList<QVariantList> rows = hepsiniOku(satirlar);
    QStringList stoklar;
    for (const QVariantList& r : rows)
        stoklar << r.at(2).toString();
    const Standin::KatalogSorgusu k = Standin::sepetKatalogSorgusu(stoklar, Cari);
    QSqlQuery katalog = calistir(k.sql, k.degerler);
    hepsiniOku(katalog);
    return rows;
}

int sepetCiplak()
{
    return int(sepetVeKatalog(false).size());
}

void siparisCiplak()
{
    Transaction tx(Database::Sirket);
    calistir(QStringLiteral("UPDATE tb_sepet SET sp_onay = sp_onay WHERE 0"));
    const QList<QVariantList> rows = sepetVeKatalog(true);
    QSqlQuery no = calistir(QStringLiteral("SELECT IFNULL(MAX(siparis_no), 0) + 1 FROM tb_siparis"));
    no.next();
    const qint64 sipNo = no.value(0).toLongLong();
    calistir(QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, onaylanmis, kilitli, muhasebe_onay, siparis_not,"
                            " plasiyer_kodu, kayit_carikodu, terminal_no, toplam, brut_toplam, iskonto, kdv, genel_toplam,"
                            " sevk_tipi, sevk_firma, nakliye, sube_kodu, depo_kodu, gonderen_id)"
                            " VALUES (?, ?, 'H', 'H', 'H', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {sipNo, Cari, QStringLiteral("bench"), QString(), Cari, 1, 0, 0, 0, 0, 0, QString(), QStringLiteral("KARGO"), 0,
              QStringLiteral("0"), QStringLiteral("1"), Cari});
    int sira = 0;
    for (const QVariantList& r : rows) {
        calistir(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, sira, cari_kodu, stok_kodu, miktar, fiyat, iskonto1,"
                                " iskonto2, iskonto3, netfiyat, aciklama, cep_isk, ozel_fiyat, kdv_orani)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {sipNo, ++sira, Cari, r.at(2), r.at(3), 1.0, 0, 0, 0, 1.0, QString(), 0, 0, 20});
        calistir(QStringLiteral("DELETE FROM tb_sepet WHERE inckeyno = ?"), {r.at(0)});
    }
    tx.commit();
}

template <typename F>
double olc(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

double medyan(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "kullanım: bench_sepet <klasör> [satır] [tur]\n");
        return 2;
    }
    const QDir klasor(args.at(1));
    const int satir = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 200;
    const int tur = args.size() > 3 ? qMax(1, args.at(3).toInt()) : 9;
    if (!Standin::klasoreBaglan(klasor.absolutePath())) {
        std::fprintf(stderr, "%s içinde sirket.db ve netsis.db yok (bench_demoveri <klasör> milyon)\n",
                     qPrintable(klasor.absolutePath()));
        return 2;
    }

    try {
        std::vector<double> sepetK, sepetC, siparisK, siparisC;
        sepetiDoldur(satir);
        int okunan = 0;
        for (int i = 0; i < tur; ++i) {
            sepetK.push_back(olc([&] { okunan = sepetKatmanla(); }));
            sepetC.push_back(olc([&] { sepetCiplak(); }));
        }
        for (int i = 0; i < tur; ++i) {
            sepetiDoldur(satir);
            siparisK.push_back(olc(siparisKatmanla));
            sepetiDoldur(satir);
            siparisC.push_back(olc(siparisCiplak));
        }
        calistir(QStringLiteral("DELETE FROM tb_siparisdetay WHERE siparis_no IN (SELECT siparis_no FROM tb_siparis"
                                " WHERE cari_kodu = ? AND siparis_not = 'bench')"), {Cari});
        calistir(QStringLiteral("DELETE FROM tb_siparis WHERE cari_kodu = ? AND siparis_not = 'bench'"), {Cari});
        calistir(QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = ?"), {Cari});

        const double sk = medyan(sepetK), sc = medyan(sepetC), ok = medyan(siparisK), oc = medyan(siparisC);
        std::printf("satir=%d okunan=%d tur=%d\n", satir, okunan, tur);
        std::printf("ap_Sepet            katman_medyan_ms=%.1f ciplak_medyan_ms=%.1f oran=%.2f\n", sk, sc, sk / sc);
        std::printf("ap_SiparisKaydetDepo katman_medyan_ms=%.1f ciplak_medyan_ms=%.1f oran=%.2f\n", ok, oc, ok / oc);
    } catch (const DbError& e) {
        std::fprintf(stderr, "hata: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
