/*
 * Builds the menu bar, context menus, tool bar and window shortcuts for numbered commands, and
 * sends every trigger through Execute. For a given id, the state and action come from a
 * CShellCommand registered with SetShellCommand when there is one, otherwise from
 * CAccountCommands. Undo and Redo go to the focused text field's own undo whenever one has focus.
 * CommandTexts supplies each id's status prompt, an optional tool tip after a newline, and an
 * optional tool-bar icon. Menus refresh on aboutToShow and the tool bar after each executed
 * command. CreateMenu fills m_names, which FillToolBar reads, so the menu bar must be filled
 * before the tool bar.
 */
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
    // Untranslated source text; CommandString translates it at lookup time in the CCommandActions
    // context.
    const char* m_pszString;
    // Resource path of the tool-bar icon, or null for commands shown only in menus.
    const char* m_pszIcon = nullptr;
};

// Searched linearly by id; an id missing from the table gets an empty prompt, no tip and no icon.
// Example: "Add a group to the account\nAdd Group" yields the prompt "Add a group to the account"
// and the tip "Add Group".
constexpr CCommandText CommandTexts[] = {
    //: The status bar's prompt, then after the line break the tool bar's tip.
    {ID_GROUP_ADD, QT_TRANSLATE_NOOP("CCommandActions", "Add a group to the account\nAdd Group"),
     ":/icons/add-group.svg"},
    {ID_GROUP_REMOVE, QT_TRANSLATE_NOOP("CCommandActions", "Remove this group from the account")},
    //: The status bar's prompt, then after the line break the tool bar's tip.
    {ID_ITEM_ADD, QT_TRANSLATE_NOOP("CCommandActions", "Add an item to the group\nAdd Item"),
     ":/icons/add-item.svg"},
    {ID_ITEM_REMOVE, QT_TRANSLATE_NOOP("CCommandActions", "Remove this item from the group")},
    //: The status bar's prompt, then after the line break the tool bar's tip.
    {ID_QUICKLIST_ADD,
     QT_TRANSLATE_NOOP("CCommandActions", "Add this item to the QuickList\nAdd to QuickList"),
     ":/icons/add-quicklist.svg"},
    {ID_QUICKLIST_REMOVE,
     QT_TRANSLATE_NOOP("CCommandActions", "Remove this item from the QuickList")},
    //: The status bar's prompt, then after the line break the tool bar's tip.
    {ID_WINDOW_SHOW_HIDE,
     QT_TRANSLATE_NOOP("CCommandActions", "Hide the main window.\nHide This Window"),
     ":/icons/hide-window.svg"},
    //: The status bar's prompt, then after the line break the tool bar's tip.
    {ID_ITEM_AND_STICKY,
     QT_TRANSLATE_NOOP(
         "CCommandActions",
         "Create a new item and 'sticky' in the currently selected group\nCreate Item and Sticky"),
     ":/icons/make-sticky.svg"},
    {ID_ITEM_PROPERTIES, QT_TRANSLATE_NOOP("CCommandActions", "Edit this item's properties")},
    {ID_PREFERENCES, QT_TRANSLATE_NOOP("CCommandActions", "Tailor the application to suit you")},
    {ID_STICKY_HIDE, QT_TRANSLATE_NOOP("CCommandActions", "Remove a sticky")},
    {ID_GROUP_SHOW_STICKIES,
     QT_TRANSLATE_NOOP(
         "CCommandActions",
         "This will create stickies for all the items in the currently selected group.")},
    {ID_GROUP_HIDE_STICKIES,
     QT_TRANSLATE_NOOP("CCommandActions",
                       "This will remove all stickies from the currently selected group.")},
    {ID_MANAGE_ACCOUNTS, QT_TRANSLATE_NOOP("CCommandActions", "Organize all available accounts. ")},
    {ID_ITEM_SEND, QT_TRANSLATE_NOOP("CCommandActions", "Send this item as an email message.")},
    //: The status bar's prompt, then after the line break the tool bar's tip.
    {ID_STICKIES_ON_TOP,
     QT_TRANSLATE_NOOP(
         "CCommandActions",
         "Toggle whether or not stickies always appear on top of other windows..\nStickies Always "
         "On Top"),
     ":/icons/on-top.svg"},
    {ID_FILE_PRINT, QT_TRANSLATE_NOOP("CCommandActions", "Print vemo items")},
    {ID_EDIT_UNDO, QT_TRANSLATE_NOOP("CCommandActions", "Undo the last change to the account")},
    {ID_EDIT_REDO, QT_TRANSLATE_NOOP("CCommandActions", "Make the change that was undone again")},
    {ID_SYNC_NOW, QT_TRANSLATE_NOOP("CCommandActions", "Sync this account with its server now")},
    {ID_EDIT_FIND, QT_TRANSLATE_NOOP("CCommandActions",
                                     "Show only the items whose title or message holds a text")},
    //: The status bar's prompt, then after the line break the tool bar's tip.
    {ID_FILE_NEW, QT_TRANSLATE_NOOP("CCommandActions", "Create a new account\nNew")},
    {ID_FILE_OPEN, QT_TRANSLATE_NOOP("CCommandActions", "Open an existing account")},
    {ID_FILE_CLOSE, QT_TRANSLATE_NOOP("CCommandActions", "Close the active document")},
    {ID_FILE_SAVE, QT_TRANSLATE_NOOP("CCommandActions", "Save this account"), ":/icons/save.svg"},
    {ID_APP_ABOUT, QT_TRANSLATE_NOOP("CCommandActions", "Display program information")},
    {ID_APP_EXIT, QT_TRANSLATE_NOOP("CCommandActions", "Quit Vemo")},
    {ID_HELP_FINDER, QT_TRANSLATE_NOOP("CCommandActions", "List Help topics")},
    {ID_CONTEXT_HELP, QT_TRANSLATE_NOOP("CCommandActions", "List Help topics")},
    {ID_HELP, QT_TRANSLATE_NOOP("CCommandActions", "List Help topics")},
};

