#include "ItemHash.h"

#include "base/Archive.h"
#include "model/VemoItem.h"

#include <QCryptographicHash>

// The stored record already writes every field in a fixed order and reads back losslessly, so it
// is a canonical form that stays the same for as long as the storage format does. The snooze,
// which the record does not hold, follows it.
QByteArray CItemHash::Of(const CVemoItem& item)
{
    CVemoItem synced = item;
    synced.m_dwKey = 0;
    CArchive ar;
    synced.Serialize(ar);
    // Only a snooze adds to the record, so the items synced before snoozes existed keep their
    // hashes and are not all sent again.
    QByteArray bytes = ar.Bytes();
    if (item.m_timeSnooze != 0)
        bytes += QByteArray::number(item.m_timeSnooze);
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}
