#pragma once
#include <QDialog>
#include <QStringList>

class Grid;
class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Muadil Stok Tanımlama": sales support finds products (quick text, brand, group number) and
// puts the selected ones into a new equivalence group or takes them out of theirs.
class TfrmStokMuadil : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStokMuadil(QWidget* parent = nullptr);

    // The brand list, one search (bounded by the server).
    void ilkAcilis();
    void btnSHBulClick();
    void SecilenleriMuadilYapClick();
    void SecilenleriMuadildenCikarClick();
    // Stock codes of the selected rows, read by field.
    QStringList seciliKodlar() const;

    // A new equivalence group with these products, numbered one above the highest in use (1 for
    // the first), taken and written in one transaction under a lock so that two users never get
    // the same number and a failure leaves no part of a group. Returns the number.
    static int muadilYap(const QStringList& stokKodlari);
    // Takes the products out of their groups, all or none.
    static void muadildenCikar(const QStringList& stokKodlari);

    QLineEdit* edtHizli2;
    QComboBox* cmbMarka;
    QLineEdit* edtMuadil;
    QPushButton* btnSHBul;
    Grid* grdStokMuadil;
    QAction* mmMuadilYap;
    QAction* mmMuadildenCikar;
};
