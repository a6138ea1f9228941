/*
 * The Sync tab edits the open account's sync settings: whether and how often it syncs, the server,
 * the user and the password. With no account folder, the page stays disabled. OnSetActive reads
 * the minutes and the enabled flag from the settings, the server and user from the account's sync
 * state, and the password through a callback. CanApply checks the address, refuses a different
 * server account once task lists are known, and asks about unencrypted addresses. A connection
 * test builds its own network manager and CalDAV client. The test ends in ShowTestResult, or in
 * StopTest when a new test starts, the sheet closes or the page is destroyed.
 */
#include "SyncPage.h"

#include "base/Settings.h"
#include "shell/VemoMessageBox.h"
#include "sync/CalDavClient.h"
#include "sync/SyncPassword.h"
#include "sync/SyncState.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{
// A day; far below the minutes whose milliseconds would not fit a timer.
constexpr int MostMinutes = 1440;

// These texts are marked for translation under the page's context and translated by tr where they
// are shown.
const char* const NoAccount =
    QT_TRANSLATE_NOOP("CSyncPage", "Open an account to keep it in sync with a server.");
const char* const NoAddress =
    QT_TRANSLATE_NOOP("CSyncPage", "Type the server's address, such as https://dav.example.com/.");
const char* const InsecureAddress = QT_TRANSLATE_NOOP(
    "CSyncPage", "%1 is not encrypted, so your password and tasks would cross the network "
                 "readable by anyone on the way.  Use this address all the same?");
const char* const StateNotStored = QT_TRANSLATE_NOOP(
    "CSyncPage", "Vemo could not store the server in the account's folder.  Make sure that the "
                 "folder can be written to.");
const char* const OtherServer = QT_TRANSLATE_NOOP(
    "CSyncPage", "This account already syncs with %1 as %2.  With another server or user, "
                 "every task would end up twice: set up a copy of the account for it instead.");
const char* const Testing = QT_TRANSLATE_NOOP("CSyncPage", "Asking the server...");

// One list has its own sentence; every other count goes through the %n plural form. For example, 3
// lists for user u gives "Found 3 task lists for u.".
QString FoundText(qsizetype lists, const QString& user)
{
    if (lists == 1)
        return CSyncPage::tr("Found 1 task list for %1.").arg(user);
    //: %1 is the user's name on the server.
    return CSyncPage::tr("Found %n task lists for %1.", nullptr, int(lists)).arg(user);
}

// The buddy lets the label's '&' mnemonic move the focus to the field.
QLabel* Buddy(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}
} // namespace

CSyncPage::CSyncPage(const QString& accountFolder, CSyncPassword* passwords, QWidget* parent)
    : CVemoPropertyPage(parent)
    , m_strFolder(accountFolder)
    , m_pPasswords(passwords)
    , m_pEnabled(
          NamedCheck(tr("&Keep this account in sync with a calendar server"), "syncCheck", this))
    , m_pServer(NamedEdit("serverEdit", this))
    , m_pUser(NamedEdit("userEdit", this))
    , m_pPassword(NamedEdit("passwordEdit", this))
    , m_pMinutes(new QSpinBox(this))
    , m_pTest(new QPushButton(tr("&Test Connection"), this))
    , m_pResult(new QLabel(this))
{
    m_pPassword->setEchoMode(QLineEdit::Password);
    m_pMinutes->setObjectName(QStringLiteral("minutesSpin"));
    // The range matches what OnSetActive clamps to, and 0 means syncing only on request.
    m_pMinutes->setRange(0, MostMinutes);
    m_pTest->setObjectName(QStringLiteral("testButton"));
    m_pResult->setObjectName(QStringLiteral("testResultLabel"));
    m_pResult->setWordWrap(true);

    auto* fields = new QGridLayout;
    fields->addWidget(Buddy(tr("&Server address:"), m_pServer, this), 0, 0);
    // The text fields span columns 1 and 2. On the minutes row, column 2 holds the trailing label,
    // which takes the stretch, so the spin box stays narrow.
    fields->addWidget(m_pServer, 0, 1, 1, 2);
    fields->addWidget(Buddy(tr("&User name:"), m_pUser, this), 1, 0);
    fields->addWidget(m_pUser, 1, 1, 1, 2);
    fields->addWidget(Buddy(tr("Pass&word:"), m_pPassword, this), 2, 0);
    fields->addWidget(m_pPassword, 2, 1, 1, 2);
    //: Before a field of minutes, followed by "minutes (0: only when asked).".
    fields->addWidget(Buddy(tr("Sync &every"), m_pMinutes, this), 3, 0);
    fields->addWidget(m_pMinutes, 3, 1);
    fields->addWidget(new QLabel(tr("minutes (0: only when asked)."), this), 3, 2);
    fields->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pEnabled);
    layout->addLayout(fields);
    layout->addWidget(m_pTest, 0, Qt::AlignLeft);
    layout->addWidget(m_pResult);
    layout->addStretch();

    // toggled also fires for setChecked, so the fields follow the value OnSetActive loads.
    connect(m_pEnabled, &QCheckBox::toggled, this, &CSyncPage::EnableFields);
    connect(m_pTest, &QPushButton::clicked, this, &CSyncPage::TestConnection);
    // The fields start disabled. With no account, the check box is disabled too and OnSetActive
    // loads nothing, so they stay that way.
    EnableFields(false);
    if (m_strFolder.isEmpty())
    {
        m_pEnabled->setEnabled(false);
        m_pResult->setText(tr(NoAccount));
    }
}

