#pragma once

#include "model/VemoItem.h"

#include <QByteArray>
#include <QString>

// One item as the text of a CalDAV to-do resource and back, losing nothing either way.
class CItemTodo
{
public:
    // The calendar object text for the item. Given the server's last text of the to-do,
    // starts from it and rewrites only the properties whose item field differs from what
    // that text says, so what another client wrote stays; a new to-do otherwise. now
    // stamps DTSTAMP and LAST-MODIFIED, and COMPLETED when the item is newly completed.
    static QByteArray ToText(const CVemoItem& item, const QString& uid,
                             const QByteArray& serverText, qint32 now);
    // Reads the to-do of a calendar object resource (the one without RECURRENCE-ID when
    // there are several): false with a one-line reason when there is none, the text is no
    // iCalendar, is beyond the limits, or holds a time Vemo cannot hold. The item's key
    // is 0; uid is the to-do's UID.
    static bool FromText(const QByteArray& text, CVemoItem& item, QString& uid, QString& error);
};
