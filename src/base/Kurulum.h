#pragma once
#include <QString>

// The installation identity and installation data that the provisioning tool writes into
// "Kurulum.ini" beside the program: who this workstation is (login mode, terminal, user code)
// and the values a build would otherwise carry compiled in (enciphered database credentials,
// program key, port default, mail and ERP accounts, service addresses). Nothing secret is in
// the executable; the secrets here are enciphered or encoded as the program's own stores are.
class Kurulum {
public:
    static inline const QString DosyaAdi = QStringLiteral("Kurulum.ini");

    // Reads Kurulum.ini from the program folder; false when it is missing or incomplete.
    bool oku();
    bool yaz(const QString& klasor) const;

    // The installation identity item by name: "MP", "TerminalNo", "Musteri"; empty when absent.
    QString kimlik(const QString& ad) const;

    // Identity
    QString MP;               // "0" staff, "1" customer
    QString TerminalNo;
    QString Musteri;

    // Data
    QString Sunucu = QStringLiteral("sqlite");   // "sqlite" (stand-in) or "odbc" (SQL Server)
    QString OdbcSurucu;       // ODBC driver name for SQL Server
    QString OdbcSecenekleri;  // further driver options
    QString SunucuAdresi;     // server address for the client alias ("host,port")
    QString Kullanici;        // FUserName   (Triple-DES)
    QString Sifre;            // FPassword   (Triple-DES)
    QString Veritabani;       // FDatabase   (Triple-DES)
    QString ProgramAnahtari;  // FProgramKey (program's own encoding)
    QString SabitAnahtar;     // 32 hex digits: the fixed key inside the key text
    QString VarsayilanPort;   // enciphered port used when Ayarlar.ini has none (AES)
    QString ErpVeritabani;    // stand-in: the ERP database file (relative to the program folder)
    QString EpostaSunucu;     // error mail: SMTP server, port, account, password (own encoding)
    int EpostaPort = 587;
    QString EpostaKullanici;
    QString EpostaSifre;      // FEmailPass
    QString EpostaAlici;
    bool EpostaYerel = false; // the SMTP server is local: STARTTLS not required
    QString ErpKullanici;     // ERP company login for installations that transfer
    QString ErpSifre;         // (own encoding)
    QString GuncellemeAdresi; // address of the update description file
    QString EBelgeAdresi;     // the distributor's e-document web server
    QString IpServisi;        // public-address lookup service
    QString DestekProgrami = QStringLiteral("zavroyazilimCMXD.exe");

    bool tamam() const;
};
