#include "StandinProsedurleri.h"

namespace Standin {

void prosedurleriKaydet()
{
    oturumProsedurleriniKaydet();
    yetkiProsedurleriniKaydet();
    hataProsedurleriniKaydet();
    anaPencereProsedurleriniKaydet();
    katalogProsedurleriniKaydet();
}

} // namespace Standin
