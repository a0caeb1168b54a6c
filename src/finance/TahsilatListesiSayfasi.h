#pragma once
#include <QWidget>

class Grid;
class QDateEdit;
class QPushButton;
class TProgramUser;
class TProperties;

// "Tahsilat Listesi": the visits with their collected amounts for a date range; a row opens
// its visit, "Tahsilat Kaydet" today's visit of the current customer.
class TahsilatListesiSayfasi : public QWidget {
    Q_OBJECT
public:
    TahsilatListesiSayfasi(const TProperties& profil, const TProgramUser& kullanici, QWidget* parent = nullptr);

    QDateEdit* dtBaslangic;
    QDateEdit* dtBitis;
    QPushButton* btnTahsilatGetir;
    QPushButton* btnTahsilatKayit;
    Grid* grdUListesi;

    void getir();
    void tahsilatKaydet();
    void satirAc(int satir);

private:
    const TProperties& m_profil;
    const TProgramUser& m_kullanici;
    bool m_getirildi = false;
};
