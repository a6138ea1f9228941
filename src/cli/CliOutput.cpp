/*
 * Writes vemo-cli's failures to standard error as single lines, escaping control characters, and
 * turns a failure into ExitFailed.
 */
#include "CliOutput.h"

#include <QTextStream>

QString OneLine(const QString& text)
{
    QString line;
    for (const QChar ch : text)
    {
        const char16_t unit = ch.unicode();
        const bool control = unit < u' ' || (unit >= u'\x7F' && unit <= u'\x9F') ||
                             unit == u'\u2028' || unit == u'\u2029';
        line += control ? QStringLiteral("\\u%1").arg(unit, 4, 16, QLatin1Char('0')) : QString(ch);
    }
    return line;
}

void Warn(const QString& line)
{
    QTextStream(stderr) << "vemo-cli: " << OneLine(line) << Qt::endl;
}

int Fail(const QString& reason)
{
    Warn(reason);
    return ExitFailed;
}
