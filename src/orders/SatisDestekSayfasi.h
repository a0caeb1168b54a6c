#pragma once
#include "support/pages/CalismaSayfasi.h"

class QPushButton;
class QTimer;
class SatisDestekIslemleri;
class SevkListesi;
class SiparisBakiyeIslemListesi;
class SiparisOnayListesi;
class TProgramUser;
class TProperties;

// The "Satış Destek" page of the work area (tabSatisDestek).
class SatisDestekSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit SatisDestekSayfasi(QWidget* parent = nullptr);

    // Puts the approval list and the order tools in place; `zamanlayici` is the main window's poll timer.
    void baglan(TProperties& profil, TProgramUser& kullanici, QTimer* zamanlayici);

    SiparisOnayListesi* onay = nullptr;
    SatisDestekIslemleri* islemler = nullptr;        // "İşlemler"
    SiparisBakiyeIslemListesi* bakiyeIslem = nullptr;
    SevkListesi* sevkeHazir = nullptr;
    SevkListesi* sevkEdilemeyen = nullptr;
    QPushButton* btnRobot = nullptr;               // "Robot Kelime Kayıtları"
};
