/*
 * Fills the ERP tables with generated customer account history, then derives the open items from
 * it. cariHareketleriYukle runs one transaction on the ERP connection and drives an Uretici. The
 * Uretici writes each movement to TBLCAHAR and, for invoices, returns and waybills, a header,
 * lines and an extra record, through the Komut statements held in Yazicilar. A few customers get
 * hand-set cases and the rest a pattern derived from their number, so the same size, product codes
 * and day give the same movements. After the commit, acikKalemleriTuret rebuilds tb_cari_acikkalem
 * on the company connection by setting each customer's credits against its debts in date order.
 */
#include "FinansVeri.h"

#include "base/Clock.h"
#include "base/Database.h"
#include "base/DbError.h"
#include "base/Para.h"
#include "base/Transaction.h"
#include "erp/ErpSchema.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <cmath>

namespace Standin {

namespace {

// Timestamp text with milliseconds, used for every date this file writes to TBLCAHAR and the
// document tables.
const QString ZamanBicimi = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

QString zaman(const QDate& d, int saat = 0)
{
    // The hour given becomes HH, and minutes, seconds and milliseconds are zero.
    return QDateTime(d, QTime(saat, 0)).toString(ZamanBicimi);
}

// Prepares once in the constructor, then reruns with new positional values on each call; a failed
// prepare or exec throws DbError with the statement.
class Komut {
public:
    Komut(QSqlDatabase db, const QString& sql) : m_q(db)
    {
        if (!m_q.prepare(sql))
            throw DbError(DbError::Kind::Statement, m_q.lastError().text(), sql);
    }
    void operator()(const QVariantList& v)
    {
        for (int i = 0; i < v.size(); ++i)
            m_q.bindValue(i, v.at(i));
        if (!m_q.exec())
            throw DbError(DbError::Kind::Statement, m_q.lastError().text(), m_q.lastQuery());
    }

private:
    QSqlQuery m_q;
};

// The four insert statements, prepared once per run on the ERP connection; each value list passed
// to them must follow its column list exactly.
struct Yazicilar {
    explicit Yazicilar(QSqlDatabase e)
        : hareket(e, QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, PLASIYER_KODU,"
                                    " HAREKET_TURU, BORC, ALACAK, UUID, TIP, KARGOHTML) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"))
        , baslik(e, QStringLiteral("INSERT INTO TBLFATUIRS (FATIRS_NO, FTIRSIP, SUBE_KODU, CARI_KODU, TARIH, KAYITTARIHI, TIPI,"
                                   " KDV_DAHILMI, PLA_KODU, ACIKLAMA, KOSULKODU, KOD1, KOD2, EXPORTREFNO, ODEMEGUNU, ODEMETARIHI,"
                                   " BRUTTUTAR, SAT_ISKT, GEN_ISK1T, GEN_ISK1O, KDV, GENELTOPLAM, FATKALEM_ADEDI)"
                                   " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"))
        , kalem(e, QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_BGTIP, STHAR_TARIH,"
                                  " STHAR_ACIKLAMA, STHAR_CARIKOD, SUBE_KODU, DEPO_KODU, SIRA, STHAR_GCMIK, STHAR_BF, STHAR_NF,"
                                  " STHAR_KDV, STHAR_SATISK, STHAR_SATISK2) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"))
        , ek(e, QStringLiteral("INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK1, ACIK2, ACIK3, ACIK4)"
                               " VALUES (?,?,?,?,?,?,?,?)"))
    {
    }
    Komut hareket, baslik, kalem, ek;
};

// Document kinds: the line direction and the document type of each.
struct Tur { const char* ftirsip; const char* gc; const char* bg; };
const Tur SatisFaturasi{"1", "C", "F"};
const Tur IadeFaturasi{"2", "G", "F"};
const Tur SatisIrsaliyesi{"3", "C", "I"};
const Tur AlisIrsaliyesi{"4", "G", "I"};

class Uretici {
public:
    Uretici(QSqlDatabase erp, const QStringList& kodlar) : m_y(erp), m_kodlar(kodlar) {}

