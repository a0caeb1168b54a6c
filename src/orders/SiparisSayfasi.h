#pragma once
#include "support/pages/CalismaSayfasi.h"

class SiparisBakiyeListesi;
class SiparisListesi;
class TProgramUser;
class TProperties;

// The "Sipariş" page of the work area (tabSiparis): the orders still waiting, the orders the
// ERP took over and the open ERP order balances. Each sheet reads its list when it is shown.
class SiparisSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit SiparisSayfasi(QWidget* parent = nullptr);

    void baglan(TProperties& profil, TProgramUser& kullanici);
    // After login: the balance dates; with the company setting, the balances are read once and
    // the page opens on them when there are any (true).
    bool girisSonrasiKur();
    // Another customer became current: nothing of the old one stays on screen.
    void musteriDegisti();

    SiparisListesi* bekleyen = nullptr;
    SiparisListesi* onaylanan = nullptr;
    SiparisBakiyeListesi* bakiye = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void sayfaGosterildi();
    TProperties* m_profil = nullptr;
};
