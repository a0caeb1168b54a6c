#pragma once
#include <QDialog>
#include <memory>

class Grid;
class Query;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class TProgramUser;

// What the two stock-movement dialogs share: the product's code and name, its previous code with
// the switch "Önceki kodu ile sorgula", the ERP years of TB_STOKTABLO (newest first), the
// movement list read by the dialog's procedure and, for staff, the detail of a movement on a
// double click. Read-only; each dialog is modal and lives for one use.
class StokHareketTemeli : public QDialog {
    Q_OBJECT
public:
    ~StokHareketTemeli() override;

    // Set by the opener before FormShow.
    QString fStokKodu;
    QString fStokAdi;

    // The show handler: code and name, the dialog's own lists, years, previous code, movements.
    // False when reading failed (the user was told).
    bool FormShow();
    // "Önceki kodu ile sorgula": nothing without a previous code; otherwise it switches between
    // the current and the previous code and reads the movements again.
    void btnOncekiKodClick();
    bool oncekiKodIle() const { return m_oncekiKodIle; }
    // The code the movements are read for.
    QString sorguKodu() const;
    // Reads the movements of the chosen year (and account) again; false when it failed.
    bool hareketleriYukle();
    // The double click: the detail of the current movement, for staff and a non-empty list only.
    // True when the detail was shown.
    bool detayAc();

    QLineEdit* edtStokKodu;
    QLineEdit* edtStokAdi;
    QLineEdit* edtOnceki;
    QPushButton* btnOncekiKod;
    QComboBox* cmbYil;
    Grid* grdHareket;
    QPushButton* btnKapat;

protected:
    // `tumu`: the list of all movements ("Stok Hareket"), else one account's.
    StokHareketTemeli(TProgramUser& kullanici, bool tumu, QWidget* parent);
    // The movement procedure with the code, year and salesperson bound.
    virtual std::unique_ptr<Query> hareketSorgusu(const QString& kod, const QString& yil) = 0;
    // The dialog's own lists, before the years are read.
    virtual void listeleriDoldur() {}
    void showEvent(QShowEvent* event) override;
    // Fills the dialog for the product and shows it modally when reading succeeded.
    static void goster(StokHareketTemeli& d, const QString& stokKodu, const QString& stokAdi);
    // The salesperson code the procedures take: the user's, or NULL when there is none.
    void plasiyerBagla(Query& q) const;

    TProgramUser& m_kullanici;
    QGridLayout* m_ust;     // the header fields; a dialog adds its own in row 1

private:
    void golgeleriAyarla();
    bool m_oncekiKodIle = false;
};
