#pragma once
#include <QWidget>

class Grid;
class QPushButton;
class TProgramUser;
class TProperties;

// The shipping reports of sales support: "Sevke Hazır" (open order lines with stock to deliver;
// a double click merges the customer's lines into a waybill) and "Sevk Edilemeyen" (those
// without stock, with what is on order from suppliers).
class SevkListesi : public QWidget {
    Q_OBJECT
public:
    enum class Tur { Hazir, Edilemeyen };
    SevkListesi(Tur tur, TProperties& profil, TProgramUser& kullanici, QWidget* parent = nullptr);

    Grid* grdSHSL;
    QPushButton* btnYenile;

    void yenile();
    void grdSHSLViewDblClick(int satir);

private:
    Tur m_tur;
    TProperties& m_profil;
    TProgramUser& m_kullanici;
};
