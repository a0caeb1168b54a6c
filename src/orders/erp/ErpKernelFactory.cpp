/*
 * Keeps a single process-wide kernel creator behind a mutex. create copies the creator under the
 * lock and calls it outside the lock, so a slow kernel start never holds up set or isSet.
 */
#include "ErpKernelFactory.h"

#include <QMutex>

namespace {
QMutex g_mutex;
ErpKernelFactory::Creator g_creator;
}

void ErpKernelFactory::set(Creator creator)
{
    QMutexLocker lock(&g_mutex);
    g_creator = std::move(creator);
}

void ErpKernelFactory::clear()
{
    set({});
}

bool ErpKernelFactory::isSet()
{
    QMutexLocker lock(&g_mutex);
    return static_cast<bool>(g_creator);
}

std::unique_ptr<ErpKernel> ErpKernelFactory::create()
{
    Creator creator;
    {
        QMutexLocker lock(&g_mutex);
        creator = g_creator;
    }
    if (!creator)
        throw ErpError(QStringLiteral("NetOpenX bulunamadı"));
    std::unique_ptr<ErpKernel> kernel = creator();
    // A creator that returns null is reported exactly like a missing one.
    if (!kernel)
        throw ErpError(QStringLiteral("NetOpenX bulunamadı"));
    return kernel;
}
