/*
 * Drives one advertisement place. Ticks of a timer call adim to step through the loaded pictures,
 * and after m_tekrarSimdi steps yenidenYukle reads the list anew on a short-lived thread. During a
 * load the timer is stopped and every action is ignored. bitti runs when the thread finishes: it
 * stores the rows, picks the next reload period and restarts the timer. Only the picture on show
 * is decoded.
 */
#include "BannerYeri.h"

#include "base/Database.h"
#include "base/WebAdresi.h"

#include <QThread>
#include <QTimer>
#include <memory>

BannerYeri::BannerYeri(const QString& konum, QWidget* parent)
    : QLabel(parent)
    , m_konum(konum)
{
    setObjectName(konum.isEmpty() ? QStringLiteral("imgFooter") : QStringLiteral("imgBanner%1").arg(konum));
    setToolTip(QStringLiteral("Detaylar için çift tıklayınız.."));
    setScaledContents(true);
    // The pictures fit the place; they never widen the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setMinimumSize(1, 1);
}

void BannerYeri::baglan(QTimer* zamanlayici, int tekrar)
{
    m_zamanlayici = zamanlayici;
    // At least one step; for example 0 becomes 1.
    m_tekrarAyar = qMax(1, tekrar);
    m_tekrarSimdi = m_tekrarAyar;
    if (zamanlayici)
        connect(zamanlayici, &QTimer::timeout, this, &BannerYeri::adim);
}

void BannerYeri::adim()
{
    if (m_yukleniyor)
        return;
    // Before the first load, a tick only starts one.
    if (m_sira < 0) {
        yenidenYukle();
        return;
    }
    // With three pictures the shown index goes 0, 1, 2, 2 (end flag set), then 0.
    if (!m_satirlar.isEmpty()) {
        // Moving beyond the last picture keeps it one more interval, then the list starts again.
        if (m_sonunda) {
            m_sira = 0;
            m_sonunda = false;
        } else if (m_sira + 1 < m_satirlar.size()) {
            ++m_sira;
        } else {
            m_sonunda = true;
        }
        goster();
    }
    // m_sayac restarts at 1 with each load, so with a period of 6 the fifth step after a load
    // starts the next one.
    if (++m_sayac >= m_tekrarSimdi)
        yenidenYukle();
}

void BannerYeri::yenidenYukle()
{
    if (m_yukleniyor)
        return;
    m_yukleniyor = true;
    // No ticks while loading; bitti starts the timer again.
    if (m_zamanlayici)
        m_zamanlayici->stop();
    clear();
    m_sayac = 1;
    // The result lives in a shared object held by both the thread and the finished handler; the
    // thread gets a copy of the place name and never touches the widget.
    auto sonuc = std::make_shared<BannerYuklemesi>();
    const QString konum = m_konum;
    // Counted before the start and counted down inside the thread after its database connection is
    // closed, so calisanSayisi reaches 0 only after that.
    BannerYukleyici::detail::calisan()++;
    QThread* is = QThread::create([sonuc, konum] {
        *sonuc = BannerYukleyici::yukle(konum);
        Database::closeThread();
        BannerYukleyici::detail::calisan()--;
    });
    is->setObjectName(QStringLiteral("banner-yukleyici"));
    // The thread frees itself; a place freed meanwhile loses only this connection.
    connect(is, &QThread::finished, is, &QObject::deleteLater);
    connect(is, &QThread::finished, this, [this, sonuc] { bitti(*sonuc); });
    is->start();
}

void BannerYeri::bitti(const BannerYuklemesi& sonuc)
{
    m_yukleniyor = false;
    m_satirlar = sonuc.satirlar;
    m_sira = 0;
    // An empty list counts as being at its end and is never stepped. With a period of 100: a
    // failed or empty load reloads after 6 steps, three pictures after 1000, ten pictures after
    // 100.
    m_sonunda = m_satirlar.isEmpty();
    // A failed or empty load tries again soon; a short list is reloaded rarely; otherwise the
    // configured period holds (also again after an earlier short or failed load).
    if (!sonuc.basarili || m_satirlar.isEmpty())
        m_tekrarSimdi = qMin(BosTekrar, m_tekrarAyar);
    else if (m_satirlar.size() < 5)
        m_tekrarSimdi = qMax(AzTekrar, m_tekrarAyar);
    else
        m_tekrarSimdi = m_tekrarAyar;
    goster();
    if (m_zamanlayici)
        m_zamanlayici->start();
    emit yuklendi();
}

void BannerYeri::goster()
{
    // Decodes only the current row; an index out of range or data that cannot be decoded clears
    // the label.
    const QImage resim = m_sira >= 0 && m_sira < m_satirlar.size() ? m_satirlar.at(m_sira).resmiCoz() : QImage();
    if (!resim.isNull())
        setPixmap(QPixmap::fromImage(resim));
    else
        clear();
}

void BannerYeri::ileri()
{
    if (m_yukleniyor || m_sira < 0 || m_satirlar.isEmpty())
        return;
    // Unlike a tick, the button wraps from the last picture straight to the first.
    if (m_sonunda || m_sira + 1 >= m_satirlar.size()) {
        m_sira = 0;
        m_sonunda = false;
    } else {
        ++m_sira;
    }
    goster();
}

void BannerYeri::geri()
{
    if (m_yukleniyor || m_sira < 0 || m_satirlar.isEmpty())
        return;
    // Stops at the first picture without wrapping; clearing the end flag makes the next tick move
    // forward from here.
    m_sonunda = false;
    if (m_sira > 0)
        --m_sira;
    goster();
}

void BannerYeri::tikla()
{
    if (m_yukleniyor || m_sira < 0 || m_sira >= m_satirlar.size())
        return;
    const BannerSatiri b = m_satirlar.at(m_sira);
    // The timer is paused during the action and restarted only if it was running, so the picture
    // does not move meanwhile.
    const bool calisiyordu = m_zamanlayici && m_zamanlayici->isActive();
    if (m_zamanlayici)
        m_zamanlayici->stop();
    // "A" runs a search with the row's text and brand when a handler is set; "W" opens the link;
    // any other kind does nothing.
    if (b.isLink == QLatin1String("A") && (!b.aramaText.isEmpty() || !b.marka.isEmpty())) {
        if (m_arama)
            m_arama(b.aramaText, b.marka);
    } else if (b.isLink == QLatin1String("W") && !b.link.isEmpty()) {
        // The link comes from data: only web addresses reach the browser.
        WebAdresiAc(QUrl(b.link, QUrl::StrictMode));
    }
    if (m_zamanlayici && calisiyordu)
        m_zamanlayici->start();
}

void BannerYeri::mouseDoubleClickEvent(QMouseEvent*)
{
    tikla();
}
