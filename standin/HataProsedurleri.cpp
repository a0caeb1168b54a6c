/*
 * Provides hataProsedurleriniKaydet, whose empty body adds nothing when called.
 */
#include "Standin.h"
#include "StandinProsedurleri.h"

namespace Standin {

void hataProsedurleriniKaydet()
{
}

} // namespace Standin
