#pragma once
#include <QString>
#include <functional>

// The remembered login password lives in the desktop keyring, never in a settings file.
// Where no keyring answers, nothing is remembered.
class SifreKasasi {
public:
    // Whether a keyring answers on this desktop (checked once, with a short time-out).
    static bool kullanilabilir();
    static QString oku(const QString& hesap);
    static bool yaz(const QString& hesap, const QString& sifre);
    static void sil(const QString& hesap);

    // Tests replace the keyring with a store of their own (or with none: unavailable).
    struct Depo {
        std::function<bool()> kullanilabilir;
        std::function<QString(const QString&)> oku;
        std::function<bool(const QString&, const QString&)> yaz;
        std::function<void(const QString&)> sil;
    };
    static void testDeposuAyarla(const Depo* depo);

    static inline const QString Servis = QStringLiteral("VeltraSiparis");
};
