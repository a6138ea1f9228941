#include "SnoozeTime.h"

#include "base/LocalTime.h"

#include <QDate>
#include <QTime>

#include <limits>

const QList<int>& CSnoozeTime::Choices()
{
    static const QList<int> choices{5, 10, 15, 30, 60, TomorrowMorning};
    return choices;
}

// Tomorrow morning is a local date and time, so a daylight saving change tonight does not move it
// to 08:00 or 10:00.
qint64 CSnoozeTime::Until(qint32 now, int choice)
{
    if (!Choices().contains(choice))
        return 0;
    if (choice != TomorrowMorning)
    {
        const qint64 until = qint64(now) + qint64(choice) * 60;
        return until > std::numeric_limits<qint32>::max() ? 0 : until;
    }
    QDate today;
    QTime timeOfDay;
    SplitLocalTime(now, today, timeOfDay);
    qint32 morning = 0;
    return MakeLocalTime(today.addDays(1), QTime(9, 0), morning) ? morning : 0;
}
