#pragma once

#include <QString>

class CVemoItem;

// Everything the account asks of the user: message boxes, the name and item dialogs and the
// sync's password. Each dialog fills its out value only when the user confirms.
class IUserPrompts
{
public:
    enum Icon
    {
        NoIcon,
        Information,
        Question,
        Exclamation,
    };

    enum Answer
    {
        Ok,
        Yes,
        No,
    };

    virtual ~IUserPrompts() = default;

    // A plain OK box, or Yes/No when the icon is Question.
    virtual Answer MessageBox(const QString& text, Icon icon) = 0;
    virtual bool AskNewAccountName(QString& name) = 0;
    // The accounts dialog in its open mode: the name of the account to open.
    virtual bool AskAccountToOpen(QString& name) = 0;
    virtual bool AskNewGroupName(QString& name) = 0;
    // The item dialog with the given caption; the item holds the user's edits on OK.
    virtual bool EditItem(const QString& caption, CVemoItem& item) = 0;
    // The password of the user on the sync's server, where no keyring keeps it.
    virtual bool AskPassword(const QString& server, const QString& user, QString& password) = 0;
};
