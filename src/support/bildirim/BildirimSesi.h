#pragma once
#include <QObject>

class QSoundEffect;

// The notification sound: a short wave played from memory, loaded once. Played through the sound
// output when the machine has one; a machine without any gets the plain system beep instead, so
// the user still hears something and the media layer is never asked to open a missing device.
class BildirimSesi : public QObject {
    Q_OBJECT
public:
    enum class Yol { Ses, Bip };

    static BildirimSesi& ortak();

    // Plays the sound without waiting for it; returns the road it took.
    Yol cal();

private:
    explicit BildirimSesi(QObject* parent = nullptr);
    QSoundEffect* m_efekt = nullptr;
};
