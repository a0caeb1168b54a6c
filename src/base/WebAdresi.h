#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>

// The one way out to the system browser. Addresses often come from data (a cargo link, a
// catalogue row, a company setting), so only http and https addresses with a host are handed
// on; anything else (file:, javascript:, a relative path) is refused.
bool WebAdresiMi(const QUrl& adres);
// False when the address was refused or the browser could not be started.
bool WebAdresiAc(const QUrl& adres);

// Tests replace the browser; an empty function restores it.
void TarayiciAciciAyarla(std::function<bool(const QUrl&)> acici);

// `taban` + `yol` with the query keys in the given order, every value percent-encoded. An empty
// or non-web base gives an invalid address.
QUrl WebAdresiOlustur(const QString& taban, const QString& yol, const QList<QPair<QString, QString>>& sorgu);
