/*
 * Deletes and renames account folders that sit directly in the program folder. Each public call
 * first refuses an account that is open here or whose lock is held, then checks the name and the
 * folder, and shows one message box for each refusal or failure. A rename moves the folder, writes
 * the account file in its new place and removes the file named after the old name. The folder is
 * moved back if the write fails.
 */
#include "AccountFolders.h"

#include "base/PathUtils.h"
#include "base/ProgramFolder.h"
#include "model/AccountFile.h"
#include "model/AccountLock.h"
#include "model/GroupName.h"
#include "model/UserPrompts.h"
#include "model/VemoAccount.h"

#include <QDir>
#include <QFile>

bool CAccountFolders::DeleteAccount(const QString& name, IUserPrompts& prompts)
{
    if (IsOpenAccount(name))
    {
        prompts.MessageBox(tr("This account is currently open.  First close the "
                              "account,\nthen try deleting it."),
                           IUserPrompts::Exclamation);
        return false;
    }
    const QString folder = AccountFolder(name);
    // IsFolderName comes first, so a name such as "..", or one with a separator, is refused before
    // its path is looked at.
    if (!IsFolderName(name) || !PathExists(folder))
    {
        prompts.MessageBox(tr("This account does not exist."), IUserPrompts::Exclamation);
        return false;
    }
    if (DeleteFolderTree(folder))
        return true;
    prompts.MessageBox(tr("The account could not be deleted due to OS error."),
                       IUserPrompts::Exclamation);
    return false;
}

bool CAccountFolders::RenameAccount(const QString& oldName, const QString& newName,
                                    IUserPrompts& prompts)
{
    if (IsOpenAccount(oldName))
    {
        prompts.MessageBox(tr("This account is currently open.  First close the "
                              "account,\nthen try renaming it."),
                           IUserPrompts::Exclamation);
        return false;
    }
    const QString refusal = NameRefusal(newName, NameKind::Account);
    if (!refusal.isEmpty())
    {
        prompts.MessageBox(refusal, IUserPrompts::Exclamation);
        return false;
    }
    // A name taken in any letter case is in use: account names are compared ignoring case.
    if (!IsFolderName(oldName) || !PathExists(AccountFolder(oldName)) || IsNameInUse(newName) ||
        !MoveAccount(oldName, newName))
    {
        prompts.MessageBox(tr("Failed to rename the account."), IUserPrompts::Exclamation);
        return false;
    }
    return true;
}

QString CAccountFolders::AccountFolder(const QString& name)
{
    // The name is appended as it is, so a path built from a name that fails IsFolderName could lie
    // outside the program folder.
    return GetProgramFolder() + name;
}

// Open here, or in another program such as vemo-cli syncing it.
bool CAccountFolders::IsOpenAccount(const QString& name)
{
    // The open account is matched by SameGroupName on the account name taken from its path. The
    // lock is only looked up for a valid folder name, so a bad name never builds a path.
    return (g_pAccount && g_pAccount->IsOpen() &&
            SameGroupName(CAccountFile::AccountName(g_pAccount->GetPath()), name)) ||
           (IsFolderName(name) && CAccountLock::IsHeld(AccountFolder(name)));
}

// Anything else would reach outside the program folder or be the program folder itself.
bool CAccountFolders::IsFolderName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && FindPathSeparator(name, true, 0) < 0;
}

bool CAccountFolders::IsNameInUse(const QString& name)
{
    // Any entry that FindEntryNamed finds under that name counts as taken.
    return !FindEntryNamed(GetProgramFolder(), name).isEmpty();
}

bool CAccountFolders::MoveAccount(const QString& oldName, const QString& newName)
{
    const QString oldFolder = AccountFolder(oldName);
    const QString newFolder = AccountFolder(newName);
    // The folder moves first. If the account file cannot be written there, the folder is renamed
    // back and the old account stays as it was, although the result of that second rename is not
    // checked.
    if (!QDir().rename(oldFolder, newFolder))
        return false;
    if (!CAccountFile::Write(newFolder))
    {
        QDir().rename(newFolder, oldFolder);
        return false;
    }
    // After the move, the old account file lies inside the new folder. Renaming "Home" to "Work"
    // removes Home.acf from the folder now named Work. A failed removal still counts as a
    // successful rename.
    QString oldFile = newFolder;
    AddTrailingBackslash(oldFile);
    QFile::remove(oldFile + oldName + QStringLiteral(".acf"));
    return true;
}
