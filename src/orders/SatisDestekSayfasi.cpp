/*
 * Builds the "Satış Destek" page. The constructor declares three sub-page keys, and baglan then
 * creates the lists and tools and places them into the page. The order inside baglan matters: the
 * robot button is added through the "İşlemler" widget, so that widget has to be created first.
 */
#include "SatisDestekSayfasi.h"
#include "SatisDestekIslemleri.h"
#include "SevkListesi.h"
#include "SiparisBakiyeIslemListesi.h"
#include "SiparisOnayListesi.h"
#include "TfrmRobot.h"

#include <QPushButton>

// The three pairs are sub-page keys with their titles; baglan fills tabSiparisOnay and refers to
// tabSiparisIslemleri by these keys.
SatisDestekSayfasi::SatisDestekSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabSatisDestek"), QStringLiteral("Satış Destek"), {{QStringLiteral("tabSiparisOnay"), QStringLiteral("Sipariş Onay")}, {QStringLiteral("tabSiparisIslemleri"), QStringLiteral("İşlemler")}, {QStringLiteral("tabBABSFull"), QStringLiteral("BA - BS")}}, parent)
{
}

void SatisDestekSayfasi::baglan(TProperties& profil, TProgramUser& kullanici, QTimer* zamanlayici)
{
    onay = new SiparisOnayListesi(profil, kullanici);
    onay->setZamanlayici(zamanlayici);
    // The approval list goes into the already declared tabSiparisOnay slot instead of a new
    // sub-page.
    altSayfaYerlestir(QStringLiteral("tabSiparisOnay"), onay);
    islemler = new SatisDestekIslemleri(profil, kullanici);
    // The tools are added under the tabSiparisIslemleri key declared in the constructor.
    altSayfaEkle(QStringLiteral("tabIslemler"), QStringLiteral("İşlemler"), islemler, QStringLiteral("tabSiparisIslemleri"));
    bakiyeIslem = new SiparisBakiyeIslemListesi(profil, kullanici);
    altSayfaEkle(QStringLiteral("tabSiparisBakiyeIslem"), QStringLiteral("Sipariş Bakiye İşlemleri"), bakiyeIslem);
    // The same SevkListesi class serves both shipping reports; the Tur value selects the procedure
    // and the columns.
    sevkeHazir = new SevkListesi(SevkListesi::Tur::Hazir, profil, kullanici);
    altSayfaEkle(QStringLiteral("tabSevkeHazir"), QStringLiteral("Sevke Hazır"), sevkeHazir);
    sevkEdilemeyen = new SevkListesi(SevkListesi::Tur::Edilemeyen, profil, kullanici);
    altSayfaEkle(QStringLiteral("tabSevkEdilemeyen"), QStringLiteral("Sevk Edilemeyen"), sevkEdilemeyen);
    // Appended after the three order tools, so it shows as the fourth button in the same column.
    btnRobot = islemler->dugmeEkle(QStringLiteral("btnRobot"), QStringLiteral("Robot Kelime Kayıtları"));
    connect(btnRobot, &QPushButton::clicked, this, [this] { TfrmRobot::Ac(window()); });
}
