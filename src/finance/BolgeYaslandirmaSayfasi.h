#pragma once
#include <QWidget>
#include <functional>

class Grid;
class QPushButton;
class TProgramUser;
class TProperties;

// "Bölge Yaşlandırma Listesi": the salesperson's customers, one row each, with the balance and
// the open debt in six due-date buckets; the menu prints a row's ageing or statement.
class BolgeYaslandirmaSayfasi : public QWidget {
    Q_OBJECT
public:
    BolgeYaslandirmaSayfasi(const TProperties& profil, const TProgramUser& kullanici, QWidget* parent = nullptr);

    QPushButton* btnYenile;
    Grid* grdBolgeYaslandirma;

    void yenile();
    // The code of the customer on a row, or empty.
    QString satirCarisi(int satir) const;

    // The printed statement of a customer (the finance page's), set by the main window.
    using EkstreYazici = std::function<void(const QString& cariKod)>;
    void setEkstreYazici(EkstreYazici f) { m_ekstre = std::move(f); }

private:
    const TProperties& m_profil;
    const TProgramUser& m_kullanici;
    EkstreYazici m_ekstre;
    int m_menuSatiri = -1;
};
