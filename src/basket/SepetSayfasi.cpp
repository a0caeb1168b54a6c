#include "SepetSayfasi.h"

SepetSayfasi::SepetSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabSepet"), QStringLiteral("Sepet"), {}, parent)
{
}
