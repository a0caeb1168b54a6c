#include "IadeSayfasi.h"

IadeSayfasi::IadeSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("TabIade"), QStringLiteral("İade"), {}, parent)
{
}
