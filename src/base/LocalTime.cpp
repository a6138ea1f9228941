/*
 * Converts stored 32-bit UTC seconds to and from the C library's local broken-down time, and
 * formats the results with Qt locale rules. ToLocal and FromLocal are the only bridges to the C
 * library. Calendar steps edit tm fields and let mktime normalise them, and FromLocal rejects any
 * result outside qint32. Text goes through SplitLocalTime into a QDate and QTime.
 * KeepsEnglishFormats then chooses either the fixed formats written in the C locale or the default
 * locale's own formats. Each public function builds a fresh default QLocale, so a change of
 * default locale shows on the next call.
 */
#include "LocalTime.h"

#include <QLocale>
#include <QRegularExpression>

#include <ctime>
#include <limits>

namespace
{
// The formats the program has always shown; English (United States) keeps them, and so does a
// machine without a locale.
const QString EnglishTimeFormat = QStringLiteral("hh:mm AP");
const QString EnglishDateFormat = QStringLiteral("dddd, MMMM dd, yyyy");

// English in any territory other than the United States follows its locale's formats instead.
bool KeepsEnglishFormats(const QLocale& locale)
{
    return locale.language() == QLocale::C ||
           (locale.language() == QLocale::English && locale.territory() == QLocale::UnitedStates);
}

QString LongDateText(const QLocale& locale, const QDate& date)
{
    if (KeepsEnglishFormats(locale))
        return QLocale::c().toString(date, EnglishDateFormat);
    return locale.toString(date, QLocale::LongFormat);
}

// Some short time formats ("C" among them) carry seconds, which no time the user set has.
QString MinutesFormat(const QLocale& locale)
{
    // Removes a seconds field together with the one separator before it, so "HH:mm:ss" becomes
    // "HH:mm". The pattern is static, so it is compiled once.
    static const QRegularExpression seconds(QStringLiteral("[:.]?s+"));
    return locale.timeFormat(QLocale::ShortFormat).remove(seconds);
}

QString MinutesText(const QLocale& locale, const QTime& timeOfDay)
{
    return locale.toString(timeOfDay, MinutesFormat(locale));
}

QString TimeOfDayText(const QLocale& locale, const QTime& timeOfDay)
{
    if (KeepsEnglishFormats(locale))
        return QLocale::c().toString(timeOfDay, EnglishTimeFormat);
    return MinutesText(locale, timeOfDay);
}

bool ToLocal(qint32 time, std::tm& local)
{
    // The value is widened to time_t because localtime_r takes a pointer to that type.
    const std::time_t seconds = time;
    return localtime_r(&seconds, &local) != nullptr;
}

// mktime fills tm_wday only on success; -1 is also a valid time, so its result cannot tell.
bool FromLocal(std::tm& local, qint32& result)
{
    // Setting -1 makes mktime decide daylight saving for the new date rather than keep the flag
    // ToLocal found for the old one. Keeping the old flag would shift the wall-clock time by an
    // hour after a step across a change.
    local.tm_isdst = -1;
    // This is a sentinel that only a successful mktime overwrites with 0 to 6.
    local.tm_wday = -1;
    const std::time_t time = std::mktime(&local);
    // A time_t outside qint32 cannot be stored, so it fails like a failed conversion.
    if (local.tm_wday < 0 || time < std::numeric_limits<qint32>::min() ||
        time > std::numeric_limits<qint32>::max())
        return false;
    result = static_cast<qint32>(time);
    return true;
}
} // namespace

bool IsLocalMidnight(qint32 time)
{
    std::tm local{};
    return ToLocal(time, local) && local.tm_hour == 0 && local.tm_min == 0 && local.tm_sec == 0;
}

QString FormatLocalTime(qint32 time, const char* format)
{
    std::tm local{};
    char text[128];
    // strftime returns 0 when the text and its terminating zero do not fit in 128 bytes, or when
    // the text is empty. Either case gives an empty string.
    if (!ToLocal(time, local) || std::strftime(text, sizeof text, format, &local) == 0)
        return {};
    return QString::fromLocal8Bit(text);
}

