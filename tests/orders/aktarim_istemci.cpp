// One sales-support workstation as a process of its own, for the two-workstation transfer test:
// the approval list of the program on a shared stand-in installation, driven by commands.
//
// Usage: aktarim_istemci <installation folder> <order numbers, comma separated>
// Reads the list, selects those orders, prints "BEKLIYOR" and waits for a line on its standard
// input; then runs "Netsis'e Aktar ve Yazdır" on the selection. Every message the program shows
// is printed as "MESAJ <text>". Exit code 0 when it ran, 1 on an error, 3 when never released.
#include "OnayOrtami.h"

#include "base/Database.h"
#include "base/DialogResponder.h"
#include "base/IniAyarlari.h"
#include "orders/SiparisOnayListesi.h"
#include "standin/Standin.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

void yaz(const QString& satir)
{
    std::printf("%s\n", satir.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        std::fprintf(stderr, "usage: aktarim_istemci <folder> <orders>\n");
        return 2;
    }
    ProgramKlasoruAyarla(a.at(1));
    if (!Standin::klasoreBaglan(a.at(1))) {
        std::fprintf(stderr, "no stand-in databases in %s\n", qPrintable(a.at(1)));
        return 2;
    }
    DialogResponder oyuncu;
    DialogResponder::install(&oyuncu);
    for (int i = 0; i < 10; ++i)
        oyuncu.answer(true);
    int rc = 0;
    {
        OnayOrtami onay;
        SiparisOnayListesi liste(onay.profil(), onay.kullanici());
        liste.bakiliyor = [] { return true; };
        liste.tmrSiparisOnayTimer();
        QList<qint64> secim;
        for (const QString& n : a.at(2).split(QLatin1Char(',')))
            secim << n.toLongLong();
        liste.siparisleriSec(secim);
        yaz(QStringLiteral("SECILI %1").arg(liste.seciliSiparisler().size()));
        yaz(QStringLiteral("BEKLIYOR"));
        char satir[16];
        if (!std::fgets(satir, sizeof satir, stdin)) {
            yaz(QStringLiteral("HATA serbest bırakılmadı"));
            std::_Exit(3);
        }
        liste.mmNetsisAktarClick();
        for (const QString& m : oyuncu.messageTexts())
            yaz(QStringLiteral("MESAJ ") + m);
    }
    DialogResponder::uninstall();
    Database::reset();
    return rc;
}
