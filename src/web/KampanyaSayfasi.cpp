#include "KampanyaSayfasi.h"

KampanyaSayfasi::KampanyaSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabKampanya"), QStringLiteral("Kampanya ve Duyurular"), {}, parent)
{
}
