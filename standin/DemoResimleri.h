#pragma once
#include <QString>

namespace Standin {

// The demo's banner and footer advertisements with their pictures, valid from a year ago to a
// year ahead, and the switches that show them.
void bannerDemoVerisiYukle(const QString& sirket);

} // namespace Standin
