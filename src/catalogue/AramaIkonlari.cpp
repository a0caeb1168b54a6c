#include "AramaIkonlari.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace AramaIkonlari {

namespace {

struct Cizim {
    QColor renk;
    QChar harf;
};

// Stock states the filter shows, drawn as a coloured disc with a letter so that they stay
// apart also for colour-blind users.
const QHash<int, Cizim>& cizimler()
{
    static const QHash<int, Cizim> tablo = {
        {11, {QColor(40, 170, 60), QLatin1Char('V')}},     // var
        {12, {QColor(210, 40, 40), QLatin1Char('Y')}},     // yok
        {13, {QColor(240, 150, 0), QLatin1Char('K')}},     // kritik
        {15, {QColor(120, 70, 170), QLatin1Char('S')}},    // sipariş ile (grid)
        {19, {QColor(230, 200, 0), QLatin1Char('!')}},     // arayınız
        {22, {QColor(120, 70, 170), QLatin1Char('S')}},    // sipariş ile (filter)
        {25, {QColor(30, 110, 200), QLatin1Char('T')}},    // tedarik sürecinde
        {27, {QColor(110, 110, 110), QLatin1Char('M')}},   // mal kabul
        {29, {QColor(0, 120, 120), QLatin1Char('F')}},     // fabrikada var
    };
    return tablo;
}

} // namespace

QIcon kucuk(int index)
{
    static QHash<int, QIcon> onbellek;
    const auto bulunan = onbellek.constFind(index);
    if (bulunan != onbellek.cend())
        return *bulunan;
    const auto c = cizimler().constFind(index);
    if (c == cizimler().cend())
        return {};
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    {
        QPainter r(&p);
        r.setRenderHint(QPainter::Antialiasing);
        r.setPen(c->renk.darker(130));
        r.setBrush(c->renk);
        r.drawEllipse(QRectF(1, 1, 14, 14));
        QFont f = r.font();
        f.setPixelSize(10);
        f.setBold(true);
        r.setFont(f);
        r.setPen(Qt::white);
        r.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QString(c->harf));
    }
    QIcon ikon(p);
    onbellek.insert(index, ikon);
    return ikon;
}

} // namespace AramaIkonlari
