#include "TDataListeModul.h"

#include "base/Database.h"
#include "base/TProperties.h"

#include <QTcpSocket>

TDataListeModul::TDataListeModul(TProperties& profil, TProgramUser& kullanici, QObject* parent)
    : QObject(parent)
    , tmrKontrol(new QTimer(this))
    , servisIstemcisi(new QTcpSocket(this))
    , m_profil(profil)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("DataListeModul"));
    tmrKontrol->setObjectName(QStringLiteral("tmrKontrol"));
    tmrKontrol->setInterval(60 * 1000);
    servisIstemcisi->setObjectName(QStringLiteral("IdTCPClient"));
}

TDataListeModul::~TDataListeModul() = default;

bool TDataListeModul::sirketAcik() const
{
    return Database::isConfigured(Database::Sirket) && Database::isOpen(Database::Sirket);
}

void TDataListeModul::sirketKapat()
{
    Database::close(Database::Sirket);
    Database::close(Database::Netsis);
}

void TDataListeModul::durdur()
{
    tmrKontrol->stop();
    if (servisIstemcisi->state() != QAbstractSocket::UnconnectedState)
        servisIstemcisi->abort();
}
