#pragma once

#include "VemoPropertyPage.h"

#include <QPointer>
#include <QString>

#include <memory>

class CCalDavClient;
class CSyncPassword;
class CSyncState;
class QCheckBox;
class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QPushButton;
class QSpinBox;
class QUrl;

// The open account's sync: whether and how often it syncs, and with which server account. The
// server and user name go to the account's sync state, where vemo-cli finds them too; the
// password goes to the keyring.
class CSyncPage : public CVemoPropertyPage
{
    Q_OBJECT

public:
    // An empty folder: no account is open, and the page shows only why it cannot be used.
    CSyncPage(const QString& accountFolder, CSyncPassword* passwords, QWidget* parent = nullptr);
    ~CSyncPage() override;

    bool CanApply() override;
    void OnOK() override;

protected:
    void OnSetActive() override;
    void hideEvent(QHideEvent* event) override;

private:
    bool KeepsSyncedServer(const QUrl& url);
    QUrl Address() const;
    // Asks before a password would cross the network in the clear; once per address.
    bool ConfirmAddress(const QUrl& url);
    void EnableFields(bool enabled);
    void TestConnection();
    void ShowTestResult(const QString& text);
    void StopTest();

    QString m_strFolder;
    CSyncPassword* m_pPasswords;
    QString m_strConfirmedAddress;
    QCheckBox* m_pEnabled;
    QLineEdit* m_pServer;
    QLineEdit* m_pUser;
    QLineEdit* m_pPassword;
    QSpinBox* m_pMinutes;
    QPushButton* m_pTest;
    QLabel* m_pResult;
    // What took the keyboard focus from the Test Connection button while it is disabled for a
    // test; null when the button did not have it.
    QPointer<QWidget> m_pFocusTaken;
    // Each test has a network of its own, so no user name and password from an earlier one is
    // reused; the client goes first.
    std::unique_ptr<QNetworkAccessManager> m_pNetwork;
    std::unique_ptr<CCalDavClient> m_pClient;
};
