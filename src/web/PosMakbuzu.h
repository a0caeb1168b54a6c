#pragma once
#include "support/report/Rapor.h"

#include <QString>
#include <QVariant>
#include <functional>

// The card payment receipt and the consent form of one payment received on the virtual POS.
namespace PosMakbuzu {

// The row of the receipt list, read by field name.
using Alan = std::function<QVariant(const QString& alan)>;

// A card number as it may be printed: never more than its first four and last four digits.
// Whatever the server sends (a masked or, wrongly, a full number) goes through here.
QString kartNoMaskele(const QString& kartNo);

Rapor makbuz(const QString& firmaUnvan, const Alan& alan);
Rapor muvafakatname(const QString& firmaUnvan, const Alan& alan);

} // namespace PosMakbuzu
