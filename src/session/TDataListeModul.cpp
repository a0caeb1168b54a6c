/*
 * Builds the data module's one-minute timer and service socket, and hands the socket to a
 * ServisKanali whose host and identity are read from the profile and the user at each attempt. The
 * timer drives the heartbeat. Channel steps are skipped while ZavroHost is set, and the connection
 * re-check reuses the settings stored by the login.
 */
#include "TDataListeModul.h"
#include "BaglantiKontrolu.h"
#include "ServisKanali.h"

#include "base/Database.h"
#include "base/TProgramUser.h"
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
    // 60 * 1000 ms gives one heartbeat a minute; the timer is only configured here, not started.
    tmrKontrol->setInterval(60 * 1000);
    servisIstemcisi->setObjectName(QStringLiteral("TCPClient"));
    servisKanali = new ServisKanali([this] { return m_profil.GetServisHost(); },
                                    [this] { return ServisKimligi(m_kullanici); }, this, servisIstemcisi);
    connect(tmrKontrol, &QTimer::timeout, this, &TDataListeModul::tmrKontrolTimer);
}

TDataListeModul::~TDataListeModul() = default;

bool TDataListeModul::sirketAcik() const
{
    return Database::isConfigured(Database::Sirket) && Database::isOpen(Database::Sirket);
}

void TDataListeModul::sirketKapat()
{
    // Both connections are closed; the company one is opened again by the next login check.
    Database::close(Database::Sirket);
    Database::close(Database::Netsis);
}

void TDataListeModul::durdur()
{
    tmrKontrol->stop();
    servisKanali->durdur();
}

void TDataListeModul::YetkiYukle(const QString& aCariKod, int aTerminalNo)
{
    m_yetkiler = ::YetkiYukle(m_kullanici, aCariKod, aTerminalNo);
}

void TDataListeModul::AppUserKontrol()
{
    if (m_profil.ZavroHost)
        return;
    servisKanali->baglan();
}

void TDataListeModul::tmrKontrolTimer()
{
    if (m_profil.ZavroHost)
        return;
    servisKanali->kalpAtisi();
}

bool TDataListeModul::BaglantiKontrol()
{
    const bool sonuc = BaglantiKontrolEt(m_girisBaglantisi, m_anaPencereyiKapat);
    // After every re-check, a dropped presence channel gets a new connection attempt.
    if (!servisKanali->bagli())
        AppUserKontrol();
    return sonuc;
}

ConnectionSettings TDataListeModul::BannerConnection() const
{
    return BannerBaglantisi(m_girisBaglantisi);
}
