#pragma once

#include <QByteArray>

class CVemoItem;

// The fingerprint of an item as last synced, so a sync sees whether anything that reaches the
// server changed here since.
class CItemHash
{
public:
    // SHA-256 over the item's stored record with its key left out, and its snooze: every field
    // syncs but the key, which only names the item within its group.
    static QByteArray Of(const CVemoItem& item);
};
