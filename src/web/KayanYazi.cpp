/*
 * Draws one text line that moves two pixels left on each timer tick and starts again from the
 * right edge once it has fully left the widget, so the timer interval sets the speed. setMetin
 * puts a new text at the right edge. baslat and durdur only start and stop the timer, and
 * paintEvent draws the text at the current offset.
 */
#include "KayanYazi.h"

#include "base/YoklamaKorumasi.h"

#include <QPainter>
#include <QTimer>

KayanYazi::KayanYazi(QWidget* parent)
    : QWidget(parent)
    , m_adim(new QTimer(this))
{
    setObjectName(QStringLiteral("MarqueeStatus"));
    setFixedHeight(30);
    QFont f(QStringLiteral("Arial Narrow"));
    f.setPixelSize(21);
    f.setBold(true);
    setFont(f);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    pal.setColor(QPalette::WindowText, Qt::yellow);
    setPalette(pal);
    setGecikme(OlaganGecikme);
    // Example: with a text 300 px wide, the position drops by 2 each tick until it is below -300,
    // then jumps back to the widget's width.
    connect(m_adim, &QTimer::timeout, this, [this] {
        const int genislik = fontMetrics().horizontalAdvance(m_metin);
        m_konum -= 2;
        if (m_konum < -genislik)
            m_konum = width();
        update();
    });
}

void KayanYazi::setGecikme(int ms)
{
    // Zero or a negative value gives 30 ms. Any other value passes through YoklamaKorumasi::aralik
    // with the floor EnKucukGecikme and is then capped at EnBuyukGecikme, so 5000 becomes 1000.
    m_adim->setInterval(ms <= 0 ? OlaganGecikme : qMin(YoklamaKorumasi::aralik(ms, EnKucukGecikme), EnBuyukGecikme));
}

int KayanYazi::gecikme() const
{
    return m_adim->interval();
}

void KayanYazi::setMetin(const QString& metin)
{
    m_metin = metin;
    setToolTip(metin);
    // A new text starts just off the right edge rather than where the old text had scrolled to.
    m_konum = width();
    update();
}

void KayanYazi::baslat()
{
    m_adim->start();
}

void KayanYazi::durdur()
{
    m_adim->stop();
}

bool KayanYazi::kayiyor() const
{
    return m_adim->isActive();
}

void KayanYazi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // The rectangle starts at the scroll offset, which may be negative, and is as wide as the text
    // plus 4 px, so the text is not clipped.
    p.drawText(QRect(m_konum, 0, fontMetrics().horizontalAdvance(m_metin) + 4, height()),
               Qt::AlignVCenter | Qt::AlignLeft, m_metin);
}
