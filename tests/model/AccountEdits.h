#pragma once

#include "model/VemoAccount.h"

#include <QTest>

#include <functional>

// Changes a test makes to an open account as the user would, to be run later on the account.
using AccountChange = std::function<void(CVemoAccount& account)>;
using ItemChange = std::function<void(CVemoItem& item)>;

// The key of the group's item with the title; 0 when there is none.
inline quint32 KeyOf(const CVemoAccount& account, const QString& group, const QString& title)
{
    const int index = account.FindGroup(group);
    for (const CVemoItem& item :
         index < 0 ? QVector<CVemoItem>() : account.GetGroups()[index].GetItems())
    {
        if (item.m_strTitle == title)
            return item.m_dwKey;
    }
    return 0;
}

// Edits an item as the item's properties dialog would.
inline AccountChange Edit(const QString& title, const ItemChange& change,
                          const QString& group = QStringLiteral("Work"))
{
    return [group, title, change](CVemoAccount& account)
    {
        const quint32 key = KeyOf(account, group, title);
        CVemoItem item(Qt::Uninitialized);
        QVERIFY(account.GetItemCopy(group, key, item));
        change(item);
        QVERIFY(account.UpdateItem(group, key, item));
    };
}

inline AccountChange Delete(const QString& title, const QString& group = QStringLiteral("Work"))
{
    return [group, title](CVemoAccount& account)
    {
        QVERIFY(account.RemoveItem(group, KeyOf(account, group, title)));
    };
}
