#pragma once
#include "SiparisSatirPenceresi.h"

// "Sipariş Kapatma": closes open ERP order lines of one order or of one customer in the ERP,
// optionally only those sales support was asked to cancel (and then those requests too).
class TfrmSiparisKapatma : public SiparisSatirPenceresi {
    Q_OBJECT
public:
    TfrmSiparisKapatma(TProperties& profil, TProgramUser& kullanici, QWidget* parent = nullptr);

    QPushButton* btnEvet;

    // Leaving the code fields: false (focus kept) when the order or customer does not exist.
    bool edtBelgeNoExit();
    bool edtCariKoduExit();
    void btnEvetClick();
    void getir() override;

protected:
    void sifirla() override;
};

// "Sipariş Kapatma" by brand: the open ERP order lines of one brand in a branch.
class TfrmMarkaSiparisKapatma : public SiparisSatirPenceresi {
    Q_OBJECT
public:
    TfrmMarkaSiparisKapatma(TProperties& profil, TProgramUser& kullanici, QWidget* parent = nullptr);

    QLineEdit* edtMarka;
    QToolButton* btnMarkaRehber;
    QPushButton* btnEvet;

    bool edtMarkaExit();
    void btnEvetClick();
    void getir() override;

protected:
    void sifirla() override;
};
