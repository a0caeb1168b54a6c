/*
 * Shows the sales support tools as a column of large buttons, each opening its dialog modally on
 * the current window. The constructor creates the column layout before any button, because
 * dugmeEkle appends to that layout. Other pages can call dugmeEkle later to put further tools
 * under the three built in here.
 */
#include "SatisDestekIslemleri.h"
#include "TfrmSiparisBirlestirme.h"
#include "TfrmSiparisKapatma.h"

#include "base/Dialogs.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

SatisDestekIslemleri::SatisDestekIslemleri(TProperties& profil, TProgramUser& kullanici, QWidget* parent)
    : QWidget(parent)
    , m_profil(profil)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("tabIslemler"));
    // Must exist before the first dugmeEkle call, which adds each button to it.
    m_dugmeler = new QVBoxLayout;
    btnSiparisKapatma = dugmeEkle(QStringLiteral("btnSiparisKapatma"), QStringLiteral("Sipariş Kapatma"));
    btnMarkaSiparisKapatma = dugmeEkle(QStringLiteral("btnMarkaSiparisKapatma"), QStringLiteral("Marka Bazında Sipariş Kapatma"));
    btnSipToIrs = dugmeEkle(QStringLiteral("btnSipToIrs"), QStringLiteral("Sipariş İrsaliyeleştirme"));
    auto* sutun = new QVBoxLayout;
    // The stretch sits below the button layout, so buttons added later still appear directly under
    // the earlier ones at the top.
    sutun->addLayout(m_dugmeler);
    sutun->addStretch(1);
    auto* l = new QHBoxLayout(this);
    l->addLayout(sutun);
    l->addStretch(1);
    connect(btnSiparisKapatma, &QPushButton::clicked, this, &SatisDestekIslemleri::btnSiparisKapatmaClick);
    connect(btnMarkaSiparisKapatma, &QPushButton::clicked, this, &SatisDestekIslemleri::btnMarkaSiparisKapatmaClick);
    connect(btnSipToIrs, &QPushButton::clicked, this, &SatisDestekIslemleri::btnSipToIrsClick);
}

// Creates the button with this widget as parent, gives it a fixed minimum size of 240×34 and
// appends it; the caller connects its click.
QPushButton* SatisDestekIslemleri::dugmeEkle(const QString& ad, const QString& baslik)
{
    auto* b = new QPushButton(baslik, this);
    b->setObjectName(ad);
    b->setMinimumSize(240, 34);
    m_dugmeler->addWidget(b);
    return b;
}

void SatisDestekIslemleri::btnSiparisKapatmaClick()
{
    // The dialog lives on the stack, so it is destroyed as soon as the modal run returns.
    TfrmSiparisKapatma d(m_profil, m_kullanici, window());
    ModalCalistir(d);
}

void SatisDestekIslemleri::btnMarkaSiparisKapatmaClick()
{
    TfrmMarkaSiparisKapatma d(m_profil, m_kullanici, window());
    ModalCalistir(d);
}

void SatisDestekIslemleri::btnSipToIrsClick()
{
    TfrmSiparisBirlestirme d(m_profil, m_kullanici, window());
    ModalCalistir(d);
}
