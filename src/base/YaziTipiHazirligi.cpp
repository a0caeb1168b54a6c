#include "base/YaziTipiHazirligi.h"

#if defined(VELTRA_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

YaziTipiHazirligi::YaziTipiHazirligi()
{
#if defined(VELTRA_FONTCONFIG)
    // fontconfig publishes its configuration atomically: a second reader at the same time only
    // reads a copy of its own.
    m_is = std::thread([] { FcInit(); });
#endif
}

YaziTipiHazirligi::~YaziTipiHazirligi()
{
    if (m_is.joinable())
        m_is.join();
}
