#include "SqlFonksiyonlari.h"
#include "KatalogProsedurleri.h"

#include "base/Clock.h"
#include "base/SqliteCompat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace Standin {

namespace {

// af_YaslandirmaToplami(cari, bakiye, vade, ust): the overdue part of a customer's open items,
// the items whose due date is more than `vade` and at most `ust` days in the past. A customer
// cannot owe more overdue than it owes at all: the sum is capped at a positive balance, and a
// balance of zero or less (nothing owed) gives 0. A NULL balance leaves the sum uncapped.
void afYaslandirmaToplami(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const bool bakiyeVar = sqlite3_value_type(a[1]) != SQLITE_NULL;
    const double bakiye = sqlite3_value_double(a[1]);
    if (bakiyeVar && bakiye <= 0) {
        sqlite3_result_double(ctx, 0.0);
        return;
    }
    const QDate bugun = Clock::today();
    const QByteArray sonVade = bugun.addDays(-sqlite3_value_int64(a[2])).toString(Qt::ISODate).toLatin1();
    const QByteArray ilkVade = bugun.addDays(-sqlite3_value_int64(a[3])).toString(Qt::ISODate).toLatin1();

    sqlite3* db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt* st = nullptr;
    static const char* const sql =
        "SELECT IFNULL(SUM(kalan), 0) FROM tb_cari_acikkalem"
        " WHERE cari_kod = ?1 AND date(vade_tarihi) < ?2 AND date(vade_tarihi) >= ?3";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        sqlite3_finalize(st);
        return;
    }
    sqlite3_bind_value(st, 1, a[0]);
    sqlite3_bind_text(st, 2, sonVade.constData(), int(sonVade.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, ilkVade.constData(), int(ilkVade.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        sqlite3_finalize(st);
        return;
    }
    double toplam = sqlite3_column_double(st, 0);
    sqlite3_finalize(st);
    if (toplam < 0)
        toplam = 0;
    if (bakiyeVar && toplam > bakiye)
        toplam = bakiye;
    sqlite3_result_double(ctx, std::round(toplam * 100.0) / 100.0);
}

// af_EBelge(belgeNo, cariKod): 1 when the customer's invoice exists as an electronic document.
void afEBelge(sqlite3_context* ctx, int, sqlite3_value** a)
{
    sqlite3* db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt* st = nullptr;
    static const char* const sql =
        "SELECT COUNT(*) FROM TBLCAHAR WHERE BELGE_NO = ?1 AND CARI_KOD = ?2 AND IFNULL(UUID, '') <> ''";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        sqlite3_finalize(st);
        return;
    }
    sqlite3_bind_value(st, 1, a[0]);
    sqlite3_bind_value(st, 2, a[1]);
    if (sqlite3_step(st) != SQLITE_ROW) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        sqlite3_finalize(st);
        return;
    }
    sqlite3_result_int(ctx, sqlite3_column_int(st, 0) > 0 ? 1 : 0);
    sqlite3_finalize(st);
}

