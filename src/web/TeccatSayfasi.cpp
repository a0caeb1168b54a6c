#include "TeccatSayfasi.h"

TeccatSayfasi::TeccatSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabTeccat"), QStringLiteral("Elektronik Katalog"), {}, parent)
{
}
