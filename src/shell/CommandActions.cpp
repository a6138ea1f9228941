#include "CommandActions.h"

#include "model/AccountCommands.h"
#include "model/CommandIds.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>

#include <algorithm>
#include <memory>

namespace
{
// A command's string - the status prompt, then after a newline the tool tip - and its tool-bar
// icon, if it has one.
struct CCommandText
{
    int m_nId;
    const char* m_pszString;
    const char* m_pszIcon = nullptr;
};

constexpr CCommandText CommandTexts[] = {
    {ID_GROUP_ADD, "Add a group to the account\nAdd Group", ":/icons/add-group.svg"},
    {ID_GROUP_REMOVE, "Remove this group from the account"},
    {ID_ITEM_ADD, "Add an item to the group\nAdd Item", ":/icons/add-item.svg"},
    {ID_ITEM_REMOVE, "Remove this item from the group"},
    {ID_QUICKLIST_ADD, "Add this item to the QuickList\nAdd to QuickList",
     ":/icons/add-quicklist.svg"},
    {ID_QUICKLIST_REMOVE, "Remove this item from the QuickList"},
    {ID_WINDOW_SHOW_HIDE, "Hide the main window.\nHide This Window", ":/icons/hide-window.svg"},
    {ID_ITEM_AND_STICKY,
     "Create a new item and 'sticky' in the currently selected group\nCreate Item and Sticky",
     ":/icons/make-sticky.svg"},
    {ID_ITEM_PROPERTIES, "Edit this item's properties"},
    {ID_PREFERENCES, "Tailor the application to suit you"},
    {ID_STICKY_HIDE, "Remove a sticky"},
    {ID_GROUP_SHOW_STICKIES,
     "This will create stickies for all the items in the currently selected group."},
    {ID_GROUP_HIDE_STICKIES, "This will remove all stickies from the currently selected group."},
    {ID_MANAGE_ACCOUNTS, "Organize all available accounts. "},
    {ID_ITEM_SEND, "Send this item as an email message."},
    {ID_STICKIES_ON_TOP,
     "Toggle whether or not stickies always appear on top of other windows..\nStickies Always "
     "On Top",
     ":/icons/on-top.svg"},
    {ID_FILE_PRINT, "Print vemo items"},
    {ID_EDIT_UNDO, "Undo the last change to the account"},
    {ID_EDIT_REDO, "Make the change that was undone again"},
    {ID_SYNC_NOW, "Sync this account with its server now"},
    {ID_EDIT_FIND, "Show only the items whose title or message holds a text"},
    {ID_FILE_NEW, "Create a new account\nNew"},
    {ID_FILE_OPEN, "Open an existing account"},
    {ID_FILE_CLOSE, "Close the active document"},
    {ID_FILE_SAVE, "Save this account", ":/icons/save.svg"},
    {ID_APP_ABOUT, "Display program information"},
    {ID_APP_EXIT, "Quit Vemo"},
    {ID_HELP_FINDER, "List Help topics"},
    {ID_CONTEXT_HELP, "List Help topics"},
    {ID_HELP, "List Help topics"},
};

const CCommandText* FindCommandText(int id)
{
    const auto found = std::ranges::find(CommandTexts, id, &CCommandText::m_nId);
    return found == std::ranges::end(CommandTexts) ? nullptr : found;
}

QString CommandString(int id)
{
    if (IsQuickListEntry(id))
        return QStringLiteral("Select this Vemo item. ");
    const CCommandText* text = FindCommandText(id);
    return text ? QString::fromUtf8(text->m_pszString) : QString();
}

QString ToolTip(int id)
{
    return CommandString(id).section(QLatin1Char('\n'), 1);
}

QString IconFor(int id)
{
    const CCommandText* text = FindCommandText(id);
    return text && text->m_pszIcon ? QString::fromUtf8(text->m_pszIcon) : QString();
}

bool IsCheckable(int id)
{
    return id == ID_STICKIES_ON_TOP || id == ID_TASK_COMPLETED;
}

QString MenuName(CCommandActions::Menu menu)
{
    switch (menu)
    {
    case CCommandActions::ItemMenu:
        return QStringLiteral("itemMenu");
    case CCommandActions::GroupMenu:
        return QStringLiteral("groupMenu");
    case CCommandActions::AccountMenu:
        return QStringLiteral("accountMenu");
    case CCommandActions::StickyMenu:
        break;
    }
    return QStringLiteral("stickyMenu");
}

// What a reader calls a menu shown on its own, where no menu bar names it.
QString AccessibleMenuName(CCommandActions::Menu menu)
{
    switch (menu)
    {
    case CCommandActions::ItemMenu:
        return CCommandActions::tr("Item");
    case CCommandActions::GroupMenu:
        return CCommandActions::tr("Group");
    case CCommandActions::AccountMenu:
        return CCommandActions::tr("Account");
    case CCommandActions::StickyMenu:
        break;
    }
    return CCommandActions::tr("Note");
}

// An entry's text as a name: without its accelerator mark, the dots of a dialog and its keys.
QString CommandName(const QString& text)
{
    return text.section(QLatin1Char('\t'), 0, 0)
        .remove(QLatin1Char('&'))
        .remove(QStringLiteral("..."));
}

struct CShortcut
{
    QKeySequence m_keys;
    int m_nId;
};

bool IsUndoOrRedo(int id)
{
    return id == ID_EDIT_UNDO || id == ID_EDIT_REDO;
}

// The text field with the focus, such as the tree's rename editor, whose own undo Undo and Redo
// run; the account's steps are for everywhere else.
QWidget* FocusedTextField()
{
    QWidget* focus = QApplication::focusWidget();
    const bool text = qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
                      qobject_cast<QPlainTextEdit*>(focus);
    return text ? focus : nullptr;
}
} // namespace

