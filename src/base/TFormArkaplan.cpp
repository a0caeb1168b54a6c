#include "TFormArkaplan.h"

#include <QGuiApplication>
#include <QScreen>

TFormArkaplan::TFormArkaplan(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("FormArkaplan"));
    setStyleSheet(QStringLiteral("background-color: black;"));
    setWindowOpacity(100.0 / 255.0);
    setFocusPolicy(Qt::NoFocus);
}

void TFormArkaplan::karart(bool on)
{
    if (!on) {
        hide();
        return;
    }
    QScreen* screen = parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(screen->geometry());
    show();
}
