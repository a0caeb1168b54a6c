// Time to fill the search grid with the search result (every column the search procedure
// returns) on a generated catalogue, for 1000 and 10 000 rows: the first screen (the grid fills
// lazily) and all rows, each as median, p95 and worst over the rounds.
// 1000 rows come from "EXEC ap_Liste" exactly as the search page calls it; the procedure stops at
// 1000 rows, so 10 000 come from the procedure's own statement with only its row limit raised.
// Opening the query is not timed (bench_katalog measures the searches).
// Usage: bench_izgara <folder with sirket.db/netsis.db> [rounds] [rows ...]
#include "catalogue/AramaIzgarasi.h"
#include "standin/KatalogProsedurleri.h"
#include "standin/Standin.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include "base/Clock.h"
#include "base/IniAyarlari.h"
#include "base/Kurulum.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

const QString Cari = QStringLiteral("B1001");

const QStringList Parametreler = {
    QStringLiteral("METIN"), QStringLiteral("MARKA"), QStringLiteral("CARIKOD"), QStringLiteral("ANAGRUP"),
    QStringLiteral("ALTGRUP1"), QStringLiteral("ALTGRUP2"), QStringLiteral("ARACMARKA"), QStringLiteral("ARACMODEL"),
    QStringLiteral("MUADIL"), QStringLiteral("TAMAMLAYICI"), QStringLiteral("STOKDURUM"), QStringLiteral("KMP"),
    QStringLiteral("YENI"), QStringLiteral("ISPLASIYER"),
};

// A dealer's search without criteria: the catalogue in code order, as many rows as the limit allows.
QVariantMap degerler()
{
    QVariantMap m;
    for (const QString& p : Parametreler)
        m.insert(p, (p == QLatin1String("KMP") || p == QLatin1String("YENI") || p == QLatin1String("ISPLASIYER"))
                        ? QVariant(false) : QVariant(QStringLiteral("")));
    m.insert(QStringLiteral("CARIKOD"), Cari);
    return m;
}

std::unique_ptr<Query> prosedurle()
{
    auto q = std::make_unique<Query>();
    q->sql(QStringLiteral("EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,"
                          ":TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER"));
    const QVariantMap d = degerler();
    for (auto it = d.cbegin(); it != d.cend(); ++it)
        q->bind(it.key(), it.value());
    q->open();
    return q;
}

// The procedure's statement with its row limit raised; its positional values become named ones
// for the query layer.
std::unique_ptr<Query> genisletilmis(int satir)
{
    ProcedureCall call;
    call.params = degerler();
    const Standin::KatalogSorgusu s = Standin::katalogAramaSorgusu(call, false, Clock::today());
    QString sql = s.sql;
    const QString sinir = QStringLiteral(" LIMIT %1").arg(Standin::KatalogSatirSiniri);
    if (!sql.contains(sinir))
        return nullptr;
    sql.replace(sinir, QStringLiteral(" LIMIT %1").arg(satir));
    QString adli;
    int n = 0;
    for (const QChar c : sql)
        adli += c == QLatin1Char('?') ? QStringLiteral(":p%1").arg(n++) : QString(c);
    auto q = std::make_unique<Query>();
    q->sql(adli);
    for (int i = 0; i < s.degerler.size(); ++i)
        q->bind(QStringLiteral("p%1").arg(i), s.degerler.at(i));
    q->open();
    return q;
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2) {
        std::fprintf(stderr, "kullanım: bench_izgara <klasör> [tur] [satır ...]\n");
        return 2;
    }
    const QString klasor = a.at(1);
    const int tur = a.size() > 2 ? qMax(1, a.at(2).toInt()) : 20;
    QList<int> boylar;
    for (int i = 3; i < a.size(); ++i)
        boylar << qMax(1, a.at(i).toInt());
    if (boylar.isEmpty())
        boylar = {Standin::KatalogSatirSiniri, 10000};
    ProgramKlasoruAyarla(klasor);
    if (!Standin::klasoreBaglan(klasor)) {
        std::fprintf(stderr, "%s içinde sirket.db ve netsis.db yok (bench_demoveri <klasör> milyon)\n", qPrintable(klasor));
        return 2;
    }

    Kurulum k;
    k.oku();
    TProperties profil(k);
    profil.SirketAyarlariYukle();
    TProgramUser kullanici;
    kullanici.CariKodu = Cari;
    AramaIzgarasi izgara;
    izgara.baglan(profil, kullanici);
    izgara.resize(1400, 700);
    izgara.show();
    QApplication::processEvents();

    try {
        for (const int satir : boylar) {
            std::vector<double> tum, ilkEkran;
            int okunan = 0, kolon = 0;
            for (int i = 0; i < tur; ++i) {
                std::unique_ptr<Query> q = satir == Standin::KatalogSatirSiniri
                    ? prosedurle() : genisletilmis(satir);
                if (!q) {
                    std::fprintf(stderr, "arama cümlesinde satır sınırı bulunamadı\n");
                    return 1;
                }
                izgara.temizle();
                QApplication::processEvents();
                QElapsedTimer t;
                t.start();
                izgara.yukle(std::move(q));
                QApplication::processEvents();
                izgara.view()->viewport()->repaint();
                ilkEkran.push_back(double(t.nsecsElapsed()) / 1e6);
                izgara.model()->fetchAll();
                QApplication::processEvents();
                izgara.view()->viewport()->repaint();
                tum.push_back(double(t.nsecsElapsed()) / 1e6);
                okunan = izgara.satirSayisi();
                kolon = izgara.model()->columnCount();
            }
            std::printf("istenen=%d satir=%d kolon=%d tur=%d kaynak=%s\n", satir, okunan, kolon, tur,
                        satir == Standin::KatalogSatirSiniri ? "ap_Liste" : "ap_Liste cumlesi, sinir yukseltilmis");
            std::printf("  tum_satirlar ms: medyan=%.1f p95=%.1f en_kotu=%.1f ilk_tur=%.1f\n", yuzdelik(tum, 0.5),
                        yuzdelik(tum, 0.95), yuzdelik(tum, 1.0), tum.front());
            std::printf("  ilk_ekran    ms: medyan=%.1f p95=%.1f en_kotu=%.1f ilk_tur=%.1f\n", yuzdelik(ilkEkran, 0.5),
                        yuzdelik(ilkEkran, 0.95), yuzdelik(ilkEkran, 1.0), ilkEkran.front());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hata: %s\n", e.what());
        return 1;
    }
    return 0;
}
