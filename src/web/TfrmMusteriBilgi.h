#pragma once
#include <QDialog>

class QLineEdit;
class TProgramUser;

// "Müşteri Bilgileri": the current customer's contact card for the salesperson.
class TfrmMusteriBilgi : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMusteriBilgi(const TProgramUser& kullanici, QWidget* parent = nullptr);

    QLineEdit* edtTelefon;
    QLineEdit* edtUnvan;
    QLineEdit* edtAdres;
    QLineEdit* edtIlIlce;
};
