#pragma once
#include <QString>

namespace Standin {

// The demo's distributor web site is a small server on the loopback address (scripts/demo starts
// it). Its base address: VELTRA_DEMO_WEB when set, otherwise the demo's fixed port.
QString demoWebAdresi();
// Points the demo's web pages (campaigns, announcements, catalogues, payment pages) at it, turns
// the payment section on and adds card payments received with their receipt data.
void webDemoVerisiYukle(const QString& sirket);

} // namespace Standin
