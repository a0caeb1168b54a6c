#pragma once
#include <QString>

namespace Standin {

// Customer orders that reached the ERP and are partly open: several customers and brands, some
// quantities fractional, some beyond the stock on hand, two orders of one customer sharing a
// product; with the portal orders behind them, their waiting lines, and a few requests to
// cancel or ship balances. Needs the ERP cards of the approval data.
void birlestirmeVerisiYukle(const QString& sirket, const QString& erp);

} // namespace Standin
