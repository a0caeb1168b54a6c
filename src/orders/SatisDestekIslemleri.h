#pragma once
#include <QWidget>

class QPushButton;
class QVBoxLayout;
class TProgramUser;
class TProperties;

// Sales support's "İşlemler": the tools that work on ERP orders (closing by order, customer or
// brand, merging orders into a waybill); other tools add their buttons below.
class SatisDestekIslemleri : public QWidget {
    Q_OBJECT
public:
    SatisDestekIslemleri(TProperties& profil, TProgramUser& kullanici, QWidget* parent = nullptr);

    QPushButton* btnSiparisKapatma;
    QPushButton* btnMarkaSiparisKapatma;
    QPushButton* btnSipToIrs;

    // A further tool's button in the same column.
    QPushButton* dugmeEkle(const QString& ad, const QString& baslik);

    void btnSiparisKapatmaClick();
    void btnMarkaSiparisKapatmaClick();
    void btnSipToIrsClick();

private:
    TProperties& m_profil;
    TProgramUser& m_kullanici;
    QVBoxLayout* m_dugmeler;
};
