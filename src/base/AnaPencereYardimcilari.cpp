/*
 * Small conversions that the main window and other screens share: a code cut at its first "_K", a
 * time of day as minutes since midnight, and a PNG picture read from a device or from bytes.
 */
#include "AnaPencereYardimcilari.h"

#include <QBuffer>
#include <QImageReader>

QString ReelCode(const QString& kod)
{
    const int i = kod.indexOf(QLatin1String("_K"));
    return i < 0 ? kod : kod.left(i);
}

int TimeToMinute(const QTime& zaman)
{
    // 13:45 gives 825; an invalid time gives 0 rather than an error.
    return zaman.isValid() ? zaman.hour() * 60 + zaman.minute() : 0;
}

QImage PNGLoadImage(QIODevice* akim)
{
    if (!akim)
        return {};
    try {
        if (!akim->isOpen() && !akim->open(QIODevice::ReadOnly))
            return {};
        if (!akim->isSequential())
            akim->seek(0);
        QImageReader okuyucu(akim, "png");
        QImage resim = okuyucu.read();
        return resim;
    } catch (...) {
        return {};
    }
}

QImage PNGLoadImage(const QByteArray& veri)
{
    QBuffer b;
    b.setData(veri);
    return PNGLoadImage(&b);
}
