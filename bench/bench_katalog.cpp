// Catalogue search on the one-million-product stand-in database: the searches users type, each
// run through the program's query layer ("EXEC ap_Liste ...") and as the same statement bare on
// SQLite (prepared QSqlQuery, same values, the same plan the procedure chose), as a dealer and as
// staff. Reports per search the median, p95 and worst of the procedure, the bare median and the
// ratio of the medians. Within a round every search runs through the layer first, then every
// search bare, so that neither road finds the pages its twin has just read.
// Usage: bench_katalog <folder with sirket.db and netsis.db> [rounds] [--yalniz text] [--sql] [--soguk [search]]
//   --yalniz  runs only the searches whose name contains the text (case ignored), e.g. to profile one
//   --sql     prints the statements with their values instead, to study them in the sqlite3 shell
//   --soguk   drops the database files from the operating system's cache first and times the
//             first search after it (default "amortisör"), then the same search warm
// (build/bench/bench_demoveri <folder> milyon writes that folder)
#include "standin/KatalogProsedurleri.h"
#include "standin/Standin.h"

#include "base/Clock.h"
#include "base/Database.h"
#include "base/DbError.h"
#include "base/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

struct Arama {
    const char* ad;
    QVariantMap degerler;   // the criteria that differ from empty
};

QVariantMap metin(const char* m) { return {{QStringLiteral("METIN"), QString::fromUtf8(m)}}; }

// What dealers and salespeople type, from the widest to the narrowest.
const QList<Arama>& aramalar()
{
    static const QList<Arama> a = {
        {"\"1\"", metin("1")},
        {"\"2\"", metin("2")},
        {"\"0\"", metin("0")},
        {"\"a\"", metin("a")},
        {"\"1.6\"", metin("1.6")},
        {"\"1.3 mjt\"", metin("1.3 mjt")},
        {"\"mjt\"", metin("mjt")},
        {"\"ön\"", metin("ön")},
        {"\"fr\"", metin("fr")},
        {"\"fren\"", metin("fren")},
        {"\"doblo\"", metin("doblo")},
        {"\"amortisör\"", metin("amortisör")},
        {"\"fren balata\"", metin("fren balata")},
        {"\"fren\" + BOSCH", {{QStringLiteral("METIN"), QStringLiteral("fren")}, {QStringLiteral("MARKA"), QStringLiteral("BOSCH")}}},
        {"kod öneki", metin("BSC-0061")},
        {"noktalı kod", metin("bsc.061 107-0")},
        {"OEM numarası", metin("7736-2155")},
        {"marka BOSCH", {{QStringLiteral("MARKA"), QStringLiteral("BOSCH")}}},
        {"araç marka FIAT", {{QStringLiteral("ARACMARKA"), QStringLiteral("FIAT")}}},
        {"araç model DOBLO", {{QStringLiteral("ARACMODEL"), QStringLiteral("DOBLO")}}},
        {"FIAT + DOBLO", {{QStringLiteral("ARACMARKA"), QStringLiteral("FIAT")}, {QStringLiteral("ARACMODEL"), QStringLiteral("DOBLO")}}},
        {"ana grup 03", {{QStringLiteral("ANAGRUP"), QStringLiteral("03%")}}},
        {"alt grup 0301", {{QStringLiteral("ANAGRUP"), QStringLiteral("03%")}, {QStringLiteral("ALTGRUP1"), QStringLiteral("0301")}}},
        {"stok durumu Var", {{QStringLiteral("STOKDURUM"), QStringLiteral("S1")}}},
        {"kampanya", {{QStringLiteral("KMP"), true}}},
        {"yeni ürün", {{QStringLiteral("YENI"), true}}},
        {"BOSCH + grup 01", {{QStringLiteral("MARKA"), QStringLiteral("BOSCH")}, {QStringLiteral("ANAGRUP"), QStringLiteral("01%")}}},
        {"Var + kampanya", {{QStringLiteral("STOKDURUM"), QStringLiteral("S1")}, {QStringLiteral("KMP"), true}}},
        {"\"balata\" DOBLO Var", {{QStringLiteral("METIN"), QStringLiteral("balata")}, {QStringLiteral("ARACMARKA"), QStringLiteral("FIAT")},
                                  {QStringLiteral("ARACMODEL"), QStringLiteral("DOBLO")}, {QStringLiteral("STOKDURUM"), QStringLiteral("S1")}}},
    };
    return a;
}

