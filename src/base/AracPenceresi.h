#pragma once
#include <QSize>

class QDialog;
class QWidget;

// The look of a small tool window drawn by the program itself, the same under every window
// manager: a thin border and a short caption strip with the window title and a close button,
// no minimise or maximise. Window managers that ignore the tool-window hints (and draw every
// button on any window) cannot add their own. The caption strip moves the window.
//
// Makes `pencere` such a window with a client area of `istemci` pixels and returns that area
// ("pnlIstemci"), for the window to lay out its content on. The caption ("pnlBaslik") follows
// the window title; its close button ("btnKapat") rejects the dialog, as Esc does.
QWidget* AracPenceresiKur(QDialog* pencere, const QSize& istemci);
