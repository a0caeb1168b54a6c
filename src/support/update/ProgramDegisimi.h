#pragma once

#include <QString>
#include <QStringList>

// Puts a verified package in place of the program file, atomically: the package is renamed to
// "<program>.yeni" beside the program, given the program's permissions (and the owner's execute
// bit), and renamed over the program. A running copy keeps its own file, which stays reachable as
// "<program>.eski". `paketDosyasi` must be in the program's folder (same file system).
// Empty on success; otherwise the reason, and the program file is as it was.
QString ProgramiDegistir(const QString& paketDosyasi, const QString& programYolu);

// Starts the new program once the running one has ended (the single-instance guard of the running
// copy would otherwise turn the new one away), with the given arguments and working folder.
// False when it could not be started.
bool ProgramiYenidenBaslat(const QString& program, const QStringList& argumanlar, const QString& klasor);
