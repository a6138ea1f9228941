#pragma once

#include "model/VemoItem.h"

#include <QByteArray>
#include <QList>
#include <QPair>

#include <libical/ical.h>

// The fields of an item that no standard property of its to-do holds, as X-VEMO-* properties.
class CVemoProperties
{
public:
    // The exact title and message, beside the standard property, when libical cannot carry them as
    // they are (blanks at the ends, controls, a lone line feed).
    static constexpr const char* TitleName = "X-VEMO-TITLE";
    static constexpr const char* MessageName = "X-VEMO-MESSAGE";
    // A switched-off reminder's lead, which no alarm holds.
    static constexpr const char* LeadName = "X-VEMO-LEAD";
    // When the item's snoozed reminder rings again, as a UTC date-time; absent for no snooze.
    static constexpr const char* SnoozeName = "X-VEMO-SNOOZE";

    // The name and value of each property for the sound, mail and alert flags, the quick-list
    // mark and the note's look, always in the same order.
    static QList<QPair<const char*, QByteArray>> Values(const CVemoItem& item);
    static QByteArray CopyOf(const QString& text);
    static QByteArray SnoozeText(qint64 until);
    // Reads what the to-do's X-VEMO properties say over what its standard ones said; a value that
    // does not read leaves the field as it was.
    static void Read(icalcomponent* todo, CVemoItem& item);
};
