/*
 * Builds the order page's four sheets and reads a sheet's list each time it comes into view,
 * whether the page is shown or the sheet is switched. baglan must run before the page is shown or
 * set up after login. It creates the three list widgets, places them in their sheets and connects
 * the sheet change. showEvent skips loading while those widgets are missing.
 */
#include "SiparisSayfasi.h"
#include "SiparisBakiyeListesi.h"
#include "SiparisListesi.h"

#include "base/TProperties.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"

#include <QTabWidget>

SiparisSayfasi::SiparisSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabSiparis"), QStringLiteral("Sipariş"),
                     {{QStringLiteral("tab_bekleyensiparistakibi"), QStringLiteral("Onaylanmamış Siparişler")},
                      {QStringLiteral("tab_onaylanmissiparistakibi"), QStringLiteral("Onaylanmış Siparişler")},
                      {QStringLiteral("tab_stoktakibi"), QStringLiteral("Takip Edilecek Stok Listesi")},
                      {QStringLiteral("tab_SiparisBakiye"), QStringLiteral("Sipariş Bakiyeleri")}},
                     parent)
{
    // The tracking list comes later.
    altSayfalar()->setTabVisible(2, false);
    altSayfalar()->setCurrentIndex(0);
}

void SiparisSayfasi::baglan(TProperties& profil, TProgramUser& kullanici)
{
    m_profil = &profil;
    bekleyen = new SiparisListesi(QStringLiteral("tab_bekleyensiparistakibi"), QStringLiteral("H"), kullanici);
    onaylanan = new SiparisListesi(QStringLiteral("tab_onaylanmissiparistakibi"), QStringLiteral("E"), kullanici);
    bakiye = new SiparisBakiyeListesi(profil, kullanici);
    altSayfaYerlestir(QStringLiteral("tab_bekleyensiparistakibi"), bekleyen);
    altSayfaYerlestir(QStringLiteral("tab_onaylanmissiparistakibi"), onaylanan);
    altSayfaYerlestir(QStringLiteral("tab_SiparisBakiye"), bakiye);
    // A sheet change while the page is hidden loads nothing; showEvent loads the current sheet
    // when the page appears.
    connect(altSayfalar(), &QTabWidget::currentChanged, this, [this] {
        if (isVisible())
            sayfaGosterildi();
    });
}

void SiparisSayfasi::showEvent(QShowEvent* e)
{
    CalismaSayfasi::showEvent(e);
    if (bekleyen)
        sayfaGosterildi();
}

// Any other sheet, such as the hidden tracking one, reads nothing.
void SiparisSayfasi::sayfaGosterildi()
{
    QWidget* w = altSayfalar()->currentWidget();
    if (w == bekleyen)
        bekleyen->yukle();
    else if (w == onaylanan)
        onaylanan->yukle();
    else if (w == bakiye)
        bakiye->btnSiparisGetirClick();
}

bool SiparisSayfasi::girisSonrasiKur()
{
    // The dates are set even when the company setting keeps the balances from being read.
    bakiye->tarihleriAyarla();
    if (!m_profil->SiparisBakiyeGorunsun)
        return false;
    bakiye->btnSiparisGetirClick();
    return bakiye->grdSiparisBakiye->model()->rowCount() > 0;
}

void SiparisSayfasi::musteriDegisti()
{
    bekleyen->temizle();
    onaylanan->temizle();
    bakiye->temizle();
}
