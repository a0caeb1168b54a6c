/*
 * A child overlay that, once switched on, covers its parent's whole area with translucent black
 * and stays above its siblings. While it is visible, it follows the parent's resizes through an
 * event filter.
 */
#include "TFormArkaplan.h"

#include <QEvent>
#include <QPainter>

TFormArkaplan::TFormArkaplan(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FormArkaplan"));
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setFocusPolicy(Qt::NoFocus);
    hide();
    // Without this filter, a resized window would leave the overlay at its old size.
    if (parent)
        parent->installEventFilter(this);
}

void TFormArkaplan::karart(bool on)
{
    if (!on) {
        hide();
        return;
    }
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    raise();
    show();
}

void TFormArkaplan::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 100));
}

bool TFormArkaplan::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == parentWidget() && olay->type() == QEvent::Resize && isVisible())
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(nesne, olay);
}
