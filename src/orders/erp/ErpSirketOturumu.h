#pragma once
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