const CCommandText* FindCommandText(int id)
{
    // Uses the m_nId projection; if an id were listed twice, the first entry would win.
    const auto found = std::ranges::find(CommandTexts, id, &CCommandText::m_nId);
    return found == std::ranges::end(CommandTexts) ? nullptr : found;
}

QString CommandString(int id)
{
    // Any id that IsQuickListEntry accepts gets this one prompt before the table is consulted.
    if (IsQuickListEntry(id))
        return CCommandActions::tr("Select this Vemo item. ");
    const CCommandText* text = FindCommandText(id);
    return text ? CCommandActions::tr(text->m_pszString) : QString();
}

QString ToolTip(int id)
{
    // Everything after the first newline, or empty when the string has none; ID_GROUP_REMOVE, for
    // instance, has no tip.
    return CommandString(id).section(QLatin1Char('\n'), 1);
}

QString IconFor(int id)
{
    const CCommandText* text = FindCommandText(id);
    return text && text->m_pszIcon ? QString::fromUtf8(text->m_pszIcon) : QString();
}

bool IsCheckable(int id)
{
    // Only these two ids produce checkable actions; every other action ignores IsChecked for
    // display.
    return id == ID_STICKIES_ON_TOP || id == ID_TASK_COMPLETED;
}

QString MenuName(CCommandActions::Menu menu)
{
    // StickyMenu and any value outside the enum both fall through to the sticky name.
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
    // Example: "&Add Group...\tCtrl+G" becomes "Add Group", and "&Hide Sticky\t" becomes "Hide
    // Sticky".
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
    // Only line edits, rich text edits and plain text edits count; other focused widgets leave
    // Undo and Redo to the account.
    const bool text = qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
                      qobject_cast<QPlainTextEdit*>(focus);
    return text ? focus : nullptr;
}
} // namespace

// Keeps a reference, so the CAccountCommands object must outlive this object.
CCommandActions::CCommandActions(CAccountCommands& commands, QObject* parent)
    : QObject(parent)
    , m_commands(commands)
{
}

QString CCommandActions::Prompt(int id)
{
    // The whole string when it has no newline; empty for ids with no text.
    return CommandString(id).section(QLatin1Char('\n'), 0, 0);
}

void CCommandActions::SetShellCommand(int id, CShellCommand command)
{
    // A second registration for the same id replaces the first.
    m_shellCommands.insert(id, std::move(command));
}

