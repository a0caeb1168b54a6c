/*
 * Creates the "Oem Fiyatlar" work page named tabOemWeb, with no sub-pages.
 */
#include "OemWebSayfasi.h"

OemWebSayfasi::OemWebSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabOemWeb"), QStringLiteral("Oem Fiyatlar"), {}, parent)
{
}
