/*
 * Drags a window that has no title bar by an event filter on a handle widget. A left press stores
 * the cursor's offset from the window frame's top-left corner. Each move while dragging places the
 * frame at the cursor minus that offset, and any release ends the drag.
 */
#include "base/PencereSurukleyici.h"

#include <QMouseEvent>
#include <QWidget>

PencereSurukleyici::PencereSurukleyici(QWidget* tutamak, QWidget* pencere)
    : QObject(tutamak)
    , m_pencere(pencere)
{
    tutamak->installEventFilter(this);
}

void PencereSurukleyici::kur(QWidget* tutamak, QWidget* pencere)
{
    // The constructor parents the dragger to the handle, so the handle's deletion deletes it; no
    // pointer to it is kept anywhere else.
    new PencereSurukleyici(tutamak, pencere);
}

bool PencereSurukleyici::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            m_surukleniyor = true;
            m_fark = e->globalPosition().toPoint() - m_pencere->frameGeometry().topLeft();
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_surukleniyor) {
            m_pencere->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_fark);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        m_surukleniyor = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
