#pragma once
#include "support/pages/CalismaSayfasi.h"

// The "Sipariş" page of the work area (tabSiparis).
class SiparisSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit SiparisSayfasi(QWidget* parent = nullptr);
};