bool CCommandActions::IsEnabled(int id) const
{
    // While a text field has focus, Undo and Redo stay enabled whatever the account's history
    // holds.
    if (IsUndoOrRedo(id) && FocusedTextField())
        return true;
    const auto shell = m_shellCommands.constFind(id);
    // A shell command without an m_enabled test counts as always enabled.
    if (shell != m_shellCommands.cend())
        return !shell->m_enabled || shell->m_enabled();
    return m_commands.IsEnabled(id);
}

bool CCommandActions::IsChecked(int id) const
{
    const auto shell = m_shellCommands.constFind(id);
    // A shell command without an m_checked test is always shown unchecked.
    if (shell != m_shellCommands.cend())
        return shell->m_checked && shell->m_checked();
    return m_commands.IsChecked(id);
}

void CCommandActions::Execute(int id)
{
    // The text-field path skips the enable check, the tool-bar refresh and CommandExecuted.
    QWidget* field = IsUndoOrRedo(id) ? FocusedTextField() : nullptr;
    if (field)
    {
        // undo() and redo() are slots of every kind of text field.
        QMetaObject::invokeMethod(field, id == ID_EDIT_UNDO ? "undo" : "redo");
        return;
    }
    // Shortcuts and menu entries whose state is stale can still fire, so the rule is checked again
    // here.
    if (!IsEnabled(id))
        return;
    const auto shell = m_shellCommands.constFind(id);
    if (shell != m_shellCommands.cend())
        shell->m_run();
    else
        m_commands.Execute(id);
    // The command may have changed what is enabled or checked, so the tool bar is refreshed before
    // listeners hear of it.
    UpdateToolBar();
    emit CommandExecuted(id);
}

QAction* CCommandActions::CreateAction(int id, const QString& text, QObject* parent)
{
    auto* action = new QAction(text, parent);
    // UpdateMenu and UpdateAction read the id back from here; an action without data is left
    // alone.
    action->setData(id);
    action->setStatusTip(Prompt(id));
    // Qt toggles a checkable action on trigger; UpdateAction later resets the check from
    // IsChecked.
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
    // Context menus pass an empty title; ExecContextMenu then sets their accessible name itself.
    menu->setAccessibleName(CommandName(title));
    for (const CEntry& entry : entries)
    {
        // An id of 0 marks a separator, whose text is ignored.
        if (entry.m_nId == 0)
            menu->addSeparator();
        else
            menu->addAction(CreateAction(entry.m_nId, tr(entry.m_pszText), menu));
        // The first menu built for an id names it. Example: ID_ITEM_AND_STICKY keeps "Make Item
        // And Sticky" from the menu bar when that menu bar is built before any context menu.
        if (entry.m_nId != 0 && !m_names.contains(entry.m_nId))
            m_names.insert(entry.m_nId, CommandName(tr(entry.m_pszText)));
    }
    // States are recomputed each time the menu opens, rather than kept current as commands run.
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
    // While a text field has focus, the account's step name is left out, because the field's own
    // undo would run.
    const QString step = FocusedTextField() ? QString() : m_commands.StepText(id);
    if (step.isEmpty())
        return id == ID_EDIT_UNDO ? tr("&Undo\tCtrl+Z") : tr("&Redo\tCtrl+Y");
    //: %1 is the step's name, such as "Delete Item".
    return id == ID_EDIT_UNDO ? tr("&Undo %1\tCtrl+Z").arg(step) : tr("&Redo %1\tCtrl+Y").arg(step);
}

void CCommandActions::UpdateMenu(QMenu* menu)
{
    // Covers actions added by other code too, such as the extra entry of ExecContextMenu.
    for (QAction* action : menu->actions())
    {
        // An entry without a command keeps the state its owner gives it.
        if (!action->isSeparator() && action->data().isValid())
            UpdateAction(action);
    }
}

QMenu* CCommandActions::CreateGroupMenu(const QString& title, QWidget* parent)
{
    // Shared by the menu bar's Group menu and the group context menu, so both list the same
    // entries.
    return CreateMenu(title,
                      {{ID_GROUP_ADD, QT_TR_NOOP("&Add Group...\tCtrl+G")},
                       {ID_GROUP_REMOVE, QT_TR_NOOP("&Remove Group\tCtrl+R")},
                       {0, nullptr},
                       {ID_GROUP_SHOW_STICKIES, QT_TR_NOOP("&Show Group Stickies")},
                       {ID_GROUP_HIDE_STICKIES, QT_TR_NOOP("&Hide Group Stickies")},
                       {ID_GROUP_DELETE_ALL_ITEMS, QT_TR_NOOP("&Delete All Items In Group")}},
                      parent);
}

