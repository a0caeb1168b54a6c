/*
 * Builds the frameless tool window that the header describes. AracPenceresiKur sets the window
 * flags and hangs a KenarCizici filter on the dialog. It then lays out a caption strip above a
 * fixed-size client area and returns that area. From then on the filter sees every event of the
 * dialog: it centres the dialog when it shows and draws the border on each paint. The caption
 * strip and its label are both handed to PencereSurukleyici, so dragging either one moves the
 * dialog.
 */
#include "base/AracPenceresi.h"

#include "base/PencereSurukleyici.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using AracPenceresi::BaslikYuksekligi;
using AracPenceresi::Kenar;

// Draws the thin border around the window, under its children, and centres the window on the
// main window (or the screen) when it shows: the toolkit's own placement guesses a frame that
// this window does not have.
class KenarCizici : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* w = static_cast<QWidget*>(watched);
            // The owner is the top-level window of the parent widget; a hidden owner is passed
            // over in favour of the available area of the dialog's screen.
            QWidget* sahip = w->parentWidget() ? w->parentWidget()->window() : nullptr;
            QRect alan;
            if (sahip && sahip->isVisible())
                alan = sahip->frameGeometry();
            else if (QScreen* ekran = w->screen())
                alan = ekran->availableGeometry();
            // With neither a visible owner nor a screen, alan stays invalid and the dialog keeps
            // the position the toolkit gave it.
            if (alan.isValid()) {
                QRect r = w->frameGeometry();
                r.moveCenter(alan.center());
                w->move(r.topLeft());
            }
        } else if (event->type() == QEvent::Paint) {
            auto* w = static_cast<QWidget*>(watched);
            QPainter p(w);
            QPen kalem(w->palette().color(QPalette::Dark));
            kalem.setWidth(Kenar);
            p.setPen(kalem);
            // The pen is centred on the outline, so the rectangle is pulled in by half the pen
            // width to keep the whole line inside the widget: with Kenar 2, each side moves in 1
            // pixel.
            p.drawRect(w->rect().adjusted(Kenar / 2, Kenar / 2, -Kenar / 2, -Kenar / 2));
        }
        // Returning false always lets the event go on to the dialog, so it still shows and paints
        // as usual.
        return false;
    }
};

} // namespace

QWidget* AracPenceresiKur(QDialog* pencere, const QSize& istemci, bool uygulamaPenceresi)
{
    pencere->setWindowFlags(uygulamaPenceresi ? Qt::Window | Qt::FramelessWindowHint
                                              : Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The filter is created as a child of the dialog, so it is deleted together with the dialog.
    pencere->installEventFilter(new KenarCizici(pencere));

    auto* dis = new QVBoxLayout(pencere);
    // The outer margins equal the border width, so the caption and the client area never cover the
    // drawn border.
    dis->setContentsMargins(Kenar, Kenar, Kenar, Kenar);
    dis->setSpacing(0);

    auto* baslik = new QWidget(pencere);
    baslik->setObjectName(QStringLiteral("pnlBaslik"));
    baslik->setFixedHeight(BaslikYuksekligi);
    baslik->setAutoFillBackground(true);
    QPalette renk = baslik->palette();
    // The caption takes the palette's selection colours, so it follows whatever highlight the
    // style uses.
    renk.setColor(QPalette::Window, renk.color(QPalette::Highlight));
    renk.setColor(QPalette::WindowText, renk.color(QPalette::HighlightedText));
    baslik->setPalette(renk);
    auto* satir = new QHBoxLayout(baslik);
    satir->setContentsMargins(6, 0, 2, 0);
    auto* yazi = new QLabel(pencere->windowTitle(), baslik);
    yazi->setObjectName(QStringLiteral("lblBaslik"));
    QFont kalin = yazi->font();
    kalin.setBold(true);
    yazi->setFont(kalin);
    // The label starts with the current title and is then kept in step with every later title
    // change.
    QObject::connect(pencere, &QWidget::windowTitleChanged, yazi, &QLabel::setText);
    auto* kapat = new QToolButton(baslik);
    kapat->setObjectName(QStringLiteral("btnKapat"));
    // A plain cross in the caption's text colour: the style's close icon is faint on it.
    kapat->setText(QStringLiteral("✕"));
    QPalette dugme = kapat->palette();
    dugme.setColor(QPalette::ButtonText, renk.color(QPalette::HighlightedText));
    kapat->setPalette(dugme);
    kapat->setFont(kalin);
    kapat->setAutoRaise(true);
    kapat->setFocusPolicy(Qt::NoFocus);
    kapat->setToolTip(QStringLiteral("Kapat"));
    QObject::connect(kapat, &QToolButton::clicked, pencere, &QDialog::reject);
    satir->addWidget(yazi, 1);
    satir->addWidget(kapat);
    // Both the strip and the label on it are made drag handles for the dialog.
    PencereSurukleyici::kur(baslik, pencere);
    PencereSurukleyici::kur(yazi, pencere);

    auto* alan = new QWidget(pencere);
    alan->setObjectName(QStringLiteral("pnlIstemci"));
    alan->setFixedSize(istemci);
    dis->addWidget(baslik);
    dis->addWidget(alan);
    // The dialog is fixed to the client size plus border and caption: a 300×200 client area gives
    // 304×226 (2+2 border, 22 caption).
    pencere->setFixedSize(AracPenceresi::pencereBoyu(istemci));
    return alan;
}
