#include "bildirim/BildirimSesi.h"

#include "support/Modul.h"

#include <QApplication>

BildirimSesi::BildirimSesi(QObject* parent)
    : QObject(parent)
{
}

BildirimSesi& BildirimSesi::ortak()
{
    static BildirimSesi* tek = new BildirimSesi(QCoreApplication::instance());
    return *tek;
}

BildirimSesi::Yol BildirimSesi::cal()
{
    using Giris = bool (*)();
    static const auto sesCal = reinterpret_cast<Giris>(ModulGirisi(QStringLiteral("veltra_ses"), "veltraBildirimSesiCal",
#ifdef VELTRA_SES_YOLU
                                                                    QStringLiteral(VELTRA_SES_YOLU)
#else
                                                                    QString()
#endif
                                                                    ));
    if (sesCal && sesCal())
        return Yol::Ses;
    QApplication::beep();
    return Yol::Bip;
}
