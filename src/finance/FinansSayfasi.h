#pragma once
#include "support/pages/CalismaSayfasi.h"

class CariHareketSayfasi;
class FinansListesi;
class OzelYaslandirmaSayfasi;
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

    // The cheque and note warning: the documents due today go into the pending-documents list
    // and the user is told (when the company wants it). Once per customer.
    void cekSenetUyarisi();

    CariHareketSayfasi* cariHareket = nullptr;
    FinansListesi* evrakListesi = nullptr;
    FinansListesi* babs = nullptr;
    FinansListesi* bankaHesaplari = nullptr;
    FinansListesi* puanlar = nullptr;
    OzelYaslandirmaSayfasi* ozelYaslandirma = nullptr;

    // Under a profile with the on-screen ageing: loads it for the current customer and, when
    // the customer has overdue items, asks to be shown on that page.
    void ozelYaslandirmaYukle();

Q_SIGNALS:
    // The password was not given: the main window goes back to the search.
    void aramayaDonulmeli();
    // The current customer has overdue items: the main window brings the ageing page up.
    void ozelYaslandirmaGosterilmeli();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void kapiyiDenetle();
    void altSayfaGoster(const QString& ad, bool gorunur);
    bool m_denetimBekliyor = false;
    TProperties* m_profil = nullptr;
    TProgramUser* m_kullanici = nullptr;
    QString m_uyarilanCari;
    bool m_uyarildi = false;
};
