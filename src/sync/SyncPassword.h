#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

namespace QKeychain
{
class Job;
}

// The password of an account's server, kept in the desktop's keyring and never in a file, the
// settings or the sync state. VEMO_SYNC_PASSWORD stands in for the keyring, for scripts and tests.
// Where no keyring answers, a password given in this run is kept in memory until the program
// ends. Each answer comes through the callback, later, unless the context is gone by then; what
// the keyring answers is noted here even then.
class CSyncPassword : public QObject
{
    Q_OBJECT

public:
    using ReadCallback = std::function<void(bool found, const QString& password)>;
    using WriteCallback = std::function<void(bool ok)>;

    void Read(const QString& server, const QString& user, QObject* context, ReadCallback callback);
    // Ok when the password is kept, in the keyring or, without one, for this run.
    void Write(const QString& server, const QString& user, const QString& password,
               QObject* context, WriteCallback callback);

    // A password the server refused is not offered again in this run; the keyring is left as
    // it is.
    void ForgetThisRun(const QString& server, const QString& user);

    // No keyring answered since the program started, so passwords last for this run only.
    bool IsKeyringMissing() const { return m_bKeyringMissing; }
    // True the first time it is asked once no keyring has answered: the user hears of it once a
    // run, from whichever window learns it first.
    bool TakeKeyringMissingNotice();
    static QString KeyringMissingText();

    static bool FromEnvironment(QString& password);

private:
    static QString KeyName(const QString& server, const QString& user);
    static bool IsKeyringAnswer(const QKeychain::Job* job);
    void StartJob(QKeychain::Job* job, const QString& key, const QString& password,
                  QObject* context, std::function<void(QKeychain::Job* job)> finished);

    bool Known(const QString& key, QString& password) const;

    QHash<QString, QString> m_passwordsThisRun;
    // Until the keyring has it: a sync set up a moment ago reads what was typed, not the keyring.
    QHash<QString, QString> m_passwordsBeingWritten;
    bool m_bKeyringMissing = false;
    bool m_bKeyringMissingTold = false;
};
