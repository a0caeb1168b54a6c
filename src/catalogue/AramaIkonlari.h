#pragma once
#include <QIcon>

// The small image list of the search page (imageKucuk). Only the numbers matter to the rest of
// the program: the stock-status filter items and the legends refer to icons by index, so each
// index keeps one look for the whole run.
namespace AramaIkonlari {

// The icon at `index`; an empty icon for an index the list does not hold.
QIcon kucuk(int index);

} // namespace AramaIkonlari