void CCommandActions::FillMenuBar(QMenuBar* menuBar)
{
    // The text after a tab is only a hint shown in the menu; the keys themselves are bound by
    // AddShortcuts.
    menuBar->addMenu(CreateMenu(tr("&Account"),
                                {{ID_FILE_NEW, QT_TR_NOOP("&New...\tCtrl+N")},
                                 {ID_FILE_OPEN, QT_TR_NOOP("&Open...\tCtrl+O")},
                                 {ID_FILE_CLOSE, QT_TR_NOOP("&Close")},
                                 {ID_FILE_SAVE, QT_TR_NOOP("&Save\tCtrl+S")},
                                 {ID_FILE_PRINT, QT_TR_NOOP("&Print\tCtrl+P")},
                                 {ID_SYNC_NOW, QT_TR_NOOP("S&ync Now\tF5")},
                                 {0, nullptr},
                                 {ID_MANAGE_ACCOUNTS, QT_TR_NOOP("&Manage Accounts...")},
                                 {0, nullptr},
                                 {ID_PREFERENCES, QT_TR_NOOP("P&references...")},
                                 {ID_WINDOW_SHOW_HIDE, QT_TR_NOOP("&Hide Window\tCtrl+H")},
                                 {0, nullptr},
                                 {ID_APP_EXIT, QT_TR_NOOP("E&xit")}},
                                menuBar));
    menuBar->addMenu(CreateMenu(tr("&Edit"),
                                {{ID_EDIT_UNDO, QT_TR_NOOP("&Undo\tCtrl+Z")},
                                 {ID_EDIT_REDO, QT_TR_NOOP("&Redo\tCtrl+Y")},
                                 {0, nullptr},
                                 {ID_EDIT_FIND, QT_TR_NOOP("&Find...\tCtrl+F")}},
                                menuBar));
    menuBar->addMenu(CreateGroupMenu(tr("&Group"), menuBar));
    menuBar->addMenu(
        CreateMenu(tr("&Item"),
                   {{ID_ITEM_ADD, QT_TR_NOOP("Add &Item...\tCtrl+I")},
                    {ID_ITEM_REMOVE, QT_TR_NOOP("R&emove Item\tDel")},
                    {0, nullptr},
                    {ID_ITEM_AND_STICKY, QT_TR_NOOP("M&ake Item And Sticky\tIns")},
                    {0, nullptr},
                    {ID_STICKY_SHOW, QT_TR_NOOP("&Show Sticky")},
                    {ID_STICKY_HIDE, QT_TR_NOOP("&Hide Sticky\t")},
                    {0, nullptr},
                    {ID_QUICKLIST_ADD, QT_TR_NOOP("Add to &Quick List\tCtrl+Q")},
                    {ID_QUICKLIST_REMOVE, QT_TR_NOOP("Re&move From Quick List\tCtrl+Shift+Q")},
                    {0, nullptr},
                    {ID_ITEM_SEND, QT_TR_NOOP("Se&nd Item\tAlt+S")},
                    {ID_ITEM_PROPERTIES, QT_TR_NOOP("P&roperties...\tAlt+Enter")}},
                   menuBar));
    menuBar->addMenu(CreateMenu(tr("&Help"),
                                {{ID_HELP_FINDER, QT_TR_NOOP("&Help Topics")},
                                 {0, nullptr},
                                 {ID_APP_ABOUT, QT_TR_NOOP("&About Vemo...")}},
                                menuBar));
}

void CCommandActions::ExecContextMenu(Menu menu, QWidget* parent, const QPoint& pos, QAction* extra)
{
    // Owned here and deleted when this function returns, so each context menu is built fresh and
    // none collect under the parent.
    const std::unique_ptr<QMenu> popup(CreateContextMenuEntries(menu, parent));
    popup->setObjectName(MenuName(menu));
    popup->setAccessibleName(AccessibleMenuName(menu));
    if (extra)
    {
        popup->addSeparator();
        popup->addAction(extra);
    }
    // Routes the menu's status tips to its parent widget; see eventFilter.
    popup->installEventFilter(this);
    popup->exec(pos);
}

