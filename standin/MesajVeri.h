#pragma once
#include <QString>

namespace Standin {

// The distributor's voice in the demo: ticker texts, notices of both kinds, salesperson notices,
// card payments waiting to be announced to sales support, and the settings that switch them on.
void mesajVerisiYukle(const QString& sirket);

} // namespace Standin
