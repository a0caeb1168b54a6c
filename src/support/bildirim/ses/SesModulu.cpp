// The sound module: Qt Multimedia and the sound libraries behind it are loaded with it, on the
// first notification sound, not at start-up.
#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

// Plays the notification wave without waiting for it; false when the machine has no sound
// output (the caller beeps instead, and the media layer never opens a missing device).
extern "C" Q_DECL_EXPORT bool veltraBildirimSesiCal()
{
    if (QMediaDevices::audioOutputs().isEmpty())
        return false;
    // Parented to the application so it goes before the media layer is torn down.
    static QSoundEffect* efekt = [] {
        Q_INIT_RESOURCE(bildirim);
        auto* e = new QSoundEffect(QMediaDevices::defaultAudioOutput(), QCoreApplication::instance());
        e->setSource(QUrl(QStringLiteral("qrc:/ses/bildirim_wav")));
        e->setVolume(0.8f);
        return e;
    }();
    efekt->play();
    return true;
}
