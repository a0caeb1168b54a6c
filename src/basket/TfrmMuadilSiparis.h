#pragma once
#include "catalogue/AramaIzgarasi.h"

#include <QDialog>

class QAction;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TProgramUser;

// "Muadil": the members of one equivalence group with the customer's prices and stock, each row
// with a quantity and an add button that writes the product into the basket (replacing the
// quantity of a row already there) and closes the screen.
class TfrmMuadilSiparis : public QDialog {
    Q_OBJECT
public:
    TfrmMuadilSiparis(TProgramUser& kullanici, const AramaIzgarasi::MuadilIstegi& istek, QWidget* parent = nullptr);

    // Reads the group (ap_MuadilStok) and applies the opener's column choices.
    void goster();
    // The add button of a row; true when the basket row was written (the screen then closes).
    bool ekle(int satir);
    // Opens the screen modally; true when a basket row was written.
    static bool Ac(TProgramUser& kullanici, const AramaIzgarasi::MuadilIstegi& istek, QWidget* parent);

    QTableWidget* grdMuadilView;
    QPushButton* btnKapat;
    QAction* mmStokHareket;       // "Stok Hareket" (as the search grid's item)
    QAction* mmCariStokHareket;   // "Cari Bazda Stok Hareket"

    enum Kolon {
        kResim, kStokKodu, kStokAdi, kMarka, kOrjinal, kMinSip, kKoliAdet, kAlimSepet, kDurum, kDurum1, kDurum2,
        kBakiye, kBakiye1, kBakiye2, kNetMaliyet, kKdvliNetMaliyet, kMiktar, kEkle, KolonSayisi
    };
    QSpinBox* miktarKutusu(int satir) const;
    // The net price of each row, as the group came (the add refuses a price of zero).
    QList<double> netFiyatlar() const { return m_net; }

private:
    void resimHucresi(int satir, int kolon);
    void stokHareket(bool tumu);
    TProgramUser& m_kullanici;
    AramaIzgarasi::MuadilIstegi m_istek;
    QList<double> m_net;
    bool m_yazildi = false;
};
