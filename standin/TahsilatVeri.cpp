/*
 * Seeds one company's collection and field-sales data, relative to today's date, so the collection
 * procedures have something to return. The first part runs in one transaction on the company
 * database: it derives card fields for every customer, then adds bank accounts, cheques and notes,
 * visits and collections. A fixture stops there. The full load then moves two customers to
 * salesperson 01, gives them debit notes and a collection in the ERP's account movements in a
 * second transaction, and only after that commit calls acikKalemleriTuret to derive the open items
 * again.
 */
#include "TahsilatVeri.h"
#include "FinansVeri.h"

#include "base/Clock.h"
#include "base/Database.h"
#include "base/DbError.h"
#include "base/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Standin {

namespace {

// Prepares and runs one statement, binding the values by position. A failure at prepare or at exec
// throws DbError that carries the SQL text.
void yap(QSqlDatabase db, const QString& sql, const QVariantList& degerler = {})
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw DbError(DbError::Kind::Statement, q.lastError().text(), sql);
    for (const QVariant& v : degerler)
        q.addBindValue(v);
    if (!q.exec())
        throw DbError(DbError::Kind::Statement, q.lastError().text(), sql);
}

// Dates are stored as ISO text, so the procedures' date() and BETWEEN comparisons order them
// correctly.
QString gun(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
// Date and time with milliseconds; zaman(d, 10, 15) gives d's date followed by "10:15:00.000".
QString zaman(const QDate& d, int saat = 0, int dakika = 0)
{
    return QDateTime(d, QTime(saat, dakika)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace

void tahsilatVerisiYukle(VeriBoyutu boyut, const QString& sirket, const QString& erp)
{
    const QDate bugun = Clock::today();
    QSqlDatabase db = Database::connection(sirket);
    {
        // Every province not named in the CASE, and a NULL province, falls into the ELSE region.
        // KULL8N copies each customer's risk_limiti.
        Transaction tx(sirket);
        // Regions follow the province; the tax office is the district's.
        yap(db, QStringLiteral(
            "UPDATE tb_carisabit SET bolge = CASE il"
            " WHEN 'İSTANBUL' THEN 'MARMARA' WHEN 'BURSA' THEN 'MARMARA' WHEN 'İZMİR' THEN 'EGE'"
            " WHEN 'ANKARA' THEN 'İÇ ANADOLU' WHEN 'KONYA' THEN 'İÇ ANADOLU' WHEN 'KAYSERİ' THEN 'İÇ ANADOLU'"
            " WHEN 'ESKİŞEHİR' THEN 'İÇ ANADOLU' WHEN 'ADANA' THEN 'AKDENİZ'"
            " ELSE 'GÜNEYDOĞU ANADOLU' END,"
            " vergi_dairesi = ilce || ' V.D.', KULL2S = 'Haftalık ziyaret', KULL3S = 'Standart', KULL6S = 'A',"
            " KULL8S = 'Limit', KULL8N = risk_limiti"));

        // The sira values 1 to 4 set the order in which ap_BankaBilgileri lists the accounts.
        const QString banka = QStringLiteral("INSERT INTO tb_bankabilgi (banka_adi, subesi, hesap_no, iban_no, aciklama, sira) VALUES (?,?,?,?,?,?)");
        yap(db, banka, {QStringLiteral("Türkiye İş Bankası"), QStringLiteral("İkitelli Sanayi Şubesi"), QStringLiteral("1045-0381245"),
                        QStringLiteral("TR33 0006 4000 0011 0450 3812 45"), QStringLiteral("TL hesabı - havale ve EFT"), 1});
        yap(db, banka, {QStringLiteral("Garanti BBVA"), QStringLiteral("Ostim Şubesi"), QStringLiteral("0682-6291734"),
                        QStringLiteral("TR12 0006 2000 6820 0006 2917 34"), QStringLiteral("TL hesabı"), 2});
        yap(db, banka, {QStringLiteral("Yapı Kredi"), QStringLiteral("Bornova Şubesi"), QStringLiteral("3391-5528106"),
                        QStringLiteral("TR64 0006 7010 0000 0055 2810 62"), QStringLiteral("EUR hesabı - ithalat ödemeleri"), 3});
        yap(db, banka, {QStringLiteral("Ziraat Bankası"), QStringLiteral("Merkez Şubesi"), QStringLiteral("4410-7702913"),
                        QStringLiteral("TR07 0001 0004 4100 0077 0291 30"), QStringLiteral("TL hesabı - çek tahsilatı"), 4});

        // Cheques and notes in hand: due today, soon and later; one already collected.
        const QString cek = QStringLiteral(
            "INSERT INTO tb_ceksenet (cari_kod, evrak_tipi, evrakno, vadetarih, asil_borclu, tutar, evrak_bilgi, ciro_tarih,"
            " ciro_isim, serino, durum) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
        // Due today and pending (durum 'B'), so this row is the one ap_CekSenet_BuGun returns for
        // B1001.
        yap(db, cek, {QStringLiteral("B1001"), QStringLiteral("Çek"), QStringLiteral("ÇK-2026-0412"), gun(bugun),
                      QStringLiteral("YILDIZ OTO YEDEK PARÇA LTD. ŞTİ."), 1250.0, QStringLiteral("Akbank / İkitelli"), QVariant(),
                      QVariant(), QStringLiteral("A 0412553"), QStringLiteral("B")});
        yap(db, cek, {QStringLiteral("B1001"), QStringLiteral("Senet"), QStringLiteral("SN-2026-0077"), gun(bugun.addDays(20)),
                      QStringLiteral("MEHMET YILDIZ"), 2000.0, QStringLiteral("İstanbul"), QVariant(), QVariant(),
                      QStringLiteral("0077"), QStringLiteral("B")});
        yap(db, cek, {QStringLiteral("B1001"), QStringLiteral("Çek"), QStringLiteral("ÇK-2026-0519"), gun(bugun.addDays(45)),
                      QStringLiteral("KARAKAYA TİCARET"), 3400.5, QStringLiteral("Halkbank / Esenler"), gun(bugun.addDays(-5)),
                      QStringLiteral("YILDIZ OTO YEDEK PARÇA LTD. ŞTİ."), QStringLiteral("C 0519002"), QStringLiteral("B")});
        // Durum 'T' keeps this row out of both cheque procedures, which read only durum 'B'.
        yap(db, cek, {QStringLiteral("B1001"), QStringLiteral("Çek"), QStringLiteral("ÇK-2026-0301"), gun(bugun.addDays(-30)),
                      QStringLiteral("YILDIZ OTO YEDEK PARÇA LTD. ŞTİ."), 900.0, QStringLiteral("Akbank / İkitelli"), QVariant(),
                      QVariant(), QStringLiteral("A 0301117"), QStringLiteral("T")});
        yap(db, cek, {QStringLiteral("B1003"), QStringLiteral("Senet"), QStringLiteral("SN-2026-0081"), gun(bugun.addDays(10)),
                      QStringLiteral("YILDIZ OTO ANKARA"), 640.0, QStringLiteral("Ankara"), QVariant(), QVariant(),
                      QStringLiteral("0081"), QStringLiteral("B")});

        // Visits and collections of salesperson 01 in the last days.
        const QString ziyaret = QStringLiteral("INSERT INTO TB_ZIYARET (cari_kod, tarih, giristarih, cikistarih, notlar) VALUES (?,?,?,?,?)");
        // Collections count in ap_ZiyaretListesi by customer and day. For B1001 on day -7 the two
        // rows add up to 1500 + 3400.5 = 4900.5. B1003's visit has no collection, so its amount is
        // 0.
        const QString tahsilat = QStringLiteral(
            "INSERT INTO TB_TAHSILATLISTESI (TL_CARIKOD, TL_TARIH, TL_TAHSILATSEKLI, TL_VADE, TL_MIKTAR, TL_NOT, TL_KAYDEDEN)"
            " VALUES (?,?,?,?,?,?,?)");
        yap(db, ziyaret, {QStringLiteral("B1001"), gun(bugun.addDays(-7)), zaman(bugun.addDays(-7), 10, 15), zaman(bugun.addDays(-7), 11, 0),
                          QStringLiteral("Yeni kampanya anlatıldı.")});
        yap(db, tahsilat, {QStringLiteral("B1001"), gun(bugun.addDays(-7)), QStringLiteral("Nakit"), gun(bugun.addDays(-7)), 1500.0,
                           QStringLiteral("Makbuz 1187"), QStringLiteral("01")});
        yap(db, tahsilat, {QStringLiteral("B1001"), gun(bugun.addDays(-7)), QStringLiteral("Çek"), gun(bugun.addDays(38)), 3400.5,
                           QStringLiteral("Ciro edilmiş çek"), QStringLiteral("01")});
        yap(db, ziyaret, {QStringLiteral("B1003"), gun(bugun.addDays(-3)), zaman(bugun.addDays(-3), 14, 0), zaman(bugun.addDays(-3), 14, 40),
                          QStringLiteral("Stok sayımı yapıldı, sipariş alınacak.")});
        yap(db, ziyaret, {QStringLiteral("B1002"), gun(bugun.addDays(-1)), zaman(bugun.addDays(-1), 9, 30), zaman(bugun.addDays(-1), 10, 5),
                          QString()});
        yap(db, tahsilat, {QStringLiteral("B1002"), gun(bugun.addDays(-1)), QStringLiteral("Havale"), gun(bugun.addDays(-1)), 500.0,
                           QString(), QStringLiteral("01")});
        tx.commit();
    }
    // A fixture keeps only the rows above; the ERP movements and the rebuilt open items below come
    // with the full load alone.
    if (boyut == VeriBoyutu::Fixture)
        return;

    // Two customers of salesperson 01 without a history get debit notes whose due dates fill
    // every ageing bucket, one of them due exactly today and one beyond the buckets.
    yap(db, QStringLiteral("UPDATE tb_carisabit SET plasiyer_kodu = '01' WHERE cari_kod IN ('B1007', 'B1014')"));
    {
        Transaction tx(erp);
        QSqlDatabase e = Database::connection(erp);
        const QString hareket = QStringLiteral(
            "INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, PLASIYER_KODU, HAREKET_TURU, BORC, ALACAK)"
            " VALUES (?,?,?,?,?,'01',?,?,?)");
        // gecikme is days past due at load time; the due date is today minus it.
        struct Borc { int gecikme; double tutar; };
        // The pairs 91/90, 46/45, 31/30, 16/15 and 1/0 sit on each side of a bucket bound. -60 is
        // the last day of S1, and -75 falls outside every bucket.
        const Borc borclar[] = {{120, 1850.0}, {91, 640.25}, {90, 1200.0}, {46, 730.4}, {45, 980.0}, {31, 415.0}, {30, 1320.75},
                                {16, 560.0}, {15, 2210.0}, {1, 388.9}, {0, 1475.0}, {-20, 2640.0}, {-60, 905.5}, {-75, 3100.0}};
        // The counter runs across both customers. B1007's debits take 1 to 14 and its collection
        // 15; B1014's debits take 16 to 29 and its collection 30.
        int no = 0;
        for (const char* kod : {"B1007", "B1014"}) {
            const QString cari = QString::fromLatin1(kod);
            for (const Borc& b : borclar) {
                // Each debit is dated 30 days before its due date. In 2026 the first one is
                // numbered "BD2026000001". B1014's amounts are doubled, so its oldest debt is
                // 3700.
                const QDate vade = bugun.addDays(-b.gecikme);
                yap(e, hareket, {cari, zaman(vade.addDays(-30)), zaman(vade), QStringLiteral("BD%1%2").arg(bugun.year()).arg(++no, 6, 10, QLatin1Char('0')),
                                 QStringLiteral("Borç Dekontu"), QStringLiteral("D"), cari == QLatin1String("B1014") ? b.tutar * 2 : b.tutar, 0.0});
            }
            // A collection that pays the oldest debt in part.
            yap(e, hareket, {cari, zaman(bugun.addDays(-100)), zaman(bugun.addDays(-100)), QStringLiteral("TAH%1D%2").arg(bugun.year()).arg(++no),
                             QStringLiteral("Tahsilat - Havale"), QStringLiteral("A"), 0.0, 850.0});
        }
        tx.commit();
    }
    // Runs after the ERP commit, because the open items derive from the account movements written
    // above.
    acikKalemleriTuret(sirket);
}

} // namespace Standin
