#pragma once
#include "DemoVeri.h"

#include <QString>
#include <QStringList>

namespace Standin {

// The customers' account movements in the ERP (TBLCAHAR) with the invoices behind them
// (TBLFATUIRS/TBLSTHAR/TBLFATUEK) and a few waybills. `kodlar` are product codes for the lines.
void cariHareketleriYukle(VeriBoyutu boyut, const QString& sirket, const QString& erp, const QStringList& kodlar);

// Rebuilds the open items (tb_cari_acikkalem) of every customer from the account movements:
// collections and credits pay the oldest debts first; a credit left over stays as one negative
// item, so the items of a customer always add up to its balance. `sirket` must reach the ERP
// tables (the attached ERP database).
void acikKalemleriTuret(const QString& sirket);

} // namespace Standin
