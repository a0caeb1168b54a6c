#include "SatisDestekSayfasi.h"
#include "SiparisOnayListesi.h"

SatisDestekSayfasi::SatisDestekSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabSatisDestek"), QStringLiteral("Satış Destek"), {{QStringLiteral("tabSiparisOnay"), QStringLiteral("Sipariş Onay")}, {QStringLiteral("tabSiparisIslemleri"), QStringLiteral("Sipariş İşlemleri")}, {QStringLiteral("tabBABSFull"), QStringLiteral("BA - BS")}}, parent)
{
}

void SatisDestekSayfasi::baglan(TProperties& profil, TProgramUser& kullanici, QTimer* zamanlayici)
{
    onay = new SiparisOnayListesi(profil, kullanici);
    onay->setZamanlayici(zamanlayici);
    altSayfaYerlestir(QStringLiteral("tabSiparisOnay"), onay);
}
