#pragma once

#include <QProcess>
#include <QString>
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

    // Makes a self-signed certificate for 127.0.0.1 and its key with openssl; the certificate
    // is its own authority, so trusting it trusts the server.
    static bool MakeCertificate(const QString& certificate, const QString& key, QString& error);

private:
    bool WriteFiles(quint16 port);
    bool StartAt(quint16 port);
    bool WaitForPort(quint16 port);
    bool Fail(const QString& error);

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_strUser;
    QString m_strPassword;
    QString m_strCertificate;
    QString m_strKey;
    bool m_bLogRequests = false;
    quint16 m_nPort = 0;
    QByteArray m_error;
};
