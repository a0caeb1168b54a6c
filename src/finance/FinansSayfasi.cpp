#include "FinansSayfasi.h"

FinansSayfasi::FinansSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabFinans"), QStringLiteral("Finans"), {{QStringLiteral("tabCariHareket"), QStringLiteral("Cari Hareket")}, {QStringLiteral("tabEvrakListesi"), QStringLiteral("Beklemedeki Evrak Listesi")}, {QStringLiteral("tabBankaHesaplari"), QStringLiteral("Banka Hesapları")}, {QStringLiteral("tabYaslandirma"), QStringLiteral("Yaşlandırma")}}, parent)
{
}
