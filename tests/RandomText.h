#pragma once

#include <QRandomGenerator>
#include <QStringList>

// Up to four pieces of the pool, so that short texts with equal prefixes come up often.
inline QString RandomText(QRandomGenerator& random, const QStringList& pool)
{
    QString text;
    for (int n = random.bounded(5); n > 0; --n)
        text += pool.at(random.bounded(int(pool.size())));
    return text;
}
