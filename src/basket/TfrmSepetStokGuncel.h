#pragma once
#include <QDialog>

class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

// "Stok Güncelleme": quantity and the six discounts of one line of an order already sent. The
// order detail screen fills the fields, sets the line's key and shows it modally; it disables
// the discount fields when the company does not let them change.
class TfrmSepetStokGuncel : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSepetStokGuncel(QWidget* parent = nullptr);

    void setIncKeyNo(int incKeyNo) { fIncKeyNo = incKeyNo; }
    int incKeyNo() const { return fIncKeyNo; }

    // "Güncelle": writes the line and closes; on an error the user is told, nothing is kept and
    // the dialog stays open.
    void btnSepeteEkleClick();
    void btnIptalClick();

    QLineEdit* edtStokKodu;
    QLineEdit* edtStokAdi;
    QDoubleSpinBox* numBrutFiat;
    QDoubleSpinBox* numStokBakiye;
    QDoubleSpinBox* numKoliAdedi;
    QDoubleSpinBox* numMiktar;
    QDoubleSpinBox* numISK1;
    QDoubleSpinBox* numISK2;
    QDoubleSpinBox* numISK3;
    QDoubleSpinBox* numISK4;
    QDoubleSpinBox* numISK5;
    QDoubleSpinBox* numISK6;
    QPushButton* btnSepeteEkle;
    QPushButton* btnIptal;

private:
    void guncelle();

    int fIncKeyNo = 0;
};
