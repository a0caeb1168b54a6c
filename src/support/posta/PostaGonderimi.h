#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// One SMTP send, as the mail module receives it: the message is complete (headers and body);
// the module only speaks the protocol. Kept free of anything but Qt's core types so that the
// program and the module agree on it without sharing code.
struct PostaIstegi {
    QByteArray adres;            // smtp://host:port or smtps://host:port
    QByteArray kullanici;        // empty: no authentication
    QByteArray sifre;
    bool tlsZorunlu = true;      // false only for a local relay
    QByteArray zarfGonderen;     // <address>
    QList<QByteArray> alicilar;  // <address> each
    QByteArray ileti;
    long baglantiSuresi = 10;    // seconds to reach the server
    long toplamSure = 30;        // seconds for the whole send
};

// The module's one entry: true when the server took the message, else false with the reason
// in `hata` (never a secret).
extern "C" bool veltraPostaGonder(const PostaIstegi* istek, QString* hata);
