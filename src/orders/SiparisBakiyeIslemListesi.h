#pragma once
#include <QWidget>

class Grid;
class QPushButton;
class TProgramUser;
class TProperties;

// Sales support's "Sipariş Bakiye İşlemleri": the open requests to cancel or ship order
// balances. A cancellation opens the closing dialog, a shipment the merging dialog, each with the
// request's customer; "İşlemleri Kapat" closes the listed requests.
class SiparisBakiyeIslemListesi : public QWidget {
    Q_OBJECT
public:
    SiparisBakiyeIslemListesi(TProperties& profil, TProgramUser& kullanici, QWidget* parent = nullptr);

    Grid* grdSipBakiye;
    QPushButton* btnBakiyeIslem;   // "Yenile"
    QPushButton* btnIslemKapat;

    void btnBakiyeIslemClick();
    void btnIslemKapatClick();
    void grdSipBakiyeViewDblClick(int satir);

private:
    TProperties& m_profil;
    TProgramUser& m_kullanici;
    bool m_acik = false;
};
