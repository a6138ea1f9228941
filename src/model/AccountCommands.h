#pragma once

#include <QCoreApplication>
#include <QString>

class CVemoAccount;

// Every account command's enable rule, check state and action, acting on the tree's selection
// at the moment it runs. Menus, tool bar, shortcuts and the tray menu bind to these.
class CAccountCommands
{
    Q_DECLARE_TR_FUNCTIONS(CAccountCommands)

public:
    explicit CAccountCommands(CVemoAccount& account);

    bool Handles(int id) const;
    bool IsEnabled(int id) const;
    bool IsChecked(int id) const;
    void Execute(int id);

    // In-place rename of the selected group; whether it was renamed.
    bool RenameSelectedGroup(const QString& newName);
    // What Undo or Redo would take back or make again, as the menu names it; empty when nothing.
    QString StepText(int id) const;

private:
    QString ItemGroup() const;
    QString SelectedGroup() const;
    quint32 SelectedKey() const;
    bool SelectedItemInQuickList() const;

    void AddGroup();
    void RemoveGroup();
    void AddItem();
    void RemoveItem();
    void AddToQuickList();
    void RemoveFromQuickList();
    void SelectQuickListEntry(int index);
    void MakeItemAndSticky();
    void DeleteAllItems();
    void EditProperties();
    void SendItem();
    void ToggleStickiesOnTop();
    void ToggleCompleted();
    bool Confirm(const QString& question);
    void Refuse(const QString& text);
    bool CheckNewGroupName(const QString& name, const QString& renamedGroup);

    CVemoAccount& m_account;
};
