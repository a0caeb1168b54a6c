#pragma once
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <optional>

class KayanYazi;
class MasaustuBildirim;
class QTimer;
class TProgramUser;
class TProperties;

// The polls by which the distributor reaches the user: the two notice polls, the ticker and the
// card payment alert of sales support. Each runs on the tick of one of the main window's timers
// and swallows its errors (a poll must never bother the user with a failed check); the timers
// keep running.
class MesajYoklayici : public QObject {
    Q_OBJECT
public:
    // Ticker display time per text, at least (a time of 0 from the server would spin the timer).
    static inline int EnKisaYaziSuresi = 5000;

    MesajYoklayici(const TProperties& profil, const TProgramUser& kullanici, QObject* parent = nullptr);

    // Connects the timers (any may be null) and the ticker line.
    void baglan(QTimer* reklam, QTimer* reklam2, QTimer* yuruyenYazi, QTimer* pos, KayanYazi* yazi);

    // The program is closing: no poll restarts its timer any more.
    void durdur();

    // One tick of the first (kind 1) or second (kind 2) notice poll.
    void reklamYokla(int tur);
    // One ticker step.
    void yuruyenYaziAdim();
    // One tick of the payment alert.
    void posYokla();

    // The notice that waits because a modal window was open at its tick.
    bool bekleyenVar(int tur) const;
    int turSayaci() const { return m_tur; }
    QString gosterilenYazi() const { return m_gosterilen; }
    QPointer<MasaustuBildirim> sonUyari() const { return m_sonUyari; }

signals:
    // The user clicked a payment alert.
    void uyariTiklandi();

private:
    struct Bildirim {
        QString tip, mesaj;
        int anahtar = 0;
        QByteArray resim;
    };
    void goster(int tur, const Bildirim& b);

    const TProperties& m_profil;
    const TProgramUser& m_kullanici;
    QTimer* m_reklam = nullptr;
    QTimer* m_reklam2 = nullptr;
    QTimer* m_yaziZamanlayici = nullptr;
    KayanYazi* m_yazi = nullptr;
    std::optional<Bildirim> m_bekleyen[2];

    // The ticker list, its current row (-1: not open) and the pass counter.
    QList<QPair<QString, int>> m_yazilar;
    int m_sira = -1;
    bool m_sonunda = false;
    int m_tur = 0;
    QString m_gosterilen;
    bool m_durdu = false;
    QPointer<MasaustuBildirim> m_sonUyari;
};
