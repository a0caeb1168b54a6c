#pragma once
#include "support/pages/CalismaSayfasi.h"

// The "Kampanya ve Duyurular" page of the work area (tabKampanya).
class KampanyaSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit KampanyaSayfasi(QWidget* parent = nullptr);
};
