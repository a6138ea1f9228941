#include "ItemHash.h"

#include "base/Archive.h"
#include "model/VemoItem.h"

#include <QCryptographicHash>

// The stored record already writes every field in a fixed order and reads back losslessly, so it
// is a canonical form that stays the same for as long as the storage format does.
QByteArray CItemHash::Of(const CVemoItem& item)
{
    CVemoItem synced = item;
    synced.m_dwKey = 0;
    CArchive ar;
    synced.Serialize(ar);
    return QCryptographicHash::hash(ar.Bytes(), QCryptographicHash::Sha256);
}
