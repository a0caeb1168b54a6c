#pragma once
#include <QString>
#include <functional>

class QObject;

// One question to the desktop keyring, handed to the keyring module (libveltra_kasa), which
// brings the keyring library and is loaded the first time a password is looked up.
struct KasaIstegi {
    enum Tur { Oku, Yaz, Sil };
    enum Sonuc { Tamam, Yok, Hata };   // Yok: no entry under this name

    Tur tur = Oku;
    QString servis;
    QString hesap;
    QString veri;            // the password, for Yaz
    QObject* baglam = nullptr;   // the answer is not delivered once this is gone
    std::function<void(Sonuc, const QString& metin)> bitti;
};

// The module's entry: starts the question and returns at once; `bitti` comes from the event loop.
using KasaGirisi = void (*)(const KasaIstegi*);
