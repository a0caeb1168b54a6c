/*
 * Implements a small frameless please-wait dialog; the first instance constructed is kept in a
 * file-level pointer that instance() returns. The destructor clears that pointer only when it
 * holds this object, so a second instance never replaces or clears the first. goster() centres,
 * shows and paints the dialog at once, then delivers pending non-input events; gizle() only hides
 * it.
 */
#include "TfrmPreloader.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {
TfrmPreloader* g_instance = nullptr;
}

TfrmPreloader::TfrmPreloader(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setObjectName(QStringLiteral("frmPreloader"));
    setFixedSize(179, 42);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    m_label = new QLabel(QStringLiteral("Lütfen Bekleyin..."), frame);
    m_label->setObjectName(QStringLiteral("lblBekleyin"));
    m_label->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(21);
    m_label->setFont(f);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(2, 2, 2, 2);
    inner->addWidget(m_label);
    if (!g_instance)
        g_instance = this;
}

TfrmPreloader::~TfrmPreloader()
{
    if (g_instance == this)
        g_instance = nullptr;
}

TfrmPreloader* TfrmPreloader::instance()
{
    return g_instance;
}

void TfrmPreloader::goster()
{
    if (QWidget* p = parentWidget(); p && p->isVisible())
        move(p->geometry().center() - rect().center());
    show();
    raise();
    repaint();
    // Delivers the paint and show events now, while leaving clicks and keys queued for after the
    // work.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmPreloader::gizle()
{
    hide();
}
