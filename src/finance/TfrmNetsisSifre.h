#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class TProgramUser;

// "Şifrenizi giriniz..": the customer enters its password once more before the account sheet
// shows. Only the password stored for the customer and this terminal is accepted.
class TfrmNetsisSifre : public QDialog {
    Q_OBJECT
public:
    TfrmNetsisSifre(const TProgramUser& kullanici, QWidget* parent = nullptr);

    QLineEdit* edtKullaniciAdi;
    QLineEdit* edtSifre;
    QPushButton* btnTamam;

    // The check behind "Tamam"; true when the dialog closes with OK.
    bool TamamClick();

    static const QString HataMetni;

private:
    const TProgramUser& m_kullanici;
};
