/*
 * Builds the ODBC connection string from the settings and brace-quotes a value only where it needs
 * it.
 */
#include "ConnectionSettings.h"

QString ConnectionSettings::quoteOdbcValue(const QString& value)
{
    // Quoting is needed for a ';' that would end the value early, for a brace, and for leading or
    // trailing blanks that the driver would strip.
    const bool needed = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('{'))
        || value.contains(QLatin1Char('}')) || value != value.trimmed();
    if (!needed)
        return value;
    QString v = value;
    // Inside braces only a closing brace must be doubled: "a}b" becomes "{a}}b}".
    v.replace(QLatin1String("}"), QLatin1String("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

QString ConnectionSettings::odbcConnectionString() const
{
    QStringList parts;
    // The driver manager itself reads DRIVER and always understands braces (names have blanks).
    QString driver = odbcDriver;
    driver.replace(QLatin1String("}"), QLatin1String("}}"));
    parts << QStringLiteral("DRIVER={") + driver + QLatin1Char('}');
    if (!host.isEmpty()) {
        QString server = host;
        // Host "db1" with port 1433 gives "SERVER=db1,1433"; with port 0 the host goes alone and
        // no Port key is added.
        if (port > 0)
            server += QLatin1Char(',') + QString::number(port);
        parts << QStringLiteral("SERVER=") + quoteOdbcValue(server);
        // FreeTDS reads the port separately; other drivers ignore the key.
        if (port > 0)
            parts << QStringLiteral("Port=") + QString::number(port);
    }
    if (!database.isEmpty())
        parts << QStringLiteral("DATABASE=") + quoteOdbcValue(database);
    if (!user.isEmpty())
        parts << QStringLiteral("UID=") + quoteOdbcValue(user);
    if (!password.isEmpty())
        parts << QStringLiteral("PWD=") + quoteOdbcValue(password);
    if (!applicationName.isEmpty())
        parts << QStringLiteral("APP=") + quoteOdbcValue(applicationName);
    if (timeoutSeconds > 0)
        parts << QStringLiteral("LoginTimeout=") + QString::number(timeoutSeconds);
    // Empty fields and a timeout of zero or less add no key. extraOptions is appended unchanged
    // after one more ';'.
    QString s = parts.join(QLatin1Char(';'));
    if (!extraOptions.isEmpty())
        s += QLatin1Char(';') + extraOptions;
    return s;
}
