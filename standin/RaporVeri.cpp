/*
 * Seeds the report pages with sample rows in two databases, picking products from `kodlar` by
 * index arithmetic, so the same code list and day always give the same rows. Goods-receipt lines
 * go into the ERP database in one transaction, which commits first. Price history, the search log,
 * the tracking list and, with `demo`, card payments then go into the company database in a second
 * transaction. The purchase and list prices come from `tb_stoksabit` through one prepared
 * statement that is reused for every code. An empty code list writes nothing.
 */
#include "RaporVeri.h"
#include "Deyim.h"

#include "base/Clock.h"
#include "base/Database.h"
#include "base/DbError.h"
#include "base/Transaction.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace Standin {

namespace {

using Deyim::calistir;
using Deyim::hazirla;

// The time is always a quarter past the given hour, with milliseconds; hour 9 gives "…
// 09:15:00.000".
QString zaman(const QDate& d, int saat)
{
    return QDateTime(d, QTime(saat, 15)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace

void raporVerisiYukle(const QString& sirket, const QString& erp, const QStringList& kodlar, bool demo)
{
    if (kodlar.isEmpty())
        return;
    const QDate bugun = Clock::today();
    const int n = int(kodlar.size());
    QSqlQuery fiyat = hazirla(sirket, QStringLiteral("SELECT alis_fiat1, liste_fiyati FROM tb_stoksabit WHERE stok_kodu = ?"));
    // Returns (purchase price, list price), or (0, 0) for a code missing from `tb_stoksabit`.
    // `finish()` releases the result so the same prepared statement can run again for the next
    // code.
    auto fiyatlar = [&fiyat](const QString& kod) {
        calistir(fiyat, {kod});
        const QPair<double, double> f = fiyat.next() ? qMakePair(fiyat.value(0).toDouble(), fiyat.value(1).toDouble()) : qMakePair(0.0, 0.0);
        fiyat.finish();
        return f;
    };
    {
        // Goods received from the supplier on each of the last 20 days.
        Transaction tx(erp);
        QSqlQuery kalem = hazirla(erp, QStringLiteral(
            "INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_BGTIP, STHAR_TARIH, STHAR_ACIKLAMA,"
            " STHAR_CARIKOD, SUBE_KODU, DEPO_KODU, SIRA, STHAR_GCMIK, STHAR_BF, STHAR_NF, STHAR_KDV) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        // 20 days with 6 lines each make 120 rows. All lines of one day share the receipt number
        // "G" plus yyyyMMdd and are numbered 1 to 6 in SIRA, at hours 9 to 14.
        for (int g = 0; g < 20; ++g) {
            const QDate gun = bugun.addDays(-g);
            const QString fis = QStringLiteral("G%1").arg(gun.toString(QStringLiteral("yyyyMMdd")));
            for (int k = 0; k < 6; ++k) {
                const QString kod = kodlar.at((g * 17 + k * 5) % n);
                const double alis = fiyatlar(kod).first;
                calistir(kalem, {kod, fis, QStringLiteral("2"), QStringLiteral("G"), QStringLiteral("F"), zaman(gun, 9 + k),
                                 QStringLiteral("T0001"), QStringLiteral("T0001"), 0, 1, k + 1, double(10 + (g * 7 + k * 3) % 40),
                                 alis, alis, 20.0});
            }
        }
        // Committing here keeps the receipts even if a later step on the company database fails.
        tx.commit();
    }
    // This one transaction covers every company-database insert below, including the demo part, up
    // to the final commit.
    Transaction tx(sirket);
    {
        // List prices raised in the last two weeks; the history keeps the price before.
        QSqlQuery gecmis = hazirla(sirket, QStringLiteral(
            "INSERT INTO tb_fiyatgecmisi (stok_kodu, tarih, eski_fiyat, yeni_fiyat) VALUES (?,?,?,?)"));
        // At most 24 rows, dated from today back to 13 days ago. The old price is the new one
        // divided by 1.08 and rounded to cents, so 108.00 gives 100.00.
        for (int i = 0; i < qMin(n, 24); ++i) {
            const QString kod = kodlar.at((i * 11 + 3) % n);
            const double yeni = fiyatlar(kod).second;
            calistir(gecmis, {kod, zaman(bugun.addDays(-(i % 14)), 8), std::round(yeni / 1.08 * 100.0) / 100.0, yeni});
        }
    }
    {
        // The searches the customers ran.
        QSqlQuery arama = hazirla(sirket, QStringLiteral(
            "INSERT INTO TB_ARAMA (KULLID, TERMINALNO, KISIT1, SONUC, AKTIFSURE, LOGINID, TARIH) VALUES (?,?,?,?,?,?,?)"));
        const char* const kisitlar[] = {"[Hızlı Arama] FREN BALATASI", "[Tedarikçi] BOSCH", "[Hızlı Arama] 0986494104",
                                        "[Araç Marka] RENAULT [Araç Model] CLIO", "[Hızlı Arama] YAĞ FİLTRESİ"};
        // 15 searches rotate over the users B1001 to B1003 and the five criteria. Result counts
        // are (i*7) % 40, hours run from 9 to 16 and days go back 0 to 4. These timestamps carry
        // no milliseconds.
        for (int i = 0; i < 15; ++i)
            calistir(arama, {QStringLiteral("B%1").arg(1001 + i % 3), 1, QString::fromUtf8(kisitlar[i % 5]), (i * 7) % 40,
                             double(3 + i), 0, QDateTime(bugun.addDays(-(i % 5)), QTime(9 + i % 8, i * 3 % 60)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    }
    {
        // The first customer waits for products in each state: two have arrived.
        QSqlQuery durum = hazirla(sirket, QStringLiteral("SELECT stok_kodu FROM tb_stoksabit WHERE durum_kodu = ? AND bayi_gorsun = 'E'"
                                                  " ORDER BY stok_kodu LIMIT 1"));
        QSqlQuery takip = hazirla(sirket, QStringLiteral(
            "INSERT OR IGNORE INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR, onay) VALUES (?,?,?,0)"));
        const char* const durumlar[] = {"1VAR", "2KRT", "5YOK", "3YOL"};
        // Takes the lowest-coded visible product in each state. A state with no such product is
        // skipped. The quantities are 2, 4, 6 and 8. INSERT OR IGNORE leaves an existing
        // customer/product pair untouched.
        for (int i = 0; i < 4; ++i) {
            calistir(durum, {QString::fromLatin1(durumlar[i])});
            if (!durum.next())
                continue;
            const QString kod = durum.value(0).toString();
            durum.finish();
            calistir(takip, {QStringLiteral("B1001"), kod, double(2 + i * 2)});
        }
    }
    if (demo) {
        // Card payments of the last days, already announced, for the virtual-POS report; the
        // customer name is joined from the account. Two fall on today, the report's default day.
        QSqlQuery odeme = hazirla(sirket, QStringLiteral(
            "INSERT INTO tb_snlps_odeme (CARI_KOD, CARI_ISIM, TUTAR, ISLEMTARIHI, BILDIRILDI, BANKAADI, TAKSITSAYISI,"
            " KARTUZERINDEKIISIM, ONAYKODU, ISLEMNO, KOMISYONLUTUTAR, KARTNO, IS3D)"
            " SELECT cari_kod, cari_isim, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ? FROM tb_carisabit WHERE cari_kod = ?"));
        // `gunOnce` 0 means today, placed `dakikaOnce` minutes before now. Other days use a fixed
        // time derived from the row's position.
        struct Odeme {
            const char* cari; int gunOnce; int dakikaOnce; double tutar; const char* banka; int taksit; const char* sahip;
            bool ucD;
        };
        const Odeme odemeler[] = {
            {"B1001", 0, 45, 6480.0, "Garanti BBVA", 3, "MEHMET YILDIZ", true},
            {"B1004", 0, 150, 2315.75, "Akbank", 1, "KEVIN O'NEIL", true},
            {"B1002", 1, 0, 15400.0, "Yapı Kredi", 6, "SERKAN ÖZDEMİR", true},
            {"B1005", 2, 0, 980.0, "Ziraat Bankası", 1, "HAKAN ŞİŞLİ", false},
            {"B1003", 3, 0, 4725.5, "İş Bankası", 2, "ALİ KAYA", true},
            {"B1001", 6, 0, 11250.0, "QNB", 4, "AYŞE YILDIZ", false},
        };
        const QDateTime simdi = Clock::now();
        int sira = 0;
        for (const Odeme& o : odemeler) {
            ++sira;
            // For earlier days the time is (9 + sira):(5 * sira); the third row, one day back,
            // gets 12:15.
            const QDateTime an = o.gunOnce == 0 ? simdi.addSecs(-60 * o.dakikaOnce)
                                                : QDateTime(bugun.addDays(-o.gunOnce), QTime(9 + sira, 5 * sira));
            // Adds 1.5% per instalment beyond the first: 15400 in 6 instalments gives 15400 ×
            // 1.075 = 16555.00.
            const double komisyonlu = std::round(o.tutar * (1.0 + 0.015 * (o.taksit - 1)) * 100.0) / 100.0;
            // The approval code is "7" followed by 40213 + sira*977. The transaction number is
            // "SP", the date and 700 + sira padded to five digits, such as "00703". The card
            // number ends in 3100 + sira*7. The INSERT … SELECT writes nothing for a customer code
            // missing from `tb_carisabit`.
            calistir(odeme, {o.tutar, an.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QString::fromUtf8(o.banka), o.taksit,
                             QString::fromUtf8(o.sahip), QStringLiteral("7%1").arg(40213 + sira * 977),
                             QStringLiteral("SP%1%2").arg(an.toString(QStringLiteral("yyyyMMdd"))).arg(700 + sira, 5, 10, QLatin1Char('0')),
                             komisyonlu, QStringLiteral("5400********%1").arg(3100 + sira * 7), o.ucD ? 1 : 0,
                             QString::fromLatin1(o.cari)});
        }
        // Sets the flag on every row of `tb_ayarlar`.
        calistir(sirket, QStringLiteral("UPDATE tb_ayarlar SET MUADIL_AYRIEKRAN = 1"));
    }
    tx.commit();
}

} // namespace Standin
