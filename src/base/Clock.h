#pragma once
#include <QDate>
#include <QDateTime>

// The one clock of the program: date-dependent logic asks it, so tests can set the date.
class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static void set(const QDateTime& fixed);   // invalid = real time again
};
