/*
 * Builds the "Plasiyer" work page with its named tabs and, once the profile and user are known,
 * places the collection list and the regional ageing page under their tabs.
 */
#include "PlasiyerSayfasi.h"
#include "BolgeYaslandirmaSayfasi.h"
#include "TahsilatListesiSayfasi.h"

PlasiyerSayfasi::PlasiyerSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabPlasiyer"), QStringLiteral("Plasiyer"), {{QStringLiteral("tabBugunSiparis"), QStringLiteral("Bugünkü Siparişler")}, {QStringLiteral("tabTahsil"), QStringLiteral("Tahsilat Listesi")}, {QStringLiteral("tabBolgeYaslandirma"), QStringLiteral("Bölge Yaşlandırma Listesi")}, {QStringLiteral("tabPlsPrim"), QStringLiteral("Prim")}, {QStringLiteral("tabBekleyenIrsaliye"), QStringLiteral("Bekleyen İrsaliyeler")}}, parent)
{
}

// Both pages are created with the same profile and user references passed in here.
void PlasiyerSayfasi::baglan(TProperties& profil, TProgramUser& kullanici)
{
    tahsilatListesi = new TahsilatListesiSayfasi(profil, kullanici);
    altSayfaYerlestir(QStringLiteral("tabTahsil"), tahsilatListesi);
    bolgeYaslandirma = new BolgeYaslandirmaSayfasi(profil, kullanici);
    altSayfaYerlestir(QStringLiteral("tabBolgeYaslandirma"), bolgeYaslandirma);
}
