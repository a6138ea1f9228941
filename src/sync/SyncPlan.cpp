/*
 * Turns a plan's actions into one translated line each for a dry run. WhatItDoes gives each kind's
 * untranslated pattern, and Describe fills it from the action and appends the reason. Kinds with
 * no pattern add no line, so the result can be shorter than m_actions.
 */
#include "SyncPlan.h"

#include <QCoreApplication>

namespace
{
QString Text(const char* text)
{
    // Uses the "CSyncPlan" context, the same one the QT_TRANSLATE_NOOP markers below use, so the
    // strings they mark are found at run time.
    return QCoreApplication::translate("CSyncPlan", text);
}

// What each kind of action does, with %1 the item's title or the group's name, %2 the group or
// the new name; nullptr for what changes nothing the user would see.
const char* WhatItDoes(CSyncAction::Kind kind)
{
    switch (kind)
    {
    case CSyncAction::MakeCollection:
        return QT_TRANSLATE_NOOP("CSyncPlan", "make a task list for the group \"%1\"");
    case CSyncAction::BindCollection:
        return QT_TRANSLATE_NOOP("CSyncPlan", "sync the group \"%1\" with the list \"%2\"");
    case CSyncAction::AddGroup:
        return QT_TRANSLATE_NOOP("CSyncPlan", "add the group \"%1\" for the list \"%2\"");
    case CSyncAction::RenameThere:
        return QT_TRANSLATE_NOOP("CSyncPlan", "rename the list of \"%1\" on the server");
    case CSyncAction::RenameHere:
        return QT_TRANSLATE_NOOP("CSyncPlan", "rename the group \"%1\" to \"%2\"");
    case CSyncAction::UnbindCollection:
        return QT_TRANSLATE_NOOP("CSyncPlan", "keep the list of \"%1\" on the server");
    case CSyncAction::ForgetCollection:
    case CSyncAction::ReleaseCollection:
        return nullptr;
    case CSyncAction::RemoveGroup:
        return QT_TRANSLATE_NOOP("CSyncPlan", "delete the group \"%1\" here");
    case CSyncAction::DeleteCollection:
        return QT_TRANSLATE_NOOP("CSyncPlan", "delete the list of \"%1\" on the server if empty");
    case CSyncAction::AddHere:
        return QT_TRANSLATE_NOOP("CSyncPlan", "add \"%1\" to %2");
    case CSyncAction::ChangeHere:
        return QT_TRANSLATE_NOOP("CSyncPlan", "change \"%1\" in %2");
    case CSyncAction::RemoveHere:
        return QT_TRANSLATE_NOOP("CSyncPlan", "delete \"%1\" here");
    case CSyncAction::MoveHere:
        return QT_TRANSLATE_NOOP("CSyncPlan", "move \"%1\" to %2");
    case CSyncAction::Record:
    case CSyncAction::Forget:
        return nullptr;
    case CSyncAction::Upload:
        return QT_TRANSLATE_NOOP("CSyncPlan", "upload \"%1\" to %2");
    case CSyncAction::Move:
        return QT_TRANSLATE_NOOP("CSyncPlan", "move \"%1\" to %2 on the server");
    case CSyncAction::DeleteThere:
        return QT_TRANSLATE_NOOP("CSyncPlan", "delete \"%1\" on the server");
    case CSyncAction::FinishMove:
    case CSyncAction::RecordToken:
        return nullptr;
    }
    // A value outside the enum falls through to here and, like the silent kinds, gives no line.
    return nullptr;
}

bool IsAboutItem(CSyncAction::Kind kind)
{
    // Rests on the enum's order: every kind from AddHere to FinishMove is about an item, so a kind
    // added inside that range is read as one.
    return kind >= CSyncAction::AddHere && kind <= CSyncAction::FinishMove;
}
} // namespace

QStringList CSyncPlan::Describe() const
{
    QStringList lines;
    for (const CSyncAction& action : m_actions)
    {
        const char* text = WhatItDoes(action.m_kind);
        if (!text)
            continue;
        const bool aboutItem = IsAboutItem(action.m_kind);
        // Item actions fill %1 with the item's title and %2 with the group; collection actions
        // fill %1 with the group and %2 with m_strName.
        const QString first = aboutItem ? action.m_item.m_strTitle : action.m_strGroup;
        const QString second = aboutItem ? action.m_strGroup : action.m_strName;
        const QString pattern = Text(text);
        // The check runs on the translated pattern, so a pattern with only %1 takes just one
        // argument.
        const QString what =
            pattern.contains(QLatin1String("%2")) ? pattern.arg(first, second) : pattern.arg(first);
        // For example, RenameHere for "Home" with m_strName "House" gives: rename the group "Home"
        // to "House" (renamed on the server).
        lines.append(QStringLiteral("%1 (%2)").arg(what, action.m_strReason));
    }
    return lines;
}
