/*
 * Re-opens the company connection after a lost link, or shuts the session down, and derives the
 * banner connection settings.
 */
#include "BaglantiKontrolu.h"

#include "base/Database.h"
#include "base/DbError.h"
#include "base/Dialogs.h"
#include "base/TProgramUser.h"

bool BaglantiKontrolEt(const ConnectionSettings& giris, const std::function<void()>& anaPencereyiKapat)
{
    try {
        // The connection is closed first so that configure applies the login settings to a fresh
        // connection.
        Database::close(Database::Sirket);
        Database::configure(Database::Sirket, giris);
        Database::open(Database::Sirket);
        return true;
    } catch (const DbError&) {
        // The connection error itself means nothing to the user; the program cannot go on.
    }
    MesajGoster(QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz"), mtDikkat);
    Oturum::GirisBasarili = false;
    // An empty function is skipped.
    if (anaPencereyiKapat)
        anaPencereyiKapat();
    return false;
}

ConnectionSettings BannerBaglantisi(const ConnectionSettings& giris)
{
    // Everything is copied from the login except the application name.
    ConnectionSettings s = giris;
    s.applicationName = QStringLiteral("banner");
    return s;
}
