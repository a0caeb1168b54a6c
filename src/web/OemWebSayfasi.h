#pragma once
#include "support/pages/CalismaSayfasi.h"

// The "Oem Fiyatlar" page of the work area (tabOemWeb).
class OemWebSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit OemWebSayfasi(QWidget* parent = nullptr);
};
