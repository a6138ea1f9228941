#pragma once

#include "GeneralPage.h"
#include "shell/VemoDialog.h"

class CSyncPassword;
class CPrefMailPage;
class CRemindersPage;
class QPushButton;
class QTabWidget;

// The preferences: General, Mail, Reminders and the open account's Sync. OK and Apply store the
// pages that were shown; Cancel stores nothing.
class CPreferencesSheet : public CVemoDialog
{
    Q_OBJECT

public:
    // The account folder is empty when no account is open.
    CPreferencesSheet(IStickyHost* stickies, CGeneralPage::PeriodSetter setAutoSavePeriod,
                      const QString& accountFolder, CSyncPassword* passwords,
                      QWidget* parent = nullptr);

private:
    void AddPage(CVemoPropertyPage* page, const QString& caption);
    bool Apply();
    void OnOK();

    QTabWidget* m_pTabs;
    QPushButton* m_pApply = nullptr;
    QList<CVemoPropertyPage*> m_pages;
};