QString metinArg(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

// The typed words of one statement, as text and as bytes for the quick road below.
struct Arananlar {
    QStringList metin;
    QList<QByteArray> bayt;
    bool duz = true;   // all plain ASCII
};

// The quick road for names of plain capitals and Turkish letters, read as UTF-8 bytes: a word is
// a run of letters and digits, folded and lower-cased as adKelimeleri does. -1 where a name holds
// anything else; the full road decides then.
int hizliEslesir(const unsigned char* p, int n, const Arananlar& a)
{
    const int adet = int(a.bayt.size());
    if (!a.duz || adet == 0 || adet > 31)
        return -1;
    const quint32 hepsi = (quint32(1) << adet) - 1;
    quint32 bulunan = 0;
    char kelime[256];
    int uzunluk = 0;
    const auto bitir = [&] {
        for (int i = 0; i < adet && uzunluk > 0; ++i) {
            const QByteArray& w = a.bayt.at(i);
            const int wn = int(w.size());
            if (wn > 1 ? (wn <= uzunluk && std::memcmp(kelime, w.constData(), size_t(wn)) == 0)
                       : (uzunluk == 1 && kelime[0] == w.at(0)))
                bulunan |= quint32(1) << i;
        }
        uzunluk = 0;
    };
    for (int i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        char harf = 0;
        if (c < 0x80) {
            if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))
                harf = char(c);
            else if (c >= 'A' && c <= 'Z')
                harf = char(c - 'A' + 'a');
        } else {
            if (i + 1 >= n)
                return -1;
            const unsigned kod = (unsigned(c) << 8) | p[i + 1];
            switch (kod) {
            case 0xC4B0: case 0xC4B1: harf = 'i'; break;                     // İ ı
            case 0xC59E: case 0xC59F: harf = 's'; break;                     // Ş ş
            case 0xC49E: case 0xC49F: harf = 'g'; break;                     // Ğ ğ
            case 0xC387: case 0xC3A7: harf = 'c'; break;                     // Ç ç
            case 0xC396: case 0xC3B6: harf = 'o'; break;                     // Ö ö
            case 0xC39C: case 0xC3BC: harf = 'u'; break;                     // Ü ü
            default: return -1;
            }
            ++i;
        }
        if (harf) {
            if (uzunluk == int(sizeof(kelime)))
                return -1;
            kelime[uzunluk++] = harf;
        } else {
            bitir();
            if (bulunan == hepsi)
                return 1;
        }
    }
    bitir();
    return bulunan == hepsi ? 1 : 0;
}

// standin_ad_eslesir(ad, kelimeler): 1 when the name matches the typed words (separated by
// spaces) as the names' full-text index would match them; the catalogue search uses it when it
// reads products one by one in code order. The typed words are split once per statement.
void standinAdEslesir(sqlite3_context* ctx, int, sqlite3_value** a)
{
    const auto esles = [ctx, a](const Arananlar& aranan) {
        const auto* p = sqlite3_value_text(a[0]);
        const int n = sqlite3_value_bytes(a[0]);
        int sonuc = p ? hizliEslesir(p, n, aranan) : 0;
        if (sonuc < 0)
            sonuc = adEslesir(metinArg(a[0]), aranan.metin) ? 1 : 0;
        sqlite3_result_int(ctx, sonuc);
    };
    if (const auto* hazir = static_cast<const Arananlar*>(sqlite3_get_auxdata(ctx, 1))) {
        esles(*hazir);
        return;
    }
    auto* aranan = new Arananlar;
    aranan->metin = metinArg(a[1]).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& k : aranan->metin) {
        for (const QChar c : k)
            aranan->duz = aranan->duz && c.unicode() < 0x80;
        aranan->bayt << k.toLatin1();
    }
    esles(*aranan);
    // SQLite may free it at once; it is not used after this.
    sqlite3_set_auxdata(ctx, 1, aranan, [](void* p) { delete static_cast<Arananlar*>(p); });
}

// standin_ad_terimleri(ad): the words of a name as the names' full-text index keeps them, each
// once, as a JSON array; NULL for NULL. The triggers keep the index's word list with it.
void standinAdTerimleri(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QStringList kelimeler = adKelimeleri(metinArg(a[0]));
    kelimeler.removeDuplicates();
    const QByteArray json = QJsonDocument(QJsonArray::fromStringList(kelimeler)).toJson(QJsonDocument::Compact);
    sqlite3_result_text(ctx, json.constData(), int(json.size()), SQLITE_TRANSIENT);
}

} // namespace

void sqlFonksiyonlariniKaydet(QSqlDatabase& db)
{
    sqlite3* h = SqliteCompat::nativeHandle(db);
    if (!h)
        return;
    // Reads tables and today's date: not deterministic.
    sqlite3_create_function_v2(h, "af_YaslandirmaToplami", 4, SQLITE_UTF8, nullptr, afYaslandirmaToplami,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "af_EBelge", 2, SQLITE_UTF8, nullptr, afEBelge, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "standin_ad_terimleri", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, standinAdTerimleri,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "standin_ad_eslesir", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, standinAdEslesir,
                               nullptr, nullptr, nullptr);
}

} // namespace Standin
