/*
 * Replaces the page's placeholder with a browser that loads the profile's catalogue address on
 * first opening. When the browser asks for a reload, the loaded mark is cleared and the address is
 * loaded again.
 */
#include "TeccatSayfasi.h"

#include "base/TProperties.h"
#include "support/tarayici/WebSayfasi.h"

#include <QLayout>

TeccatSayfasi::TeccatSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabTeccat"), QStringLiteral("Elektronik Katalog"), {}, parent)
{
    // The browser in place of the empty note.
    QLayout* l = layout();
    while (QLayoutItem* oge = l->takeAt(0)) {
        delete oge->widget();
        delete oge;
    }
    WebBrowserTeccat = new WebSayfasi(QStringLiteral("WebBrowserTeccat"), this);
    l->addWidget(WebBrowserTeccat);
    connect(WebBrowserTeccat, &WebSayfasi::ilkYuklemeIstendi, this, [this] {
        m_yuklendi = false;
        altSayfaAcildi(objectName());
    });
}

void TeccatSayfasi::altSayfaAcildi(const QString&)
{
    if (m_yuklendi || !m_profil)
        return;
    // The mark takes what ac returns, so when it returns false the load is tried again the next
    // time the page opens.
    m_yuklendi = WebBrowserTeccat->ac(QUrl(m_profil->katalogAdresi.trimmed(), QUrl::StrictMode));
}
