/*
 * Builds the "Stok" work page by giving its base the tab name, the title and three report tabs
 * with their titles.
 */
#include "StokSayfasi.h"

StokSayfasi::StokSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabStok"), QStringLiteral("Stok"), {{QStringLiteral("tabBugunGirenler"), QStringLiteral("Bugün Girenler")}, {QStringLiteral("tabEnCokSatan"), QStringLiteral("En Çok Satan Ürünler")}, {QStringLiteral("tabMarkaSatis"), QStringLiteral("Marka Satış Analizi")}}, parent)
{
}
