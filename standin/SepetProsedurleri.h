#pragma once
#include "KatalogProsedurleri.h"

#include <QStringList>

// The statements behind the stand-in's basket procedures, available so that the benchmark can
// run them bare, without the procedures around them.
namespace Standin {

// The basket rows of a call's scope (CARIKOD, PLASIYERMI, PLASIYERKODU, TERMINALNO, TUMU), in the
// order they were added; only the approved ones when asked.
KatalogSorgusu sepetSatirSorgusu(const ProcedureCall& call, bool yalnizOnayli);

// The catalogue rows (prices for the customer, stock states) of the given products, at most
// KatalogSatirSiniri of them per statement.
KatalogSorgusu sepetKatalogSorgusu(const QStringList& stoklar, const QString& cari);

} // namespace Standin
