#pragma once
#include "StokHareketTemeli.h"

// "Stok Hareket": every movement of a product per ERP year, goods in and goods out in their own
// colours, with the totals in and out and the net under the list.
class TfrmTumStokHareket : public StokHareketTemeli {
    Q_OBJECT
public:
    explicit TfrmTumStokHareket(TProgramUser& kullanici, QWidget* parent = nullptr);

    // Opens the dialog modally for the product and frees it afterwards.
    static void Ac(TProgramUser& kullanici, const QString& stokKodu, const QString& stokAdi, QWidget* parent);

protected:
    std::unique_ptr<Query> hareketSorgusu(const QString& kod, const QString& yil) override;
};
