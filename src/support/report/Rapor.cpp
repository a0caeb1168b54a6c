/*
 * Lays out and paints a banded report on any paged device, and sends it to a PDF file or a preview
 * window. olc measures the device and splits the rows into pages; ciz repeats that measurement and
 * then paints each page. pdfYaz and the preview both apply sayfaDuzeniUygula first, because every
 * measure depends on the printable area the page layout leaves. onizle hands the painting and PDF
 * callbacks either to a replaceable onizleyici or to a separately loaded preview module.
 */
#include "support/report/Rapor.h"
#include "support/Modul.h"
#include "support/report/onizleme/RaporOnizleme.h"

#include "base/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <cmath>

namespace {

// Every font of the report comes from here; a title line adds its own increase to the body size.
QFont govdeYazisi(double punto, bool kalin = false)
{
    // DejaVu Sans carries every Turkish letter; the PDF embeds it.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(punto);
    f.setBold(kalin);
    return f;
}

} // namespace

// The measures of one device, all in device pixels except pikselMm.
struct Rapor::Olcu {
    double pikselMm = 1;      // device pixels per millimetre
    double genislik = 0;      // printable area
    double yukseklik = 0;
    double satir = 0;         // height of one body line
    double baslikBandi = 0;   // title band
    double kolonBasligi = 0;
    double sayfaAlti = 0;
    double altBant = 0;       // footer band and the free text under it
    QList<int> sayfaBaslangici;   // first row of each page
    int sayfa = 1;
    bool altBantAyriSayfada = false;
};

Rapor::Olcu Rapor::olc(QPagedPaintDevice* cihaz) const
{
    Olcu o;
    // A millimetre is 1/25.4 inch, so at the PDF writer's 300 dpi this is about 11.8 pixels per
    // millimetre.
    o.pikselMm = cihaz->logicalDpiX() / 25.4;
    o.genislik = cihaz->width();
    o.yukseklik = cihaz->height();
    const QFontMetricsF fm(govdeYazisi(govdePunto), cihaz);
    // A body line is the font height plus 35% leading, rounded up to whole pixels.
    o.satir = std::ceil(fm.height() * 1.35);
    for (const BaslikSatiri& b : baslik) {
        const QFontMetricsF bm(govdeYazisi(govdePunto + b.puntoArtisi, b.kalin), cihaz);
        o.baslikBandi += std::ceil(bm.height() * 1.4);
    }
    if (!baslik.isEmpty())
        o.baslikBandi += o.satir * 0.5;
    o.kolonBasligi = kolonlar.isEmpty() ? 0 : o.satir * 1.3;
    o.sayfaAlti = o.satir * 1.5;
    // One line for each footer line and free-text line, plus half a line of gap only when either
    // list has content.
    o.altBant = (altBilgi.size() + sonMetin.size()) * o.satir + (altBilgi.isEmpty() && sonMetin.isEmpty() ? 0 : o.satir * 0.5);

    // Rows per page: the title band takes room on the first page (or on each).
    int r = 0;
    int sayfa = 0;
    o.sayfaBaslangici.clear();
    do {
        o.sayfaBaslangici << r;
        const double ust = (sayfa == 0 || baslikHerSayfada ? o.baslikBandi : 0) + o.kolonBasligi;
        const int sigan = qMax(1, int((o.yukseklik - ust - o.sayfaAlti) / o.satir));
        r += sigan;
        ++sayfa;
    } while (r < satirlar.size());
    // The footer band follows the last row, on a page of its own when it does not fit.
    const int sonSayfa = sayfa - 1;
    // In that example the last page holds 11 rows; the footer band moves to a page of its own only
    // when header, those rows and the band together pass the area above the page footer.
    const int sondakiSatir = int(satirlar.size()) - o.sayfaBaslangici.at(sonSayfa);
    const double ust = (sonSayfa == 0 || baslikHerSayfada ? o.baslikBandi : 0) + o.kolonBasligi;
    o.altBantAyriSayfada = ust + sondakiSatir * o.satir + o.altBant > o.yukseklik - o.sayfaAlti;
    o.sayfa = sayfa + (o.altBantAyriSayfada ? 1 : 0);
    return o;
}

void Rapor::sayfaDuzeniUygula(QPagedPaintDevice* cihaz) const
{
    cihaz->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), yatay ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(kenarMm, kenarMm, kenarMm, kenarMm), QPageLayout::Millimeter));
}

int Rapor::sayfaSayisi(QPagedPaintDevice* cihaz) const
{
    return olc(cihaz).sayfa;
}

