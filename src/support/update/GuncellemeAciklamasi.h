#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// The update description file: a small JSON object on the update server that names the newest
// program version and where its package is.
//
//   {
//     "versiyon": "1.0.2.0",                  required, one to four dot-separated numbers
//     "paket":    "VeltraSiparis-1.0.2.0",    required, absolute or relative to the description
//     "sha256":   "<64 hex digits>",          required, digest of the package
//     "boyut":    1234567,                    optional, package size in bytes
//     "notlar":   "Yenilikler..."             optional, plain text shown in the wizard
//   }
struct GuncellemeAciklamasi {
    QString versiyon;     // normalised to "a.b.c.d"
    QUrl paket;           // absolute, allowed by GuncellemeAdresiIzinli
    QByteArray sha256;    // 32 raw bytes
    qint64 boyut = 0;     // 0 when the description does not give it
    QString notlar;
};

// Reads a description fetched from `aciklamaAdresi` (the base of a relative package address).
// Empty with the reason in *hata when anything required is missing or malformed, or when the
// package address is not an allowed one.
std::optional<GuncellemeAciklamasi> GuncellemeAciklamasiCoz(const QByteArray& metin,
                                                            const QUrl& aciklamaAdresi,
                                                            QString* hata = nullptr);

// "1.2" -> "1.2.0.0"; empty for anything that is not one to four dot-separated numbers (each at
// most nine digits).
QString VersiyonNormal(const QString& versiyon);

// Numeric comparison part by part (1.0.10.0 is newer than 1.0.9.0): negative, 0 or positive as
// `a` is older than, the same as or newer than `b`; empty when either is not a version.
std::optional<int> VersiyonKarsilastir(const QString& a, const QString& b);

// Whether the updater may fetch from this address: HTTPS to any host; plain HTTP only to the
// machine itself (127.0.0.0/8, ::1, "localhost"); nothing else (no FTP, no file URLs).
bool GuncellemeAdresiIzinli(const QUrl& adres);

// The address as it may appear in logs and messages: without user name and password.
QString GuncellemeAdresiMetni(const QUrl& adres);
