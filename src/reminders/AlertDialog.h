#pragma once

#include "shell/VemoDialog.h"

class CLabelStatic;
class QLabel;

// What the reminder alerts share: they come up above other programs' windows, even while the
// main window is hidden or minimised, and to the front with the focus, whatever window the user
// is in; the program's icon stands beside a 12-point heading.
class CAlertDialog : public CVemoDialog
{
    Q_OBJECT

protected:
    explicit CAlertDialog(QWidget* parent = nullptr);

    QLabel* AddIcon();
    CLabelStatic* AddHeading(const QString& text);
    CLabelStatic* AddLabel(const QString& text, const char* name);

    void showEvent(QShowEvent* event) override;
};
