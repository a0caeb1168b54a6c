#pragma once
#include "support/pages/CalismaSayfasi.h"

// The "Sepet" page of the work area (tabSepet).
class SepetSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit SepetSayfasi(QWidget* parent = nullptr);
};
