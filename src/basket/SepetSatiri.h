#pragma once
#include <QString>

class TProgramUser;

// One product written into the current customer's basket by a screen other than the
// add-to-basket dialog (equivalents, tracking list). The basket holds one row per customer and
// product: an existing row keeps its extra discount, note and special price and takes the writer
// columns of the current user.
namespace SepetSatiri {

enum class Mevcut {
    Degistir,   // the existing row takes the new quantity
    Ekle,       // the new quantity is added to the existing row's
};

// Writes the row; database errors are thrown. Runs in the caller's transaction when there is one.
void yaz(const TProgramUser& kullanici, const QString& stokKodu, double miktar, Mevcut mevcut);

} // namespace SepetSatiri
