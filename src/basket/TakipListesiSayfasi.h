#pragma once
#include <QWidget>
#include <functional>

class Grid;
class QAction;
class QPushButton;
class TProgramUser;

// "Takip Edilecek Stok Listesi": the current customer's tracked products. A double-click opens
// the add-to-basket dialog; "Satır Sil" takes a row off the list.
class TakipListesiSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit TakipListesiSayfasi(TProgramUser& kullanici, QWidget* parent = nullptr);

    void setSiparisEkle(std::function<void(const QString& stokKodu, const QString& kaynak)> fn) { m_siparisEkle = std::move(fn); }
    void yukle();
    void temizle();
    void SatirSilClick();

    Grid* grdTakip;
    QAction* mmSatirSil;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TProgramUser& m_kullanici;
    std::function<void(const QString&, const QString&)> m_siparisEkle;
};

// "Takip Listesi Kontrol": what the customers of the salesperson track (all customers for a
// user without a salesperson code).
class TakipKontrolSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit TakipKontrolSayfasi(TProgramUser& kullanici, QWidget* parent = nullptr);
    void btnYenileClick();

    QPushButton* btnYenile;
    Grid* grdTakipKontrol;

private:
    TProgramUser& m_kullanici;
};