bool AddLocalCalendar(qint32 time, int days, int months, int years, const QTime& timeOfDay,
                      qint32& result)
{
    std::tm local{};
    if (!ToLocal(time, local))
        return false;
    // Example: from 31 December with days 1, tm_mday becomes 32, and mktime carries it to 1
    // January of the next year.
    local.tm_mday += days;
    local.tm_mon += months;
    local.tm_year += years;
    // The given time of day replaces the original one; it is not added to it.
    local.tm_hour = timeOfDay.hour();
    local.tm_min = timeOfDay.minute();
    local.tm_sec = timeOfDay.second();
    return FromLocal(local, result);
}

void SplitLocalTime(qint32 time, QDate& date, QTime& timeOfDay)
{
    std::tm local{};
    ToLocal(time, local);
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted to Qt's numbering.
    date = QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    timeOfDay = QTime(local.tm_hour, local.tm_min, local.tm_sec);
}

QString FormatLocalDate(qint32 time)
{
    QDate date;
    QTime timeOfDay;
    SplitLocalTime(time, date, timeOfDay);
    return LongDateText(QLocale(), date);
}

QString FormatLocalDateTime(qint32 time)
{
    QDate date;
    QTime timeOfDay;
    SplitLocalTime(time, date, timeOfDay);
    const QLocale locale;
    // The English formats put the time first, "09:05 AM, …"; other locales put the date first.
    if (KeepsEnglishFormats(locale))
        return TimeOfDayText(locale, timeOfDay) + QStringLiteral(", ") + LongDateText(locale, date);
    return LongDateText(locale, date) + QLatin1Char(' ') + TimeOfDayText(locale, timeOfDay);
}

QString FormatLocalTimeOfDay(qint32 time)
{
    QDate date;
    QTime timeOfDay;
    SplitLocalTime(time, date, timeOfDay);
    return TimeOfDayText(QLocale(), timeOfDay);
}

QString LocalTimeFieldFormat()
{
    const QLocale locale;
    return KeepsEnglishFormats(locale) ? EnglishTimeFormat : MinutesFormat(locale);
}

QString LocalDateFieldFormat()
{
    const QLocale locale;
    if (KeepsEnglishFormats(locale))
        return QStringLiteral("ddd, MMM dd yyyy");
    return locale.dateFormat(QLocale::LongFormat);
}

QString FormatLocalDoBy(qint32 time)
{
    QDate date;
    QTime timeOfDay;
    SplitLocalTime(time, date, timeOfDay);
    const QLocale locale;
    const QString text = locale.toString(date, QLocale::ShortFormat);
    // Midnight stands for a Do By that has no time of day, so only the date is shown.
    if (timeOfDay == QTime(0, 0))
        return text;
    return text + QLatin1Char(' ') + MinutesText(locale, timeOfDay);
}

bool MakeLocalTime(const QDate& date, const QTime& timeOfDay, qint32& result)
{
    std::tm local{};
    // These are the inverse shifts of SplitLocalTime, to tm_year from 1900 and tm_mon from 0.
    local.tm_year = date.year() - 1900;
    local.tm_mon = date.month() - 1;
    local.tm_mday = date.day();
    local.tm_hour = timeOfDay.hour();
    local.tm_min = timeOfDay.minute();
    local.tm_sec = timeOfDay.second();
    return FromLocal(local, result);
}

bool IsAtLocalTimeOfDay(qint32 time, const QTime& timeOfDay)
{
    qint32 onItsDate = 0;
    // Recomputes the stored time at the given time of day on the same local date; equality means
    // the time was already there. On a date whose daylight saving gap holds that time, the time
    // mktime moves it to also matches.
    return AddLocalCalendar(time, 0, 0, 0, timeOfDay, onItsDate) && onItsDate == time;
}
