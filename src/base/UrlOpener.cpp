#include "UrlOpener.h"

#include "PathUtils.h"

#include <QProcess>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <utility>

CUrlOpener::CUrlOpener(QObject* parent)
    : QObject(parent)
{
}

// An opener still running ends quietly, its answer dropped. What it started lives on: it holds
// no pipe of ours.
CUrlOpener::~CUrlOpener()
{
    for (QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly))
    {
        process->disconnect();
        process->kill();
        process->waitForFinished();
    }
}

QString CUrlOpener::Program()
{
    return FindProgram("VEMO_URL_OPENER", QStringLiteral("xdg-open"));
}

void CUrlOpener::Open(const QUrl& url, Finished finished)
{
    auto* process = new QProcess(this);
    // The programs the opener starts inherit these: a browser left running never writes into a
    // pipe that has gone.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const auto tell = [answer = std::make_shared<Finished>(std::move(finished))](bool opened)
    {
        if (*answer)
            std::exchange(*answer, nullptr)(opened);
    };
    connect(process, &QProcess::finished, process,
            [process, tell](int exitCode, QProcess::ExitStatus status)
            {
                process->deleteLater();
                tell(status == QProcess::NormalExit && exitCode == 0);
            });
    connect(process, &QProcess::errorOccurred, process,
            [process, tell](QProcess::ProcessError error)
            {
                if (error != QProcess::FailedToStart)
                    return;
                process->deleteLater();
                tell(false);
            });
    QTimer::singleShot(m_nTimeout, process, [tell] { tell(true); });
    // A URL begins with its scheme, so the opener never takes it for an option.
    process->start(Program(), {QString::fromUtf8(url.toEncoded())});
}
