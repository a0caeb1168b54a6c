#include "SiparisSayfasi.h"

SiparisSayfasi::SiparisSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabSiparis"), QStringLiteral("Sipariş"), {{QStringLiteral("tab_bekleyensiparistakibi"), QStringLiteral("Bekleyen Sipariş Takibi")}, {QStringLiteral("tab_onaylanansiparisler"), QStringLiteral("Onaylanan Siparişler")}, {QStringLiteral("tab_SiparisBakiye"), QStringLiteral("Sipariş Bakiyeleri")}}, parent)
{
}
