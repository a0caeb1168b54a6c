#pragma once
#include "support/pages/CalismaSayfasi.h"

// The "İade" page of the work area (TabIade).
class IadeSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit IadeSayfasi(QWidget* parent = nullptr);
};
