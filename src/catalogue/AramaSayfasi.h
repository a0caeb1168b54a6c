#pragma once
#include "support/pages/CalismaSayfasi.h"

// The "Arama" page of the work area (tabArama).
class AramaSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit AramaSayfasi(QWidget* parent = nullptr);
};
