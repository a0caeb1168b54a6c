/*
 * Builds the campaigns-and-announcements work page from two web sub-pages and loads each
 * sub-page's address from the bound settings. The constructor places both WebSayfasi views. It
 * routes each view's first-load request into altSayfaAcildi, so a first-load request and an
 * opening of that tab take the same path. baglan must have been called before anything loads.
 */
#include "KampanyaSayfasi.h"

#include "base/TProperties.h"
#include "support/tarayici/WebSayfasi.h"

KampanyaSayfasi::KampanyaSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabKampanya"), QStringLiteral("Kampanya ve Duyurular"),
                     {{QStringLiteral("tabKampanyalar"), QStringLiteral("   Kampanyalar  ")},
                      {QStringLiteral("tabDuyurular"), QStringLiteral("   Duyurular   ")}},
                     parent)
{
    WebKampanyalar = new WebSayfasi(QStringLiteral("WebKampanyalar"));
    altSayfaYerlestir(QStringLiteral("tabKampanyalar"), WebKampanyalar);
    WebDuyurular = new WebSayfasi(QStringLiteral("WebDuyurular"));
    altSayfaYerlestir(QStringLiteral("tabDuyurular"), WebDuyurular);
    // The lambda passes the sub-page's own name, so the view's first-load request is handled
    // exactly like an opening of that tab.
    connect(WebKampanyalar, &WebSayfasi::ilkYuklemeIstendi, this, [this] { altSayfaAcildi(QStringLiteral("tabKampanyalar")); });
    connect(WebDuyurular, &WebSayfasi::ilkYuklemeIstendi, this, [this] { altSayfaAcildi(QStringLiteral("tabDuyurular")); });
}

void KampanyaSayfasi::altSayfaAcildi(const QString& ad)
{
    // Until baglan has set a profile there are no addresses to read, so the call does nothing and
    // the view stays empty.
    if (!m_profil)
        return;
    // Addresses come from the settings: only web addresses are loaded (WebSayfasi checks).
    if (ad == QLatin1String("tabKampanyalar"))
        WebKampanyalar->ac(QUrl(m_profil->KampanyaWeAdres.trimmed(), QUrl::StrictMode));
    else if (ad == QLatin1String("tabDuyurular"))
        WebDuyurular->ac(QUrl(m_profil->DuyuruWebAdres.trimmed(), QUrl::StrictMode));
}
