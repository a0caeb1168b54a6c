#include "KatalogSayfasi.h"

KatalogSayfasi::KatalogSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabKatalog"), QStringLiteral("Kataloglar"), {}, parent)
{
}
