#include "Para.h"

#include <QLocale>
#include <cmath>

double KurusaYuvarla(double tutar)
{
    if (!std::isfinite(tutar))
        return tutar;
    // Through the decimal text, so that 0.285 (stored as 0.28499…) rounds as it reads.
    const double r = std::round(QString::number(tutar * 100.0, 'f', 6).toDouble());
    const double sonuc = r / 100.0;
    return sonuc == 0.0 ? 0.0 : sonuc;   // no negative zero
}

QString ParaMetni(double tutar)
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr.toString(KurusaYuvarla(tutar), 'f', 2);
}
