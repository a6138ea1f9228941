#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

// A real CalDAV server for the tests: Debian's radicale on 127.0.0.1 at a free port, with a
// storage folder of its own and one user who owns /<user>/. It is stopped, and waited for, when
// the fixture goes.
class CRadicaleServer
{
public:
    explicit CRadicaleServer(const QString& user = QStringLiteral("alice"),
                             const QString& password = QStringLiteral("secret"));
    ~CRadicaleServer();
    CRadicaleServer(const CRadicaleServer&) = delete;
    CRadicaleServer& operator=(const CRadicaleServer&) = delete;

    // Serves https with the PEM certificate and key from the next Start on.
    void ServeTls(const QString& certificate, const QString& key);
    // Logs every request from the next Start on, one "request for" line each, as a benchmark
    // counts them.
    void LogRequests() { m_bLogRequests = true; }
    // Takes the rights from a file from the next Start on: the owner's, until SetReadOnly.
    void KeepRightsInFile() { m_bRightsFile = true; }
    // Lets the user only read the collection at the path below the base address, such as
    // "alice/work/"; radicale reads the rights at each request. Needs KeepRightsInFile.
    bool SetReadOnly(const QString& collectionPath);
    // Runs the shell command from the next Start on whenever a request has changed the storage,
    // after the change and before the answer goes out.
    void RunAfterEachChange(const QString& command) { m_strHook = command; }
    // Starts the server and waits until its port answers: false, with Error() saying why, when
    // radicale is missing or does not come up. Use as QVERIFY2(server.Start(), server.Error()).
    bool Start();
    void Stop();

    QUrl BaseUrl() const;
    QString User() const { return m_strUser; }
    QString Password() const { return m_strPassword; }
    // Where radicale keeps the collections: one folder per collection, one file per to-do.
    QString StorageFolder() const;
    const char* Error() const { return m_error.constData(); }
    // What radicale wrote since it last started: kept in a file, which never fills up and stalls
    // it as a pipe nobody reads would.
    QByteArray Log() const;

    // Runs tests/sync/caldav_client.py, another CalDAV client, against the server with the
    // arguments after its --url and --user: its standard output, or "failed: " and its errors.
    QByteArray OtherClient(const QStringList& arguments) const;

    // Makes a self-signed certificate for 127.0.0.1 and its key with openssl; the certificate
    // is its own authority, so trusting it trusts the server.
    static bool MakeCertificate(const QString& certificate, const QString& key, QString& error);

private:
    bool WriteFiles(quint16 port);
    bool WriteRights(const QString& readOnlyPath);
    bool StartAt(quint16 port);
    bool WaitForPort(quint16 port);
    bool Fail(const QString& error);

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_strUser;
    QString m_strPassword;
    QString m_strCertificate;
    QString m_strKey;
    QString m_strHook;
    bool m_bLogRequests = false;
    bool m_bRightsFile = false;
    quint16 m_nPort = 0;
    QByteArray m_error;
};
