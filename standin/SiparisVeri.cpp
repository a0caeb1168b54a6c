/*
 * Seeds order data into two databases. The sirket connection receives basket orders in the states
 * E, X and H with their lines, and the erp connection receives ERP order lines that are still
 * open. Each part runs in its own transaction, the company part first, and every date is counted
 * back from Clock::now or Clock::today. Products are picked from kodlar by fixed arithmetic, and
 * prices are read from tb_stoksabit, which must already hold those codes.
 */
#include "SiparisVeri.h"
#include "Deyim.h"

#include "base/Clock.h"
#include "base/Database.h"
#include "base/DbError.h"
#include "base/Transaction.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace Standin {

namespace {

using Deyim::calistir;
using Deyim::hazirla;

QString zaman(const QDateTime& t)
{
    // Every seeded date and time is written as text in this millisecond form.
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace

void siparisleriYukle(const QString& sirket, const QString& erp, const QStringList& kodlar)
{
    // With fewer than twelve codes, nothing is seeded and no error is raised.
    if (kodlar.size() < 12)
        return;
    const QDateTime simdi = Clock::now();
    {
        Transaction tx(sirket);
        // Each statement is prepared once and bound again for every order or line.
        QSqlQuery fiyat = hazirla(sirket, QStringLiteral("SELECT liste_fiyati FROM tb_stoksabit WHERE stok_kodu = ?"));
        QSqlQuery baslik = hazirla(sirket, QStringLiteral(
            "INSERT INTO tb_siparis (cari_kodu, tarih, onaylanmis, siparis_not, plasiyer_kodu, kayit_carikodu, terminal_no, toplam,"
            " brut_toplam, kdv, genel_toplam, entegre, entegre_no, onaylayan, aktaran, onay_tarih, siparis_yanit, HATAACK,"
            " gonderen_id) VALUES (?,?,?,?,?,?,1,?,?,?,?,?,?,?,?,?,?,?,?)"));
        QSqlQuery kalem = hazirla(sirket, QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, sira, cari_kodu, stok_kodu, miktar, fiyat, iskonto1,"
                                     " netfiyat, kdv_orani) VALUES (?,?,?,?,?,?,20,?,20)"));
        // sayac counts the orders made so far. An order gets 2 + sayac % 4 lines, and line i uses
        // code (sayac*5 + i*3) mod the list size: with 12 codes, the third order (sayac 2) has 4
        // lines using codes 10, 1, 4 and 7.
        int sayac = 0;
        auto siparis = [&](const QString& cari, const QString& durum, int gunOnce, const QString& not_, bool plasiyer) {
            const QDateTime tarih = simdi.addDays(-gunOnce);
            QList<QPair<QString, double>> satirlar;
            double net = 0;
            for (int i = 0; i < 2 + sayac % 4; ++i) {
                const QString stok = kodlar.at((sayac * 5 + i * 3) % kodlar.size());
                fiyat.addBindValue(stok);
                // A code that is missing from tb_stoksabit throws, and this transaction is never
                // committed.
                if (!fiyat.exec() || !fiyat.next())
                    throw DbError(DbError::Kind::Statement, QStringLiteral("Ürün bulunamadı: %1").arg(stok));
                const double f = fiyat.value(0).toDouble();
                fiyat.finish();
                satirlar << qMakePair(stok, f);
                // net adds up the lines at 80% of the list price, with quantities cycling 1, 2, 3
                // as they are written below: list prices 100 and 50 give 80 + 80 = 160.
                net += f * 0.8 * (1 + i % 3);
            }
            const bool aktarildi = durum == QLatin1String("E");
            ++sayac;
            // The totals are derived from net: toplam is net, brut is net / 0.8, KDV is 0.2 × net
            // and genel is 1.2 × net, so net 160 gives 200, 32 and 192. Transfer fields are filled
            // only for E, with approval 5400 seconds after the order; the error text is filled
            // only for X.
            calistir(baslik, {cari, zaman(tarih), durum, not_, plasiyer ? QStringLiteral("01") : QString(), cari, net, net / 0.8,
                              net * 0.2, net * 1.2, aktarildi ? QStringLiteral("E") : QStringLiteral("H"),
                              aktarildi ? QVariant(QStringLiteral("VLS%1").arg(20260000 + sayac)) : QVariant(),
                              aktarildi ? QVariant(QStringLiteral("Ayşe Kaya")) : QVariant(),
                              aktarildi ? QVariant(QStringLiteral("D001")) : QVariant(),
                              aktarildi ? QVariant(zaman(tarih.addSecs(5400))) : QVariant(),
                              aktarildi ? QVariant(QStringLiteral("Sipariş Netsis'e aktarıldı.")) : QVariant(),
                              durum == QLatin1String("X") ? QVariant(QStringLiteral("Koşul kodu bulunamadı")) : QVariant(),
                              plasiyer ? QStringLiteral("P001") : cari});
            // The new header's number ties its lines to it. Lines get sira 1, 2, … and the same
            // quantity and net price that went into net.
            const qint64 no = baslik.lastInsertId().toLongLong();
            for (int i = 0; i < satirlar.size(); ++i)
                calistir(kalem, {no, i + 1, cari, satirlar.at(i).first, double(1 + i % 3), satirlar.at(i).second,
                                 satirlar.at(i).second * 0.8});
        };
        // Oldest first, so that order numbers grow with the order date as on a real server.
        for (int i = 3; i >= 0; --i)
            siparis(QStringLiteral("B1001"), QStringLiteral("E"), 5 + i * 12, i == 0 ? QStringLiteral("Acil") : QString(), i % 2);
        siparis(QStringLiteral("B1003"), QStringLiteral("E"), 15, QString(), true);
        siparis(QStringLiteral("B1002"), QStringLiteral("E"), 9, QString(), false);
        // This X order is listed on the waiting sheet by ap_Siparis, together with the H orders.
        siparis(QStringLiteral("B1001"), QStringLiteral("X"), 2, QStringLiteral("Kargo ile gönderilsin."), false);
        siparis(QStringLiteral("B1001"), QStringLiteral("H"), 1, QString(), true);
        siparis(QStringLiteral("B1001"), QStringLiteral("H"), 0, QStringLiteral("Öğleden önce teslim lütfen."), false);
        siparis(QStringLiteral("B1002"), QStringLiteral("H"), 0, QString(), false);
        tx.commit();
    }
    {
        Transaction tx(erp);
        // The customer code goes into both STHAR_ACIKLAMA, which ap_MSiparisBak filters on, and
        // STHAR_CARIKOD. The delivered quantity goes into FIRMA_DOVTUT.
        QSqlQuery satir = hazirla(erp, QStringLiteral(
            "INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR, STHAR_TARIH, STHAR_ACIKLAMA,"
            " STHAR_CARIKOD, SUBE_KODU, DEPO_KODU, SIRA, STHAR_GCMIK, STHAR_BF, STHAR_NF, STHAR_KDV, STRA_SIPKONT, FIRMA_DOVTUT)"
            " VALUES (?,?,'6','C','H',?,?,?,0,1,?,?,?,?,20,?,?)"));
        // Ordered, delivered in part: 2,5 of 5 still open, and so on.
        const struct { const char* cari; const char* fis; int gun; double miktar, teslim, fiyat; } acik[] = {
            {"B1001", "VLS202600000901", 40, 5, 2.5, 118.40}, {"B1001", "VLS202600000901", 40, 4, 1, 64.90},
            {"B1001", "VLS202600000902", 12, 3, 0, 212.75},   {"B1001", "VLS202600000902", 12, 10, 7, 18.30},
            {"B1002", "VLS202600000903", 20, 6, 0.5, 45.00},  {"B1003", "VLS202600000904", 8, 2, 0, 980.00}};
        // sira numbers the rows from 1 to 6 and fills both SIRA and STRA_SIPKONT. Each row's
        // product is code sira*7 mod the list size, which for 12 codes gives 7, 2, 9, 4, 11 and 6.
        int sira = 0;
        for (const auto& a : acik) {
            ++sira;
            // Each line is dated at midnight gun days back, so any day range that includes that
            // day will find it.
            const QString t = zaman(QDateTime(Clock::today().addDays(-a.gun), QTime(0, 0)));
            calistir(satir, {kodlar.at((sira * 7) % kodlar.size()), QString::fromLatin1(a.fis), t, QString::fromLatin1(a.cari),
                             QString::fromLatin1(a.cari), sira, a.miktar, a.fiyat, a.fiyat * 0.8, sira, a.teslim});
        }
        tx.commit();
    }
}

} // namespace Standin
