#pragma once

#include "model/UserPrompts.h"

// Answers every question as a user who goes ahead would, and asks the user nothing.
class CBenchPrompts : public IUserPrompts
{
public:
    Answer MessageBox(const QString&, Icon icon) override { return icon == Question ? Yes : Ok; }
    bool AskNewAccountName(QString&) override { return false; }
    bool AskAccountToOpen(QString&) override { return false; }
    bool AskNewGroupName(QString&) override { return false; }
    bool EditItem(const QString&, CVemoItem&) override { return false; }
    bool AskPassword(const QString&, const QString&, QString&) override { return false; }
};
