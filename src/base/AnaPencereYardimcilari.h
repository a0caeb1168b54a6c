#pragma once
#include <QIODevice>
#include <QImage>
#include <QString>
#include <QTime>

// Small helpers of the main window that other screens call.

// The code up to, not including, the first "_K"; the whole code when it has none.
QString ReelCode(const QString& kod);

// Hours × 60 + minutes of a time of day.
int TimeToMinute(const QTime& zaman);

// A PNG picture read from the device from its start; an unreadable stream gives an empty
// picture, never an error.
QImage PNGLoadImage(QIODevice* akim);
QImage PNGLoadImage(const QByteArray& veri);
