/*
 * A mutex-guarded fixed time that, while it is valid, replaces the system time in every call to
 * Clock::now().
 */
#include "Clock.h"
#include <atomic>
#include <QMutex>

namespace {
QMutex g_mutex;
QDateTime g_fixed;
}

QDateTime Clock::now()
{
    QMutexLocker lock(&g_mutex);
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

void Clock::set(const QDateTime& fixed)
{
    QMutexLocker lock(&g_mutex);
    g_fixed = fixed;
}
