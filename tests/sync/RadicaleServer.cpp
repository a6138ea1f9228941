#include "RadicaleServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

#include <csignal>
#include <sys/prctl.h>

namespace
{
// Radicale comes up in well under a second; a loaded machine under the sanitizers takes longer.
constexpr int StartTimeoutMs = 30000;
constexpr int PollStepMs = 50;
constexpr int StopTimeoutMs = 10000;
// Another program may take the free port between asking for it and radicale binding it.
constexpr int StartAttempts = 5;

// Port 0 lets the system choose one. The probe closes when it goes out of scope, which frees the
// port again; a failed listen gives 0.
quint16 FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}
} // namespace

CRadicaleServer::CRadicaleServer(const QString& user, const QString& password)
    : m_strUser(user)
    , m_strPassword(password)
{
    // A test that crashes leaves no server behind.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

CRadicaleServer::~CRadicaleServer()
{
    Stop();
}

void CRadicaleServer::ServeTls(const QString& certificate, const QString& key)
{
    m_strCertificate = certificate;
    m_strKey = key;
}

bool CRadicaleServer::Start()
{
    // Stopping first means that a second Start leaves no earlier radicale running.
    Stop();
    if (QStandardPaths::findExecutable(QStringLiteral("radicale")).isEmpty())
        return Fail(
            QStringLiteral("radicale is not installed; scripts/install-deps.sh installs it"));
    if (!m_dir.isValid())
        return Fail(QStringLiteral("no temporary folder for radicale"));
    // Each attempt asks for a fresh port. A failed attempt leaves its message in m_error, so false
    // reports the last failure.
    for (int attempt = 0; attempt < StartAttempts; ++attempt)
    {
        if (StartAt(FreePort()))
            return true;
    }
    return false;
}

void CRadicaleServer::Stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // terminate sends SIGTERM. kill is used only when radicale has not exited within
    // StopTimeoutMs.
    m_process.terminate();
    if (!m_process.waitForFinished(StopTimeoutMs))
    {
        m_process.kill();
        m_process.waitForFinished();
    }
}

QUrl CRadicaleServer::BaseUrl() const
{
    // HTTPS once ServeTls has set a certificate. The configuration holds ssl only if ServeTls came
    // before Start.
    const QString scheme = m_strCertificate.isEmpty() ? "http" : "https";
    return QUrl(QStringLiteral("%1://127.0.0.1:%2/").arg(scheme).arg(m_nPort));
}

