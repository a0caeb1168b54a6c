#pragma once
#include <QString>
#include <QStringList>

namespace Standin {

// What the back office needs to approve and transfer orders: the ERP's customer and stock cards
// mirrored from the company database (stock codes as the transfer sends them), and with
// `sabahSiparisleri` the customer condition on branch 1 and a morning's waiting orders
// (one locked with the password "1234", one whose automatic transfer failed).
void onayVerisiYukle(const QString& sirket, const QString& erp, bool tumStoklar, const QStringList& kodlar,
                     bool sabahSiparisleri);

} // namespace Standin
