#pragma once
#include "StokHareketTemeli.h"

class QComboBox;
class QLineEdit;

// "Cari Bazda Stok Hareket": a product's movements for one account of the current customer's
// group of sibling accounts, per ERP year.
class TfrmStokHareket : public StokHareketTemeli {
    Q_OBJECT
public:
    explicit TfrmStokHareket(TProgramUser& kullanici, QWidget* parent = nullptr);

    // Opens the dialog modally for the product and frees it afterwards.
    static void Ac(TProgramUser& kullanici, const QString& stokKodu, const QString& stokAdi, QWidget* parent);

    QComboBox* cmbCariKod;
    QLineEdit* edtCariAdi;

protected:
    std::unique_ptr<Query> hareketSorgusu(const QString& kod, const QString& yil) override;
    void listeleriDoldur() override;
};
