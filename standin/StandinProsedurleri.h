#pragma once

namespace Standin {
// Registers the procedures of every screen; each screen's procedures live in their own file.
void prosedurleriKaydet();
void oturumProsedurleriniKaydet();   // ap_LoginKontrolNew, ap_Logout
} // namespace Standin