const QStringList Parametreler = {
    QStringLiteral("METIN"), QStringLiteral("MARKA"), QStringLiteral("CARIKOD"), QStringLiteral("ANAGRUP"),
    QStringLiteral("ALTGRUP1"), QStringLiteral("ALTGRUP2"), QStringLiteral("ARACMARKA"), QStringLiteral("ARACMODEL"),
    QStringLiteral("MUADIL"), QStringLiteral("TAMAMLAYICI"), QStringLiteral("STOKDURUM"), QStringLiteral("KMP"),
    QStringLiteral("YENI"), QStringLiteral("ISPLASIYER"),
};

// Every parameter as the search page sends it: texts empty, flags false, unless the search sets
// them. Staff search for the same customer the dealer is.
QVariantMap tamDegerler(const Arama& a, bool personel)
{
    QVariantMap m;
    for (const QString& p : Parametreler)
        m.insert(p, (p == QLatin1String("KMP") || p == QLatin1String("YENI") || p == QLatin1String("ISPLASIYER"))
                        ? QVariant(false) : QVariant(QStringLiteral("")));
    m.insert(QStringLiteral("CARIKOD"), QStringLiteral("B1001"));
    m.insert(QStringLiteral("ISPLASIYER"), personel);
    for (auto it = a.degerler.cbegin(); it != a.degerler.cend(); ++it)
        m.insert(it.key(), it.value());
    return m;
}

// Through the program's access layer and the registered stand-in procedure.
int katmanla(const QVariantMap& d)
{
    Query q;
    q.sql(QStringLiteral("EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,"
                         ":TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER"));
    for (auto it = d.cbegin(); it != d.cend(); ++it)
        q.bind(it.key(), it.value());
    int n = 0;
    for (q.open(); !q.eof(); q.next()) {
        // The rows arrive with every value already read; walking them is what the grid does.
        if (!q.value(QStringLiteral("stok_kodu")).isNull())
            ++n;
    }
    return n;
}

Standin::KatalogSorgusu sorgusu(const QVariantMap& d)
{
    ProcedureCall call;
    call.params = d;
    call.db = Database::connection(Database::Sirket);
    return Standin::katalogAramaSorgusu(call, false, Clock::today());
}

// The same statement, bare: built (with the procedure's plan choice), prepared, bound, every
// value of every row read.
int cipla(const QVariantMap& d)
{
    const Standin::KatalogSorgusu s = sorgusu(d);
    QSqlQuery q(Database::connection(Database::Sirket));
    q.setForwardOnly(true);
    if (!q.prepare(s.sql))
        throw DbError(DbError::Kind::Statement, q.lastError().text(), s.sql);
    for (const QVariant& v : s.degerler)
        q.addBindValue(v);
    if (!q.exec())
        throw DbError(DbError::Kind::Statement, q.lastError().text(), s.sql);
    int n = 0;
    const int kolon = q.record().count();
    while (q.next()) {
        for (int i = 0; i < kolon; ++i)
            q.value(i);
        ++n;
    }
    return n;
}

