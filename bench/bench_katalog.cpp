// Catalogue search on the one-million-product stand-in database: a fixed mix of searches, each
// run through the program's query layer ("EXEC ap_Liste ...") and as the same statement bare on
// SQLite (prepared QSqlQuery, same values). Reports the median and p95 of both and their ratio.
// Usage: bench_katalog <folder with sirket.db and netsis.db> [rounds] [--sql]
// (build/bench/bench_demoveri <folder> milyon writes that folder; --sql prints the statements
// with their values instead, to study them in the sqlite3 shell)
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
#include <vector>

namespace {

struct Arama {
    const char* ad;
    QVariantMap degerler;   // the criteria that differ from empty
};

const QStringList Parametreler = {
    QStringLiteral("METIN"), QStringLiteral("MARKA"), QStringLiteral("CARIKOD"), QStringLiteral("ANAGRUP"),
    QStringLiteral("ALTGRUP1"), QStringLiteral("ALTGRUP2"), QStringLiteral("ARACMARKA"), QStringLiteral("ARACMODEL"),
    QStringLiteral("MUADIL"), QStringLiteral("TAMAMLAYICI"), QStringLiteral("STOKDURUM"), QStringLiteral("KMP"),
    QStringLiteral("YENI"), QStringLiteral("ISPLASIYER"),
};

// Every parameter as the search page sends it: texts empty, flags false, unless the search sets them.
QVariantMap tamDegerler(const Arama& a)
{
    QVariantMap m;
    for (const QString& p : Parametreler)
        m.insert(p, (p == QLatin1String("KMP") || p == QLatin1String("YENI") || p == QLatin1String("ISPLASIYER"))
                        ? QVariant(false) : QVariant(QStringLiteral("")));
    m.insert(QStringLiteral("CARIKOD"), QStringLiteral("B1001"));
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

// The same statement, bare: prepared, bound, every value of every row read.
int cipla(const QVariantMap& d)
{
    ProcedureCall call;
    call.params = d;
    const Standin::KatalogSorgusu s = Standin::katalogAramaSorgusu(call, false, Clock::today());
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

double yuzdelik(std::vector<double> v, double oran)
{
    std::sort(v.begin(), v.end());
    const size_t i = size_t(std::min<double>(double(v.size()) - 1, std::ceil(oran * double(v.size())) - 1));
    return v.at(i);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool sqlYaz = args.removeAll(QStringLiteral("--sql")) > 0;
    if (args.size() < 2) {
        std::fprintf(stderr, "kullanım: bench_katalog <klasör> [tur] [--sql]\n");
        return 2;
    }
    const QDir klasor(args.at(1));
    const int tur = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 15;
    if (!Standin::klasoreBaglan(klasor.absolutePath())) {
        std::fprintf(stderr, "%s içinde sirket.db ve netsis.db yok (bench_demoveri <klasör> milyon)\n",
                     qPrintable(klasor.absolutePath()));
        return 2;
    }

    const QList<Arama> aramalar = {
        {"kod öneki", {{QStringLiteral("METIN"), QStringLiteral("BSC-0061")}}},
        {"noktalı kod", {{QStringLiteral("METIN"), QStringLiteral("bsc.061 107-0")}}},
        {"OEM numarası", {{QStringLiteral("METIN"), QStringLiteral("7736-2155")}}},
        {"isimde kelime", {{QStringLiteral("METIN"), QStringLiteral("amortisör")}}},
        {"marka + grup", {{QStringLiteral("MARKA"), QStringLiteral("BOSCH")}, {QStringLiteral("ANAGRUP"), QStringLiteral("01%")}}},
        {"araç marka + model", {{QStringLiteral("ARACMARKA"), QStringLiteral("FIAT")}, {QStringLiteral("ARACMODEL"), QStringLiteral("DOBLO")}}},
        {"stok durumu + kampanya", {{QStringLiteral("STOKDURUM"), QStringLiteral("S1")}, {QStringLiteral("KMP"), true}}},
    };

    if (sqlYaz) {
        for (const Arama& a : aramalar) {
            ProcedureCall call;
            call.params = tamDegerler(a);
            const Standin::KatalogSorgusu s = Standin::katalogAramaSorgusu(call, false, Clock::today());
            QString sql = s.sql;
            for (const QVariant& v : s.degerler) {
                const int i = sql.indexOf(QLatin1Char('?'));
                QString lit = v.typeId() == QMetaType::Bool ? QString::number(int(v.toBool())) : v.toString();
                if (v.typeId() == QMetaType::QString) lit = QLatin1Char('\'') + lit.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
                sql.replace(i, 1, lit);
            }
            std::printf("-- %s\n%s;\n", a.ad, qPrintable(sql));
        }
        return 0;
    }
    try {
        // One warm-up round: the first reads bring the pages into memory.
        std::vector<int> satir(size_t(aramalar.size()));
        for (int i = 0; i < aramalar.size(); ++i) {
            const QVariantMap d = tamDegerler(aramalar.at(i));
            satir[size_t(i)] = katmanla(d);
            if (cipla(d) != satir[size_t(i)])
                throw DbError(DbError::Kind::Statement, QStringLiteral("yordam ile çıplak sorgu farklı satır verdi"));
        }
        std::vector<std::vector<double>> katman(size_t(aramalar.size())), ciplak(size_t(aramalar.size()));
        std::vector<double> tumKatman, tumCiplak;
        QElapsedTimer t;
        for (int r = 0; r < tur; ++r) {
            for (int i = 0; i < aramalar.size(); ++i) {
                const QVariantMap d = tamDegerler(aramalar.at(i));
                t.start();
                katmanla(d);
                const double a = double(t.nsecsElapsed()) / 1e6;
                t.start();
                cipla(d);
                const double b = double(t.nsecsElapsed()) / 1e6;
                katman[size_t(i)].push_back(a);
                ciplak[size_t(i)].push_back(b);
                tumKatman.push_back(a);
                tumCiplak.push_back(b);
            }
        }
        std::printf("%-24s %6s %12s %12s %7s\n", "arama", "satır", "yordam ms", "çıplak ms", "oran");
        for (int i = 0; i < aramalar.size(); ++i) {
            const double a = yuzdelik(katman[size_t(i)], 0.5);
            const double b = yuzdelik(ciplak[size_t(i)], 0.5);
            std::printf("%-24s %6d %12.2f %12.2f %7.2f\n", aramalar.at(i).ad, satir[size_t(i)], a, b, a / b);
        }
        const double medyan = yuzdelik(tumKatman, 0.5), p95 = yuzdelik(tumKatman, 0.95);
        const double medyanC = yuzdelik(tumCiplak, 0.5), p95C = yuzdelik(tumCiplak, 0.95);
        std::printf("\nörnek: %d tur x %d arama\n", tur, int(aramalar.size()));
        std::printf("yordam  medyan %.2f ms (hedef <= 30)  p95 %.2f ms (hedef <= 150)\n", medyan, p95);
        std::printf("çıplak  medyan %.2f ms  p95 %.2f ms\n", medyanC, p95C);
        std::printf("oran    medyan %.3f  p95 %.3f (hedef <= 1.2)\n", medyan / medyanC, p95 / p95C);
        const bool tamam = medyan <= 30 && p95 <= 150 && medyan / medyanC <= 1.2;
        std::printf("%s\n", tamam ? "hedefler tuttu" : "hedef aşıldı");
        return tamam ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "hata: %s\n%s\n", qPrintable(e.message()), qPrintable(e.sql()));
        return 2;
    }
}
