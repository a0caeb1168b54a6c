#pragma once
#include <QObject>
#include <QTimer>

class QTcpSocket;
class TProperties;
class TProgramUser;

// The data module: owner of the company connection `dbSirket` (and `dbNetsis` on first need),
// the service TCP client of the presence channel and its keep-alive timer.
class TDataListeModul : public QObject {
    Q_OBJECT
public:
    TDataListeModul(TProperties& profil, TProgramUser& kullanici, QObject* parent = nullptr);
    ~TDataListeModul() override;

    TProperties& profil() { return m_profil; }
    TProgramUser& kullanici() { return m_kullanici; }

    QTimer* tmrKontrol;
    QTcpSocket* servisIstemcisi;

    bool sirketAcik() const;
    void sirketKapat();

    // Shutdown steps that belong to the module: the keep-alive timer and the service client.
    void durdur();

private:
    TProperties& m_profil;
    TProgramUser& m_kullanici;
};
