#pragma once
#include <QDialog>

class Grid;
class QAction;
class QPushButton;

// "Stok SepetListesi": every basket row of one product, whoever's basket it is in, so that staff
// see which customers are about to order it. Read-only; opened from the search grid's menu
// "Ürün Sepet Müşteri Listesi".
class TfrmUrunSepetListesi : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUrunSepetListesi(QWidget* parent = nullptr);
    ~TfrmUrunSepetListesi() override;

    // Opens the list modally for the product and frees it afterwards.
    static void Ac(const QString& stokKodu, QWidget* parent = nullptr);

    // Set by the opener.
    QString fStokKodu;

    // Reads the rows of fStokKodu (the form's show handler).
    void FormShow();

    Grid* grdStok;          // view grdStokView over qryStok
    QPushButton* btnTamam;  // "Tamam"
    QAction* mnKapat;       // the list's menu item that closes the form
};
