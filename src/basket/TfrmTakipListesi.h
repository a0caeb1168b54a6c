#pragma once
#include <QDialog>

class Grid;
class QPushButton;
class TProgramUser;

// "Takip Listesi Gelenler": the tracked products that are in stock again. The user ticks the
// ones to order; "Sepete Ekle" moves them into the basket and off the list.
class TfrmTakipListesi : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTakipListesi(TProgramUser& kullanici, QWidget* parent = nullptr);

    // Reads the customer's arrivals; false when there are none.
    bool yukle();
    // Ticks or unticks a row; the tick is written at once, so "Sepete Ekle" right after it counts.
    void onayDegistir(int satir);
    // "Sepete Ekle": true when rows were moved (the dialog then closes).
    bool btnSepeteEkleClick();

    // The arrivals check: shows the dialog modally when the customer has arrivals. True when
    // it was shown. Database errors are thrown.
    static bool Denetle(TProgramUser& kullanici, QWidget* parent);

    // Moves one tracked product into the basket (added to a row already there) and off the
    // list, both or neither.
    static void sepeteTasi(const TProgramUser& kullanici, qint64 inckeyno, const QString& stokKodu, double miktar);

    Grid* grdTakipListesi;
    QPushButton* btnSepeteEkle;
    QPushButton* btnVazgec;

private:
    TProgramUser& m_kullanici;
};
