/*
 * Gathers every screen group's registrations into one call; kur hands this function to
 * ProcedureRegistry::addLater, and each group adds its procedures through prosedurEkle.
 */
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
    tahsilatProsedurleriniKaydet();
    mesajProsedurleriniKaydet();
    onayProsedurleriniKaydet();
    muadilProsedurleriniKaydet();
    raporProsedurleriniKaydet();
    birlestirmeProsedurleriniKaydet();
    stokHareketProsedurleriniKaydet();
}

} // namespace Standin
