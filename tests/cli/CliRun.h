#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <unistd.h>

// What one run of vemo-cli gave back.
struct CRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program in this process's environment with the given variables set on top, the input on
// its standard input. It runs in a session of its own, without a terminal, as from a script: a
// question on the terminal would wait for whoever runs the tests.
inline CRun RunProgram(const QString& program, const QStringList& args,
                       const QByteArray& input = {}, const QProcessEnvironment& extra = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(extra);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([] { setsid(); });
    process.start(program, args);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished();
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

inline CRun RunCli(const QStringList& args, const QByteArray& input = {},
                   const QProcessEnvironment& extra = {})
{
    return RunProgram(QStringLiteral(VEMO_CLI_PATH), args, input, extra);
}
