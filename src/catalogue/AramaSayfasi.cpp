#include "AramaSayfasi.h"

AramaSayfasi::AramaSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabArama"), QStringLiteral("Arama"), {}, parent)
{
}