CCommandActions::CCommandActions(CAccountCommands& commands, QObject* parent)
    : QObject(parent)
    , m_commands(commands)
{
}

QString CCommandActions::Prompt(int id)
{
    return CommandString(id).section(QLatin1Char('\n'), 0, 0);
}

void CCommandActions::SetShellCommand(int id, CShellCommand command)
{
    m_shellCommands.insert(id, std::move(command));
}

bool CCommandActions::IsEnabled(int id) const
{
    if (IsUndoOrRedo(id) && FocusedTextField())
        return true;
    const auto shell = m_shellCommands.constFind(id);
    if (shell != m_shellCommands.cend())
        return !shell->m_enabled || shell->m_enabled();
    return m_commands.IsEnabled(id);
}

bool CCommandActions::IsChecked(int id) const
{
    const auto shell = m_shellCommands.constFind(id);
    if (shell != m_shellCommands.cend())
        return shell->m_checked && shell->m_checked();
    return m_commands.IsChecked(id);
}

void CCommandActions::Execute(int id)
{
    QWidget* field = IsUndoOrRedo(id) ? FocusedTextField() : nullptr;
    if (field)
    {
        // undo() and redo() are slots of every kind of text field.
        QMetaObject::invokeMethod(field, id == ID_EDIT_UNDO ? "undo" : "redo");
        return;
    }
    if (!IsEnabled(id))
        return;
    const auto shell = m_shellCommands.constFind(id);
    if (shell != m_shellCommands.cend())
        shell->m_run();
    else
        m_commands.Execute(id);
    UpdateToolBar();
    emit CommandExecuted(id);
}

QAction* CCommandActions::CreateAction(int id, const QString& text, QObject* parent)
{
    auto* action = new QAction(text, parent);
    action->setData(id);
    action->setStatusTip(Prompt(id));
    action->setCheckable(IsCheckable(id));
    const QString icon = IconFor(id);
    if (!icon.isEmpty())
        action->setIcon(QIcon(icon));
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    return action;
}

