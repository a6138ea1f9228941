/*
 * Implements the group tree interface as a hash from group name to the set of its item keys, plus
 * one selected group name and key, so every query is a single hash lookup. AddGroupNode records a
 * group's keys, and the item calls then succeed only when both group and key are held. The
 * selection is a pair in which key 0 means the group itself is selected; deleting that group or
 * all nodes empties it. Labels, messages, checks and icons are not stored: those calls only report
 * whether the node exists.
 */
#pragma once

#include "model/GroupTree.h"
#include "model/VemoGroup.h"

#include <QHash>
#include <QSet>
#include <QString>

// A tree that knows only which nodes it holds, found by hashing, so that a benchmark of the
// account times the account and not a stand-in's searches. Groups go by the names the account
// gave them.
class CBenchGroupTree : public IGroupTree
{
public:
    bool AddGroupNode(const CVemoGroup& group) override
    {
        // operator[] creates the entry when absent, so adding a group already held merges its keys
        // into the existing set, and the call always returns true.
        QSet<quint32>& keys = m_groups[group.GetName()];
        for (const CVemoItem& item : group.GetItems())
            keys.insert(item.m_dwKey);
        return true;
    }
    bool AddItemNode(const QString& group, const CVemoItem& item) override
    {
        const auto found = m_groups.find(group);
        if (found == m_groups.end())
            return false;
        found->insert(item.m_dwKey);
        return true;
    }
    bool DeleteGroupNode(const QString& group) override
    {
        // The selection is cleared first so the selection getters never name a group that is gone.
        if (m_strSelectedGroup == group)
            Select(QString(), 0);
        // QHash::remove returns how many entries went, so an unknown group gives false.
        return m_groups.remove(group);
    }
    bool RenameGroupNode(const QString& oldName, const QString& newName) override
    {
        if (!m_groups.contains(oldName))
            return false;
        // take removes the old entry and hands back its keys; insert then replaces any group
        // already under the new name.
        m_groups.insert(newName, m_groups.take(oldName));
        return true;
    }
    bool DeleteItemNode(const QString& group, quint32 key) override
    {
        const auto found = m_groups.find(group);
        // The && stops before dereferencing when the group is unknown.
        return found != m_groups.end() && found->remove(key);
    }
    bool DeleteGroupItemNodes(const QString& group) override
    {
        const auto found = m_groups.find(group);
        if (found == m_groups.end())
            return false;
        // The group stays held with no keys, so later AddItemNode calls to it still succeed.
        found->clear();
        return true;
    }
    bool DeleteAllNodes() override
    {
        m_groups.clear();
        Select(QString(), 0);
        return true;
    }
    bool SelectItemNode(const QString& group, quint32 key) override
    {
        if (!HasItem(group, key))
            return false;
        Select(group, key);
        return true;
    }
    bool UpdateItemIcon(const QString& group, quint32 key) override { return HasItem(group, key); }
    bool UpdateAllItemIcons() override { return true; }
    bool SetItemLabel(const QString& group, quint32 key, const QString&) override
    {
        return HasItem(group, key);
    }
    bool SetItemMessage(const QString& group, quint32 key, const QString&) override
    {
        return HasItem(group, key);
    }
    bool SetItemCheck(const QString& group, quint32 key, bool) override
    {
        return HasItem(group, key);
    }
    bool SetItemDoByAndPriority(const QString& group, quint32 key, qint32, qint32, bool) override
    {
        return HasItem(group, key);
    }
    bool GetSelectedGroupNode() const override
    {
        // After DeleteAllNodes the name is empty, so this is false.
        return !m_strSelectedGroup.isEmpty() && m_dwSelectedKey == 0;
    }
    QString GetSelectedGroupName(bool groupOnly) const override
    {
        // With groupOnly and an item selected this is empty; with nothing selected the name is
        // empty either way.
        return groupOnly && m_dwSelectedKey != 0 ? QString() : m_strSelectedGroup;
    }
    quint32 GetSelectedItemKey() const override { return m_dwSelectedKey; }

private:
    bool HasItem(const QString& group, quint32 key) const
    {
        const auto found = m_groups.constFind(group);
        return found != m_groups.cend() && found->contains(key);
    }
    void Select(const QString& group, quint32 key)
    {
        m_strSelectedGroup = group;
        m_dwSelectedKey = key;
    }

    QHash<QString, QSet<quint32>> m_groups;
    QString m_strSelectedGroup;
    quint32 m_dwSelectedKey = 0;
};
