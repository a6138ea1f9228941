/*
 * Implements each prompt by running a modal dialog over the stored parent window. Only when the
 * dialog is accepted is its result copied into the caller's out-parameter and true returned. A
 * cancelled dialog returns false and leaves the out-parameter untouched. EditItem also hands the
 * item dialog a callback that opens a nested reminder-options dialog.
 */
#include "DialogPrompts.h"

#include "AccountsDlg.h"
#include "NewAccountDlg.h"
#include "NewGroupDlg.h"
#include "PasswordDlg.h"
#include "VemoMessageBox.h"
#include "reminders/ReminderOptionsDlg.h"
#include "views/ItemDlg.h"

CDialogPrompts::CDialogPrompts(QWidget* parent)
    : m_pParent(parent)
{
}

IUserPrompts::Answer CDialogPrompts::MessageBox(const QString& text, Icon icon)
{
    return ShowVemoMessage(m_pParent, text, icon);
}

bool CDialogPrompts::AskNewAccountName(QString& name)
{
    CNewAccountDlg dialog(m_pParent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = dialog.m_strName;
    return true;
}

bool CDialogPrompts::AskAccountToOpen(QString& name)
{
    CAccountsDlg dialog(m_pParent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = dialog.m_strSelected;
    return true;
}

bool CDialogPrompts::AskNewGroupName(QString& name)
{
    CNewGroupDlg dialog(m_pParent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = dialog.m_strName;
    return true;
}

bool CDialogPrompts::EditItem(const QString& caption, CVemoItem& item)
{
    CItemDlg dialog(caption, item, m_pParent);
    // The callback captures the dialog by reference, so it is only valid while the dialog exists,
    // that is during the exec call below. The options dialog is parented to the item dialog so it
    // shows above it.
    dialog.m_editReminderOptions = [&dialog](CReminderSpec& reminder)
    {
        CReminderOptionsDlg options(reminder, &dialog);
        if (options.exec() != QDialog::Accepted)
            return false;
        // Only an accepted options dialog writes back into the reminder the item dialog passed in;
        // a cancelled one leaves that reminder as it was.
        options.CopyTo(reminder);
        return true;
    };
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The caller's item is replaced as a whole by the dialog's result.
    item = dialog.GetItem();
    return true;
}

bool CDialogPrompts::AskPassword(const QString& server, const QString& user, QString& password)
{
    CPasswordDlg dialog(server, user, m_pParent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    password = dialog.m_strPassword;
    return true;
}
