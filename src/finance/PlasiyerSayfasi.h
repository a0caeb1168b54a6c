#pragma once
#include "support/pages/CalismaSayfasi.h"

// The "Plasiyer" page of the work area (tabPlasiyer).
class PlasiyerSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit PlasiyerSayfasi(QWidget* parent = nullptr);
};
