#pragma once
#include "support/pages/CalismaSayfasi.h"

// The "Satış Destek" page of the work area (tabSatisDestek).
class SatisDestekSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit SatisDestekSayfasi(QWidget* parent = nullptr);
};
