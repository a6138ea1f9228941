#pragma once

#include <QList>
#include <QtGlobal>

// How long the user may put a fired reminder off, and until when that is.
class CSnoozeTime
{
public:
    // A choice is a number of minutes, or this: until 09:00 local time tomorrow.
    static constexpr int TomorrowMorning = 0;
    static constexpr int DefaultChoice = 10;

    // In the order the user sees them.
    static const QList<int>& Choices();
    // When a snooze chosen at now ends, seconds since 1970 UTC; 0 when that time cannot be
    // stored in 32 bits or the choice is none of Choices.
    static qint64 Until(qint32 now, int choice);
};
