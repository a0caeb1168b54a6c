#pragma once
#include <QDialog>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

// Key help: the short-cut keys of customers, and for staff also their own keys.
class TfrmTusBilgi : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTusBilgi(bool personel, QWidget* parent = nullptr);

    QGroupBox* grpKisaYollar;
    QPlainTextEdit* mmMusteri;
    QPlainTextEdit* mmPlasiyer;
    QPushButton* btnTamam;
};
