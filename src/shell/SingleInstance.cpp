#include "SingleInstance.h"

#include "VemoMessageBox.h"
#include "base/FileIO.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace
{
const QByteArray ShowRequest = "show\n";
constexpr int ConnectTimeoutMs = 2000;

const char* const AnotherInstance = QT_TRANSLATE_NOOP(
    "CSingleInstance", "There's another instance of Vemo running.  It is recommended (and "
                       "required) that only one instance of Vemo is running at any time.");
const char* const FolderNotPrivateText = QT_TRANSLATE_NOOP(
    "CSingleInstance",
    "Vemo could not make sure that only one instance of Vemo is running, because the folder %1 "
    "is missing or not private to you.  Set XDG_RUNTIME_DIR to a folder that only you can "
    "write to, and start Vemo again.");
const char* const LockFailedText = QT_TRANSLATE_NOOP(
    "CSingleInstance",
    "Vemo could not make sure that only one instance of Vemo is running, because it could not "
    "create its lock file in the folder %1.  Check that you may write to this folder, and start "
    "Vemo again.");
//: %1 is the lock file's path, %2 "a link", "a folder" or "a special file".
const char* const LockInTheWayText = QT_TRANSLATE_NOOP(
    "CSingleInstance",
    "Vemo could not make sure that only one instance of Vemo is running, because its lock file "
    "%1 is %2, not a file.  Remove it, and start Vemo again.");
const char* const UnreachableText = QT_TRANSLATE_NOOP(
    "CSingleInstance", "Vemo could not open its connection for later starts in the folder %1, so "
                       "starting Vemo again will not bring the running Vemo forward.");

#ifdef Q_OS_UNIX
// A link could be turned to another user's folder, and a folder that others may write to could
// hold a lock or a socket of theirs under our name.
bool IsPrivateFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return !info.isSymLink() && info.isDir() && info.ownerId() == ::geteuid() &&
           !(info.permissions() & (QFile::WriteGroup | QFile::WriteOther));
}

// Without a runtime folder, one of the user's own that no other user can make first, as they
// could any name in the shared temporary folder.
QString FallbackFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // One that was there before is checked before use like any other.
    MakePrivateFolder(folder);
    return folder;
}

QString RuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return QDir::isAbsolutePath(runtime) && IsPrivateFolder(runtime) ? runtime : FallbackFolder();
}
#else
// Elsewhere the runtime folder is always there, and is the user's own.
bool IsPrivateFolder(const QString& folder)
{
    return QFileInfo(folder).isDir();
}

QString RuntimeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}
#endif

// What stands where the lock file belongs, when that is no file: a lock it cannot be.
QString NotAFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QCoreApplication::translate("CSingleInstance", "a link");
    if (info.isDir())
        return QCoreApplication::translate("CSingleInstance", "a folder");
    return !info.exists() || info.isFile()
               ? QString()
               : QCoreApplication::translate("CSingleInstance", "a special file");
}
} // namespace

CSingleInstance::CSingleInstance(const QString& key, const QString& folder, QObject* parent)
    : QObject(parent)
    , m_strFolder(folder)
    , m_strServerName(QDir(folder).filePath(key + QStringLiteral(".socket")))
    , m_lock(QDir(folder).filePath(key + QStringLiteral(".lock")))
{
    connect(&m_server, &QLocalServer::newConnection, this, &CSingleInstance::AcceptConnection);
}

QString CSingleInstance::KeyFor(const QString& programFolder)
{
    const QByteArray identity = qgetenv("USER") + '\n' + programFolder.toUtf8();
    const QByteArray hash = QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex();
    return QStringLiteral("vemo-") + QString::fromLatin1(hash.left(16));
}

QString CSingleInstance::PrivateFolder()
{
    return RuntimeFolder();
}

CSingleInstance::Outcome CSingleInstance::TryBecomePrimary()
{
    if (!IsPrivateFolder(m_strFolder))
        return FolderNotPrivate;
    m_lock.setStaleLockTime(0);
    if (!m_lock.tryLock(0))
    {
        if (!NotAFile(m_lock.fileName()).isEmpty())
            return LockInTheWay;
        return m_lock.error() == QLockFile::LockFailedError ? OtherRunning : LockFailed;
    }
    // We hold the lock, so a socket under our name is one a crashed instance left behind.
    QLocalServer::removeServer(m_strServerName);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    return m_server.listen(m_strServerName) ? Primary : Unreachable;
}

bool CSingleInstance::MayRun()
{
    const Outcome outcome = TryBecomePrimary();
    if (outcome != Primary)
        ShowVemoMessage(nullptr, MessageFor(outcome), IUserPrompts::Exclamation);
    if (outcome == OtherRunning)
        AskPrimaryToShow();
    return outcome == Primary || outcome == Unreachable;
}

QString CSingleInstance::MessageFor(Outcome outcome) const
{
    const QString folder = QDir::toNativeSeparators(m_strFolder);
    switch (outcome)
    {
    case OtherRunning:
        return tr(AnotherInstance);
    case FolderNotPrivate:
        return tr(FolderNotPrivateText).arg(folder);
    case LockFailed:
        return tr(LockFailedText).arg(folder);
    case LockInTheWay:
        return tr(LockInTheWayText)
            .arg(QDir::toNativeSeparators(m_lock.fileName()), NotAFile(m_lock.fileName()));
    case Unreachable:
        return tr(UnreachableText).arg(folder);
    case Primary:
        break;
    }
    return QString();
}

bool CSingleInstance::AskPrimaryToShow()
{
    QLocalSocket socket;
    socket.connectToServer(m_strServerName);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    socket.write(ShowRequest);
    return socket.waitForBytesWritten(ConnectTimeoutMs);
}

void CSingleInstance::AcceptConnection()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection())
    {
        connect(socket, &QLocalSocket::readyRead, this,
                [this, socket]
                {
                    if (socket->readAll().contains('\n'))
                        emit ShowRequested();
                });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}
