#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <Qt>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class QWidget;

// A printed document of the program: a banded layout on A4 paper (title band, column header on
// a grey background, one line per row, footer band after the last row, free text under it, and
// the page footer "Sayfa n / m"). It is painted on any paged device: the PDF writer, or the
// printer of the preview window, which is loaded only when a report is first shown.
class Rapor {
public:
    struct BaslikSatiri {
        QString sol;                // label and value at the left ("Kod        : B1001")
        QString sag;                // the same line's right-hand text
        bool kalin = false;
        bool ortali = false;        // `sol` centred over the full width
        double puntoArtisi = 0;     // added to the body font size
    };
    struct Kolon {
        QString baslik;
        double genislikMm = 20;
        Qt::Alignment hiza = Qt::AlignLeft;
    };

    QString belgeAdi;               // the window title and PDF title
    QList<BaslikSatiri> baslik;
    bool baslikHerSayfada = false;  // the title band on every page, not only on the first
    QList<Kolon> kolonlar;
    QVector<QStringList> satirlar;  // one cell text per column
    QVector<QStringList> altBilgi;  // footer band lines, cells under the columns
    QStringList sonMetin;           // free lines under the footer band (the amount in words)
    QString formKodu;               // printed at the left of the page footer
    double kenarMm = 10;
    double govdePunto = 8;
    bool yatay = false;             // landscape

    // Page count on a device of this report's page layout.
    int sayfaSayisi(QPagedPaintDevice* cihaz) const;
    // Paints every page; the device must already carry the page layout (see sayfaDuzeniUygula).
    void ciz(QPagedPaintDevice* cihaz, QPainter& boyaci) const;
    void sayfaDuzeniUygula(QPagedPaintDevice* cihaz) const;

    // Writes the report as a PDF file; false with the reason in `hata`.
    bool pdfYaz(const QString& yol, QString* hata = nullptr) const;

    // The preview window (print, PDF export, zoom, page set-up, page navigation), modal. Tests
    // replace it to receive the report instead of a window.
    using Onizleyici = std::function<void(const Rapor& rapor, QWidget* parent)>;
    static inline Onizleyici onizleyici;
    void onizle(QWidget* parent) const;

private:
    struct Olcu;
    Olcu olc(QPagedPaintDevice* cihaz) const;
};
