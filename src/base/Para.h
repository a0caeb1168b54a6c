#pragma once
#include <QString>

// Money as the program shows and prints it: rounded to kuruş, Turkish separators, two decimals
// ("7.000,00", "-300,00"); an amount that rounds to zero never shows a minus sign.
double KurusaYuvarla(double tutar);
QString ParaMetni(double tutar);
