#include "ErpSirketOturumu.h"
#include "ErpCompany.h"
#include "ErpError.h"
#include "ErpKernel.h"
#include "ErpKernelFactory.h"
#include "ErpQuery.h"

#include "base/Database.h"

#include "base/Dialogs.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"

std::unique_ptr<ErpKernel> ErpKernelAc(const TProperties& profil)
{
    if (!Database::isConfigured(Database::Netsis))
        Database::configure(Database::Netsis, profil.erpBaglantisi());
    return ErpKernelFactory::create();
}

std::unique_ptr<ErpCompany> SirketCreate(ErpKernel& kernel, const TProperties& profil, const TProgramUser& kullanici,
                                         int subeKodu)
{
    std::unique_ptr<ErpCompany> sirket;
    try {
        sirket = kernel.openCompany(0, profil.AktarimSirketi, QStringLiteral("TEMELSET"), QString(),
                                    kullanici.TicarisetUser, kullanici.TicarisetPassword, subeKodu);
        return sirket;
    } catch (const std::exception& e) {
        SirketClose(sirket);
        MesajGoster(QStringLiteral("Netsis Hata : ") + QString::fromUtf8(e.what()), mtDikkat);
        return nullptr;
    }
}

void SirketClose(std::unique_ptr<ErpCompany>& sirket)
{
    if (!sirket)
        return;
    try {
        if (sirket->isOpen())
            sirket->close();
    } catch (const std::exception&) {
        // The session is released below whatever the close said.
    }
    sirket.reset();
}

bool KosulKontrol(ErpKernel& kernel, ErpCompany& sirket, int subeKodu)
{
    std::unique_ptr<ErpQuery> q = kernel.newQuery(sirket);
    // The branch code is bound as a number, never pasted into the text.
    q->bind(QStringLiteral("SUBE_KODU"), subeKodu);
    q->open(QStringLiteral("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU = :SUBE_KODU"));
    return !q->eof() && q->fieldText(QStringLiteral("C_YEDEK16")) == QLatin1String("E");
}
