#pragma once
#include "support/pages/CalismaSayfasi.h"

// The "Stok" page of the work area (tabStok).
class StokSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit StokSayfasi(QWidget* parent = nullptr);
};
