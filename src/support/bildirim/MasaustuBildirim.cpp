/*
 * Shows a small fading pop-up in the bottom-right corner of the primary screen's usable area.
 * goster creates and starts it, baslat fades it in, and a single-shot timer keeps it up for
 * KalmaSuresi; son then fades it out and closes it, which deletes it. A left click on the window
 * or any of its labels runs the callback once and removes the window at once, without fading.
 * m_bitiyor marks a window that is ending, so the end of the fade-in no longer starts the timer
 * and son runs only once.
 */
#include "bildirim/MasaustuBildirim.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Gap in pixels kept between the window and the right and bottom edges of the screen.
constexpr int Kenar = 12;
}

MasaustuBildirim::MasaustuBildirim(const QString& baslik, const QString& metin,
                                   std::function<void()> tiklaninca, const QPixmap& resim)
    // A tool-tip kind of window: above the others, outside the window manager's focus handling
    // and never activated, so typing in the main window goes on undisturbed.
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::WindowDoesNotAcceptFocus)
    , m_tiklaninca(std::move(tiklaninca))
{
    setObjectName(QStringLiteral("frmMasaustuBildirim"));
    // The window has no parent and frees itself: on close here, or through deleteLater after a
    // click.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(320, 96);
    setStyleSheet(QStringLiteral(
        "QWidget#frmMasaustuBildirim { background: #fdfdf5; border: 1px solid #004080; }"
        "QLabel#lblBaslik { color: #004080; font-weight: bold; }"));

    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(10, 8, 10, 8);
    imgResim = new QLabel(this);
    imgResim->setObjectName(QStringLiteral("imgResim"));
    imgResim->setFixedSize(48, 48);
    imgResim->setScaledContents(true);
    // Without a picture, the image label is hidden so the texts take the whole width.
    if (resim.isNull())
        imgResim->hide();
    else
        imgResim->setPixmap(resim);
    l->addWidget(imgResim, 0, Qt::AlignTop);
    auto* sag = new QVBoxLayout;
    lblBaslik = new QLabel(baslik, this);
    lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    lblBaslik->setTextFormat(Qt::PlainText);
    lblMetin = new QLabel(metin, this);
    lblMetin->setObjectName(QStringLiteral("lblMetin"));
    lblMetin->setTextFormat(Qt::PlainText);   // texts come from the server
    lblMetin->setWordWrap(true);
    sag->addWidget(lblBaslik);
    sag->addWidget(lblMetin, 1);
    l->addLayout(sag, 1);
    // The filter catches a left press on any of the labels directly, so a click anywhere on the
    // window counts.
    for (QWidget* w : {imgResim, lblBaslik, lblMetin})
        w->installEventFilter(this);

    // One animation on windowOpacity serves both fades; baslat and son set its duration and its
    // start and end values each time.
    m_animasyon = new QPropertyAnimation(this, "windowOpacity", this);
    m_kalma = new QTimer(this);
    m_kalma->setSingleShot(true);
    connect(m_kalma, &QTimer::timeout, this, &MasaustuBildirim::son);
}

// Returns a guarded pointer because the window deletes itself; the caller sees null once it is
// gone.
QPointer<MasaustuBildirim> MasaustuBildirim::goster(const QString& baslik, const QString& metin,
                                                   std::function<void()> tiklaninca, const QPixmap& resim)
{
    auto* b = new MasaustuBildirim(baslik, metin, std::move(tiklaninca), resim);
    b->baslat();
    return b;
}

QString MasaustuBildirim::sayiliBaslik(const QString& sayi)
{
    // For example, "3" gives "Uyari (3)".
    return QStringLiteral("Uyari (%1)").arg(sayi);
}

QPoint MasaustuBildirim::konum(const QRect& ekran, const QSize& boyut)
{
    // right() and bottom() are the last pixels inside, hence + 1: a 1920x1040 area at 0,0 and a
    // 320x96 window give x = 1920-12-320 = 1588 and y = 1040-12-96 = 932.
    return {ekran.right() + 1 - Kenar - boyut.width(), ekran.bottom() + 1 - Kenar - boyut.height()};
}

void MasaustuBildirim::baslat()
{
    QScreen* ekran = QGuiApplication::primaryScreen();
    // Without a primary screen, the window opens wherever the system puts it.
    if (ekran)
        move(konum(ekran->availableGeometry(), size()));
    // Starts transparent before show, so it does not flash at full opacity.
    setWindowOpacity(0.0);
    show();
    // qMax(1, …) keeps every duration and delay at 1 ms or more, so a zero setting still runs the
    // fades and the timer.
    m_animasyon->setDuration(qMax(1, BelirmeSuresi));
    m_animasyon->setStartValue(0.0);
    m_animasyon->setEndValue(1.0);
    // The stay timer starts only if neither a click nor son came during the fade-in.
    connect(m_animasyon, &QPropertyAnimation::finished, this, [this] {
        if (!m_bitiyor)
            m_kalma->start(qMax(1, KalmaSuresi));
    });
    m_animasyon->start();
}

void MasaustuBildirim::son()
{
    if (m_bitiyor)
        return;
    m_bitiyor = true;
    m_kalma->stop();
    m_animasyon->stop();
    // Drops the fade-in's finished handler, so the end of the fade-out cannot start the stay
    // timer.
    disconnect(m_animasyon, nullptr, this, nullptr);
    m_animasyon->setDuration(qMax(1, SonmeSuresi));
    // Fades from the current opacity, so a fade-out that begins in the middle of the fade-in does
    // not jump to full first.
    m_animasyon->setStartValue(windowOpacity());
    m_animasyon->setEndValue(0.0);
    connect(m_animasyon, &QPropertyAnimation::finished, this, &QWidget::close);
    m_animasyon->start();
}

void MasaustuBildirim::tiklandi()
{
    // A window already hidden by an earlier click ignores further clicks; one that is fading out
    // is still visible and can still be clicked.
    if (m_bitiyor && !isVisible())
        return;
    // Taken out first: the call back may show windows and run event loops.
    auto geriCagri = std::exchange(m_tiklaninca, {});
    // The timer and the animation are stopped, so neither son nor close runs on a window that is
    // about to be deleted.
    m_kalma->stop();
    m_animasyon->stop();
    m_bitiyor = true;
    hide();
    if (geriCagri)
        geriCagri();
    // deleteLater rather than delete, because this runs inside the window's own mouse event or
    // event filter.
    deleteLater();
}

void MasaustuBildirim::mousePressEvent(QMouseEvent* event)
{
    // Only the left button counts; other buttons are handled the normal way.
    if (event->button() == Qt::LeftButton)
        tiklandi();
    else
        QWidget::mousePressEvent(event);
}

bool MasaustuBildirim::eventFilter(QObject* nesne, QEvent* olay)
{
    if (olay->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(olay)->button() == Qt::LeftButton) {
        tiklandi();
        // The press is consumed, so the label does not also handle it after the window has been
        // scheduled for deletion.
        return true;
    }
    return QWidget::eventFilter(nesne, olay);
}