QByteArray CRadicaleServer::Log() const
{
    QFile log(m_dir.filePath(QStringLiteral("log")));
    // Empty when radicale has written no log yet.
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

QString CRadicaleServer::StorageFolder() const
{
    return m_dir.filePath(QStringLiteral("collections"));
}

bool CRadicaleServer::MakeCertificate(const QString& certificate, const QString& key,
                                      QString& error)
{
    QProcess openssl;
    // A P-256 key left unencrypted (-nodes), so radicale can read it without a passphrase. The
    // address is given both as the subject and as an IP subjectAltName.
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                   "-nodes", "-days", "3650", "-subj", "/CN=127.0.0.1", "-addext",
                   "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate});
    if (openssl.waitForFinished(StartTimeoutMs) && openssl.exitStatus() == QProcess::NormalExit &&
        openssl.exitCode() == 0)
        return true;
    error = QStringLiteral("openssl made no certificate: ") + openssl.errorString() +
            QLatin1Char(' ') + QString::fromLocal8Bit(openssl.readAllStandardError());
    return false;
}

bool CRadicaleServer::WriteFiles(quint16 port)
{
    // Radicale reads INI-style sections. The sections below point it at files in the temporary
    // folder.
    QString config = QStringLiteral("[server]\nhosts = 127.0.0.1:%1\n").arg(port);
    if (!m_strCertificate.isEmpty())
        config += QStringLiteral("ssl = True\ncertificate = %1\nkey = %2\n")
                      .arg(m_strCertificate, m_strKey);
    // No delay after a wrong password: the tests try one on purpose.
    config += QStringLiteral("[auth]\ntype = htpasswd\nhtpasswd_filename = %1\n"
                             "htpasswd_encryption = plain\ndelay = 0\n"
                             "[logging]\nlevel = %3\n"
                             "[storage]\nfilesystem_folder = %2\n")
                  .arg(m_dir.filePath(QStringLiteral("users")), StorageFolder(),
                       m_bLogRequests ? QStringLiteral("info") : QStringLiteral("warning"));
    // Radicale fills in %(user)s itself, and a failing hook fails the request.
    if (!m_strHook.isEmpty())
        config += QStringLiteral("hook = %1; true\n")
                      .arg(QString(m_strHook).replace(u'%', QStringLiteral("%%")));
    // With the rights file, one collection can later be made read-only. Otherwise owner_only lets
    // a user reach only their own collections.
    config += m_bRightsFile ? QStringLiteral("[rights]\ntype = from_file\nfile = %1\n")
                                  .arg(m_dir.filePath(QStringLiteral("rights")))
                            : QStringLiteral("[rights]\ntype = owner_only\n");
    // A plain "user:password" line, matching htpasswd_encryption plain. The first rights file
    // names no read-only collection.
    if (WriteText(m_dir.filePath(QStringLiteral("users")),
                  m_strUser + ':' + m_strPassword + '\n') &&
        WriteText(m_dir.filePath(QStringLiteral("config")), config) &&
        (!m_bRightsFile || WriteRights(QString())))
        return true;
    return Fail(QStringLiteral("cannot write radicale's configuration in ") + m_dir.path());
}

bool CRadicaleServer::SetReadOnly(const QString& collectionPath)
{
    // Without a rights file this does nothing and returns false.
    return m_bRightsFile && WriteRights(collectionPath);
}

// The owner's rights, as radicale's owner_only gives them, with one collection to read only.
bool CRadicaleServer::WriteRights(const QString& readOnlyPath)
{
    QString rights;
    // "/alice/tasks/" becomes "alice/tasks". It is escaped so that its characters are matched
    // literally in the collection pattern.
    const QString trimmed = QString(readOnlyPath).remove(QRegularExpression("^/+|/+$"));
    if (!trimmed.isEmpty())
        rights += QStringLiteral("[read-only]\nuser: .+\ncollection: %1\npermissions: r\n")
                      .arg(QRegularExpression::escape(trimmed));
    // The read-only section is written before [calendars], whose pattern would also match that
    // path.
    rights += QStringLiteral("[root]\nuser: .+\ncollection:\npermissions: R\n"
                             "[principal]\nuser: .+\ncollection: {user}\npermissions: RW\n"
                             "[calendars]\nuser: .+\ncollection: {user}/[^/]+\n"
                             "permissions: rw\n");
    return WriteText(m_dir.filePath(QStringLiteral("rights")), rights);
}

bool CRadicaleServer::StartAt(quint16 port)
{
    // FreePort gives 0 when it found no port.
    if (port == 0 || !WriteFiles(port))
        return Fail(QStringLiteral("no free port for radicale"));
    m_nPort = port;
    // Radicale's messages on standard error go to the file that Log reads back.
    m_process.setStandardErrorFile(m_dir.filePath(QStringLiteral("log")));
    m_process.start(QStringLiteral("radicale"),
                    {QStringLiteral("--config"), m_dir.filePath(QStringLiteral("config"))});
    if (!m_process.waitForStarted(StartTimeoutMs))
        return Fail(QStringLiteral("radicale did not start: ") + m_process.errorString());
    // A started process need not be listening yet.
    return WaitForPort(port);
}

// Radicale says nothing when it listens, so the port is asked until it answers or radicale
// gives up.
QByteArray CRadicaleServer::OtherClient(const QStringList& arguments) const
{
    // The script reads the password from VEMO_SYNC_PASSWORD. Its other arguments follow the URL
    // and the user.
    QProcess python;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VEMO_SYNC_PASSWORD"), m_strPassword);
    python.setProcessEnvironment(environment);
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral(VEMO_CALDAV_CLIENT), QStringLiteral("--url"),
                             BaseUrl().toString(), QStringLiteral("--user"), m_strUser} +
                     arguments);
    // A failed run or a timeout returns "failed: " with the script's standard error, so callers
    // see the failure in the returned bytes.
    if (!python.waitForFinished(StartTimeoutMs) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0)
        return "failed: " + python.readAllStandardError();
    return python.readAllStandardOutput();
}

bool CRadicaleServer::WaitForPort(quint16 port)
{
    const QDeadlineTimer deadline(StartTimeoutMs);
    while (!deadline.hasExpired())
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        // Radicale must also still be running: otherwise a connection to another program that
        // holds the port would count as success.
        if (socket.waitForConnected(PollStepMs) && m_process.state() == QProcess::Running)
            return true;
        // This wait is also the pause between polls. It returns true only if radicale has exited,
        // and then the log says why.
        if (m_process.waitForFinished(PollStepMs))
            return Fail(QStringLiteral("radicale stopped: ") +
                        QString::fromLocal8Bit(Log()).trimmed());
    }
    // A radicale that never answered is stopped, so the next attempt starts with no process
    // running.
    Stop();
    return Fail(QStringLiteral("radicale did not answer on port %1").arg(port));
}

bool CRadicaleServer::Fail(const QString& error)
{
    // Kept as local 8-bit bytes; the message from the last failing call overwrites any earlier
    // one.
    m_error = error.toLocal8Bit();
    return false;
}
