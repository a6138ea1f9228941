#pragma once

#include "VemoItem.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>

class CArchive;

// A named list of task items that hands out item keys and reads and writes its own group file.
class CVemoGroup
{
public:
    int FindItem(quint32 key) const;
    bool GetItem(quint32 key, CVemoItem& item) const;
    bool SetItem(quint32 key, const CVemoItem& item);
    quint32 AddItem(const CVemoItem& item);
    quint32 AddNewItem(qint32 created, qint32 doBy, qint32 priority, const QString& title,
                       const QString& message);
    // Puts an item back at the index under its own key, or under a new one when that is taken;
    // the key it got.
    quint32 RestoreItem(const CVemoItem& item, int index);
    bool RemoveItem(quint32 key);
    bool RemoveAllItems();
    bool SetQuickListed(quint32 key, bool quickListed);
    // Leaves the group unmodified: its file does not hold the snooze.
    bool SetSnooze(quint32 key, qint64 until);
    quint32 NextKey();

    const QVector<CVemoItem>& GetItems() const { return m_items; }
    const QString& GetName() const { return m_strName; }
    void SetName(const QString& name);
    bool IsModified() const { return m_bModified; }
    void SetModified() { m_bModified = true; }
    quint32 GetLastKey() const { return m_dwLastKey; }
    // New keys continue above this one too, as they did before the group was removed.
    void KeepKeysAbove(quint32 key) { m_dwLastKey = std::max(m_dwLastKey, key); }

    QString GetFilePath(const QString& accountFolder) const;
    // The group files of an account folder, sorted: every entry named "*.grp" that is not a
    // folder, hidden ones and ones that cannot be read included, so none is passed over unseen.
    static QStringList ListGroupFiles(const QString& accountFolder);
    bool LoadFromFile(const QString& path);
    // Loads a group file's bytes; false when they are not one complete group record.
    bool LoadFromBytes(const QByteArray& bytes);
    bool SaveToFile(const QString& accountFolder);
    QByteArray SaveToBytes();
    bool DeleteGroupFile(const QString& accountFolder) const;

    void Serialize(CArchive& ar);

private:
    void StoreItems(CArchive& ar);
    void LoadItems(CArchive& ar);

    QVector<CVemoItem> m_items;
    quint32 m_dwLastKey = 0;
    bool m_bModified = false;
    QString m_strName;
};
