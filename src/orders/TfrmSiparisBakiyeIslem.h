#pragma once
#include <QDialog>

class GridModel;
class QLabel;
class QPushButton;
class QTableWidget;
class TProgramUser;

// "Sipariş Bakiye İşlemleri": the customer's open order balances, each of which can be marked
// for cancellation or shipment with a note; sales support then handles the marks.
class TfrmSiparisBakiyeIslem : public QDialog {
    Q_OBJECT
public:
    // `bakiyeGorunur`: the stock balance column is shown as in the balance list.
    TfrmSiparisBakiyeIslem(const GridModel& bakiyeler, bool bakiyeGorunur, TProgramUser& kullanici, QWidget* parent = nullptr);

    enum Kolon { Tarih, SiparisNo, StokKodu, StokAdi, UreticiKodu, Marka, Durumu, Bakiye, KalanMiktar, Islem, NetTutar, Aciklama };

    QTableWidget* grdIslem;
    QLabel* lblTutar;
    QPushButton* btnKaydet;
    QPushButton* btnIptal;

    // "" (none), "IPTAL" or "SEVK" for the row.
    void islemSec(int satir, const QString& islem);
    QString islem(int satir) const;
    void btnKaydetClick();

private:
    void tutariGoster();

    TProgramUser& m_kullanici;
};