void Rapor::ciz(QPagedPaintDevice* cihaz, QPainter& p) const
{
    const Olcu o = olc(cihaz);
    const QFont govde = govdeYazisi(govdePunto);
    const QFont kalin = govdeYazisi(govdePunto, true);
    const double pad = o.pikselMm * 1.0;

    // Column edges, scaled down when the columns are wider than the page.
    double toplamMm = 0;
    for (const Kolon& k : kolonlar)
        toplamMm += k.genislikMm;
    // This only ever shrinks: columns totalling 250 mm on a 190 mm printable width are each scaled
    // by 0.76, while narrower columns keep their widths and leave the right of the page empty.
    const double olcek = toplamMm * o.pikselMm > o.genislik ? o.genislik / (toplamMm * o.pikselMm) : 1.0;
    QList<QRectF> kolon;
    double x = 0;
    for (const Kolon& k : kolonlar) {
        const double w = k.genislikMm * o.pikselMm * olcek;
        kolon << QRectF(x, 0, w, o.satir);
        x += w;
    }
    // Text is inset by one millimetre on each side and elided to fit; it uses the painter's
    // current font, so each caller sets the font before drawing cells.
    auto hucre = [&](int i, double y, double h, const QString& metin, Qt::Alignment hiza) {
        const QRectF alan(kolon.at(i).x() + pad, y, kolon.at(i).width() - 2 * pad, h);
        const QString kisa = p.fontMetrics().elidedText(metin, Qt::ElideRight, int(alan.width()));
        p.drawText(alan, int(hiza | Qt::AlignVCenter), kisa);
    };
    // A row with fewer cells than columns gets empty strings for the missing ones.
    auto satirCiz = [&](const QStringList& hucreler, double y) {
        for (int i = 0; i < kolonlar.size(); ++i)
            hucre(i, y, o.satir, hucreler.value(i), kolonlar.at(i).hiza);
    };

    // These heights repeat olc's title band calculation; if the two differed, the rows counted per
    // page would no longer match what is drawn.
    auto baslikCiz = [&](double& y) {
        for (const BaslikSatiri& b : baslik) {
            const QFont f = govdeYazisi(govdePunto + b.puntoArtisi, b.kalin);
            p.setFont(f);
            const double h = std::ceil(QFontMetricsF(f, cihaz).height() * 1.4);
            const QRectF alan(0, y, o.genislik, h);
            if (b.ortali)
                p.drawText(alan, int(Qt::AlignHCenter | Qt::AlignVCenter), b.sol);
            else
                p.drawText(alan, int(Qt::AlignLeft | Qt::AlignVCenter), b.sol);
            if (!b.sag.isEmpty())
                p.drawText(alan, int(Qt::AlignRight | Qt::AlignVCenter), b.sag);
            y += h;
        }
        if (!baslik.isEmpty())
            y += o.satir * 0.5;
    };
    auto kolonBasligiCiz = [&](double& y) {
        if (kolonlar.isEmpty())
            return;
        // The grey band spans the columns' total width x, which can be less than the page width.
        const QRectF bant(0, y, x, o.kolonBasligi);
        p.fillRect(bant, QColor(0xE4, 0xE4, 0xE4));
        p.setPen(QPen(Qt::black, 0));
        p.drawRect(bant);
        p.setFont(kalin);
        for (int i = 0; i < kolonlar.size(); ++i)
            hucre(i, y, o.kolonBasligi, kolonlar.at(i).baslik, Qt::AlignHCenter);
        y += o.kolonBasligi;
    };
    // Example: footer cells "", "Genel Toplam", "1.250,00" draw the label across the first two
    // columns and the amount in the third, each aligned like its own column.
    auto altBantCiz = [&](double y) {
        if (!altBilgi.isEmpty()) {
            y += o.satir * 0.5;
            p.drawLine(QPointF(0, y - o.satir * 0.25), QPointF(x, y - o.satir * 0.25));
            p.setFont(kalin);
            // A footer cell also takes the empty cells on its left (long labels beside a value).
            for (const QStringList& s : altBilgi) {
                int bas = 0;
                for (int i = 0; i < kolonlar.size(); ++i) {
                    const QString metin = s.value(i);
                    if (metin.isEmpty())
                        continue;
                    const QRectF alan(kolon.at(bas).x() + pad, y, kolon.at(i).right() - kolon.at(bas).x() - 2 * pad, o.satir);
                    p.drawText(alan, int(kolonlar.at(i).hiza | Qt::AlignVCenter),
                               p.fontMetrics().elidedText(metin, Qt::ElideRight, int(alan.width())));
                    bas = i + 1;
                }
                y += o.satir;
            }
        }
        p.setFont(kalin);
        for (const QString& s : sonMetin) {
            p.drawText(QRectF(0, y, o.genislik, o.satir), int(Qt::AlignLeft | Qt::AlignVCenter), s);
            y += o.satir;
        }
    };

    // The pages that carry rows; o.sayfa is one larger when the footer band has a page of its own,
    // and that last page takes the else branch.
    const int satirSayfasi = int(o.sayfaBaslangici.size());
    for (int s = 0; s < o.sayfa; ++s) {
        if (s > 0)
            cihaz->newPage();
        double y = 0;
        p.setPen(Qt::black);
        if (s == 0 || baslikHerSayfada)
            baslikCiz(y);
        if (s < satirSayfasi) {
            kolonBasligiCiz(y);
            p.setFont(govde);
            const int ilk = o.sayfaBaslangici.at(s);
            const int son = s + 1 < satirSayfasi ? o.sayfaBaslangici.at(s + 1) : int(satirlar.size());
            for (int r = ilk; r < son; ++r) {
                satirCiz(satirlar.at(r), y);
                y += o.satir;
            }
            if (s == satirSayfasi - 1 && !o.altBantAyriSayfada)
                altBantCiz(y);
        } else {
            // The footer band alone at the top of its page, under the title band only when the
            // title repeats on every page.
            altBantCiz(y);
        }
        // The page footer.
        p.setFont(govde);
        // The page footer sits on the last line of the printable area, inside the room olc
        // reserved with sayfaAlti.
        const QRectF alt(0, o.yukseklik - o.satir, o.genislik, o.satir);
        if (!formKodu.isEmpty())
            p.drawText(alt, int(Qt::AlignLeft | Qt::AlignVCenter), formKodu);
        p.drawText(alt, int(Qt::AlignRight | Qt::AlignVCenter), QStringLiteral("Sayfa %1 / %2").arg(s + 1).arg(o.sayfa));
    }
}

