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
    declared().remove(name.toLower());
}

void ProcedureRegistry::add(const QString& name, const QList<ProcedureParam>& params, ProcedureFn fn)
{
    QMutexLocker lock(&g_mutex);
    table().insert(name.toLower(), std::move(fn));
    declared().insert(name.toLower(), params);
}

bool ProcedureRegistry::parameters(const QString& name, QList<ProcedureParam>* params)
{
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
    declared().clear();
}

QStringList ProcedureRegistry::names()
{
    QMutexLocker lock(&g_mutex);
    return table().keys();
}
