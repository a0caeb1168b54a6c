/*
 * Opens and closes ERP kernels and company sessions for the order screens. ErpOturumu ties the two
 * together. ac releases any earlier pair, configures the Netsis database if needed, creates the
 * kernel through the factory and opens the branch's company. kapat closes the company before
 * releasing the kernel, and swallows errors on the way out so both pointers always end up reset.
 */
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
    // The database is configured only once; later calls reuse that configuration.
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
        // If openCompany threw, sirket is still empty and SirketClose returns at once.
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
        // close is called only on a session that is still open.
        if (sirket->isOpen())
            sirket->close();
    } catch (const std::exception&) {
        // The session is released below whatever the close said.
    }
    sirket.reset();
}

QString ErpHataMetni(const std::exception& e)
{
    if (const auto* erp = dynamic_cast<const ErpError*>(&e))
        return erp->message();
    return HataMetni(e);
}

bool ErpOturumu::ac(const TProperties& profil, const TProgramUser& kullanici, int subeKodu, QString* ayarHatasi)
{
    // Opening again first closes and releases whatever this object already held.
    kapat();
    // ayarHatasi must not be null. It is cleared here so that a company failure leaves it empty.
    ayarHatasi->clear();
    try {
        m_kernel = ErpKernelAc(profil);
    } catch (const std::exception& e) {
        *ayarHatasi = QStringLiteral("NetopenX ayarları bulunamıyor...") + ErpHataMetni(e);
        return false;
    }
    m_sirket = SirketCreate(*m_kernel, profil, kullanici, subeKodu);
    // When the company fails to open, m_kernel stays set until kapat or the destructor releases
    // it.
    return m_sirket != nullptr;
}

void ErpOturumu::kapat()
{
    // The session goes first, so it is closed explicitly rather than ended silently by the
    // kernel's release.
    SirketClose(m_sirket);
    if (!m_kernel)
        return;
    try {
        m_kernel->release();
    } catch (const std::exception&) {
        // Released whatever the ERP says about it.
    }
    m_kernel.reset();
}

bool KosulKontrol(ErpKernel& kernel, ErpCompany& sirket, int subeKodu)
{
    std::unique_ptr<ErpQuery> q = kernel.newQuery(sirket);
    // The branch code is bound as a number, never pasted into the text.
    q->bind(QStringLiteral("SUBE_KODU"), subeKodu);
    q->open(QStringLiteral("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU = :SUBE_KODU"));
    // A branch with no parameter row gives false, and a null C_YEDEK16 reads as 'H', which also
    // gives false.
    return !q->eof() && q->fieldText(QStringLiteral("C_YEDEK16")) == QLatin1String("E");
}
