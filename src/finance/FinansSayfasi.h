#pragma once
#include "support/pages/CalismaSayfasi.h"

// The "Finans" page of the work area (tabFinans).
class FinansSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit FinansSayfasi(QWidget* parent = nullptr);
};
