#pragma once
#include <QString>
#include <QStringList>

namespace Standin {

// What the report pages and the tracking list show: goods received from the supplier over the
// last weeks, list-price changes, a search log, and the first customer's tracked products in
// every stock state. `demo` also turns on the separate equivalents screen.
void raporVerisiYukle(const QString& sirket, const QString& erp, const QStringList& kodlar, bool demo);

} // namespace Standin
