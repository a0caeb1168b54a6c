#pragma once
#include <QString>
#include <functional>

class QObject;

// The remembered login password lives in the desktop keyring, never in a settings file.
// Where no keyring answers, nothing is remembered.
class SifreKasasi {
public:
    // Whether a keyring answers on this desktop (checked once, with a short time-out).
    static bool kullanilabilir();
    static QString oku(const QString& hesap);
    static bool yaz(const QString& hesap, const QString& sifre);
    static void sil(const QString& hesap);

    // The same questions without waiting, for a window that must not stand still while the
    // keyring wakes up: the answer arrives from the event loop (never before the call returns)
    // and not at all once `baglam` is gone. A keyring silent for three seconds counts as none.
    static void kullanilabilirSor(QObject* baglam, std::function<void(bool)> sonuc);
    static void okuSor(const QString& hesap, QObject* baglam, std::function<void(const QString&)> sonuc);

    // Tests replace the keyring with a store of their own (or with none: unavailable).
    struct Depo {
        std::function<bool()> kullanilabilir;
        std::function<QString(const QString&)> oku;
        std::function<bool(const QString&, const QString&)> yaz;
        std::function<void(const QString&)> sil;
    };
    static void testDeposuAyarla(const Depo* depo);
    // Tests look for the keyring module at `yol` only (empty: the usual places).
    static void modulYoluAyarla(const QString& yol);

    // The keyring module (libveltra_kasa) was looked for and not found: nothing is remembered.
    static bool modulYok();

    static inline const QString Servis = QStringLiteral("VeltraSiparis");
};
