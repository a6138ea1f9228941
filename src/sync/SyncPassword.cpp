#include "SyncPassword.h"

#include <qt6keychain/keychain.h>

#include <QTimer>

namespace
{
const QString ServiceName = QStringLiteral("Vemo");
constexpr const char* EnvironmentName = "VEMO_SYNC_PASSWORD";

// Answers after the caller has returned, as the keyring does, so a caller meets one order only.
void AnswerLater(QObject* context, std::function<void()> answer)
{
    QTimer::singleShot(0, context, std::move(answer));
}
} // namespace

void CSyncPassword::Read(const QString& server, const QString& user, QObject* context,
                         ReadCallback callback)
{
    const QString key = KeyName(server, user);
    QString password;
    // Once no keyring has answered, none is asked again in this run, as writes are not.
    const bool known = Known(key, password);
    if (known || m_bKeyringMissing)
    {
        AnswerLater(context, [callback, known, password] { callback(known, password); });
        return;
    }
    auto* job = new QKeychain::ReadPasswordJob(ServiceName);
    StartJob(job, key, QString(), context,
             [callback](QKeychain::Job* finished)
             {
                 const bool found = finished->error() == QKeychain::NoError;
                 callback(found,
                          found ? static_cast<QKeychain::ReadPasswordJob*>(finished)->textData()
                                : QString());
             });
}

void CSyncPassword::Write(const QString& server, const QString& user, const QString& password,
                          QObject* context, WriteCallback callback)
{
    const QString key = KeyName(server, user);
    // The stand-in is read only, and a script that sets it leaves the user's keyring alone.
    QString standIn;
    if (m_bKeyringMissing || FromEnvironment(standIn))
    {
        m_passwordsThisRun.insert(key, password);
        AnswerLater(context, [callback] { callback(true); });
        return;
    }
    auto* job = new QKeychain::WritePasswordJob(ServiceName);
    job->setTextData(password);
    m_passwordsBeingWritten.insert(key, password);
    StartJob(job, key, password, context,
             [callback](QKeychain::Job* finished)
             { callback(finished->error() == QKeychain::NoError || !IsKeyringAnswer(finished)); });
}

bool CSyncPassword::Known(const QString& key, QString& password) const
{
    for (const QHash<QString, QString>* passwords : {&m_passwordsThisRun, &m_passwordsBeingWritten})
    {
        const auto found = passwords->constFind(key);
        if (found != passwords->constEnd())
        {
            password = *found;
            return true;
        }
    }
    return FromEnvironment(password);
}

void CSyncPassword::ForgetThisRun(const QString& server, const QString& user)
{
    m_passwordsThisRun.remove(KeyName(server, user));
}

bool CSyncPassword::TakeKeyringMissingNotice()
{
    if (!m_bKeyringMissing || m_bKeyringMissingTold)
        return false;
    m_bKeyringMissingTold = true;
    return true;
}

QString CSyncPassword::KeyringMissingText()
{
    return tr(
        "Vemo found no keyring on this desktop to keep the server's password in, so it keeps "
        "the password only until Vemo ends and asks for it at the first sync each time Vemo "
        "starts.\n\nTo have it kept, start your desktop's keyring and enter the password on the "
        "Sync page of Preferences again.");
}

bool CSyncPassword::FromEnvironment(QString& password)
{
    if (!qEnvironmentVariableIsSet(EnvironmentName))
        return false;
    password = qEnvironmentVariable(EnvironmentName);
    return true;
}

QString CSyncPassword::KeyName(const QString& server, const QString& user)
{
    return QStringLiteral("%1 at %2").arg(user, server);
}

// What the keyring itself answers: it had the password, had none, or the user refused it.
// Anything else means that no keyring is there to ask.
bool CSyncPassword::IsKeyringAnswer(const QKeychain::Job* job)
{
    switch (job->error())
    {
    case QKeychain::NoError:
    case QKeychain::EntryNotFound:
    case QKeychain::AccessDeniedByUser:
        return true;
    default:
        return false;
    }
}

// A password being written is kept for this run when no keyring takes it, even if the caller
// is gone by then.
void CSyncPassword::StartJob(QKeychain::Job* job, const QString& key, const QString& password,
                             QObject* context, std::function<void(QKeychain::Job* job)> finished)
{
    job->setKey(key);
    // Never the keyring library's own file of passwords in the clear.
    job->setInsecureFallback(false);
    connect(job, &QKeychain::Job::finished, this,
            [this, key, password](QKeychain::Job* done)
            {
                const bool written = qobject_cast<QKeychain::WritePasswordJob*>(done) != nullptr;
                if (written && m_passwordsBeingWritten.value(key) == password)
                    m_passwordsBeingWritten.remove(key);
                if (IsKeyringAnswer(done))
                    return;
                m_bKeyringMissing = true;
                if (written)
                    m_passwordsThisRun.insert(key, password);
            });
    connect(job, &QKeychain::Job::finished, context, std::move(finished));
    job->start();
}
