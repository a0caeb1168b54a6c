// Time to fill the search grid with 10 000 result rows (all columns of the search result), on a
// generated catalogue. Usage: bench_izgara <folder with sirket.db/netsis.db> [rows] [rounds]
#include "catalogue/AramaIzgarasi.h"
#include "standin/Standin.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include "base/Database.h"
#include "base/IniAyarlari.h"
#include "base/Kurulum.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2) {
        std::fprintf(stderr, "usage: bench_izgara <folder> [rows] [rounds]\n");
        return 2;
    }
    const QString klasor = a.at(1);
    const int satir = a.size() > 2 ? a.at(2).toInt() : 10000;
    const int tur = a.size() > 3 ? a.at(3).toInt() : 9;
    ProgramKlasoruAyarla(klasor);
    if (!Standin::klasoreBaglan(klasor)) {
        std::fprintf(stderr, "%s holds no sirket.db and netsis.db (bench_demoveri <folder> milyon)\n", qPrintable(klasor));
        return 2;
    }

    Kurulum k;
    k.oku();
    TProperties profil(k);
    profil.SirketAyarlariYukle();
    TProgramUser kullanici;
    kullanici.CariKodu = QStringLiteral("B1001");
    AramaIzgarasi izgara;
    izgara.baglan(profil, kullanici);
    izgara.resize(1400, 700);
    izgara.show();
    QApplication::processEvents();

    // The search result's column set over many rows: the bounded search returns at most 1000,
    // so the rows come from the same columns read for a wider product range.
    QList<double> sureler;
    QList<double> ilkEkran;
    for (int i = 0; i < tur; ++i) {
        auto q = std::make_unique<Query>();
        q->sql(QStringLiteral("select s.stok_kodu, s.stok_adi, s.uretici_kodu, s.marka_kodu as Marka, s.liste_fiyati as LISTE_FIAT,"
                              " s.birim as olcu_br1, s.kutu_miktari as br1_payda, s.min_siparis as br2_payda,"
                              " '1VAR' as stok_durum, 0 as stok_bakiye, '' as STOKICON, '' as IMG"
                              " from tb_stoksabit s order by s.stok_kodu limit :n"))
            .bind(QStringLiteral("n"), satir);
        q->open();
        QElapsedTimer t;
        t.start();
        izgara.yukle(std::move(q));
        QApplication::processEvents();
        izgara.view()->viewport()->repaint();
        ilkEkran << t.nsecsElapsed() / 1e6;   // the first batch on the screen (the grid fills lazily)
        izgara.model()->fetchAll();
        QApplication::processEvents();
        izgara.view()->viewport()->repaint();
        sureler << t.nsecsElapsed() / 1e6;
    }
    std::sort(sureler.begin(), sureler.end());
    std::sort(ilkEkran.begin(), ilkEkran.end());
    std::printf("satir=%d tur=%d tum_satirlar_medyan_ms=%.1f en_iyi_ms=%.1f en_kotu_ms=%.1f ilk_ekran_medyan_ms=%.1f\n",
                izgara.satirSayisi(), tur, sureler.at(sureler.size() / 2), sureler.first(), sureler.last(),
                ilkEkran.at(ilkEkran.size() / 2));
    return 0;
}
