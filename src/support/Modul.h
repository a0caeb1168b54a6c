#pragma once
#include <QFunctionPointer>
#include <QString>

// The program's heavy parts (print preview, mail, Excel) live in modules of their own, loaded
// the first time they are used, so that start-up loads none of their libraries.
// Looks for lib<ad> beside the program first, then at the path the build gave; the entry
// `giris` of the first one found, or null when none has it.
QFunctionPointer ModulGirisi(const QString& ad, const char* giris, const QString& derlemeYolu = {});
