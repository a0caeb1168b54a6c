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
//
// `uygulamaPenceresi`: the window stands for the program itself (the first window of a run): it
// keeps its own task-bar entry and is not kept above other programs, where a tool window stays
// over its owner.
QWidget* AracPenceresiKur(QDialog* pencere, const QSize& istemci, bool uygulamaPenceresi = false);

// The room the border and the caption take, for windows whose outer size is given.
namespace AracPenceresi {
constexpr int Kenar = 2;
constexpr int BaslikYuksekligi = 22;
inline QSize pencereBoyu(const QSize& istemci)
{
    return {istemci.width() + 2 * Kenar, istemci.height() + BaslikYuksekligi + 2 * Kenar};
}
} // namespace AracPenceresi
