#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Stored times are UTC seconds; people see them in local time. The C library does the
// conversion so that calendar steps follow its normalisation rules.

// True when the time falls exactly on a local midnight: a Do By with a date but no time of day.
bool IsLocalMidnight(qint32 time);

// The time as local text, strftime style, for names that are not read as dates (file names).
QString FormatLocalTime(qint32 time, const char* format);

// Every reminder, alert and printed time the user sees: "09:05 AM, Monday, March 01, 1999" in
// English (United States) and in the "C" locale, elsewhere the default locale's long date with its
// time of day.
QString FormatLocalDateTime(qint32 time);

// The date alone, as FormatLocalDateTime writes it: "Monday, March 01, 1999".
QString FormatLocalDate(qint32 time);

// The time of day alone, as FormatLocalDateTime writes it: "09:05 AM" in English (United States)
// and in the "C" locale, elsewhere the locale's short time to the minute ("23:45").
QString FormatLocalTimeOfDay(qint32 time);

// The display format of a time field, hours and minutes as FormatLocalTimeOfDay writes them.
QString LocalTimeFieldFormat();

// The display format of a date field: "ddd, MMM dd yyyy" where FormatLocalDate keeps English,
// elsewhere the locale's long date.
QString LocalDateFieldFormat();

// The local date as the user's locale writes it short, with the time of day to the minute unless
// that is midnight, which stands for a Do By without one.
QString FormatLocalDoBy(qint32 time);

// Moves the time by whole local calendar days, months and years to the given local time of day,
// letting mktime normalise overflowing days (31 January + 1 month = 3 March) and a time of day
// that the new date lacks (in a daylight saving gap 02:30 becomes 03:30). False when the result
// does not fit the stored 32-bit seconds.
bool AddLocalCalendar(qint32 time, int days, int months, int years, const QTime& timeOfDay,
                      qint32& result);

// The local date and time of day of a stored time.
void SplitLocalTime(qint32 time, QDate& date, QTime& timeOfDay);

// The stored time of a local date and time of day, daylight saving as the C library decides.
// False when it does not fit the stored 32-bit seconds.
bool MakeLocalTime(const QDate& date, const QTime& timeOfDay, qint32& result);

// True when the stored time is that local time of day on its own date, or, on a date that lacks
// the time of day, where the C library puts it.
bool IsAtLocalTimeOfDay(qint32 time, const QTime& timeOfDay);
