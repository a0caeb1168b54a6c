#pragma once
#include "support/pages/CalismaSayfasi.h"

// The "Kataloglar" page of the work area (tabKatalog).
class KatalogSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit KatalogSayfasi(QWidget* parent = nullptr);
};