// A menu of its own is a window, where a prompt would stop unseen; the window it was opened from
// shows it in its status bar, as for the main menus.
bool CCommandActions::eventFilter(QObject* watched, QEvent* event)
{
    auto* menu = qobject_cast<QMenu*>(watched);
    // Every event other than a status tip, and any menu without a parent widget, gets the default
    // handling.
    if (event->type() != QEvent::StatusTip || !menu || !menu->parentWidget())
        return QObject::eventFilter(watched, event);
    // Returning true keeps the menu from handling the tip itself after the parent has shown it.
    QCoreApplication::sendEvent(menu->parentWidget(), event);
    return true;
}

// Builds the entries only; ExecContextMenu sets the names and runs the menu.
QMenu* CCommandActions::CreateContextMenuEntries(Menu menu, QWidget* parent)
{
    switch (menu)
    {
    case ItemMenu:
        return CreateMenu(QString(),
                          {{ID_QUICKLIST_ADD, QT_TR_NOOP("Add to &Quick List")},
                           {ID_QUICKLIST_REMOVE, QT_TR_NOOP("Re&move From Quick List")},
                           {0, nullptr},
                           {ID_ITEM_AND_STICKY, QT_TR_NOOP("&Show Sticky")},
                           {ID_STICKY_HIDE, QT_TR_NOOP("&Hide Sticky")},
                           {0, nullptr},
                           {ID_ITEM_REMOVE, QT_TR_NOOP("&Delete Item")},
                           {ID_ITEM_SEND, QT_TR_NOOP("Se&nd Item")},
                           {0, nullptr},
                           {ID_ITEM_PROPERTIES, QT_TR_NOOP("P&roperties...")}},
                          parent);
    case GroupMenu:
        return CreateGroupMenu(QString(), parent);
    case AccountMenu:
        return CreateMenu(QString(),
                          {{ID_FILE_NEW, QT_TR_NOOP("&New Account...\tCtrl+N")},
                           {ID_FILE_OPEN, QT_TR_NOOP("&Open Account...\tCtrl+O")},
                           {ID_FILE_SAVE, QT_TR_NOOP("&Save Account\tCtrl+S")},
                           {0, nullptr},
                           {ID_PREFERENCES, QT_TR_NOOP("P&references...")}},
                          parent);
    case StickyMenu:
        break;
    }
    // StickyMenu and any value outside the enum get the sticky note's menu.
    return CreateMenu(QString(),
                      {{ID_QUICKLIST_ADD, QT_TR_NOOP("Add to &Quick List")},
                       {ID_QUICKLIST_REMOVE, QT_TR_NOOP("Re&move From Quick List")},
                       {0, nullptr},
                       {ID_ITEM_SEND, QT_TR_NOOP("Se&nd Item")},
                       {ID_ITEM_PROPERTIES, QT_TR_NOOP("P&roperties...")},
                       {0, nullptr},
                       {ID_TASK_COMPLETED, QT_TR_NOOP("Task Completed")},
                       {ID_STICKIES_ON_TOP, QT_TR_NOOP("Stickies Always On &Top")},
                       {ID_WINDOW_SHOW_HIDE, QT_TR_NOOP("&Show/Hide Main Window")}},
                      parent);
}

void CCommandActions::FillToolBar(QToolBar* toolBar)
{
    // A 0 marks a separator, as it does in the menus.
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
        // Kept so that UpdateToolBar can refresh these buttons after every Execute.
        m_toolBarActions.append(action);
    }
    // Sets the buttons' first state, since no command has run yet.
    UpdateToolBar();
}

void CCommandActions::UpdateToolBar()
{
    for (QAction* action : std::as_const(m_toolBarActions))
        UpdateAction(action);
}

void CCommandActions::AddShortcuts(QWidget* window)
{
    // Properties has two bindings, for Return and for the keypad Enter key, and Undo and Redo each
    // have an alternative key.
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
        // These actions carry no data and appear in no menu; they only route keys to Execute,
        // which checks the rule.
        auto* action = new QAction(window);
        action->setShortcut(shortcut.m_keys);
        // The shortcut fires only while this window is active, so other windows can use the same
        // keys.
        action->setShortcutContext(Qt::WindowShortcut);
        const int id = shortcut.m_nId;
        connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
        window->addAction(action);
    }
}
