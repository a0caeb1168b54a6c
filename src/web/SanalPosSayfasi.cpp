#include "SanalPosSayfasi.h"

SanalPosSayfasi::SanalPosSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabSanalPOS"), QStringLiteral("Sanal Pos"), {{QStringLiteral("tabPos"), QStringLiteral("Sanal Pos")}, {QStringLiteral("tabPosMakbuz"), QStringLiteral("Makbuzlar")}}, parent)
{
}
