/*
 * Declares the Plasiyer work page; its two page pointers stay null until baglan has created and
 * placed them.
 */
#pragma once
#include "support/pages/CalismaSayfasi.h"

class BolgeYaslandirmaSayfasi;
class TahsilatListesiSayfasi;
class TProgramUser;
class TProperties;

// The "Plasiyer" page of the work area (tabPlasiyer).
class PlasiyerSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit PlasiyerSayfasi(QWidget* parent = nullptr);

    void baglan(TProperties& profil, TProgramUser& kullanici);

    TahsilatListesiSayfasi* tahsilatListesi = nullptr;
    BolgeYaslandirmaSayfasi* bolgeYaslandirma = nullptr;
};
