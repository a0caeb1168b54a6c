#pragma once
#include "finance/RaporSayfasi.h"

#include <QDateTime>
#include <QList>

class TProgramUser;
class TProperties;

// The report pages of the three sections, built with their filters, calls, columns and actions.
// Each page carries its sub-page name ("tabBugunGirenler") and tab caption (windowTitle).
struct RaporBaglami {
    TProgramUser& kullanici;
    TProperties& profil;
    RaporSayfasi::SiparisEkleFn siparisEkle;
    RaporSayfasi::MuadilFn muadil;
    // The invoice detail of a bonus row: document number, customer, date, customer name.
    std::function<void(const QString&, const QString&, const QDateTime&, const QString&)> faturaDetay;
};

namespace RaporSayfalari {

QList<RaporSayfasi*> stok(const RaporBaglami& b);
QList<RaporSayfasi*> plasiyer(const RaporBaglami& b);
QList<RaporSayfasi*> satisDestek(const RaporBaglami& b);

// The salesperson rule: the session user's customer-salesperson code, or SQL NULL when empty.
void plasiyerBagla(Query& q, const QString& parametre, const QString& kod);

} // namespace RaporSayfalari
