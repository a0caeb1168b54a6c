#pragma once
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class QWidget;

// The one entry of the preview module, looked up by name after the module is loaded.
// `duzen` gives the printer the report's page layout, `ciz` paints every page on it, `pdf`
// writes the PDF file the user chose (false with the reason).
struct RaporOnizlemeIstegi {
    QString baslik;
    std::function<void(QPagedPaintDevice*)> duzen;
    std::function<void(QPagedPaintDevice*, QPainter&)> ciz;
    std::function<bool(const QString& yol, QString* hata)> pdf;
    std::function<void(const QString& mesaj)> hataGoster;
};

extern "C" void veltraRaporOnizle(const RaporOnizlemeIstegi* istek, QWidget* parent);
