#pragma once
#include "support/pages/CalismaSayfasi.h"

class TProperties;
class WebSayfasi;

// The "Kampanya ve Duyurular" page of the work area (tabKampanya): the distributor's campaign
// and announcement pages, loaded afresh whenever their sub-page is opened.
class KampanyaSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit KampanyaSayfasi(QWidget* parent = nullptr);
    void baglan(const TProperties& profil) { m_profil = &profil; }

    WebSayfasi* WebKampanyalar;
    WebSayfasi* WebDuyurular;

protected:
    void altSayfaAcildi(const QString& ad) override;

private:
    const TProperties* m_profil = nullptr;
};
