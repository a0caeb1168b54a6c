#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The about box: the program's picture and "Tamam".
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    // The 572 × 485 picture: program name, version and maker, drawn at run time.
    static QPixmap resim();

    QLabel* imgResim;
    QPushButton* btnTamam;
};
