#pragma once
#include <QWidget>
#include <functional>

class Grid;
class GridColumn;
class Query;
class QAction;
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

    // Shared with the salesperson's sheet: a column of a grid, and a grid filled from a query.
    static GridColumn* kolonEkle(Grid* g, const QString& alan, const QString& baslik, int en, int tur = 0);
    static void doldur(Grid* g, Query& q);

    Grid* grdTakip;
    QAction* mmSatirSil;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TProgramUser& m_kullanici;
    std::function<void(const QString&, const QString&)> m_siparisEkle;
};
