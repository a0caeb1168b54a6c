#include "ProcedureRegistry.h"
#include "DbError.h"

#include <QHash>
#include <QMutex>

namespace {
QMutex g_mutex;
QHash<QString, ProcedureFn>& table()
{
    static QHash<QString, ProcedureFn> t;
    return t;
}
} // namespace

bool ProcedureCall::boolean(const QString& p) const
{
    const QVariant v = value(p);
    if (v.typeId() == QMetaType::QString) {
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
    QMutexLocker lock(&g_mutex);
    table().insert(name.toLower(), std::move(fn));
}

bool ProcedureRegistry::contains(const QString& name)
{
    QMutexLocker lock(&g_mutex);
    return table().contains(name.toLower());
}

ProcedureResult ProcedureRegistry::call(ProcedureCall& call)
{
    ProcedureFn fn;
    {
        QMutexLocker lock(&g_mutex);
        fn = table().value(call.name.toLower());
    }
    if (!fn)
        throw DbError(DbError::Kind::Statement,
                      QStringLiteral("Could not find stored procedure '%1'.").arg(call.name));
    return fn(call);
}

void ProcedureRegistry::clear()
{
    QMutexLocker lock(&g_mutex);
    table().clear();
}

QStringList ProcedureRegistry::names()
{
    QMutexLocker lock(&g_mutex);
    return table().keys();
}
