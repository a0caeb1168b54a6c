#pragma once
#include "support/pages/CalismaSayfasi.h"

// The "Oem Fiyatlar" page of the work area (TabOemFiyatlar).
class OemFiyatlarSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit OemFiyatlarSayfasi(QWidget* parent = nullptr);
};
