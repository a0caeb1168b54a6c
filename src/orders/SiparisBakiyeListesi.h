#pragma once
#include <QWidget>

class Grid;
class QAction;
class QDateEdit;
class QPushButton;
class TProgramUser;
class TProperties;

// "Sipariş Bakiyeleri": the customer's ERP order lines with an open quantity between two dates.
// An open balance can go into the basket; that also records that the ERP balance is to be
// cancelled, in the same transaction as the basket line.
class SiparisBakiyeListesi : public QWidget {
    Q_OBJECT
public:
    SiparisBakiyeListesi(TProperties& profil, TProgramUser& kullanici, QWidget* parent = nullptr);

    QDateEdit* dtSipBas;
    QDateEdit* dtSipBit;
    QPushButton* btnSiparisGetir;
    QPushButton* btnSiparisIslem;     // the balance operations (staff only)
    Grid* grdSiparisBakiye;
    QAction* mmSepeteEkle;            // "Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)"
    QAction* mmTakipListesineEkle;    // hidden until the tracking list exists

    // The dates after login: 1 January of last year to 31 December of this year.
    void tarihleriAyarla();
    void btnSiparisGetirClick();
    void SepeteekleSipariptalKayddaoluturur1Click();
    // "Sipariş İşlemleri": marks the listed balances for cancellation or shipment.
    void btnSiparisIslemClick();
    void temizle();

private:
    TProperties& m_profil;
    TProgramUser& m_kullanici;
};
