/*
 * Keeps the procedures in two process-wide tables under one mutex, keyed by lower-cased name: the
 * functions, and the declared parameters of those added with them. Every lookup and add first runs
 * any loader set by addLater, so the tables are complete before use. clear empties both tables and
 * drops the pending loader.
 */
#include "ProcedureRegistry.h"
#include "DbError.h"

#include <QHash>
#include <QMutex>
#include <QRecursiveMutex>

#include <utility>

namespace {
QMutex g_mutex;
// Held while a pending loader runs, so that another thread's first use waits for the whole
// registry; recursive, as a loader may look the registry up itself.
QRecursiveMutex g_loadMutex;
std::function<void()> g_loader;

void loadPending()
{
    QMutexLocker load(&g_loadMutex);
    std::function<void()> loader;
    {
        QMutexLocker lock(&g_mutex);
        // The loader is taken out under g_mutex but run after releasing it, because the loader's
        // own add calls lock g_mutex again; exchange makes sure it runs only once.
        loader = std::exchange(g_loader, nullptr);
    }
    if (loader)
        loader();
}

QHash<QString, ProcedureFn>& table()
{
    static QHash<QString, ProcedureFn> t;
    return t;
}
QHash<QString, QList<ProcedureParam>>& declared()
{
    static QHash<QString, QList<ProcedureParam>> t;
    return t;
}
} // namespace

bool ProcedureCall::boolean(const QString& p) const
{
    const QVariant v = value(p);
    if (v.typeId() == QMetaType::QString) {
        // "E", "1", "-1" and "true" in any case are true; other text, such as "0" or "H", is
        // false.
        const QString s = v.toString().trimmed();
        return s == QLatin1String("E") || s == QLatin1String("1") || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || s == QLatin1String("-1");
    }
    return v.toBool();
}

bool ProcedureCall::isNull(const QString& p) const
{
    const QVariant v = value(p);
    return !v.isValid() || v.isNull();
}

void ProcedureRegistry::add(const QString& name, ProcedureFn fn)
{
    // A pending fill comes first: what is added now stands over it.
    loadPending();
    QMutexLocker lock(&g_mutex);
    table().insert(name.toLower(), std::move(fn));
    // Adding without parameters ends strict checking of any earlier declaration under the same
    // name.
    declared().remove(name.toLower());
}

void ProcedureRegistry::add(const QString& name, const QList<ProcedureParam>& params, ProcedureFn fn)
{
    loadPending();
    QMutexLocker lock(&g_mutex);
    table().insert(name.toLower(), std::move(fn));
    declared().insert(name.toLower(), params);
}

bool ProcedureRegistry::parameters(const QString& name, QList<ProcedureParam>* params)
{
    loadPending();
    QMutexLocker lock(&g_mutex);
    const auto it = declared().constFind(name.toLower());
    if (it == declared().constEnd())
        return false;
    if (params)
        *params = it.value();
    return true;
}

QList<ProcedureParam> ProcedureRegistry::parseParameters(const QString& spec)
{
    QList<ProcedureParam> out;
    // "@A, @b OUTPUT" gives A (input) and B (output); empty pieces between commas are skipped.
    for (QString part : spec.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        part = part.simplified();
        ProcedureParam p;
        const QStringList words = part.split(QLatin1Char(' '));
        p.name = words.value(0);
        if (p.name.startsWith(QLatin1Char('@')))
            p.name.remove(0, 1);
        p.name = p.name.toUpper();
        p.output = words.size() > 1 && words.last().compare(QLatin1String("OUTPUT"), Qt::CaseInsensitive) == 0;
        out << p;
    }
    return out;
}

bool ProcedureRegistry::contains(const QString& name)
{
    loadPending();
    QMutexLocker lock(&g_mutex);
    return table().contains(name.toLower());
}

ProcedureResult ProcedureRegistry::call(ProcedureCall& call)
{
    loadPending();
    ProcedureFn fn;
    {
        QMutexLocker lock(&g_mutex);
        fn = table().value(call.name.toLower());
    }
    if (!fn)
        throw DbError(DbError::Kind::Statement,
                      QStringLiteral("Could not find stored procedure '%1'.").arg(call.name));
    // The function runs outside the mutex, so a procedure may itself use the registry.
    return fn(call);
}

void ProcedureRegistry::clear()
{
    QMutexLocker lock(&g_mutex);
    table().clear();
    declared().clear();
    g_loader = nullptr;
}

QStringList ProcedureRegistry::names()
{
    loadPending();
    QMutexLocker lock(&g_mutex);
    return table().keys();
}

void ProcedureRegistry::addLater(std::function<void()> loader)
{
    QMutexLocker lock(&g_mutex);
    // Replaces any loader that has not run yet.
    g_loader = std::move(loader);
}
