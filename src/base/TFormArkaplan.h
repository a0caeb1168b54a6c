#pragma once
#include <QWidget>

// The dimming shown behind modal dialogs: black at opacity 100/255 over the main window. It is
// painted inside the main window rather than as a translucent top-level window, because a
// desktop without a compositor would show such a window solid black.
class TFormArkaplan : public QWidget {
    Q_OBJECT
public:
    explicit TFormArkaplan(QWidget* parent);
    void karart(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;
};
