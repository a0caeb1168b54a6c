#pragma once
#include <QDialog>
#include <QVariant>

class Grid;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TProgramUser;
class TProperties;

// "Sipariş Detay": one waiting order as sales support checks it before the ERP: header, lines
// and totals, line changes and deletes with the totals recalculated and written back, the
// accounting approval, marking the order deleted, the customer's account totals and the order's
// margin grade, and the transfer into the ERP. Every change applies only while the order is still
// waiting; when it is not, the user is told and nothing is written.
class TFrmSiparisDetay : public QDialog {
    Q_OBJECT
public:
    TFrmSiparisDetay(TProperties& profil, TProgramUser& kullanici, QWidget* parent = nullptr);

    qint64 SiparisNo = 0;
    int fSubeKodu = 0;

    // Reads header and lines (done when the dialog is first shown); false when the order has no
    // line or could not be read.
    bool siparisYukle();

    // The margin grade of a net total and a purchase total: nothing for no or zero net total.
    static QString puanHarfi(const QVariant& netToplam, const QVariant& alisToplam);
    // The factor of the three general discount rates (percent).
    static double genelIskontoCarpani(double o1, double o2, double o3);

    // The header's read-only view.
    QLineEdit* edtSiparisNoGoster;
    QLineEdit* edtCariKodu;
    QLineEdit* edtCariIsim;
    QLineEdit* edtTarih;
    QLineEdit* edtPlasiyer;
    QLineEdit* edtPlasiyerKodu;
    QLineEdit* edtNot;
    QLineEdit* edtSevkTipi;
    QLineEdit* edtSevk;
    QLineEdit* edtSubeDepo;
    QLineEdit* edtFirma;
    Grid* GridSepet;
    QAction* SatirSil1;
    QLineEdit* numBrutTutar;
    QLineEdit* numIskonto;
    QLineEdit* numAraToplam;
    QLineEdit* numKdv;
    QLineEdit* numGenelToplam;
    QLineEdit* edtSiparisNo;     // ERP document number (at most 15)
    QDateEdit* dtSipTarih;
    QCheckBox* chkBasim;
    QLineEdit* edtSeriNo;
    QComboBox* cmbPlasiyerKodu;
    QLabel* lblPlasiyerKodu;
    QPlainTextEdit* edtCevap;
    QLineEdit* numBorc;
    QLineEdit* numAlacak;
    QLineEdit* numBakiye;
    QLineEdit* edtPuan;
    // "Borç Yaşlandırma Listesi": hidden until the ageing report is wired by the main window.
    QPushButton* btnYaslandirma;
    QPushButton* btnNetsisAktarim;
    QPushButton* btnSiparisSil;
    QPushButton* btnMuhasebeOnay;

    void actTicariExecute();
    void actSiparisSilExecute();
    void actMuhasebeOnayExecute();
    void SatirSil1Click();
    void GridSepetDblClick();
    void toplamlariHesapla();

    // The header value of a field as last read (case-insensitive name).
    QVariant baslik(const QString& alan) const;

Q_SIGNALS:
    // The ageing report of the customer is asked for.
    void yaslandirmaIstendi(const QString& cariKodu);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void baslikOku();
    void kalemleriOku();
    void baslikGoster();
    void finansHesapla();
    void puanHesapla();
    static void beklemedeDegil();

    TProperties& m_profil;
    TProgramUser& m_kullanici;
    QVariantMap m_baslik;
    bool m_gosterildi = false;
};