// Every call through the layer writes a row to the stand-in's call log; the rows of a run (and
// the log's counter) are taken out again at the end, so that the folder stays as it was generated
// and each run logs into a table of the same size.
class CagriKaydiGeriAlici {
public:
    CagriKaydiGeriAlici()
    {
        QSqlQuery q(Database::connection(Database::Sirket));
        if (q.exec(QStringLiteral("SELECT IFNULL(MAX(id), 0), (SELECT seq FROM sqlite_sequence WHERE name = 'standin_call_log') "
                                  "FROM standin_call_log"))
            && q.next()) {
            m_son = q.value(0);
            m_sayac = q.value(1);
        }
    }
    ~CagriKaydiGeriAlici()
    {
        if (m_son.isNull())
            return;
        try {
            QSqlQuery q(Database::connection(Database::Sirket));
            q.prepare(QStringLiteral("DELETE FROM standin_call_log WHERE id > ?"));
            q.addBindValue(m_son);
            q.exec();
            q.prepare(m_sayac.isNull() ? QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'standin_call_log'")
                                       : QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = 'standin_call_log'"));
            if (!m_sayac.isNull())
                q.addBindValue(m_sayac);
            q.exec();
        } catch (const DbError& e) {
            std::fprintf(stderr, "çağrı kaydı geri alınamadı: %s\n", qPrintable(e.message()));
        }
    }
    CagriKaydiGeriAlici(const CagriKaydiGeriAlici&) = delete;
    CagriKaydiGeriAlici& operator=(const CagriKaydiGeriAlici&) = delete;

private:
    QVariant m_son;     // null: no call log table
    QVariant m_sayac;
};

double yuzdelik(std::vector<double> v, double oran)
{
    std::sort(v.begin(), v.end());
    const size_t i = size_t(std::min<double>(double(v.size()) - 1, std::ceil(oran * double(v.size())) - 1));
    return v.at(i);
}

// Asks the kernel to forget the cached pages of the database files (and their journals).
void onbellektenAt(const QDir& klasor)
{
    for (const QString& ad : klasor.entryList({QStringLiteral("*.db"), QStringLiteral("*.db-wal")}, QDir::Files)) {
        const int fd = ::open(QFile::encodeName(klasor.filePath(ad)).constData(), O_RDONLY);
        if (fd < 0)
            continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

int sogukOlc(const QDir& klasor, const QString& ad)
{
    const Arama* secilen = nullptr;
    for (const Arama& a : aramalar())
        if (QString::fromUtf8(a.ad) == ad || QString::fromUtf8(a.ad) == QLatin1Char('"') + ad + QLatin1Char('"'))
            secilen = &a;
    if (!secilen) {
        std::fprintf(stderr, "bilinmeyen arama: %s\n", qPrintable(ad));
        return 2;
    }
    // The call log is noted on a connection of its own, closed before the files leave the cache.
    if (!Standin::klasoreBaglan(klasor.absolutePath()))
        return 2;
    const CagriKaydiGeriAlici geriAl;
    Database::close(Database::Sirket);
    onbellektenAt(klasor);
    QElapsedTimer t;
    t.start();
    if (!Standin::klasoreBaglan(klasor.absolutePath()))
        return 2;
    const double baglan = double(t.nsecsElapsed()) / 1e6;
    const QVariantMap d = tamDegerler(*secilen, false);
    t.start();
    const int satir = katmanla(d);
    const double ilk = double(t.nsecsElapsed()) / 1e6;
    t.start();
    katmanla(d);
    const double ikinci = double(t.nsecsElapsed()) / 1e6;
    std::printf("soğuk: bağlantı %.1f ms, ilk arama %s %.1f ms (%d satır, hedef <= 1000), aynı arama sıcak %.1f ms\n", baglan,
                secilen->ad, ilk, satir, ikinci);
    return ilk <= 1000 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool sqlYaz = args.removeAll(QStringLiteral("--sql")) > 0;
    QString yalniz;
    const int yalnizYeri = args.indexOf(QStringLiteral("--yalniz"));
    if (yalnizYeri > 0) {
        if (yalnizYeri + 1 >= args.size()) {
            std::fprintf(stderr, "--yalniz bir metin ister\n");
            return 2;
        }
        yalniz = args.at(yalnizYeri + 1);
        args.remove(yalnizYeri, 2);
    }
    const auto secili = [&yalniz](const Arama& a) {
        return yalniz.isEmpty() || QString::fromUtf8(a.ad).contains(yalniz, Qt::CaseInsensitive);
    };
    QString soguk;
    const int sogukYeri = args.indexOf(QStringLiteral("--soguk"));
    if (sogukYeri > 0) {
        soguk = sogukYeri + 1 < args.size() ? args.at(sogukYeri + 1) : QStringLiteral("amortisör");
        args = args.mid(0, sogukYeri);
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "kullanım: bench_katalog <klasör> [tur] [--yalniz metin] [--sql] [--soguk [arama]]\n");
        return 2;
    }
    const QDir klasor(args.at(1));
    if (!QFileInfo::exists(klasor.filePath(QStringLiteral("sirket.db")))) {
        std::fprintf(stderr, "%s içinde sirket.db ve netsis.db yok (bench_demoveri <klasör> milyon)\n",
                     qPrintable(klasor.absolutePath()));
        return 2;
    }
    try {
        if (!soguk.isEmpty())
            return sogukOlc(klasor, soguk);
        const int tur = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 9;
        if (!Standin::klasoreBaglan(klasor.absolutePath()))
            return 2;
        const CagriKaydiGeriAlici geriAl;

        if (sqlYaz) {
            for (const Arama& a : aramalar()) {
                if (!secili(a))
                    continue;
                const Standin::KatalogSorgusu s = sorgusu(tamDegerler(a, false));
                QString sql = s.sql;
                for (const QVariant& v : s.degerler) {
                    const int i = sql.indexOf(QLatin1Char('?'));
                    QString lit = v.typeId() == QMetaType::Bool ? QString::number(int(v.toBool())) : v.toString();
                    if (v.typeId() == QMetaType::QString)
                        lit = QLatin1Char('\'') + lit.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
                    sql.replace(i, 1, lit);
                }
                std::printf("-- %s\n%s;\n", a.ad, qPrintable(sql));
            }
            return 0;
        }

        struct Olcum {
            const Arama* arama;
            bool personel;
            int satir = 0;
            std::vector<double> katman, ciplak;
        };
        std::vector<Olcum> olcumler;
        for (const Arama& a : aramalar())
            for (const bool personel : {false, true})
                if (secili(a))
                    olcumler.push_back({&a, personel, 0, {}, {}});
        if (olcumler.empty()) {
            std::fprintf(stderr, "adında \"%s\" geçen arama yok\n", qPrintable(yalniz));
            return 2;
        }
        // One warm-up pass: the first reads bring the pages into memory; both roads must give
        // the same rows.
        for (Olcum& o : olcumler) {
            const QVariantMap d = tamDegerler(*o.arama, o.personel);
            o.satir = katmanla(d);
            if (cipla(d) != o.satir)
                throw DbError(DbError::Kind::Statement, QStringLiteral("yordam ile çıplak sorgu farklı satır verdi: %1")
                                                            .arg(QString::fromUtf8(o.arama->ad)));
        }
        QElapsedTimer t;
        for (int r = 0; r < tur; ++r) {
            // The whole mix through the layer, then the whole mix bare: a bare run straight after
            // its layer twin would find that twin's pages and plans still warm.
            for (Olcum& o : olcumler) {
                const QVariantMap d = tamDegerler(*o.arama, o.personel);
                t.start();
                katmanla(d);
                o.katman.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            for (Olcum& o : olcumler) {
                const QVariantMap d = tamDegerler(*o.arama, o.personel);
                t.start();
                cipla(d);
                o.ciplak.push_back(double(t.nsecsElapsed()) / 1e6);
            }
        }
        std::printf("%-22s %-8s %6s %9s %9s %9s %10s %6s  %s\n", "arama", "kim", "satır", "medyan", "p95", "en kötü",
                    "çıplak md", "oran", "hedef (md<=30, en kötü<=150, oran<=1.2)");
        int tutan = 0;
        for (const Olcum& o : olcumler) {
            const double md = yuzdelik(o.katman, 0.5), p95 = yuzdelik(o.katman, 0.95);
            const double enKotu = *std::max_element(o.katman.begin(), o.katman.end());
            const double cmd = yuzdelik(o.ciplak, 0.5);
            const bool tamam = md <= 30 && enKotu <= 150 && md / cmd <= 1.2;
            tutan += tamam ? 1 : 0;
            std::printf("%-22s %-8s %6d %9.2f %9.2f %9.2f %10.2f %6.2f  %s\n", o.arama->ad, o.personel ? "personel" : "bayi",
                        o.satir, md, p95, enKotu, cmd, md / cmd, tamam ? "tuttu" : "aşıldı");
        }
        std::printf("\n%d tur; %d aramadan %d tanesi hedefte\n", tur, int(olcumler.size()), tutan);
        return tutan == int(olcumler.size()) ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "hata: %s\n%s\n", qPrintable(e.message()), qPrintable(e.sql()));
        return 2;
    }
}
