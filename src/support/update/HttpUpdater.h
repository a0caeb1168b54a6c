#pragma once

#include "base/Updater.h"
#include "support/update/GuncellemeAciklamasi.h"
#include "support/update/GuncellemeSihirbazi.h"

#include <QEventLoop>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Kurulum;

// The program updater: reads the update description (GuncellemeAciklamasi.h) from the
// installation's update address over HTTPS, and in its wizard downloads the package into the
// program folder, checks its SHA-256 and its own version mark against the description and only
// then puts it in place of the program and starts it again. Steps and failures go to
// "UPDATE.LOG" in the program folder.
class HttpUpdater : public Updater {
public:
    using YenidenBaslatici =
        std::function<bool(const QString& program, const QStringList& argumanlar, const QString& klasor)>;

    struct Secenekler {
        QString programYolu;          // the file to replace; empty: the running executable
        QString mevcutVersiyon;       // empty: ProgramVersiyonu()
        int aciklamaSuresiMs = 10000; // the description, in total
        int paketBeklemeMs = 30000;   // the package, without data arriving
        int paketSuresiMs = 30 * 60 * 1000; // the package, in total
        qint64 enBuyukPaket = qint64(1) << 30; // when the description gives no size
        YenidenBaslatici yenidenBaslat; // empty: ProgramiYenidenBaslat
    };

    explicit HttpUpdater(const QString& aciklamaAdresi);
    HttpUpdater(const QString& aciklamaAdresi, Secenekler secenekler);

    // A description of a newer version could be read; any failure counts as "no" (logged, not
    // shown: this runs before the login).
    bool yeniVersiyonVar() override;
    // Asks for the description, shows the wizard and, when the program was replaced, starts the
    // new one. True only when the program file was replaced; the caller then ends the program.
    bool sihirbaziCalistir() override;

    QString aciklamaAdresi() const { return m_adres; }
    QString programYolu() const;
    QString mevcutVersiyon() const;

    // Reads the description (waiting without user input, within the description time-out).
    std::optional<GuncellemeAciklamasi> aciklamaOku(QString* hata = nullptr) const;

private:
    GuncellemeSihirbazi::Sonuc paketiKur(const GuncellemeAciklamasi& aciklama, const QString& program,
                                         GuncellemeSihirbazi& sihirbaz) const;
    void gunluk(const QString& metin) const;

    QString m_adres;
    Secenekler m_secenekler;
};

// Installs an HttpUpdater for the installation's update address; without an address the
// installed updater stays as it is.
void GuncelleyiciKur(const Kurulum& kurulum);
