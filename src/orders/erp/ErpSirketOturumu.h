#pragma once
#include <QString>
#include <exception>
#include <memory>

class ErpCompany;
class ErpKernel;
class TProperties;
class TProgramUser;

// The ERP company session as the order screens open it: the transfer company of the settings,
// the staff user's ERP login and a branch.

// The ERP kernel, reaching the ERP's own database (`dbNetsis`) from the settings the first time
// something needs it. Throws when neither works.
std::unique_ptr<ErpKernel> ErpKernelAc(const TProperties& profil);

// Opens the session; on failure shows "Netsis Hata : " + the ERP's text and returns nothing.
std::unique_ptr<ErpCompany> SirketCreate(ErpKernel& kernel, const TProperties& profil, const TProgramUser& kullanici,
                                         int subeKodu);
// Closes the session when there is one and releases it.
void SirketClose(std::unique_ptr<ErpCompany>& sirket);
// True when the branch's sales parameters say the customer condition applies (C_YEDEK16 = "E").
bool KosulKontrol(ErpKernel& kernel, ErpCompany& sirket, int subeKodu);

// The text of an ERP step's failure: the ERP's own message, or the program's text for the rest.
QString ErpHataMetni(const std::exception& e);

// The kernel and the company session of one ERP job: opened together, and closed and released
// together when the job ends (or at kapat()), whatever the ERP says on the way out.
class ErpOturumu {
public:
    ErpOturumu() = default;
    ~ErpOturumu() { kapat(); }
    ErpOturumu(const ErpOturumu&) = delete;
    ErpOturumu& operator=(const ErpOturumu&) = delete;

    // Opens the kernel and the branch's company. When the kernel cannot be had, false with
    // `ayarHatasi` = "NetopenX ayarları bulunamıyor..." and why, for the caller to show its own
    // way; when the company does not open, false with `ayarHatasi` empty (SirketCreate showed why).
    bool ac(const TProperties& profil, const TProgramUser& kullanici, int subeKodu, QString* ayarHatasi);
    void kapat();

    ErpKernel& kernel() { return *m_kernel; }
    ErpCompany& sirket() { return *m_sirket; }

private:
    std::unique_ptr<ErpKernel> m_kernel;
    std::unique_ptr<ErpCompany> m_sirket;
};
