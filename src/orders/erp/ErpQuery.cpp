#include "ErpQuery.h"

// Doubles each single quote and wraps the text, so O'Brien becomes N'O''Brien'.
QString ErpQuery::quoted(const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1String("N'") + v + QLatin1Char('\'');
}
