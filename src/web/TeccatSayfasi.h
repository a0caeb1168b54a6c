#pragma once
#include "support/pages/CalismaSayfasi.h"

class TProperties;
class WebSayfasi;

// The catalogue portal page of the work area (tabTeccat): opened on the portal's address the
// first time it is shown in a program run; later it keeps the page the user went to.
class TeccatSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit TeccatSayfasi(QWidget* parent = nullptr);
    void baglan(const TProperties& profil) { m_profil = &profil; }

    WebSayfasi* WebBrowserTeccat;

protected:
    void altSayfaAcildi(const QString& ad) override;

private:
    const TProperties* m_profil = nullptr;
    bool m_yuklendi = false;
};
