#pragma once
#include <QString>

namespace Standin {

// Two years of trade on the benchmark catalogue: ERP order lines of many dealers (one large
// dealer, B1001, with more than fifty thousand), orders sent from the basket by dealers and
// salespeople, and the baskets other users leave open. Products are drawn with the skew of real
// demand: a few thousand sell often, most rarely or never. Deterministic; `musteriSayisi` is the
// number of dealers B1001.. of the set.
void ticaretGecmisiYukle(const QString& sirket, const QString& erp, int musteriSayisi);

} // namespace Standin
