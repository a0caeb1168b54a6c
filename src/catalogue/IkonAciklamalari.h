#pragma once
#include <QFrame>

class QLabel;
class TProperties;

// The legend bar under the search grid (`Panel12`): what the grid's icons and row colours mean.
class IkonAciklamalari : public QFrame {
    Q_OBJECT
public:
    explicit IkonAciklamalari(QWidget* parent = nullptr);

    // After login: which equivalents legend applies, the campaign colour of the grid.
    void sirketAyarlariniUygula(const TProperties& profil);

    QWidget* pnlTamamlayici;
    QWidget* pnlTedarik;
    QWidget* pnlKritik;
    QWidget* pnlYok;
    QWidget* pnlVar;
    QWidget* pnlSiparisIle;
    QWidget* pnlMuadilY;       // "Muadili var Stokta mevcut değil"
    QWidget* pnlMuadilK;       // "Muadili var Stokta mevcut"
    QWidget* pnlMuadilT;       // "Muadili var" (one icon for any equivalent)
    QLabel* pnlKampanya;       // "Kampanyalı ürünler", in the campaign row colour
    QWidget* pnlArayiniz;
    QLabel* lblStokDurumInfoArayiniz;
};
