#pragma once

#include "VemoDialog.h"

class QLineEdit;

// Asks for the password of the user on the sync's server, where no keyring keeps it between
// runs.
class CPasswordDlg : public CVemoDialog
{
    Q_OBJECT

public:
    CPasswordDlg(const QString& server, const QString& user, QWidget* parent = nullptr);

    QString m_strPassword;

private:
    void OnOK();

    QLineEdit* m_pPasswordEdit = nullptr;
};
