#include "SatisDestekSayfasi.h"
#include "SiparisOnayListesi.h"
#include "TfrmRobot.h"

#include <QGridLayout>
#include <QPushButton>

SatisDestekSayfasi::SatisDestekSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabSatisDestek"), QStringLiteral("Satış Destek"), {{QStringLiteral("tabSiparisOnay"), QStringLiteral("Sipariş Onay")}, {QStringLiteral("tabSiparisIslemleri"), QStringLiteral("İşlemler")}, {QStringLiteral("tabBABSFull"), QStringLiteral("BA - BS")}}, parent)
{
}

void SatisDestekSayfasi::baglan(TProperties& profil, TProgramUser& kullanici, QTimer* zamanlayici)
{
    onay = new SiparisOnayListesi(profil, kullanici);
    onay->setZamanlayici(zamanlayici);
    altSayfaYerlestir(QStringLiteral("tabSiparisOnay"), onay);

    islemler = new QWidget;
    auto* l = new QGridLayout(islemler);
    l->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    btnRobot = new QPushButton(QStringLiteral("Robot Kelime Kayıtları"), islemler);
    btnRobot->setObjectName(QStringLiteral("btnRobot"));
    btnRobot->setMinimumSize(180, 48);
    l->addWidget(btnRobot, 0, 0);
    connect(btnRobot, &QPushButton::clicked, this, [this] { TfrmRobot::Ac(window()); });
    altSayfaYerlestir(QStringLiteral("tabSiparisIslemleri"), islemler);
}