bool Rapor::pdfYaz(const QString& yol, QString* hata) const
{
    QPdfWriter yazici(yol);
    // The resolution fixes pikselMm and so every pixel measure olc derives for the PDF.
    yazici.setResolution(300);
    yazici.setTitle(belgeAdi);
    yazici.setCreator(QStringLiteral("Veltra Sipariş"));
    // The layout is set before painting begins, so olc measures the A4 printable area of the
    // chosen orientation and margins.
    sayfaDuzeniUygula(&yazici);
    QPainter p;
    if (!p.begin(&yazici)) {
        if (hata)
            *hata = QStringLiteral("Dosya yazılamıyor: %1").arg(QDir::toNativeSeparators(yol));
        return false;
    }
    ciz(&yazici, p);
    p.end();
    return true;
}

void Rapor::onizle(QWidget* parent) const
{
    if (onizleyici) {
        onizleyici(*this, parent);
        return;
    }
    using Giris = void (*)(const RaporOnizlemeIstegi*, QWidget*);
    // The resolved entry point is kept for later calls; after a failed load it stays null, so the
    // next call tries the load again.
    static Giris giris = nullptr;
    if (!giris) {
        giris = reinterpret_cast<Giris>(ModulGirisi(QStringLiteral("veltra_onizleme"), "veltraRaporOnizle",
#ifdef VELTRA_ONIZLEME_YOLU
                                                    QStringLiteral(VELTRA_ONIZLEME_YOLU)
#else
                                                    QString()
#endif
                                                    ));
        if (!giris) {
            MesajGoster(QStringLiteral("Baskı önizleme modülü yüklenemedi."), mtDikkat);
            return;
        }
    }
    // The request and its callbacks, which capture this, live only in this call; the entry point
    // runs its window modally before returning, so they are not used after it.
    RaporOnizlemeIstegi istek;
    istek.baslik = belgeAdi;
    istek.duzen = [this](QPagedPaintDevice* d) { sayfaDuzeniUygula(d); };
    istek.ciz = [this](QPagedPaintDevice* d, QPainter& p) { ciz(d, p); };
    istek.pdf = [this](const QString& yol, QString* hata) { return pdfYaz(yol, hata); };
    istek.hataGoster = [](const QString& m) { MesajGoster(m, mtDikkat); };
    giris(&istek, parent);
}
