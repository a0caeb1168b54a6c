#pragma once
#include <QDateTime>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>

class DbError;
class TProperties;
class TProgramUser;

// The one place where errors that no operation handled end up. A lost database connection is
// answered with the connection re-check; every other error is written to the log beside the
// program and shown in the error window. Errors that arrive while the window (or the re-check)
// is up are logged at once and shown one after the other afterwards, never inside each other.
// Everything runs on the main thread; errors of other threads are handed over to it.
class HataYakalayici {
public:
    // One error as the handler sees it.
    struct Hata {
        QString gonderenSinif;    // class of the object that raised it
        QString sinif;            // class of the error
        QString mesaj;            // what the user reads
        QString teknik;           // the driver's own text, for the log and the mail (may be empty)
        bool baglantiKoptu = false;   // a DbError that says the connection was lost
        QDateTime zaman;          // filled on arrival
        QString aktifForm;        // filled on arrival
    };

    // What the main window hands over when it is created.
    struct Baglam {
        TProperties* ayarlar = nullptr;
        TProgramUser* kullanici = nullptr;
        QPointer<QWidget> anaPencere;          // owner of the error window, its caption
        std::function<void()> programiBitir;   // end without question or logout
    };

    static HataYakalayici& instance();

    // A new context also forgets that the program was ended (a new main window).
    void setBaglam(Baglam baglam);
    const Baglam& baglam() const { return m_baglam; }

    // The connection re-check (the data module's BaglantiKontrol): true when the connection
    // could be opened again. Without one, a connection failure is reported like any error.
    void setBaglantiKontrol(std::function<bool()> kontrol);

    // True when the message carries one of the texts that mean the server is out of reach.
    static bool HataKontrol(const QString& message);
    static bool HataKontrol(const DbError& error);

    // A stored exception, described; gonderenSinif is the class of the object that raised it.
    static Hata hataBilgisi(const QString& gonderenSinif, std::exception_ptr hata);
    // The readable class name of a C++ type name as the compiler stores it.
    static QString sinifAdi(const char* mangled);

    // The global handler. Never throws.
    void HataYakala(QObject* gonderen, std::exception_ptr hata);
    void HataYakala(Hata hata);

    // The log file: the program file's name with ".log", in the program folder.
    static QString logDosyasi();
    // One log line (without the line end).
    static QString logSatiri(const Hata& hata);

    // The one road of a lost server for errors that an operation caught itself (through
    // HataGoster): the connection re-check, which tells the user and ends the program when the
    // server stays away. True when the connection is back and the caller may report its failure.
    bool baglantiKoptu();
    // Records an error that an operation has shown itself, with its technical text.
    void kaydet(const QString& sinif, const QString& teknik);

    // Ends the program without question or logout: the context's function, else clear the
    // login flag and close the main window.
    void programiBitir();

private:
    HataYakalayici() = default;
    struct Bekleyen {
        Hata hata;
        bool baglanti = false;   // answered with the connection re-check
    };
    void isle(const Bekleyen& b, bool kuyruktan);
    void logYaz(const Hata& hata);
    void pencereGoster(const Hata& hata);

    Baglam m_baglam;
    std::function<bool()> m_baglantiKontrol;
    QQueue<Bekleyen> m_kuyruk;
    bool m_mesgul = false;         // the window or the re-check is up
    bool m_kontrolEdiliyor = false;
    bool m_bitti = false;          // the program is being ended: log only
};
