#pragma once
#include "Yetkiler.h"
#include "base/ConnectionSettings.h"

#include <QObject>
#include <QTimer>
#include <functional>

class QTcpSocket;
class ServisKanali;
class TProperties;
class TProgramUser;

// The data module: owner of the company connection `dbSirket` (and `dbNetsis` on first need),
// the login check, the permission load, the presence channel with its keep-alive timer and the
// connection re-check.
class TDataListeModul : public QObject {
    Q_OBJECT
public:
    TDataListeModul(TProperties& profil, TProgramUser& kullanici, QObject* parent = nullptr);
    ~TDataListeModul() override;

    TProperties& profil() { return m_profil; }
    TProgramUser& kullanici() { return m_kullanici; }

    QTimer* tmrKontrol;
    QTcpSocket* servisIstemcisi;
    ServisKanali* servisKanali;

    bool sirketAcik() const;
    void sirketKapat();

    // Shutdown steps that belong to the module: the keep-alive timer and the service client.
    void durdur();

    // ---- login (KullaniciGirisTest.cpp) ----
    // The installation identity item ("MP", "TerminalNo", "Musteri"); empty when missing.
    QString zavroinfo(const QString& item) const;
    // Result codes: 0 success, 1 database unreachable, 2 definitions faulty, 3 service host
    // unreachable, 6 code not allowed here, 7 wrong password, 8 no terminal settings.
    int KullaniciGirisTest(const QString& kullaniciKodu, const QString& kullaniciSifre, int kullaniciTipi, bool kontrol);
    // The connection settings the login opened `dbSirket` with (the re-check reopens with them).
    ConnectionSettings girisBaglantisi() const { return m_girisBaglantisi; }

    // ---- permissions and keep-alive (Yetki / ServisKanali) ----
    void YetkiYukle(const QString& aCariKod, int aTerminalNo);
    const Yetkiler& yetkiler() const { return m_yetkiler; }
    // Connects the presence channel and sends the identity line (nothing while ZavroHost is on).
    void AppUserKontrol();
    // The heartbeat tick of tmrKontrol.
    void tmrKontrolTimer();
    // Reopens the company connection; false (and the program ends) when the server is gone.
    bool BaglantiKontrol();
    ConnectionSettings BannerConnection() const;

    // Set by the main window: clears the login flag and closes it without question or logout.
    void setAnaPencereyiKapat(std::function<void()> kapat) { m_anaPencereyiKapat = std::move(kapat); }

private:
    TProperties& m_profil;
    TProgramUser& m_kullanici;
    ConnectionSettings m_girisBaglantisi;
    Yetkiler m_yetkiler;
    std::function<void()> m_anaPencereyiKapat;
};
