#pragma once
#include <QString>
#include <QStringList>

namespace Standin {

// The ERP years of the stock movements (this year and the one before, in TB_STOKTABLO) and, with
// `hareketler`, two years of movements of the sample products: goods received from the supplier,
// waybills to customers, the opening balance carried into this year, and products renamed this
// year whose earlier movements stand under their previous code.
void stokHareketVerisiYukle(const QString& sirket, const QString& erp, const QStringList& kodlar, bool hareketler);

// The search robot's keywords of the demo: a few part names with the misspellings users type.
void robotKelimeleriYukle(const QString& sirket);

} // namespace Standin
