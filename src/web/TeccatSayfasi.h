#pragma once
#include "support/pages/CalismaSayfasi.h"

// The "Elektronik Katalog" page of the work area (tabTeccat).
class TeccatSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit TeccatSayfasi(QWidget* parent = nullptr);
};
