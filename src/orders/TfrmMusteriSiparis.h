#pragma once
#include "SiparisBakiyePenceresi.h"

class TProgramUser;

// "Müşteri Sipariş Bakiyeleri": every customer's open ERP order lines of one product.
class TfrmMusteriSiparis : public SiparisBakiyePenceresi {
    Q_OBJECT
public:
    explicit TfrmMusteriSiparis(QWidget* parent = nullptr);
    static void Ac(const QString& stokKodu, QWidget* parent);

    QString fStokKodu;   // set by the opener

protected:
    std::unique_ptr<Query> sorgu() const override;
};

// "Müşteri bazında sipariş bakiyeleri": all open ERP order lines of the current customer.
class TfrmMusteriSiparisCari : public SiparisBakiyePenceresi {
    Q_OBJECT
public:
    TfrmMusteriSiparisCari(const TProgramUser& kullanici, QWidget* parent = nullptr);
    static void Ac(const TProgramUser& kullanici, QWidget* parent);

protected:
    std::unique_ptr<Query> sorgu() const override;

private:
    const TProgramUser& m_kullanici;
};
