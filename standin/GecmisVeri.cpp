/*
 * Generates two years of order history from a fixed-seed random generator. The ERP orders and
 * their lines go in first (TBLSIPAMAS, TBLSIPATRA); then a second transaction on the company
 * connection writes basket orders (tb_siparis, tb_siparisdetay) and open baskets (tb_sepet).
 * Products come from a slice of the catalogue, shuffled and drawn with skewed demand so that a few
 * sell often. Dealers are B1001 plus every third customer, each with a drawn size. All draws come
 * from one generator in a fixed order, so moving any draw changes every later value.
 */
#include "GecmisVeri.h"

#include "base/Clock.h"
#include "base/Database.h"
#include "base/DbError.h"
#include "base/Transaction.h"

#include <QDateTime>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace Standin {

namespace {

// Prepared on the named connection; a failure throws DbError, and the query can then be bound and
// run many times.
QSqlQuery hazir(const QString& baglanti, const QString& sql)
{
    QSqlQuery q(Database::connection(baglanti));
    if (!q.prepare(sql))
        throw DbError(DbError::Kind::Statement, q.lastError().text(), sql);
    return q;
}

// Binds by position and runs; one prepared query is reused for every row.
void yaz(QSqlQuery& q, const QVariantList& degerler)
{
    for (int i = 0; i < degerler.size(); ++i)
        q.bindValue(i, degerler.at(i));
    if (!q.exec())
        throw DbError(DbError::Kind::Statement, q.lastError().text(), q.lastQuery());
}

struct Urun {
    QString kod;
    double fiyat;
};

QString zamanMetni(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); }

} // namespace

