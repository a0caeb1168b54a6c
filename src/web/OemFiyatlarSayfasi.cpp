/*
 * Creates the "Oem Fiyatlar" work page named TabOemFiyatlar, with no sub-pages.
 */
#include "OemFiyatlarSayfasi.h"

OemFiyatlarSayfasi::OemFiyatlarSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("TabOemFiyatlar"), QStringLiteral("Oem Fiyatlar"), {}, parent)
{
}
