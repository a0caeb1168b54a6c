#include "OnayVeri.h"
#include "Deyim.h"

#include "base/AnaPencereYardimcilari.h"
#include "base/Clock.h"
#include "base/Database.h"
#include "base/DbError.h"
#include "base/Transaction.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace Standin {

namespace {

using Deyim::calistir;
using Deyim::hazirla;

// Runs a prepared statement with the given values and returns every result row as a list of its
// column values in SELECT order; a query with no rows gives an empty list.
QList<QVariantList> oku(const QString& baglanti, const QString& sql, const QVariantList& degerler = {})
{
    QSqlQuery q = hazirla(baglanti, sql);
    calistir(q, degerler);
    QList<QVariantList> out;
    while (q.next()) {
        QVariantList r;
        for (int i = 0; i < q.record().count(); ++i)
            r << q.value(i);
        out << r;
    }
    return out;
}

// Rounds to two decimals with halves away from zero, e.g. 3.14159 → 314.159 → 314 → 3.14.
double yuvarla2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// With tumStoklar every stock card is copied; otherwise only those in kodlar are copied, one
// lookup per code, so a code with no card adds nothing.
void kartlar(const QString& sirket, const QString& erp, bool tumStoklar, const QStringList& kodlar)
{
    const QList<QVariantList> cariler = oku(sirket, QStringLiteral(
        "SELECT cari_kod, cari_isim, adres1, il, ilce, tel1, plasiyer_kodu, IFNULL(KOSUL_KODU, ''), IFNULL(CARICARPAN, 1)"
        " FROM tb_carisabit ORDER BY cari_kod"));
    QList<QVariantList> stoklar;
    if (tumStoklar) {
        stoklar = oku(sirket, QStringLiteral("SELECT stok_kodu, stok_adi, uretici_kodu, grup_kodu, liste_fiyati, doviz_tipi, kdv_orani"
                                             " FROM tb_stoksabit ORDER BY stok_kodu"));
    } else {
        for (const QString& k : kodlar)
            stoklar += oku(sirket, QStringLiteral("SELECT stok_kodu, stok_adi, uretici_kodu, grup_kodu, liste_fiyati, doviz_tipi,"
                                                  " kdv_orani FROM tb_stoksabit WHERE stok_kodu = ?"), {k});
    }
    Transaction tx(erp);
    // The nine columns read for each customer fill the nine placeholders in the same order, and
    // VADE_GUNU is always 30. INSERT OR REPLACE replaces a row that clashes on a unique key
    // instead of failing, so a repeated run overwrites.
    QSqlQuery cari = hazirla(erp, QStringLiteral(
        "INSERT OR REPLACE INTO TBLCASABIT (CARI_KOD, CARI_ISIM, CARI_ADRES, CARI_IL, CARI_ILCE, CARI_TEL, PLASIYER_KODU,"
        " KOSULKODU, VADE_GUNU, CARICARPAN) VALUES (?,?,?,?,?,?,?,?,30,?)"));
    for (const QVariantList& c : cariler)
        calistir(cari, c);
    QSqlQuery stok = hazirla(erp, QStringLiteral(
        "INSERT OR REPLACE INTO TBLSTSABIT (STOK_KODU, STOK_ADI, URETICI_KODU, GRUP_KODU, SATIS_FIAT1, SAT_DOV_TIP, KDV_ORANI)"
        " VALUES (?,?,?,?,?,?,?)"));
    // Copied by value so the stock code can be rewritten through ReelCode before it is written,
    // leaving the other six columns as read.
    for (QVariantList s : stoklar) {
        s[0] = ReelCode(s.at(0).toString());
        calistir(stok, s);
    }
    tx.commit();
}

void sabahSiparisleri(const QString& sirket, const QStringList& kodlar)
{
    // With fewer than ten stock codes, no orders are written at all.
    if (kodlar.size() < 10)
        return;
    const QDate bugun = Clock::today();
    Transaction tx(sirket);
    QSqlQuery baslik = hazirla(sirket, QStringLiteral(
        "INSERT INTO tb_siparis (cari_kodu, tarih, onaylanmis, kilitli, kilit_sifre, kilit_aciklama, kilit_kullanici, muhasebe_onay,"
        " HATAACK, siparis_not, plasiyer_kodu, kayit_carikodu, terminal_no, sevk_tipi, sevk_firma, nakliye, NAKLIYE_TUTAR,"
        " sube_kodu, depo_kodu, gonderen_id, kosul_kodu, genel_isk1o, genel_isk2o, genel_isk3o)"
        " VALUES (?,?,?,?,?,?,?,'H',?,?,?,?,1,?,?,?,?,?,?,?,?,?,?,?)"));
    QSqlQuery kalem = hazirla(sirket, QStringLiteral(
        "INSERT INTO tb_siparisdetay (siparis_no, sira, cari_kodu, stok_kodu, miktar, fiyat, iskonto1, iskonto2, iskonto3, netfiyat,"
        " aciklama, kdv_orani, ISK1, ISK2, ISK3, ISK4) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    QSqlQuery toplam = hazirla(sirket, QStringLiteral(
        "UPDATE tb_siparis SET toplam = ?, brut_toplam = ?, iskonto = ?, kdv = ?, genel_toplam = ?, genel_isk1t = ?,"
        " genel_isk2t = ?, genel_isk3t = ? WHERE siparis_no = ?"));
    struct Siparis {
        const char* cari;
        int saat, dakika;
        const char* durum;
        const char* sube;
        const char* not_;
        bool plasiyer;
        bool kilitli;
        const char* hata;
        double genel1;
        bool nakliye;
    };
    // One entry per order, in the order they are written; hata marks an order whose transfer
    // failed, and kilitli marks a locked one that gets a reason and a user.
    const Siparis siparisler[] = {
        {"B1002", 8, 12, "H", "0", "", false, false, nullptr, 0, false},
        {"B1001", 8, 40, "H", "0", "Öğlene kadar kargoya verilsin.", true, false, nullptr, 0, false},
        {"B1003", 9, 5, "H", "1", "", false, false, nullptr, 0, false},
        {"B1004", 9, 22, "H", "0", "Fatura adresi değişti, teyit ediniz.", false, true, nullptr, 0, false},
        {"B1001", 9, 48, "X", "0", "", false, false, "Stok kartı bulunamadı: ERP aktarımı yapılamadı", 0, false},
        {"B1002", 10, 15, "H", "1", "Kampanya iskontosu uygulandı.", true, false, nullptr, 5, true},
        {"B1003", 10, 31, "H", "0", "", false, false, nullptr, 0, false},
    };
    int n = 0;
    for (const Siparis& s : siparisler) {
        const QString cari = QString::fromLatin1(s.cari);
        // Reads the customer's condition discounts; a customer without a card or condition gives
        // an empty list or NULLs, and both read as 0 below.
        const QList<QVariantList> k = oku(sirket, QStringLiteral(
            "SELECT IFNULL(k.isk1, 0), IFNULL(k.isk2, 0), IFNULL(k.isk3, 0), c.KOSUL_KODU FROM tb_carisabit c"
            " LEFT JOIN tb_kosul k ON k.kosul_kodu = c.KOSUL_KODU WHERE c.cari_kod = ?"), {cari});
        const double o1 = k.value(0).value(0).toDouble(), o2 = k.value(0).value(1).toDouble(), o3 = k.value(0).value(2).toDouble();
        const QString zaman = QDateTime(bugun, QTime(s.saat, s.dakika)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        const bool kilit = s.kilitli;
        // The 22 values fill the 22 placeholders in order. A locked order gets kilitli 'E' with
        // its password, reason and user. A branch 1 order ships from depot 2 and any other from
        // depot 1. A salesperson order carries plasiyer 01 and sender P001.
        calistir(baslik, {cari, zaman, QString::fromLatin1(s.durum), kilit ? QStringLiteral("E") : QStringLiteral("H"),
                          kilit ? QVariant(QStringLiteral("1234")) : QVariant(),
                          kilit ? QVariant(QStringLiteral("Adres teyidi bekleniyor")) : QVariant(),
                          kilit ? QVariant(QStringLiteral("D001")) : QVariant(),
                          s.hata ? QVariant(QString::fromUtf8(s.hata)) : QVariant(), QString::fromUtf8(s.not_),
                          s.plasiyer ? QStringLiteral("01") : QString(), cari, QStringLiteral("BVAR"), QStringLiteral("KARGO"),
                          s.nakliye ? 1 : 0, s.nakliye ? 150.0 : 0.0, QString::fromLatin1(s.sube),
                          QString::fromLatin1(s.sube) == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1"),
                          s.plasiyer ? QStringLiteral("P001") : cari, k.value(0).value(3), s.genel1, 0.0, 0.0});
        // The new order's key, used as siparis_no for its lines and for the final total update.
        const qint64 no = baslik.lastInsertId().toLongLong();
        double brut = 0, satirNet = 0, kdv = 0;
        const double g = 1 - s.genel1 / 100.0;
        // Two to four lines: order n has 2 + n % 3, so orders 0..6 get 2, 3, 4, 2, 3, 4, 2.
        const int kalemSayisi = 2 + n % 3;
        for (int i = 0; i < kalemSayisi; ++i) {
            // Spreads the picks over the list: with ten codes, order 0 takes indices 3 and 8, and
            // order 1 takes 0, 5 and 0 again, so one order can repeat a stock.
            const QString stok = kodlar.at((n * 7 + i * 5 + 3) % kodlar.size());
            const QList<QVariantList> f = oku(sirket, QStringLiteral("SELECT liste_fiyati, kdv_orani FROM tb_stoksabit WHERE stok_kodu = ?"),
                                              {stok});
            const double fiyat = f.value(0).value(0).toDouble();
            const double oran = f.value(0).value(1).toDouble();
            const double miktar = 1 + (n + i) % 4;
            // The condition discounts compound: 10, 5 and 0 give 0.9 × 0.95 × 1 = 0.855 of list
            // price. g then takes off the order's general discount, e.g. 5 gives 0.95.
            const double L = (1 - o1 / 100) * (1 - o2 / 100) * (1 - o3 / 100);
            // netfiyat is the unit price after both discounts, rounded to four decimals; the first
            // line of each odd-numbered order is marked Acil.
            calistir(kalem, {no, i + 1, cari, stok, miktar, fiyat, o1, o2, o3, std::round(fiyat * L * g * 10000) / 10000,
                             i == 0 && n % 2 ? QStringLiteral("Acil") : QString(), oran, o1, o2, o3, 0.0});
            brut += fiyat * miktar;
            satirNet += fiyat * miktar * L;
            kdv += fiyat * miktar * L * g * oran / 100;
        }
        // toplam is the line net after the general discount, iskonto is the whole discount from
        // list, and genel_toplam is net plus VAT. genel_isk1t is the general discount taken from
        // the line net, e.g. a line net of 1000 with genel1 5 gives net 950 and genel_isk1t 50.
        const double net = satirNet * g;
        const double genel1t = s.genel1 / 100 * satirNet;
        calistir(toplam, {yuvarla2(net), yuvarla2(brut), yuvarla2(brut - net), yuvarla2(kdv), yuvarla2(net + kdv), yuvarla2(genel1t),
                          0.0, 0.0, no});
        ++n;
    }
    tx.commit();
}

} // namespace

void onayVerisiYukle(const QString& sirket, const QString& erp, bool tumStoklar, const QStringList& kodlar, bool sabah)
{
    kartlar(sirket, erp, tumStoklar, kodlar);
    if (!sabah)
        return;
    // In the demo the customer condition applies on branch 1.
    {
        Transaction tx(erp);
        QSqlQuery kosul = hazirla(erp, QStringLiteral("UPDATE TBLSFATUPRM SET C_YEDEK16 = 'E' WHERE SUBE_KODU = 1"));
        calistir(kosul, {});
        tx.commit();
    }
    // The demo's back office numbers ERP orders itself, prints them and may change order lines.
    {
        Transaction tx(sirket);
        QSqlQuery ayar = hazirla(sirket, QStringLiteral("UPDATE tb_ayarlar SET SERIOTOGELSIN = 'E', ISPRINTCHECK = 1, SIPARIS_DEGISIM = 1"));
        calistir(ayar, {});
        tx.commit();
    }
    sabahSiparisleri(sirket, kodlar);
}

} // namespace Standin
