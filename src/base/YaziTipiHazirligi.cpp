#include "base/YaziTipiHazirligi.h"

#include <fontconfig/fontconfig.h>

YaziTipiHazirligi::YaziTipiHazirligi()
{
    // fontconfig publishes its configuration atomically: a second reader at the same time only
    // reads a copy of its own.
    m_is = std::thread([] { FcInit(); });
}

YaziTipiHazirligi::~YaziTipiHazirligi()
{
    if (m_is.joinable())
        m_is.join();
}
