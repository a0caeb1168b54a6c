// The program block: refuses a second copy, creates the long-lived windows in their order and
// runs the message loop.
#include "app/SingleInstance.h"
#include "app/TfrmListeMain.h"
#include "app/TfrmUser.h"
#include "base/Dialogs.h"
#include "base/Kurulum.h"
#include "base/TfrmPreloader.h"
#include "base/TurkceArayuz.h"
#include "base/YaziTipiHazirligi.h"
#include "session/TDataListeModul.h"
#include "standin/Standin.h"
#include "standin/erp/StandinErpKernel.h"
#include "support/HataYakalayici.h"
#include "support/VeltraApplication.h"
#include "support/update/HttpUpdater.h"


int main(int argc, char** argv)
{
    // Before anything else: the font configuration is read meanwhile.
    YaziTipiHazirligi yaziTipleri;
    // The shared GL context of the embedded browser is not asked for here: it would load the whole
    // OpenGL stack before the first window. The browser's page makes it before the module comes.
    // Its notify() hands every escaping error to the global error handler.
    VeltraApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Veltra"));
    QApplication::setApplicationName(QStringLiteral("VeltraSiparis"));
    // Turkish numbers and dates, and Qt's standard dialogs and buttons in Turkish.
    TurkceArayuzKur(app);

    if (IsAlreadyRunning(nullptr, 1)) {
        MesajGoster(QStringLiteral("Program zaten çalışıyor"), mtDikkat);
        return 0;
    }

    // An installation on the stand-in server brings its procedures and ERP kernel along.
    {
        Kurulum kurulum;
        kurulum.oku();
        if (kurulum.Sunucu == QLatin1String("sqlite")) {
            Standin::kur();
            registerStandinErpKernel();
        }
        GuncelleyiciKur(kurulum);
    }

    // The section pages come after the login: the login window does not wait for them.
    TfrmListeMain anaPencere(nullptr, TfrmListeMain::SayfaKurulumu::GiristenSonra);
    if (SingleInstance* guard = SingleInstance::processGuard())
        guard->setWindow(&anaPencere);
    TDataListeModul modul(anaPencere.profil(), anaPencere.kullanici());
    anaPencere.setDataModul(&modul);
    TfrmPreloader preloader(&anaPencere);
    TfrmUser frmUser(&anaPencere);

    HataYakalayici& hata = HataYakalayici::instance();
    hata.setBaglam({&anaPencere.profil(), &anaPencere.kullanici(), &anaPencere, [&anaPencere] { anaPencere.sorusuzKapat(); }});
    hata.setBaglantiKontrol([&modul] { return modul.BaglantiKontrol(); });

    // The login window first; the main window comes maximised behind it.
    anaPencere.girisleBaslat();
    return app.exec();
}
