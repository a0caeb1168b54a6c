#pragma once
#include <QString>

// Faults on demand (table STANDIN_ERP_HATA): throws ErpError with the stored message when one is
// set for the step and matches the subject (equal, or contained in it when `contains`).
namespace StandinErpFault {
void check(const QString& connection, const QString& step, const QString& subject = {}, bool contains = false);
}