// The answers of a test still running are not wanted by a page that is going.
CSyncPage::~CSyncPage()
{
    StopTest();
}

void CSyncPage::OnSetActive()
{
    if (m_strFolder.isEmpty())
        return;
    CSettings& settings = GetSettings();
    // Stored minutes above the range are shown as 1440. For example, a stored 5000 shows 1440, and
    // OnOK then writes 1440.
    m_pMinutes->setValue(int(qMin<quint32>(settings.GetSyncMinutes(m_strFolder), MostMinutes)));
    QString server;
    QString user;
    CSyncState state;
    const bool hasServer = state.OpenExisting(m_strFolder) && state.GetServer(server, user);
    m_pEnabled->setChecked(settings.GetSyncEnabled(m_strFolder, hasServer));
    // With no stored server, the server, user and password fields keep whatever they hold.
    if (!hasServer)
        return;
    m_pServer->setText(server);
    m_pUser->setText(user);
    // The address already in use counts as confirmed, so saving it unchanged asks no question
    // about encryption.
    m_strConfirmedAddress = server;
    m_pPasswords->Read(server, user, this,
                       [this](bool found, const QString& password)
                       {
                           // The password arrives later. It is filled in only if it was found and
                           // the field has not been typed into meanwhile, so a late answer never
                           // overwrites typing.
                           if (found && !m_pPassword->isModified())
                               m_pPassword->setText(password);
                       });
}

// A tab change keeps the test running; closing the sheet ends it.
void CSyncPage::hideEvent(QHideEvent* event)
{
    // A tab change hides only this page while the window stays visible. A hidden window means the
    // sheet itself is closing.
    if (!window()->isVisible())
        StopTest();
    CVemoPropertyPage::hideEvent(event);
}

void CSyncPage::EnableFields(bool enabled)
{
    for (QWidget* field :
         std::initializer_list<QWidget*>{m_pServer, m_pUser, m_pPassword, m_pMinutes, m_pTest})
        field->setEnabled(enabled);
}

// The state holds the addresses of the server's task lists: once the account has synced, only
// the same server account is taken, as vemo-cli takes it.
bool CSyncPage::KeepsSyncedServer(const QUrl& url)
{
    CSyncState state;
    QString server;
    QString user;
    QVector<CSyncCollection> collections;
    // The address is accepted when there is no readable state, no server, or no known task list,
    // or when the server form and the user both match. It is refused only when lists exist and
    // either differs. For example, with lists on server A as user u, typing server B shows the
    // message and returns false.
    if (!state.OpenExisting(m_strFolder) || !state.GetServer(server, user) ||
        !state.GetCollections(collections) || collections.isEmpty() ||
        (CCalDavClient::ServerForm(url) == CCalDavClient::ServerForm(QUrl(server)) &&
         m_pUser->text() == user))
        return true;
    ShowVemoMessage(this, tr(OtherServer).arg(server, user), IUserPrompts::Exclamation);
    return false;
}

QUrl CSyncPage::Address() const
{
    // Surrounding spaces are dropped. The test and the apply check parse the text the same way.
    return QUrl(m_pServer->text().trimmed(), QUrl::StrictMode);
}

bool CSyncPage::ConfirmAddress(const QUrl& url)
{
    // No question is asked when IsInsecure says no, or when the same address string was already
    // confirmed.
    if (!CCalDavClient::IsInsecure(url) || url.toString() == m_strConfirmedAddress)
        return true;
    if (ShowVemoMessage(this, tr(InsecureAddress).arg(url.toString()), IUserPrompts::Question) !=
        IUserPrompts::Yes)
        return false;
    // Only the last confirmed address is remembered. Confirming another replaces it, so switching
    // back asks again.
    m_strConfirmedAddress = url.toString();
    return true;
}

bool CSyncPage::CanApply()
{
    // With sync off, the server fields are not checked at all.
    if (!m_pEnabled->isChecked())
        return true;
    const QUrl url = Address();
    if (!CCalDavClient::IsServerAddress(url))
    {
        ShowVemoMessage(this, tr(NoAddress), IUserPrompts::Exclamation);
        return false;
    }
    // The other-server check comes first, so the user is never asked to confirm an address that
    // would be refused anyway.
    return KeepsSyncedServer(url) && ConfirmAddress(url);
}

