#pragma once
#include "SiparisSatirPenceresi.h"

#include <QVariantMap>

class QCheckBox;
class QDateEdit;
class QLabel;

// "Sipariş Birleştirme": open ERP order lines of one customer (from one or more of its orders)
// become one ERP sales waybill, each waybill line delivering from its order line. A waybill never
// delivers more than there is: stock is shared out over the picked lines of a product in the
// order they were picked, and the open quantities are read again from the ERP right before the
// waybill is built. Once the ERP has saved it nothing is undone.
class TfrmSiparisBirlestirme : public SiparisSatirPenceresi {
    Q_OBJECT
public:
    TfrmSiparisBirlestirme(TProperties& profil, TProgramUser& kullanici, QWidget* parent = nullptr);

    QLineEdit* edtIrsaliyeNo;
    QDateEdit* dtIrsTarih;
    QCheckBox* chkBasim;
    QLineEdit* edtSeriNo;
    QLabel* lblSonuc;
    QPushButton* btnIrsaliyeOlustur;

    // Preloaded: the customer checked and its lines listed (with `islemli` only the lines sales
    // support was asked to ship).
    void musteriYukle(const QString& cariKodu, bool islemli);

    bool edtBelgeNoExit();
    bool edtCariKoduExit();
    void getir() override;
    void btnIrsaliyeOlusturClick();

    // One picked line as the share-out sees it.
    struct Kalem {
        QString stok;
        double kalan = 0;    // open quantity of the order line
        double bakiye = 0;   // stock on hand of the product
    };
    // What each picked line delivers, in picking order: the stock of a product goes to its lines
    // in turn, each taking at most its open quantity.
    static QList<double> dagit(const QList<Kalem>& kalemler);

protected:
    void sifirla() override;
    void secimDegisti() override;

private:
    bool cariKontrol();
    void yazdir(class ErpKernel& kernel, class ErpCompany& sirket, const QString& irsaliyeNo, const QString& cari);

    bool m_isKosul = false;
    QString m_kartPlasiyer;
    QVariantMap m_faturaEk;     // ACIK1 … ACIK14 of the first listed order
};
