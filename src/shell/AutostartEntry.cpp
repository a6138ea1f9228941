#include "AutostartEntry.h"

#include "VemoVersion.h"
#include "base/FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{
const QString EntryName = QStringLiteral("autostart/" VEMO_APP_ID ".desktop");

// Quoted as desktop entries quote an argument, so a path with blanks stays one argument; the
// quoted argument is then a string value like any other, escaped once more.
QString QuotedProgram(QString program)
{
    for (const char* special : {"\\", "\"", "`", "$"})
        program.replace(QLatin1String(special), QLatin1String("\\") + QLatin1String(special));
    return QLatin1Char('"') + program + QLatin1Char('"');
}

// A string value, where only the backslash and the line breaks need escaping.
QString EscapedValue(QString value)
{
    value.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    value.replace(QLatin1String("\n"), QLatin1String("\\n"));
    value.replace(QLatin1String("\r"), QLatin1String("\\r"));
    return value;
}
} // namespace

QString CAutostartEntry::Path()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(EntryName);
}

bool CAutostartEntry::IsEnabled()
{
    return QFileInfo(Path()).isFile();
}

QByteArray CAutostartEntry::EntryText(const QString& program)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Vemo\n"
                          "Comment=Task lists with reminders and sticky notes\n"
                          "Icon=" VEMO_APP_ID "\n"
                          "TryExec=%1\n"
                          "Exec=%2\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(EscapedValue(program), EscapedValue(QuotedProgram(program)))
        .toUtf8();
}

bool CAutostartEntry::SetEnabled(bool enabled, const QString& program)
{
    const QString path = Path();
    if (!enabled)
        return !QFileInfo::exists(path) || QFile::remove(path);
    return QDir().mkpath(QFileInfo(path).path()) && WriteFileAtomically(path, EntryText(program));
}
