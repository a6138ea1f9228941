#pragma once

#include <QString>

// How vemo-cli ends: 0, 1 with one line on standard error, or 2 with the usage text.
enum ExitCode
{
    ExitOk = 0,
    ExitFailed = 1,
    ExitUsage = 2,
};

// A name or path quoted in the reason may hold line breaks or other controls; escaped, the
// reason stays one line that a script can read.
QString OneLine(const QString& text);
// One line on standard error, after the program's name.
void Warn(const QString& line);
// Warns and gives the exit code of a failure.
int Fail(const QString& reason);
