#include "StandinProsedurleri.h"

namespace Standin {

void prosedurleriKaydet()
{
    oturumProsedurleriniKaydet();
}

} // namespace Standin