void ticaretGecmisiYukle(const QString& sirket, const QString& erp, int musteriSayisi)
{
    // A fixed seed: with the same catalogue, customer count and clock, the draws repeat.
    std::mt19937 rng(20261213u);
    // rnd(n) draws 0 to n-1, so n must be positive; birim draws from [0, 1) in steps of one
    // millionth.
    auto rnd = [&rng](int n) { return int(rng() % unsigned(n)); };
    auto birim = [&rng]() { return double(rng() % 1000000u) / 1000000.0; };

    // The products that sell at all: every seventh one a dealer may see, in a fixed shuffled
    // order so that the best sellers lie all over the catalogue.
    std::vector<Urun> urunler;
    {
        QSqlQuery q = hazir(sirket, QStringLiteral(
            "SELECT stok_kodu, liste_fiyati FROM tb_stoksabit WHERE rowid % 7 = 3 AND bayi_gorsun = 'E' ORDER BY rowid"));
        if (!q.exec())
            throw DbError(DbError::Kind::Statement, q.lastError().text(), q.lastQuery());
        while (q.next())
            urunler.push_back({q.value(0).toString(), q.value(1).toDouble()});
    }
    // With fewer than 1000 such products no history is written at all.
    if (urunler.size() < 1000)
        return;
    std::shuffle(urunler.begin(), urunler.end(), rng);
    // Demand falls steeply with the rank: the cube of a uniform number puts about half of the
    // lines on the first eighth of the products.
    auto talep = [&]() -> const Urun& {
        const double u = birim();
        // The index is floor(u³ × size), capped at size - 1. Example: with 8000 products, u 0.5
        // gives 0.125 × 8000 = index 1000.
        return urunler[size_t(std::min<double>(double(urunler.size() - 1), std::floor(u * u * u * double(urunler.size()))))];
    };

    const QDate bugun = Clock::today();
    const QDateTime simdi = Clock::now();
    // Dealers that trade: the large one, then every third dealer with a size drawn per dealer.
    struct Bayi { QString kod; int siparis; int kalem; };
    std::vector<Bayi> bayiler = {{QStringLiteral("B1001"), 1300, 40}};
    // Customers 6, 9, 12, … up to musteriSayisi. About 70 per cent get 2-21 orders, 25 per cent
    // 20-99 and 5 per cent 100-399, each with a base of 4-15 lines.
    for (int i = 6; i <= musteriSayisi; i += 3) {
        const int boy = rnd(100);
        bayiler.push_back({QStringLiteral("B%1").arg(1000 + i), boy < 70 ? 2 + rnd(20) : boy < 95 ? 20 + rnd(80) : 100 + rnd(300),
                           4 + rnd(12)});
    }

    {
        Transaction tx(erp);
        QSqlQuery baslik = hazir(erp, QStringLiteral(
            "INSERT INTO TBLSIPAMAS (FATIRS_NO, FTIRSIP, SUBE_KODU, CARI_KODU, TARIH, KAYITTARIHI, PLA_KODU, ACIKLAMA,"
            " BRUTTUTAR, KDV, GENELTOPLAM, FATKALEM_ADEDI) VALUES (?,'6',0,?,?,?,?,'B2B sipariş',?,?,?,?)"));
        QSqlQuery kalem = hazir(erp, QStringLiteral(
            "INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR, STHAR_TARIH, STHAR_ACIKLAMA,"
            " STHAR_CARIKOD, SUBE_KODU, DEPO_KODU, SIRA, STHAR_GCMIK, STHAR_BF, STHAR_NF, STHAR_KDV, STRA_SIPKONT, FIRMA_DOVTUT)"
            " VALUES (?,?,'6','C','H',?,?,?,0,1,?,?,?,?,20,?,?)"));
        int belge = 0;
        for (const Bayi& b : bayiler) {
            for (int s = 0; s < b.siparis; ++s) {
                // Spread over two years, the newest first in number; office hours.
                const int gunOnce = 1 + int(double(s) * 729.0 / double(b.siparis)) + rnd(2);
                // Between 08:00 and 17:59.
                const QDateTime zaman(bugun.addDays(-gunOnce), QTime(8 + rnd(10), rnd(60)));
                // G followed by a 14-digit counter that runs across all dealers.
                const QString no = QStringLiteral("G%1").arg(++belge, 14, 10, QLatin1Char('0'));
                // Draws b.kalem / 2 up to b.kalem / 2 + b.kalem - 1 products; repeated products
                // are skipped, so an order can end up with fewer lines.
                const int kalemSayisi = qMax(1, b.kalem / 2 + rnd(b.kalem));
                QSet<QString> bu;
                double toplam = 0;
                int sira = 0;
                for (int k = 0; k < kalemSayisi; ++k) {
                    const Urun& u = talep();
                    if (bu.contains(u.kod))
                        continue;
                    bu.insert(u.kod);
                    // Quantity 1-4, or, with one chance in three, 1, 6, 11 or 16.
                    const double miktar = double(1 + rnd(4) * (rnd(3) == 0 ? 5 : 1));
                    // The net price is 80 per cent of the list price, rounded to kuruş.
                    const double net = std::round(u.fiyat * 80.0) / 100.0;
                    toplam += net * miktar;
                    ++sira;
                    // Older orders were delivered in full; the last weeks' are partly open.
                    const double teslim = gunOnce > 21 ? miktar : double(rnd(int(miktar) + 1));
                    yaz(kalem, {u.kod, no, zamanMetni(zaman), b.kod, b.kod, sira, miktar, u.fiyat, net, sira, teslim});
                }
                // The header follows its lines because only then are the totals known: 20 per cent
                // VAT on the summed net, and sira lines, the number actually written.
                yaz(baslik, {no, b.kod, zamanMetni(zaman), zamanMetni(zaman), QStringLiteral("01"), toplam, toplam * 0.2,
                             toplam * 1.2, double(sira)});
            }
        }
        tx.commit();
    }

    {
        Transaction tx(sirket);
        QSqlQuery baslik = hazir(sirket, QStringLiteral(
            "INSERT INTO tb_siparis (cari_kodu, tarih, onaylanmis, plasiyer_kodu, kayit_carikodu, terminal_no, toplam,"
            " brut_toplam, kdv, genel_toplam, entegre, entegre_no, onaylayan, aktaran, onay_tarih, gonderen_id)"
            " VALUES (?,?,'E',?,?,1,?,?,?,?,'E',?,'Ayşe Kaya','D001',?,?)"));
        QSqlQuery kalem = hazir(sirket, QStringLiteral(
            "INSERT INTO tb_siparisdetay (siparis_no, sira, cari_kodu, stok_kodu, miktar, fiyat, iskonto1, netfiyat, kdv_orani)"
            " VALUES (?,?,?,?,?,?,20,?,20)"));
        // Orders sent from the basket and taken over by the ERP: the large dealer weekly, others
        // now and then, a third of them keyed in by the salesperson.
        int sayac = 0;
        for (const Bayi& b : bayiler) {
            // B1001 gets 400 basket orders and the others a quarter of their ERP orders, so
            // dealers with fewer than 4 get none.
            const int adet = b.kod == QLatin1String("B1001") ? 400 : b.siparis / 4;
            for (int s = 0; s < adet; ++s) {
                // Spread from 3 to about 728 days back, each also moved up to 30000 seconds
                // earlier.
                const QDateTime zaman = simdi.addDays(-(3 + int(double(s) * 725.0 / double(qMax(1, adet))))).addSecs(-rnd(30000));
                const bool plasiyer = rnd(3) == 0;
                QList<QPair<const Urun*, double>> satirlar;
                QSet<QString> bu;
                double net = 0;
                for (int k = 0, n = 3 + rnd(12); k < n; ++k) {
                    const Urun& u = talep();
                    if (bu.contains(u.kod))
                        continue;
                    bu.insert(u.kod);
                    const double miktar = double(1 + rnd(5));
                    satirlar << qMakePair(&u, miktar);
                    net += u.fiyat * 0.8 * miktar;
                }
                ++sayac;
                // Salesperson orders carry plasiyer 01 and sender P001; the others have no
                // salesperson and the dealer as sender.
                yaz(baslik, {b.kod, zamanMetni(zaman), plasiyer ? QStringLiteral("01") : QString(), b.kod, net, net / 0.8, net * 0.2,
                             net * 1.2, QStringLiteral("VLG%1").arg(20240000 + sayac), zamanMetni(zaman.addSecs(3600)),
                             plasiyer ? QStringLiteral("P001") : b.kod});
                // The new tb_siparis row id becomes the lines' siparis_no, so each header must be
                // inserted before its lines.
                const qint64 no = baslik.lastInsertId().toLongLong();
                for (int i = 0; i < satirlar.size(); ++i)
                    yaz(kalem, {no, i + 1, b.kod, satirlar.at(i).first->kod, satirlar.at(i).second, satirlar.at(i).first->fiyat,
                                satirlar.at(i).first->fiyat * 0.8});
            }
        }

        // Open baskets of other dealers, some filled by their salesperson; the large dealer's
        // basket is left to the demo rows.
        QSqlQuery sepet = hazir(sirket, QStringLiteral(
            "INSERT OR IGNORE INTO tb_sepet (cari_kodu, stok_kodu, miktar, fiyat, netfiyat, terminal_no, plasiyermi,"
            " plasiyer_kodu, kayit_id) VALUES (?,?,?,?,?,1,?,?,?)"));
        // Customers 7, 11, 15, …; one basket in five draws up to 60 items and the rest up to 12.
        // INSERT OR IGNORE drops any row the table's constraints reject instead of failing the
        // transaction.
        for (int i = 7; i <= musteriSayisi; i += 4) {
            const QString cari = QStringLiteral("B%1").arg(1000 + i);
            const bool plasiyer = rnd(4) == 0;
            for (int k = 0, n = 1 + rnd(rnd(5) == 0 ? 60 : 12); k < n; ++k) {
                const Urun& u = talep();
                yaz(sepet, {cari, u.kod, double(1 + rnd(6)), u.fiyat, std::round(u.fiyat * 80.0) / 100.0,
                            plasiyer ? QStringLiteral("E") : QStringLiteral("H"), plasiyer ? QStringLiteral("P001") : QStringLiteral(""),
                            plasiyer ? QStringLiteral("P001") : cari});
            }
        }
        tx.commit();
    }
}

} // namespace Standin
