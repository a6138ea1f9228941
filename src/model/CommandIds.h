#pragma once

// The command identifiers shared by the menus, tool bar, shortcuts, tray menu and status prompts.
enum VemoCommand : int
{
    ID_QUICKLIST_FIRST = 150,
    ID_QUICKLIST_LAST = 159,
    ID_GROUP_ADD = 32771,
    ID_GROUP_REMOVE = 32772,
    ID_ITEM_ADD = 32773,
    ID_ITEM_REMOVE = 32774,
    ID_QUICKLIST_ADD = 32776,
    ID_QUICKLIST_REMOVE = 32777,
    ID_WINDOW_SHOW_HIDE = 32778,
    ID_ITEM_AND_STICKY = 32780,
    ID_TRAY_EXIT = 32781,
    ID_ITEM_PROPERTIES = 32782,
    ID_PREFERENCES = 32783,
    ID_STICKY_HIDE = 32790,
    ID_GROUP_SHOW_STICKIES = 32792,
    ID_GROUP_HIDE_STICKIES = 32793,
    ID_MANAGE_ACCOUNTS = 32794,
    ID_ITEM_SEND = 32795,
    ID_STICKIES_ON_TOP = 32801,
    ID_STICKY_SHOW = 32802,
    ID_GROUP_DELETE_ALL_ITEMS = 32804,
    ID_TASK_COMPLETED = 32806,
    ID_FILE_PRINT = 32807,
    ID_SYNC_NOW = 32808,
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_PRINT_SETUP = 57606,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_HELP_FINDER = 57667,
    ID_CONTEXT_HELP = 57669,
    ID_HELP = 57670,
};

// The entries 150 to 159 are the quick list's items in their order.
constexpr bool IsQuickListEntry(int id)
{
    return id >= ID_QUICKLIST_FIRST && id <= ID_QUICKLIST_LAST;
}
