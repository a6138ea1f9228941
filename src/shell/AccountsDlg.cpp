/*
 * Shows the accounts found in the program folder as an icon grid, either to pick one to open or,
 * in manage mode, to delete and rename accounts. exec fills the list first and refuses to show the
 * dialog when it is empty. ApplyMode then sets the title, buttons and edit triggers from
 * m_bManageMode, which it reads once per exec, so the mode must be set before exec runs. Each item
 * keeps the name of its folder on disk under FolderNameRole. A label edit is undone at once and
 * reapplied only after CAccountFolders has renamed the folder, so list and disk stay in step.
 */
#include "AccountsDlg.h"

#include "AccountFolders.h"
#include "DialogPrompts.h"
#include "VemoMessageBox.h"
#include "base/ProgramFolder.h"
#include "model/AccountFile.h"
#include "model/GroupName.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{
constexpr int AccountIconSize = 32;
// Room for the icon and two lines of label, so entries line up as on a desktop.
const QSize EntryCellSize(84, 68);
// The name the entry's folder has on disk; the label shows it unless an edit is being undone.
constexpr int FolderNameRole = Qt::UserRole;
} // namespace

CAccountsDlg::CAccountsDlg(QWidget* parent)
    : CVemoDialog(parent)
{
    setWindowTitle(tr("Vemo - Open Account"));
    auto* prompt = new QLabel(tr("&Select an account:"), this);
    m_pList = new QListWidget(this);
    m_pList->setObjectName(QStringLiteral("accountList"));
    // A list, unlike a field, does not take its label's text as its name.
    m_pList->setAccessibleName(tr("Accounts"));
    m_pList->setViewMode(QListView::IconMode);
    m_pList->setMovement(QListView::Static);
    m_pList->setResizeMode(QListView::Adjust);
    m_pList->setWordWrap(true);
    m_pList->setIconSize(QSize(AccountIconSize, AccountIconSize));
    m_pList->setGridSize(EntryCellSize);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    // No editing by default; ApplyMode opens up F2 editing only in manage mode.
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list keeps its items sorted by label whatever order ListAccounts returns, so row 0 in
    // FillList is the first name in that order.
    m_pList->setSortingEnabled(true);
    prompt->setBuddy(m_pList);

    QDialogButtonBox* buttons = MakeOkCancelButtons();
    m_pOkButton = buttons->button(QDialogButtonBox::Ok);
    m_pCancelButton = buttons->button(QDialogButtonBox::Cancel);
    // Action-role buttons emit clicked but not accepted or rejected, so Delete and Rename never
    // close the dialog.
    m_pDeleteButton = buttons->addButton(tr("&Delete"), QDialogButtonBox::ActionRole);
    m_pDeleteButton->setObjectName(QStringLiteral("deleteButton"));
    m_pRenameButton = buttons->addButton(tr("&Rename"), QDialogButtonBox::ActionRole);
    m_pRenameButton->setObjectName(QStringLiteral("renameButton"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_pList);
    layout->addWidget(buttons);
    resize(420, 280);

    connect(m_pList, &QListWidget::itemSelectionChanged, this, &CAccountsDlg::OnSelectionChanged);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &CAccountsDlg::OnDoubleClick);
    connect(m_pList, &QListWidget::itemChanged, this, &CAccountsDlg::OnLabelEdited);
    // OK goes through OnOK rather than straight to accept, so that open mode can record the
    // selection first.
    connect(buttons, &QDialogButtonBox::accepted, this, &CAccountsDlg::OnOK);
    connect(m_pDeleteButton, &QPushButton::clicked, this, &CAccountsDlg::OnDelete);
    connect(m_pRenameButton, &QPushButton::clicked, this, &CAccountsDlg::OnRename);
}

int CAccountsDlg::exec()
{
    // With no accounts the dialog is never shown; the message is parented to the dialog's parent,
    // since the dialog itself is not on screen.
    if (!FillList())
    {
        ShowVemoMessage(parentWidget(), tr("There are no Vemo accounts!"),
                        IUserPrompts::Exclamation);
        // Sets result() as well, so callers that read it rather than the return value also see
        // Rejected.
        setResult(Rejected);
        return Rejected;
    }
    ApplyMode();
    return CVemoDialog::exec();
}

