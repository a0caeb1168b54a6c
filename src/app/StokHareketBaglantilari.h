#pragma once
#include "catalogue/AramaIzgarasi.h"

#include <QObject>

class TfrmListeMain;

// Where the stock movements and the customers' order balances of a product are opened: the
// search grid's menu, the basket's menu and the equivalents screen.
class StokHareketBaglantilari : public QObject {
    Q_OBJECT
public:
    explicit StokHareketBaglantilari(TfrmListeMain& ana);

    // The basket grid's menu items, once the basket page is built.
    void sepetBagla();
    // After login: the items each kind of user sees (on the basket once it is there).
    void girisSonrasi();
    void sepetGirisSonrasi();
    // The equivalents screen's request with its way to the movements.
    AramaIzgarasi::MuadilIstegi hareketli(AramaIzgarasi::MuadilIstegi istek);

private:
    void ac(bool tumu, const QString& stokKodu, const QString& stokAdi, QWidget* ust);
    TfrmListeMain& m_ana;
};
