#pragma once
#include <QWidget>

class Grid;
class QPushButton;
class TProgramUser;

// "Takip Listesi Kontrol": what the customers of the salesperson track (all customers for a
// user without a salesperson code).
class TakipKontrolSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit TakipKontrolSayfasi(TProgramUser& kullanici, QWidget* parent = nullptr);
    void btnYenileClick();

    QPushButton* btnYenile;
    Grid* grdTakipKontrol;

private:
    TProgramUser& m_kullanici;
};
