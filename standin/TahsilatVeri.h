#pragma once
#include "DemoVeri.h"

#include <QString>

namespace Standin {

// Field sales and the customer's money beyond the statement: regions, tax offices and free card
// fields, the distributor's bank accounts, pending cheques and notes, visits and collections of
// the last days, and (outside the test fixture) customers whose open items fill every ageing
// bucket. Runs after the account movements; rebuilds the open items when it adds movements.
void tahsilatVerisiYukle(VeriBoyutu boyut, const QString& sirket, const QString& erp);

} // namespace Standin
