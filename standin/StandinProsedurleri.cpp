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
    finansProsedurleriniKaydet();
    siparisProsedurleriniKaydet();
    muadilProsedurleriniKaydet();
    raporProsedurleriniKaydet();
}

} // namespace Standin