    // A document with lines whose grand total (VAT included) is exactly `genel`.
    void belge(const Tur& tur, const QString& no, const QString& cari, const QDateTime& tarih, double genel, int vadeGun)
    {
        // VAT is a fixed 20 per cent: net is genel / 1.2 rounded, and kdv takes the rest, so the
        // two add back to genel. Example: genel 1440.00 gives net 1200.00 and kdv 240.00.
        const double net = KurusaYuvarla(genel / 1.2);
        const double kdv = KurusaYuvarla(genel - net);
        // One to four lines, cycling with the document counter.
        const int satir = 1 + int(m_sayac % 4);
        double brut = 0, kalanNet = net;
        QList<QVariantList> kalemler;
        for (int i = 0; i < satir; ++i) {
            const double miktar = 1 + double((m_sayac + i) % 3);
            // Every line but the last takes net / satir rounded, and the last takes what remains,
            // so the line nets add up to net. Example: net 100.00 over 3 lines gives 33.33, 33.33
            // and 33.34.
            const double pay = i + 1 < satir ? KurusaYuvarla(net / satir) : KurusaYuvarla(kalanNet);
            kalanNet -= pay;
            // nf is the unit price after the discount, and bf raises it back by the 10 per cent
            // discount. Example: pay 90 over quantity 3 gives nf 30 and bf 33.33.
            const double nf = pay / miktar;
            const double isk = 10.0;                   // first discount rate, per cent
            const double bf = nf / (1 - isk / 100.0);
            brut += bf * miktar;
            // The product index steps through kodlar by the counter and the line number and wraps
            // with %, so kodlar must not be empty; cariHareketleriYukle checks this.
            kalemler << QVariantList{m_kodlar.at(int((m_sayac * 7 + i * 13) % m_kodlar.size())), no,
                                     QString::fromLatin1(tur.ftirsip), QString::fromLatin1(tur.gc),
                                     QString::fromLatin1(tur.bg), tarih.toString(ZamanBicimi), cari, cari, 0, 1, i + 1,
                                     miktar, bf, nf, 20.0, isk / erpFirstDiscountScale, 0.0};
        }
        brut = KurusaYuvarla(brut);
        // The header is written before its lines; its discount column is brut - net. Example: net
        // 1200.00 and brut 1333.33 give 133.33.
        m_y.baslik({no, QString::fromLatin1(tur.ftirsip), 0, cari, tarih.toString(ZamanBicimi), tarih.toString(ZamanBicimi),
                    2, QStringLiteral("H"), QStringLiteral("01"), QStringLiteral("B2B siparişi"), QStringLiteral("K20"),
                    QStringLiteral("B2B"), QString(), QString(), vadeGun, zaman(tarih.date().addDays(vadeGun)), brut,
                    KurusaYuvarla(brut - net), 0.0, 0.0, kdv, genel, double(satir)});
        for (const QVariantList& k : kalemler)
            m_y.kalem(k);
        m_y.ek({0, QString::fromLatin1(tur.ftirsip), no, cari, QString::number(1 + m_sayac % 5), QStringLiteral("Yurtiçi Kargo"),
                QStringLiteral("E"), QStringLiteral("Hemen")});
        // The counter advances once per document, which changes the next document's line count,
        // quantities and products.
        ++m_sayac;
    }

    // An account movement; invoices and returns also get their document.
    void hareket(const QString& cari, const QDate& gun, const QString& tur, double borc, double alacak,
                 const QString& aciklama, int vadeGun = 30)
    {
        const QDateTime tarih(gun, QTime(0, 0));
        QString no;
        QVariant uuid, tip, kargo;
        // C is a sales invoice and B a return: both get a VLT number and a document, and only C
        // also gets the UUID, type and tracking text. Any other kind is a collection, with a TAH
        // receipt number and no document.
        if (tur == QLatin1String("C") || tur == QLatin1String("B")) {
            // Prefix, year, then an eight-digit counter shared by invoices and returns: the fifth
            // such document overall, dated in year Y, is VLT, then Y, then 00000005.
            no = QStringLiteral("VLT%1%2").arg(gun.year()).arg(++m_belgeNo, 8, 10, QLatin1Char('0'));
            // The total is borc + alacak, because one of the two is zero for these kinds.
            belge(tur == QLatin1String("C") ? SatisFaturasi : IadeFaturasi, no, cari, tarih, borc + alacak, vadeGun);
            if (tur == QLatin1String("C")) {
                // A name-based (version 5) UUID from a fixed namespace and the number, so the same
                // number always gives the same UUID.
                uuid = QUuid::createUuidV5(QUuid(QStringLiteral("{6f1d2a3c-1b7e-4c55-9a51-0b3c2d4e5f60}")), no)
                           .toString(QUuid::WithoutBraces);
                tip = QStringLiteral("EFATURA");
                kargo = QStringLiteral("https://kargo.veltra-otomotiv.com.tr/takip?gonderi=%1").arg(no.right(6));
            }
        } else {
            no = QStringLiteral("TAH%1%2").arg(gun.year()).arg(++m_makbuzNo, 6, 10, QLatin1Char('0'));
        }
        // The due date is gun + vadeGun; collections pass 0, so their due date is their own date.
        m_y.hareket({cari, tarih.toString(ZamanBicimi), zaman(gun.addDays(vadeGun)), no, aciklama, QStringLiteral("01"), tur,
                     borc, alacak, uuid, tip, kargo});
    }

