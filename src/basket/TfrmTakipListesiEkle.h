#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;
class TProgramUser;

// "Takip Listesine Ekle": puts a product that is out of stock on the customer's tracking list
// with the quantity wanted.
class TfrmTakipListesiEkle : public QDialog {
    Q_OBJECT
public:
    TfrmTakipListesiEkle(TProgramUser& kullanici, const QString& stokKodu, const QString& stokAdi, QWidget* parent = nullptr);

    // "Takibe Ekle": true when the dialog closes (added, or already tracked).
    bool btnTakibeEkleClick();
    static void Ac(TProgramUser& kullanici, const QString& stokKodu, const QString& stokAdi, QWidget* parent);

    QString fStokKodu;
    QString fStokAdi;
    QLineEdit* edtStokKodu;
    QLineEdit* edtStokAdi;
    QSpinBox* numMiktar;
    QPushButton* btnTakibeEkle;
    QPushButton* btnIptal;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TProgramUser& m_kullanici;
};
