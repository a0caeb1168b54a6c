#include "SatisDestekSayfasi.h"

SatisDestekSayfasi::SatisDestekSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabSatisDestek"), QStringLiteral("Satış Destek"), {{QStringLiteral("tabSiparisOnay"), QStringLiteral("Sipariş Onay")}, {QStringLiteral("tabSiparisIslemleri"), QStringLiteral("Sipariş İşlemleri")}, {QStringLiteral("tabBABSFull"), QStringLiteral("BA - BS")}}, parent)
{
}
