#pragma once
#include <QDialog>

// The dimming window shown behind modal dialogs: black, borderless, covering the screen at
// opacity 100/255. Esc closes it.
class TFormArkaplan : public QDialog {
    Q_OBJECT
public:
    explicit TFormArkaplan(QWidget* parent = nullptr);
    void karart(bool on);
};
