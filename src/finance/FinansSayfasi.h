#pragma once
#include "support/pages/CalismaSayfasi.h"

class CariHareketSayfasi;
class TProgramUser;
class TProperties;

// The "Finans" page of the work area (tabFinans). The account statement asks a dealer for its
// password on every visit when the company wants it; leaving the page locks it again.
class FinansSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit FinansSayfasi(QWidget* parent = nullptr);

    void baglan(TProperties& profil, TProgramUser& kullanici);
    void girisSonrasiKur();
    // The finance button was pressed: the statement asks again.
    void kilitle();
    // Another customer became current: every view of the old one is emptied.
    void musteriDegisti();

    CariHareketSayfasi* cariHareket = nullptr;

Q_SIGNALS:
    // The password was not given: the main window goes back to the search.
    void aramayaDonulmeli();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void kapiyiDenetle();
    bool m_denetimBekliyor = false;
};
