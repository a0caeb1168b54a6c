#pragma once
#include <QImage>
#include <QString>
#include <QVector>
#include <atomic>

// One advertisement of a banner or the footer. Its picture stays as it came (JPEG): a place
// decodes only the one it shows, a decoded banner weighs ten times its file.
struct BannerSatiri {
    int anahtar = 0;
    QByteArray resim;
    QString aramaText, marka, link, isLink;

    QImage resmiCoz() const;
};

struct BannerYuklemesi {
    QVector<BannerSatiri> satirlar;   // what arrived, also when the load broke off
    bool basarili = true;
};

namespace BannerYukleyici {

// Reads the current advertisements of a place ("L", "R"; an empty place is the footer) on this
// thread's connection: the count, then pages of ten. Errors end the load; they are reported in
// the result.
BannerYuklemesi yukle(const QString& konum);

// Pages asked for `adet` rows: one up to ten, else adet / 10 + 1 (the server's contract).
int sayfaSayisi(int adet);

// Loader threads running now (tests wait for 0; the program never waits on them).
int calisanSayisi();

// Set when the program closes: running loads stop at their next page.
void kapaniyor();

namespace detail {
std::atomic<int>& calisan();
std::atomic<bool>& kapanis();
}

} // namespace BannerYukleyici