QMenu* CCommandActions::CreateMenu(const QString& title, std::initializer_list<CEntry> entries,
                                   QWidget* parent)
{
    auto* menu = new QMenu(title, parent);
    menu->setAccessibleName(CommandName(title));
    for (const CEntry& entry : entries)
    {
        if (entry.m_nId == 0)
            menu->addSeparator();
        else
            menu->addAction(CreateAction(entry.m_nId, QString::fromUtf8(entry.m_pszText), menu));
        if (entry.m_nId != 0 && !m_names.contains(entry.m_nId))
            m_names.insert(entry.m_nId, CommandName(QString::fromUtf8(entry.m_pszText)));
    }
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
    return menu;
}

void CCommandActions::UpdateAction(QAction* action) const
{
    const int id = action->data().toInt();
    action->setEnabled(IsEnabled(id));
    action->setChecked(IsChecked(id));
    if (IsUndoOrRedo(id))
        action->setText(StepEntryText(id));
}

// "&Undo Delete Item", or "&Undo" alone when there is nothing to undo or a text field's own
// undo would run.
QString CCommandActions::StepEntryText(int id) const
{
    const QString step = FocusedTextField() ? QString() : m_commands.StepText(id);
    const QString entry = id == ID_EDIT_UNDO ? QStringLiteral("&Undo") : QStringLiteral("&Redo");
    const QString keys =
        id == ID_EDIT_UNDO ? QStringLiteral("\tCtrl+Z") : QStringLiteral("\tCtrl+Y");
    return (step.isEmpty() ? entry : entry + u' ' + step) + keys;
}

void CCommandActions::UpdateMenu(QMenu* menu)
{
    for (QAction* action : menu->actions())
    {
        // An entry without a command keeps the state its owner gives it.
        if (!action->isSeparator() && action->data().isValid())
            UpdateAction(action);
    }
}

QMenu* CCommandActions::CreateGroupMenu(const QString& title, QWidget* parent)
{
    return CreateMenu(title,
                      {{ID_GROUP_ADD, "&Add Group...\tCtrl+G"},
                       {ID_GROUP_REMOVE, "&Remove Group\tCtrl+R"},
                       {0, nullptr},
                       {ID_GROUP_SHOW_STICKIES, "&Show Group Stickies"},
                       {ID_GROUP_HIDE_STICKIES, "&Hide Group Stickies"},
                       {ID_GROUP_DELETE_ALL_ITEMS, "&Delete All Items In Group"}},
                      parent);
}

