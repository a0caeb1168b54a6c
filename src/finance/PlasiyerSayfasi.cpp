#include "PlasiyerSayfasi.h"

PlasiyerSayfasi::PlasiyerSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabPlasiyer"), QStringLiteral("Plasiyer"), {{QStringLiteral("tabBugunSiparis"), QStringLiteral("Bugünkü Siparişler")}, {QStringLiteral("tabTahsilat"), QStringLiteral("Tahsilat")}, {QStringLiteral("tabPlsPrim"), QStringLiteral("Prim")}, {QStringLiteral("tabBekleyenIrsaliye"), QStringLiteral("Bekleyen İrsaliyeler")}}, parent)
{
}
