#pragma once
#include "support/pages/CalismaSayfasi.h"

class QPushButton;
class QTimer;
class SiparisOnayListesi;
class TProgramUser;
class TProperties;

// The "Satış Destek" page of the work area (tabSatisDestek).
class SatisDestekSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit SatisDestekSayfasi(QWidget* parent = nullptr);

    // Puts the approval list in place; `zamanlayici` is the main window's poll timer.
    void baglan(TProperties& profil, TProgramUser& kullanici, QTimer* zamanlayici);

    SiparisOnayListesi* onay = nullptr;
    // The sheet "İşlemler": the back office's tools, one button each.
    QWidget* islemler = nullptr;
    QPushButton* btnRobot = nullptr;   // "Robot Kelime Kayıtları"
};
