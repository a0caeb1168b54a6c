#pragma once
#include "DemoVeri.h"

#include <QString>

// Writes an installation into a folder: Kurulum.ini (identity and installation data),
// the enciphered Connect section of Ayarlar.ini and, for the stand-in, the two databases.
// The provisioning tool and the tests share it.
namespace Standin {

struct KurulumSecenekleri {
    QString klasor;
    bool bayi = true;               // login mode: customer (1) or staff (0)
    int terminal = 1;
    QString kullanici;

    bool standin = true;
    VeriBoyutu veri = VeriBoyutu::Demo;
    bool veritabaniOlustur = true;  // stand-in: create and fill the databases

    // SQL Server
    QString sunucu;
    QString sunucuLocal;
    int port = 1433;
    QString veritabani;
    QString dbKullanici;
    QString dbSifre;
    QString odbcSurucu = QStringLiteral("FreeTDS");
    QString odbcSecenek;

    QString guncellemeAdresi;
    QString eBelgeAdresi = QStringLiteral("https://ebelge.veltra-otomotiv.com.tr/");
    QString epostaSunucu;
    int epostaPort = 587;
    QString epostaKullanici;
    QString epostaSifre;
    QString epostaAlici;
    bool epostaYerel = false;
};

// Throws std::runtime_error with a Turkish message on failure.
void kurulumYaz(const KurulumSecenekleri& s);

} // namespace Standin
