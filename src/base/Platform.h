#pragma once

#include <QByteArray>
#include <QString>

// The machine-facing helpers: machine-wide settings, the program's version mark, machine
// identity values for the login, and simple network probes. Linux implementations; other
// platforms plug in behind the same names.

// Writes a text value under the machine-wide "SOFTWARE" + subPath key ("\" separated), creating
// the key. A "\" or "/" inside valueName stays part of the name. False on any failure.
bool RegistryYaz(const QString& subPath, const QString& valueName, const QString& value);

// The version mark that the program carries in its executable, as "%d.%d.%d.%d"; empty when the
// file has no mark or cannot be read.
QString DosyaVersiyonu(const QString& filePath);
// The running program's version: the mark it was built with, the same DosyaVersiyonu finds in
// its executable.
QString ProgramVersiyonu();
// The bytes that precede the version text in the mark (for tools that stamp or inspect files).
QByteArray VersiyonIsaretiOneki();

// The public address as the given what-is-my-address service reports it (first 20 characters of
// the reply, trimmed); empty on any failure or when no service is configured.
QString DisIpAdresi(const QString& serviceUrl);

// Serial number of the first fixed disk that reports one, restricted to 0-9 A-Z a-z and "-";
// empty when none does. rootDir prefixes /sys, /run/udev and /dev (tests use a fake tree).
QString DiskSeriNo();
QString DiskSeriNo(const QString& rootDir);

// A stable machine code from the processor's identification data: "XXXX-XXXX-XXXX-XXXX".
QString CpuKimlik();

// The operating system installation's id (/etc/machine-id).
QString UrunKimligi();

// First IPv4 address of an interface that is up and not loopback; "127.0.0.1" when none.
QString YerelIpAdresi();

// Whether a TCP connection to host:port can be opened (it is closed again at once).
bool PortAcik(const QString& host, int port, int timeoutMs = 3000);

// Whether the address answers with HTTP status 200 or 302 (redirects are not followed).
bool UrlVarMi(const QString& address, int timeoutMs = 5000);
