/*
 * Plays the notification sound through a QSoundEffect, created on first use, on the default
 * output, or the system beep when no audio output exists.
 */
#include "bildirim/BildirimSesi.h"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

BildirimSesi::BildirimSesi(QObject* parent)
    : QObject(parent)
{
}

// Created on first use and deleted with the application object.
BildirimSesi& BildirimSesi::ortak()
{
    // Parented to the application so it goes before the media layer is torn down.
    static BildirimSesi* tek = new BildirimSesi(QCoreApplication::instance());
    return *tek;
}

BildirimSesi::Yol BildirimSesi::cal()
{
    const auto cikislar = QMediaDevices::audioOutputs();
    // The output list is read on every call; with no device, no effect is created and the beep is
    // used instead.
    if (cikislar.isEmpty()) {
        QApplication::beep();
        return Yol::Bip;
    }
    if (!m_efekt) {
        // Registers the resource before setSource first needs it; the one effect is then reused by
        // every later call.
        Q_INIT_RESOURCE(bildirim);
        m_efekt = new QSoundEffect(QMediaDevices::defaultAudioOutput(), this);
        m_efekt->setSource(QUrl(QStringLiteral("qrc:/ses/bildirim_wav")));
        m_efekt->setVolume(0.8f);
    }
    m_efekt->play();
    return Yol::Ses;
}
