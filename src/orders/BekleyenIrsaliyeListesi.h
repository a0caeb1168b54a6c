#pragma once
#include <QWidget>

class Grid;
class QPushButton;
class TProgramUser;
class TProperties;

// The salesperson's "Bekleyen İrsaliyeler": the ERP sales waybills of the salesperson's customers;
// a double click opens the document.
class BekleyenIrsaliyeListesi : public QWidget {
    Q_OBJECT
public:
    BekleyenIrsaliyeListesi(TProperties& profil, TProgramUser& kullanici, QWidget* parent = nullptr);

    Grid* grdIrsaliye;
    QPushButton* btnPlasiyerIrsaliye;

    void btnPlasiyerIrsaliyeClick();
    void grdIrsaliyeViewDblClick();

private:
    TProperties& m_profil;
    TProgramUser& m_kullanici;
};