    void irsaliye(const Tur& tur, const QString& no, const QString& cari, const QDate& gun, double genel)
    {
        // Waybills get no payment term and no TBLCAHAR movement.
        belge(tur, no, cari, QDateTime(gun, QTime(0, 0)), genel, 0);
    }

private:
    Yazicilar m_y;
    QStringList m_kodlar;
    quint64 m_sayac = 0;
    int m_belgeNo = 0;
    int m_makbuzNo = 0;
};

// A fixed amount for each index, between 400.00 and 4599.99: (i * 379) % 4200 sets the whole part
// and (i * 37) % 100 the kuruş. Example: i 1 gives 400 + 379 + 0.37 = 779.37.
double tutarUret(int i)
{
    return 400.0 + double((i * 379) % 4200) + double((i * 37) % 100) / 100.0;
}

} // namespace

void cariHareketleriYukle(VeriBoyutu boyut, const QString& sirket, const QString& erp, const QStringList& kodlar)
{
    // Without product codes no invoice line can be built, so nothing is written and the open items
    // are not rebuilt.
    if (kodlar.isEmpty())
        return;
    const QDate bugun = Clock::today();
    {
        // The inner block ends tx, along with Uretici and its prepared statements, before
        // acikKalemleriTuret runs.
        Transaction tx(erp);
        Uretici u(Database::connection(erp), kodlar);
        // B1001: a long history paid invoice by invoice (enough for a statement of two pages),
        // then an invoice paid in part and one not yet due.
        for (int i = 0; i < 34; ++i) {
            // Invoices every 9 days from 420 days back: i 0 falls 420 days back and i 33 falls 123
            // days back, each paid six days later.
            const QDate gun = bugun.addDays(-420 + i * 9);
            const double tutar = tutarUret(i);
            u.hareket(QStringLiteral("B1001"), gun, QStringLiteral("C"), tutar, 0, QStringLiteral("Satış Faturası"));
            // Every sixth invoice (i 5, 11, …) has a 10 per cent return, and its payment covers
            // the rest. Example: 779.37 gives a return of 77.94 and a collection of 701.43.
            if (i % 6 == 5) {
                const double iade = KurusaYuvarla(tutar * 0.1);
                u.hareket(QStringLiteral("B1001"), gun.addDays(2), QStringLiteral("B"), 0, iade, QStringLiteral("İade Faturası"));
                u.hareket(QStringLiteral("B1001"), gun.addDays(6), QStringLiteral("A"), 0, KurusaYuvarla(tutar - iade),
                          QStringLiteral("Tahsilat - Havale"), 0);
            } else {
                u.hareket(QStringLiteral("B1001"), gun.addDays(6), QStringLiteral("A"), 0, tutar,
                          i % 2 ? QStringLiteral("Tahsilat - Kredi Kartı") : QStringLiteral("Tahsilat - Havale"), 0);
            }
        }
        u.hareket(QStringLiteral("B1001"), bugun.addDays(-95), QStringLiteral("C"), 3120.40, 0, QStringLiteral("Satış Faturası"));
        u.hareket(QStringLiteral("B1001"), bugun.addDays(-60), QStringLiteral("A"), 0, 669.65, QStringLiteral("Tahsilat - Çek"), 0);
        u.hareket(QStringLiteral("B1001"), bugun.addDays(-20), QStringLiteral("C"), 1890.00, 0, QStringLiteral("Satış Faturası"));
        // B1002 is in credit: it paid more than it owes.
        u.hareket(QStringLiteral("B1002"), bugun.addDays(-30), QStringLiteral("C"), 200.00, 0, QStringLiteral("Satış Faturası"));
        u.hareket(QStringLiteral("B1002"), bugun.addDays(-10), QStringLiteral("A"), 0, 500.00, QStringLiteral("Tahsilat - Havale"), 0);
        // B1003: one overdue invoice.
        u.hareket(QStringLiteral("B1003"), bugun.addDays(-50), QStringLiteral("C"), 640.00, 0, QStringLiteral("Satış Faturası"));
        // B1004: amounts that cancel out only when rounded to kuruş.
        u.hareket(QStringLiteral("B1004"), bugun.addDays(-40), QStringLiteral("C"), 0.10, 0, QStringLiteral("Satış Faturası"));
        u.hareket(QStringLiteral("B1004"), bugun.addDays(-39), QStringLiteral("C"), 0.20, 0, QStringLiteral("Satış Faturası"));
        u.hareket(QStringLiteral("B1004"), bugun.addDays(-30), QStringLiteral("A"), 0, 0.30, QStringLiteral("Tahsilat - Nakit"), 0);
        // B1005 has no movements at all. The others buy and pay now and then.
        const int musteri = boyut == VeriBoyutu::Fixture ? 8 : boyut == VeriBoyutu::Demo ? 120 : 200;
        for (int c = 6; c <= musteri; ++c) {
            const QString kod = QStringLiteral("B%1").arg(1000 + c);
            const int adet = c % 7;
            for (int i = 0; i < adet; ++i) {
                const QDate gun = bugun.addDays(-300 + i * 41 + c % 13);
                const double tutar = tutarUret(c * 11 + i);
                u.hareket(kod, gun, QStringLiteral("C"), tutar, 0, QStringLiteral("Satış Faturası"));
                // Every invoice but the last is paid, and the last one only when c is a multiple
                // of 3. For multiples of 5, each payment is 150 more than its invoice, which
                // leaves the customer in credit.
                if (i + 1 < adet || c % 3 == 0)
                    u.hareket(kod, gun.addDays(15), QStringLiteral("A"), 0, c % 5 == 0 ? tutar + 150.0 : tutar,
                              QStringLiteral("Tahsilat - Havale"), 0);
            }
        }
        // Waybills: a sales waybill to B1001 and a purchase waybill from it (goods sent back).
        u.irsaliye(SatisIrsaliyesi, QStringLiteral("IRS202600000001"), QStringLiteral("B1001"), bugun.addDays(-3), 1440.00);
        u.irsaliye(AlisIrsaliyesi, QStringLiteral("IRS202600000002"), QStringLiteral("B1001"), bugun.addDays(-2), 360.00);
        // Committed before the open items are built, because they read TBLCAHAR through the
        // company connection.
        tx.commit();
    }
    acikKalemleriTuret(sirket);
}

