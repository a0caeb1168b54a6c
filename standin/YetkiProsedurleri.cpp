#include "Standin.h"
#include "StandinProsedurleri.h"

namespace Standin {

void yetkiProsedurleriniKaydet()
{
}

} // namespace Standin
