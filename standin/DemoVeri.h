#pragma once
#include "KatalogProsedurleri.h"

#include <QString>

// The deterministic demo-data generator: the same size always gives the same data. It belongs to
// the provisioning tool, the tests and the benchmarks (library standin_demo), never to the client,
// which must not carry the demo logins.
namespace Standin {

enum class VeriBoyutu {
    Fixture,    // a small set for tests
    Demo,       // a few thousand products for the demo installation
    Milyon,     // one million products for the benchmarks
};

struct DemoKullanici {
    const char* kod;
    const char* sifre;
    const char* tur;
};

// The demo logins the README lists (customer, forced-change customer, salesperson, support).
extern const DemoKullanici DemoKullanicilari[];
extern const int DemoKullaniciSayisi;

// Fills the company database of `sirket` and the ERP database of `erp` (both configured
// connections). The databases must be freshly created.
void demoVeriYukle(VeriBoyutu boyut, const QString& sirket, const QString& erp);

} // namespace Standin
