/*
 * Accepts only absolute http or https addresses with a host, opens accepted ones through a
 * replaceable opener or the desktop service, and builds such addresses from a base, a path and an
 * ordered query.
 */
#include "WebAdresi.h"

#include <QDesktopServices>

namespace {
std::function<bool(const QUrl&)>& acici()
{
    static std::function<bool(const QUrl&)> f;
    return f;
}
} // namespace

bool WebAdresiMi(const QUrl& adres)
{
    const QString sema = adres.scheme().toLower();
    return adres.isValid() && !adres.host().isEmpty() && (sema == QLatin1String("http") || sema == QLatin1String("https"));
}

bool WebAdresiAc(const QUrl& adres)
{
    if (!WebAdresiMi(adres))
        return false;
    if (acici())
        return acici()(adres);
    return QDesktopServices::openUrl(adres);
}

void TarayiciAciciAyarla(std::function<bool(const QUrl&)> f)
{
    acici() = std::move(f);
}

QUrl WebAdresiOlustur(const QString& taban, const QString& yol, const QList<QPair<QString, QString>>& sorgu)
{
    // StrictMode leaves a malformed base invalid, so the check below refuses it.
    QUrl adres(taban.trimmed(), QUrl::StrictMode);
    if (!WebAdresiMi(adres))
        return QUrl();
    QString p = adres.path();
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    adres.setPath(p + yol, QUrl::DecodedMode);
    QStringList parcalar;
    for (const auto& s : sorgu)
        parcalar << QString::fromLatin1(QUrl::toPercentEncoding(s.first) + '=' + QUrl::toPercentEncoding(s.second));
    adres.setQuery(parcalar.join(QLatin1Char('&')), QUrl::StrictMode);
    return adres;
}
