#pragma once
#include "support/pages/CalismaSayfasi.h"

// The "Sanal Pos" page of the work area (tabSanalPOS).
class SanalPosSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit SanalPosSayfasi(QWidget* parent = nullptr);
};