void acikKalemleriTuret(const QString& sirket)
{
    QSqlDatabase db = Database::connection(sirket);
    Transaction tx(sirket);
    // A full rebuild: existing items are deleted in the same transaction as the new inserts.
    QSqlQuery sil(db);
    if (!sil.exec(QStringLiteral("DELETE FROM tb_cari_acikkalem")))
        throw DbError(DbError::Kind::Statement, sil.lastError().text());
    QSqlQuery q(db);
    // Ordered by customer, date and INCKEYNO, so each customer's debts are listed oldest first.
    if (!q.exec(QStringLiteral("SELECT CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, BORC, ALACAK FROM TBLCAHAR"
                               " ORDER BY CARI_KOD, TARIH, INCKEYNO")))
        throw DbError(DbError::Kind::Statement, q.lastError().text());
    // tarih and vade keep only the yyyy-MM-dd part of the stored timestamps; tutar is the original
    // debt and kalan its unpaid part.
    struct Kalem { QString belge, tarih, vade; double tutar, kalan; };
    QHash<QString, QList<Kalem>> borclar;
    QHash<QString, double> alacaklar;
    QStringList cariler;
    while (q.next()) {
        const QString cari = q.value(0).toString();
        if (!cariler.contains(cari))
            cariler << cari;
        const double borc = q.value(4).toDouble();
        // Only positive BORC becomes a debt; every ALACAK of the customer goes into one pool,
        // whatever its date.
        if (borc > 0)
            borclar[cari] << Kalem{q.value(3).toString(), q.value(1).toString().left(10), q.value(2).toString().left(10), borc, borc};
        alacaklar[cari] += q.value(5).toDouble();
    }
    Komut yaz(db, QStringLiteral("INSERT INTO tb_cari_acikkalem (cari_kod, belge_no, tarih, vade_tarihi, tutar, kalan)"
                                 " VALUES (?,?,?,?,?,?)"));
    for (const QString& cari : cariler) {
        double alacak = alacaklar.value(cari);
        QList<Kalem> kalemler = borclar.value(cari);
        QString sonTarih;
        for (Kalem& k : kalemler) {
            // The pool pays the oldest debt first, and each debt takes as much as is left.
            // Example: B1004's debts 0.10 and 0.20 against a credit of 0.30 both round to 0 and
            // write nothing.
            const double odenen = qMin(alacak, k.kalan);
            k.kalan = KurusaYuvarla(k.kalan - odenen);
            alacak -= odenen;
            sonTarih = k.tarih;
            if (k.kalan > 0)
                yaz({cari, k.belge, k.tarih, k.vade, k.tutar, k.kalan});
        }
        // Credit left after all debts becomes one negative item, dated today, under the number
        // ALACAK. Example: B1002 paid 500 against 200, which gives -300.
        if (KurusaYuvarla(alacak) > 0) {
            const QString gun = Clock::today().toString(Qt::ISODate);
            yaz({cari, QStringLiteral("ALACAK"), gun, gun, -KurusaYuvarla(alacak), -KurusaYuvarla(alacak)});
        }
    }
    tx.commit();
}

} // namespace Standin
