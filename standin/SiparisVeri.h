#pragma once
#include <QString>
#include <QStringList>

namespace Standin {

// Orders the customers sent from the basket (waiting, failed and taken over by the ERP) with
// their lines, and ERP order lines still open, some of them in part (a fractional remainder).
void siparisleriYukle(const QString& sirket, const QString& erp, const QStringList& kodlar);

} // namespace Standin
