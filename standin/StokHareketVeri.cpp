#include "StokHareketVeri.h"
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

} // namespace

void stokHareketVerisiYukle(const QString& sirket, const QString& erp, const QStringList& kodlar, bool hareketler)
{
    const int yil = Clock::today().year();
    Transaction txSirket(sirket);
    QSqlQuery donem = hazirla(sirket, QStringLiteral("INSERT OR REPLACE INTO TB_STOKTABLO (SIRKET, YIL) VALUES (?, ?)"));
    // INSERT OR REPLACE makes a rerun overwrite a conflicting period row rather than fail; the
    // company name is VELTRA followed by the year.
    for (int y : {yil, yil - 1})
        calistir(donem, {QStringLiteral("VELTRA%1").arg(y), y});
    // Without movements or codes, only the two period rows are committed and the ERP database is
    // not touched.
    if (!hareketler || kodlar.isEmpty()) {
        txSirket.commit();
        return;
    }

    QSqlQuery fiyat = hazirla(sirket, QStringLiteral("SELECT liste_fiyati, alis_fiat1, kdv_orani FROM tb_stoksabit WHERE stok_kodu = ?"));
    QSqlQuery onceki = hazirla(sirket, QStringLiteral("UPDATE tb_stoksabit SET ONCEKI_KOD = ? WHERE stok_kodu = ?"));
    Transaction txErp(erp);
    QSqlQuery satir = hazirla(erp, QStringLiteral(
        "INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR, STHAR_BGTIP, STHAR_TARIH,"
        " STHAR_ACIKLAMA, STHAR_CARIKOD, SUBE_KODU, DEPO_KODU, SIRA, STHAR_GCMIK, STHAR_BF, STHAR_NF, STHAR_KDV,"
        " STHAR_SATISK, STHAR_SATISK2, STHAR_ODEGUN) VALUES (?,?,?,?,?,?,?,?,?,0,?,1,?,?,?,?,?,?,?)"));

    static const char* const musteriler[] = {"B1001", "B1002", "B1003", "B1005"};
    const QDate bugun = Clock::today();
    quint32 tohum = 20261213u;
    // Linear congruential step; the shift drops the low bits, whose cycles are short, before the
    // remainder, so rastgele(7) yields 0 to 6.
    auto rastgele = [&tohum](int n) {
        tohum = tohum * 1664525u + 1013904223u;
        return int((tohum >> 8) % quint32(n));
    };
    int fisNo = 0;
    const int adet = qMin(48, int(kodlar.size()));
    for (int i = 0; i < adet; ++i) {
        const QString kod = kodlar.at(i);
        calistir(fiyat, {kod});
        if (!fiyat.next())
            continue;
        const double liste = fiyat.value(0).toDouble(), alis = fiyat.value(1).toDouble(), kdv = fiyat.value(2).toDouble();
        fiyat.finish();
        // Every sixth product was renamed at the turn of the year.
        const QString eskiKod = i % 6 == 0 ? QStringLiteral("ESK-") + kod : QString();
        if (!eskiKod.isEmpty())
            calistir(onceki, {eskiKod, kod});
        double bakiye = 0;
        auto hareket = [&](const QString& stok, const QDate& gun, bool giris, double miktar, const QString& cari) {
            // Document numbers count across all products: the third movement written, if an entry
            // in year Y, becomes A, then Y, then 00000003.
            const QString fis = QStringLiteral("%1%2%3").arg(giris ? QLatin1Char('A') : QLatin1Char('S')).arg(gun.year())
                                    .arg(++fisNo, 8, 10, QLatin1Char('0'));
            const double bf = giris ? alis : liste;
            const double isk = giris ? 0.0 : 20.0;
            // Entries are purchase waybills at the purchase price with no discount. Exits are
            // sales waybills at list price less 20%, with the discount stored as 20/100000 and 30
            // payment days. The branch is always 0 and the depot is 1 or 2.
            calistir(satir, {stok, fis, giris ? QStringLiteral("4") : QStringLiteral("3"), giris ? QStringLiteral("G") : QStringLiteral("C"),
                             QStringLiteral("H"), QStringLiteral("I"), QDateTime(gun, QTime(10 + rastgele(7), 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                             cari, cari, 1 + rastgele(2), miktar, bf, bf * (1 - isk / 100.0), kdv, isk / 100000.0, 0.0,
                             giris ? 0 : 30});
            bakiye += giris ? miktar : -miktar;
        };
        for (int y : {yil - 1, yil}) {
            const QString stok = y == yil - 1 && !eskiKod.isEmpty() ? eskiKod : kod;
            // Only last year's movements are in bakiye here: 150 in and 40 out give a G row of
            // 110, and a negative balance gives a C row of its absolute value.
            if (y == yil) {
                // The balance the year closed with opens the next one.
                calistir(satir, {kod, QStringLiteral("DEVIR%1").arg(y), QStringLiteral("D"), bakiye >= 0 ? QStringLiteral("G") : QStringLiteral("C"),
                                 QStringLiteral("A"), QVariant(), QDateTime(QDate(y, 1, 1), QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                                 QVariant(), QVariant(), 1, qAbs(bakiye), alis, alis, kdv, 0.0, 0.0, 0});
            }
            for (int ay = 1; ay <= 12; ++ay) {
                if (ay % 2 == 1) {
                    const QDate gun(y, ay, 2 + rastgele(5));
                    // This break leaves the month loop, so once a purchase day reaches today, that
                    // year gets no later movements.
                    if (gun >= bugun)
                        break;
                    hareket(stok, gun, true, 20 + rastgele(41), QStringLiteral("T0001"));
                }
                for (int s = 0, n = 2 + rastgele(2); s < n; ++s) {
                    const QDate gun(y, ay, 8 + s * 7 + rastgele(6));
                    // Only this month's sales stop here; the next month is still tried.
                    if (gun >= bugun)
                        break;
                    hareket(stok, gun, false, 1 + rastgele(6), QString::fromLatin1(musteriler[rastgele(4)]));
                }
            }
        }
    }
    txErp.commit();
    txSirket.commit();
}

void robotKelimeleriYukle(const QString& sirket)
{
    // Each entry pairs a word with its comma-separated misspellings; all six go in within one
    // transaction.
    static const char* const kelimeler[][2] = {
        {"SAFT", "SAF,SHAFT,SAFF"},         {"BALATA", "BALATE,BLATA,PALATA"},
        {"AMORTISOR", "AMORTSOR,AMORTISR,AMORTIZOR"}, {"RULMAN", "RULMN,RULMAN"},
        {"DEBRIYAJ", "DEBREYAJ,DEBRAYAJ,DEBRIAJ"},    {"TERMOSTAT", "TERMOSTA,TERMUSTAT"},
    };
    Transaction tx(sirket);
    QSqlQuery q = hazirla(sirket, QStringLiteral("INSERT INTO tb_robot (d_kelime, y_kelime) VALUES (?, ?)"));
    for (const auto& k : kelimeler)
        calistir(q, {QString::fromLatin1(k[0]), QString::fromLatin1(k[1])});
    tx.commit();
}

} // namespace Standin