bool CAccountsDlg::FillList()
{
    const QIcon icon(QStringLiteral(":/icons/vemo.svg"));
    const QStringList accounts = CAccountFile::ListAccounts(GetProgramFolder());
    // Blocks signals while clearing, filling and selecting, so that neither OnLabelEdited nor
    // OnSelectionChanged runs on a half-built list; ApplyMode later refreshes the buttons itself.
    const QSignalBlocker blocker(m_pList);
    m_pList->clear();
    for (const QString& account : accounts)
    {
        auto* item = new QListWidgetItem(icon, account, m_pList);
        // The folder name starts out equal to the label; OnLabelEdited compares a later edit
        // against it.
        item->setData(FolderNameRole, account);
    }
    if (m_pList->count() == 0)
        return false;
    m_pList->setCurrentRow(0);
    return true;
}

void CAccountsDlg::ApplyMode()
{
    if (m_bManageMode)
    {
        setWindowTitle(tr("Vemo - Manage Accounts"));
        m_pOkButton->setText(tr("D&one"));
        m_pCancelButton->hide();
        // Labels are edited only through Rename or F2, and only here.
        m_pList->setEditTriggers(QAbstractItemView::EditKeyPressed);
        // setFlags reports an item change; without the blocker each row would enter OnLabelEdited
        // as if its label had been edited.
        const QSignalBlocker blocker(m_pList);
        for (int row = 0; row < m_pList->count(); ++row)
            m_pList->item(row)->setFlags(m_pList->item(row)->flags() | Qt::ItemIsEditable);
    }
    else
    {
        m_pDeleteButton->hide();
        m_pRenameButton->hide();
    }
    // Needed because the selection made in FillList happened with signals blocked, so the buttons
    // have not yet been updated.
    OnSelectionChanged();
}

QListWidgetItem* CAccountsDlg::SelectedItem() const
{
    const QList<QListWidgetItem*> selected = m_pList->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void CAccountsDlg::OnSelectionChanged()
{
    const bool selected = SelectedItem() != nullptr;
    m_pDeleteButton->setEnabled(selected);
    m_pRenameButton->setEnabled(selected);
    // In manage mode Done stays usable with nothing selected, so the dialog can still be closed
    // after the selected account has been deleted.
    m_pOkButton->setEnabled(selected || m_bManageMode);
}

void CAccountsDlg::OnDoubleClick()
{
    if (!m_bManageMode && SelectedItem())
        OnOK();
}

void CAccountsDlg::OnOK()
{
    if (m_bManageMode)
    {
        accept();
        return;
    }
    const QListWidgetItem* item = SelectedItem();
    if (!item)
    {
        ShowVemoMessage(this, tr("You must select an account to open."), IUserPrompts::Exclamation);
        return;
    }
    // The label equals the folder name here, because OnLabelEdited puts the old name back unless
    // the rename on disk succeeded.
    m_strSelected = item->text();
    accept();
}

void CAccountsDlg::OnDelete()
{
    QListWidgetItem* item = SelectedItem();
    if (!item)
        return;
    const QString name = item->text();
    const QString question = tr("Are you sure you want to delete the '%1' account?").arg(name);
    if (ShowVemoMessage(this, question, IUserPrompts::Question) != IUserPrompts::Yes)
        return;
    CDialogPrompts prompts(this);
    // When DeleteAccount fails, the item stays in the list.
    if (!CAccountFolders::DeleteAccount(name, prompts))
        return;
    delete item;
    // Deleting the item removes it from the list; the buttons are refreshed for whatever is
    // selected afterwards.
    OnSelectionChanged();
}

void CAccountsDlg::OnRename()
{
    QListWidgetItem* item = SelectedItem();
    // F2 starts the editor without passing through here; both paths end in OnLabelEdited.
    if (!m_bManageMode || !item)
        return;
    m_pList->setFocus();
    m_pList->editItem(item);
}

// The edit has already reached the item; the folder's name goes back on before anything else
// happens, so the label changes only when the folder did.
void CAccountsDlg::OnLabelEdited(QListWidgetItem* item)
{
    const QString oldName = item->data(FolderNameRole).toString();
    const QString newName = item->text();
    // The blocker keeps these setText calls from re-entering OnLabelEdited through itemChanged.
    const QSignalBlocker blocker(m_pList);
    item->setText(oldName);
    // When SameGroupName reports that the names match, the restored old label stands and nothing
    // is renamed.
    if (SameGroupName(oldName, newName))
        return;
    CDialogPrompts prompts(this);
    if (!CAccountFolders::RenameAccount(oldName, newName, prompts))
        return;
    item->setText(newName);
    // Example: folder "Work" edited to "Job": the label goes back to "Work", the rename succeeds,
    // and both text and role become "Job", so the next edit compares against "Job".
    item->setData(FolderNameRole, newName);
}