void CCommandActions::FillMenuBar(QMenuBar* menuBar)
{
    menuBar->addMenu(CreateMenu(QStringLiteral("&Account"),
                                {{ID_FILE_NEW, "&New...\tCtrl+N"},
                                 {ID_FILE_OPEN, "&Open...\tCtrl+O"},
                                 {ID_FILE_CLOSE, "&Close"},
                                 {ID_FILE_SAVE, "&Save\tCtrl+S"},
                                 {ID_FILE_PRINT, "&Print\tCtrl+P"},
                                 {ID_SYNC_NOW, "S&ync Now\tF5"},
                                 {0, nullptr},
                                 {ID_MANAGE_ACCOUNTS, "&Manage Accounts..."},
                                 {0, nullptr},
                                 {ID_PREFERENCES, "P&references..."},
                                 {ID_WINDOW_SHOW_HIDE, "&Hide Window\tCtrl+H"},
                                 {0, nullptr},
                                 {ID_APP_EXIT, "E&xit"}},
                                menuBar));
    menuBar->addMenu(CreateMenu(QStringLiteral("&Edit"),
                                {{ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
                                 {ID_EDIT_REDO, "&Redo\tCtrl+Y"},
                                 {0, nullptr},
                                 {ID_EDIT_FIND, "&Find...\tCtrl+F"}},
                                menuBar));
    menuBar->addMenu(CreateGroupMenu(QStringLiteral("&Group"), menuBar));
    menuBar->addMenu(CreateMenu(QStringLiteral("&Item"),
                                {{ID_ITEM_ADD, "Add &Item...\tCtrl+I"},
                                 {ID_ITEM_REMOVE, "R&emove Item\tDel"},
                                 {0, nullptr},
                                 {ID_ITEM_AND_STICKY, "M&ake Item And Sticky\tIns"},
                                 {0, nullptr},
                                 {ID_STICKY_SHOW, "&Show Sticky"},
                                 {ID_STICKY_HIDE, "&Hide Sticky\t"},
                                 {0, nullptr},
                                 {ID_QUICKLIST_ADD, "Add to &Quick List\tCtrl+Q"},
                                 {ID_QUICKLIST_REMOVE, "Re&move From Quick List\tCtrl+Shift+Q"},
                                 {0, nullptr},
                                 {ID_ITEM_SEND, "Se&nd Item\tAlt+S"},
                                 {ID_ITEM_PROPERTIES, "P&roperties...\tAlt+Enter"}},
                                menuBar));
    menuBar->addMenu(CreateMenu(
        QStringLiteral("&Help"),
        {{ID_HELP_FINDER, "&Help Topics"}, {0, nullptr}, {ID_APP_ABOUT, "&About Vemo..."}},
        menuBar));
}

void CCommandActions::ExecContextMenu(Menu menu, QWidget* parent, const QPoint& pos, QAction* extra)
{
    const std::unique_ptr<QMenu> popup(CreateContextMenuEntries(menu, parent));
    popup->setObjectName(MenuName(menu));
    popup->setAccessibleName(AccessibleMenuName(menu));
    if (extra)
    {
        popup->addSeparator();
        popup->addAction(extra);
    }
    popup->installEventFilter(this);
    popup->exec(pos);
}

// A menu of its own is a window, where a prompt would stop unseen; the window it was opened from
// shows it in its status bar, as for the main menus.
bool CCommandActions::eventFilter(QObject* watched, QEvent* event)
{
    auto* menu = qobject_cast<QMenu*>(watched);
    if (event->type() != QEvent::StatusTip || !menu || !menu->parentWidget())
        return QObject::eventFilter(watched, event);
    QCoreApplication::sendEvent(menu->parentWidget(), event);
    return true;
}

QMenu* CCommandActions::CreateContextMenuEntries(Menu menu, QWidget* parent)
{
    switch (menu)
    {
    case ItemMenu:
        return CreateMenu(QString(),
                          {{ID_QUICKLIST_ADD, "Add to &Quick List"},
                           {ID_QUICKLIST_REMOVE, "Re&move From Quick List"},
                           {0, nullptr},
                           {ID_ITEM_AND_STICKY, "&Show Sticky"},
                           {ID_STICKY_HIDE, "&Hide Sticky"},
                           {0, nullptr},
                           {ID_ITEM_REMOVE, "&Delete Item"},
                           {ID_ITEM_SEND, "Se&nd Item"},
                           {0, nullptr},
                           {ID_ITEM_PROPERTIES, "P&roperties..."}},
                          parent);
    case GroupMenu:
        return CreateGroupMenu(QString(), parent);
    case AccountMenu:
        return CreateMenu(QString(),
                          {{ID_FILE_NEW, "&New Account...\tCtrl+N"},
                           {ID_FILE_OPEN, "&Open Account...\tCtrl+O"},
                           {ID_FILE_SAVE, "&Save Account\tCtrl+S"},
                           {0, nullptr},
                           {ID_PREFERENCES, "P&references..."}},
                          parent);
    case StickyMenu:
        break;
    }
    return CreateMenu(QString(),
                      {{ID_QUICKLIST_ADD, "Add to &Quick List"},
                       {ID_QUICKLIST_REMOVE, "Re&move From Quick List"},
                       {0, nullptr},
                       {ID_ITEM_SEND, "Se&nd Item"},
                       {ID_ITEM_PROPERTIES, "P&roperties..."},
                       {0, nullptr},
                       {ID_TASK_COMPLETED, "Task Completed"},
                       {ID_STICKIES_ON_TOP, "Stickies Always On &Top"},
                       {ID_WINDOW_SHOW_HIDE, "&Show/Hide Main Window"}},
                      parent);
}

void CCommandActions::FillToolBar(QToolBar* toolBar)
{
    for (int id :
         std::initializer_list<int>{ID_FILE_SAVE, ID_GROUP_ADD, 0, ID_ITEM_ADD, ID_QUICKLIST_ADD, 0,
                                    ID_WINDOW_SHOW_HIDE, ID_STICKIES_ON_TOP, ID_ITEM_AND_STICKY})
    {
        if (id == 0)
        {
            toolBar->addSeparator();
            continue;
        }
        // A tip falls back to the text, so a command whose string has no tip part gets no text.
        QAction* action = CreateAction(id, ToolTip(id), toolBar);
        toolBar->addAction(action);
        // A reader names a button without a tip by its command, as the menus name it; a text of
        // the action's own would show as a tip.
        if (action->text().isEmpty())
            toolBar->widgetForAction(action)->setAccessibleName(m_names.value(id));
        m_toolBarActions.append(action);
    }
    UpdateToolBar();
}

void CCommandActions::UpdateToolBar()
{
    for (QAction* action : std::as_const(m_toolBarActions))
        UpdateAction(action);
}

void CCommandActions::AddShortcuts(QWidget* window)
{
    const CShortcut shortcuts[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_G), ID_GROUP_ADD},
        {QKeySequence(Qt::CTRL | Qt::Key_H), ID_WINDOW_SHOW_HIDE},
        {QKeySequence(Qt::CTRL | Qt::Key_I), ID_ITEM_ADD},
        {QKeySequence(Qt::CTRL | Qt::Key_N), ID_FILE_NEW},
        {QKeySequence(Qt::CTRL | Qt::Key_O), ID_FILE_OPEN},
        {QKeySequence(Qt::CTRL | Qt::Key_P), ID_FILE_PRINT},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), ID_QUICKLIST_ADD},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Q), ID_QUICKLIST_REMOVE},
        {QKeySequence(Qt::CTRL | Qt::Key_R), ID_GROUP_REMOVE},
        {QKeySequence(Qt::CTRL | Qt::Key_S), ID_FILE_SAVE},
        {QKeySequence(Qt::CTRL | Qt::Key_F), ID_EDIT_FIND},
        {QKeySequence(Qt::ALT | Qt::Key_S), ID_ITEM_SEND},
        {QKeySequence(Qt::Key_Delete), ID_ITEM_REMOVE},
        {QKeySequence(Qt::Key_Insert), ID_ITEM_AND_STICKY},
        {QKeySequence(Qt::ALT | Qt::Key_Return), ID_ITEM_PROPERTIES},
        {QKeySequence(Qt::ALT | Qt::Key_Enter), ID_ITEM_PROPERTIES},
        {QKeySequence(Qt::Key_F1), ID_HELP},
        {QKeySequence(Qt::Key_F5), ID_SYNC_NOW},
        {QKeySequence(Qt::SHIFT | Qt::Key_F1), ID_CONTEXT_HELP},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), ID_EDIT_UNDO},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), ID_EDIT_UNDO},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), ID_EDIT_REDO},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), ID_EDIT_REDO},
    };
    for (const CShortcut& shortcut : shortcuts)
    {
        auto* action = new QAction(window);
        action->setShortcut(shortcut.m_keys);
        action->setShortcutContext(Qt::WindowShortcut);
        const int id = shortcut.m_nId;
        connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
        window->addAction(action);
    }
}
