/*
 * Registers the compiled-in resources exactly once, however often called.
 */
#include "Kaynaklar.h"

#include <QtGlobal>

static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

void KaynaklariYukle()
{
    static const bool yuklendi = (initResources(), true);
    Q_UNUSED(yuklendi);
}