void CSyncPage::OnOK()
{
    if (m_strFolder.isEmpty())
        return;
    CSettings& settings = GetSettings();
    // The enabled flag and the minutes are stored even with sync off. The server, user and
    // password are then left as they were.
    settings.SetSyncEnabled(m_strFolder, m_pEnabled->isChecked());
    settings.SetSyncMinutes(m_strFolder, quint32(m_pMinutes->value()));
    if (!m_pEnabled->isChecked())
        return;
    const QString server = Address().toString();
    const QString user = m_pUser->text();
    CSyncState state;
    // If the state cannot be opened or written, the user is told and the password is not written
    // either.
    if (!state.Open(m_strFolder) || !state.SetServer(server, user))
    {
        ShowVemoMessage(this, tr(StateNotStored), IUserPrompts::Exclamation);
        return;
    }
    // The store keeps what it is given even once the sheet is gone; then the program's first sync
    // tells of a missing keyring instead.
    m_pPasswords->Write(server, user, m_pPassword->text(), this,
                        [this](bool)
                        {
                            // The write's result is ignored here. The only message shown is the
                            // keyring notice, when TakeKeyringMissingNotice returns true.
                            if (m_pPasswords->TakeKeyringMissingNotice())
                                ShowVemoMessage(this, CSyncPassword::KeyringMissingText(),
                                                IUserPrompts::Information);
                        });
    // The field now counts as not typed into, so a password read that answers later may fill it.
    m_pPassword->setModified(false);
}

void CSyncPage::TestConnection()
{
    // This is the same address check as CanApply, but the result goes to the label instead of a
    // message box.
    const QUrl url = Address();
    if (!CCalDavClient::IsServerAddress(url))
    {
        m_pResult->setText(tr(NoAddress));
        return;
    }
    // The test sends the password too, so an unencrypted address needs the same confirmation.
    if (!ConfirmAddress(url))
        return;
    // A test still running is dropped before new objects replace it.
    StopTest();
    const QString user = m_pUser->text();
    m_pNetwork = std::make_unique<QNetworkAccessManager>();
    m_pClient = std::make_unique<CCalDavClient>(m_pNetwork.get(), user, m_pPassword->text());
    CCalDavClient* client = m_pClient.get();
    // Each connection has this page as its context. Discovery leads to listing the task
    // collections found, and either the listing or a failure ends in ShowTestResult.
    connect(client, &CCalDavClient::Discovered, this,
            [client](const QUrl& home) { client->ListTaskCollections(home); });
    connect(client, &CCalDavClient::TaskCollectionsListed, this,
            [this, user](const QVector<CCalDavCollection>& collections)
            { ShowTestResult(FoundText(collections.size(), user)); });
    connect(client, &CCalDavClient::Failed, this,
            [this](CCalDavClient::Failure failure, int httpStatus)
            { ShowTestResult(CCalDavClient::FailureText(failure, httpStatus)); });
    // Disabling the focused button moves the focus elsewhere. The QPointer records where the focus
    // went and becomes null if that widget is deleted.
    const bool hadFocus = window()->focusWidget() == m_pTest;
    m_pTest->setEnabled(false);
    m_pFocusTaken = hadFocus ? window()->focusWidget() : nullptr;
    m_pResult->setText(tr(Testing));
    // Discovery starts only after every connection is made and the label is set.
    client->Discover(url);
}

// Called from the client's own signal, so the client goes once that has returned. The focus
// goes back to the button unless the user has moved it meanwhile, so that the key that started
// the test starts another, and does not press whatever button took the focus.
void CSyncPage::ShowTestResult(const QString& text)
{
    m_pResult->setText(text);
    // Emptying both pointers means that StopTest and the next test see no test running.
    m_pClient.release()->deleteLater();
    m_pNetwork.release()->deleteLater();
    // The button comes back only while sync is still checked.
    m_pTest->setEnabled(m_pEnabled->isChecked());
    // The focus returns only if it is still where it went when the button was disabled.
    if (m_pFocusTaken && window()->focusWidget() == m_pFocusTaken && m_pTest->isEnabled())
        m_pTest->setFocus();
    m_pFocusTaken = nullptr;
}

void CSyncPage::StopTest()
{
    // With no test running, as after a test that already finished, there is nothing to stop.
    if (!m_pClient)
        return;
    // Disconnecting first means no answer from the abandoned client reaches ShowTestResult. The
    // client is then destroyed before the network manager it was given.
    m_pClient->disconnect(this);
    m_pClient.reset();
    m_pNetwork.reset();
    m_pTest->setEnabled(m_pEnabled->isChecked());
}
