#pragma once

#include "sync/CalDavClient.h"

#include <QStringList>
#include <QVector>

// Sorted: a server lists its members in any order.
inline QStringList Hrefs(const QVector<CCalDavMember>& members)
{
    QStringList hrefs;
    for (const CCalDavMember& member : members)
        hrefs.append(member.m_strHref);
    hrefs.sort();
    return hrefs;
}
