#pragma once
#include <QDialog>
#include <QPoint>

class AramaIzgarasi;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TProgramUser;
class TProperties;
class TStokBilgi;

// "Sipariş Ekle": quantity, note, extra discount and special price of one product, written to
// the customer's basket row (a new row, or the existing one in update mode). Created for one
// call of the add-to-basket entry point and freed afterwards.
class TfrmSiparisEkle : public QDialog {
    Q_OBJECT
public:
    // The search grid decides which price and stock fields are shown; without one the prices
    // and the first stock status are shown and the rest stays hidden.
    TfrmSiparisEkle(TProperties& profil, TProgramUser& kullanici, TStokBilgi& stokBilgi,
                    const AramaIzgarasi* izgara = nullptr, QWidget* parent = nullptr);
    ~TfrmSiparisEkle() override;

    // Field visibility, the basket row lookup and the starting values; run once before showing.
    void FormShow();
    // The save on OK; false keeps the dialog open.
    bool FormCloseQuery();
    // The linked discount and price fields.
    void numCepIskExit();
    void numFiyatExit();
    // The picture viewer for this product.
    void imgResimClick();

    // True once a basket row was written.
    bool kaydedildi() const { return m_kaydedildi; }

    // Selects the item carrying the given value (nothing selected for an unknown value).
    static void durumSec(QComboBox* cmb, const QString& deger);

    static double yuvarla2(double d);

    // ---- upper panel (read-only) ----
    QFrame* Panel2;                 // background; dragging it moves the window
    QLabel* lblSepet;
    QLabel* lblStok;
    QLineEdit* edtStokKodu;
    QLineEdit* edtStokAdi;
    QLabel* pnlDepo;
    QLabel* pnlDepo1;
    QLabel* pnlDepo2;
    QComboBox* cmbDurum;
    QComboBox* cmbDurum1;
    QComboBox* cmbDurum2;
    QLabel* PnlFabrika;
    QComboBox* cmbDurumFabrika;
    QDoubleSpinBox* numMinSiparis;
    QLabel* lblListeFiat;
    QDoubleSpinBox* numListeFiat;
    QLabel* lblNetFiat;
    QDoubleSpinBox* numNetFiat;
    QLabel* lblKDVliNetFiyat;
    QDoubleSpinBox* numKDVliNetFiyat;
    QLabel* lblPuan;
    QDoubleSpinBox* numPuan;
    QLabel* lblPuanDegeri;
    QDoubleSpinBox* numPuanDegeri;
    QWidget* pnlKoli;
    QDoubleSpinBox* numKoli;
    QWidget* pnlResim;
    QLabel* imgResim;

    // ---- lower panel ----
    QDoubleSpinBox* numMiktar;
    QLabel* lblNot;
    QLineEdit* edtNot;
    QLabel* lblCepIsk;
    QDoubleSpinBox* numCepIsk;
    QLabel* lblFiyat;
    QDoubleSpinBox* numFiyat;
    QLabel* lblOzelFiyat;
    QDoubleSpinBox* numOzelFiyat;
    QPushButton* btnSepeteEkle;
    QPushButton* btnIptal;

public Q_SLOTS:
    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resimYukle();
    void kaydet(double miktar);

    TProperties& m_profil;
    TProgramUser& m_kullanici;
    TStokBilgi& m_stok;
    const AramaIzgarasi* m_izgara;

    int fKoliAdedi = 0;
    QString fBirim;
    bool m_kaydedildi = false;
    bool m_kaydediliyor = false;
};
