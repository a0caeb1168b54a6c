#include "StandinProsedurleri.h"

namespace Standin {

void prosedurleriKaydet()
{
    oturumProsedurleriniKaydet();
    yetkiProsedurleriniKaydet();
    hataProsedurleriniKaydet();
    anaPencereProsedurleriniKaydet();
    katalogProsedurleriniKaydet();
    sepetProsedurleriniKaydet();
}

} // namespace Standin
