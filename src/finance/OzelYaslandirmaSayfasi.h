#pragma once
#include <QWidget>

class Grid;
class QLabel;
class QLineEdit;
class TProgramUser;

// "Yaşlandırma Hesaplama": the current customer's open items on screen with its card data,
// overdue rows in red. Shown only under an installation profile that asks for it.
class OzelYaslandirmaSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit OzelYaslandirmaSayfasi(QWidget* parent = nullptr);

    QLineEdit* edtKod;
    QLineEdit* edtUnvan;
    QLineEdit* edtAdres;
    QLineEdit* edtIl;
    QLineEdit* edtIlce;
    QLineEdit* edtTelefon;
    QLineEdit* edtMko;
    QLineEdit* edtOps;
    QLineEdit* edtScl;
    QLineEdit* edtNot;
    QLineEdit* numGecikmeGun;
    QLineEdit* edtKabulTarihi;
    QLineEdit* edtVadeKontrol;
    QLineEdit* numVadeKontrol;
    Grid* grdYaslandirmaHesap;
    QLabel* lblEnBuyukGun;

    // Loads the customer's ageing; true when its first row (the earliest due) is overdue. No
    // rows: false, and the header keeps what it showed.
    bool yukle(const QString& cariKod);
};
