#pragma once
#include <QDialog>

// The list of customers whose baskets hold a product; its grid comes with the basket page.
class TfrmUrunSepetListesi : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUrunSepetListesi(QWidget* parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("frmUrunSepetListesi"));
        setWindowTitle(QStringLiteral("Ürün Sepet Listesi"));
    }
};
