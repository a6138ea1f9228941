#include "AccountBuilder.h"
#include "AccountIcal.h"
#include "AccountJson.h"
#include "AccountSnapshot.h"
#include "CliArguments.h"
#include "CliOutput.h"
#include "IcalImport.h"
#include "SyncCommand.h"
#include "VemoVersion.h"
#include "base/AppTranslator.h"
#include "base/LocalTime.h"
#include "model/AccountLock.h"
#include "sync/IcalLimits.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryFile>
#include <QTextStream>

#include <unistd.h>

namespace
{
using Format = CCliArguments::Format;

//: The commands, options, FOLDER, FILE and VEMO_SYNC_PASSWORD stay as they are: they are typed.
const char* const Usage = QT_TRANSLATE_NOOP(
    "vemo-cli",
    "usage: vemo-cli list FOLDER\n"
    "       vemo-cli export [--format json|ical] FOLDER\n"
    "       vemo-cli import [--format json|ical] FILE FOLDER   (FILE may be - for standard input)\n"
    "       vemo-cli sync FOLDER [--url URL --user NAME] [--force] [--insecure] [--dry-run]\n"
    "       vemo-cli -h | --help | --version\n"
    "FOLDER is an account folder, the one holding NAME.acf.  JSON, the default, keeps every\n"
    "field; iCalendar holds what a calendar program can show.  sync takes the password from\n"
    "VEMO_SYNC_PASSWORD or asks for it, and remembers the server for the next time.\n");

// A person on a terminal reads the Do By as the program shows it; scripts reading a pipe keep ISO.
QString DoByText(qint32 doBy, bool onTerminal)
{
    const bool dateOnly = IsLocalMidnight(doBy);
    if (onTerminal)
        return dateOnly ? FormatLocalDate(doBy) : FormatLocalDateTime(doBy);
    return FormatLocalTime(doBy, dateOnly ? "%Y-%m-%d" : "%Y-%m-%d %H:%M");
}

// Names and titles are escaped as the reasons are, so that no text in an account can act on the
// terminal. The listing is collected a group at a time and written once the last group is read: a
// damaged file leaves nothing on standard output, and only one group is held, with the text so far.
int List(const QString& folder)
{
    CAccountSnapshot account;
    QString error;
    if (!account.Open(folder, error))
        return Fail(error);
    const bool onTerminal = isatty(STDOUT_FILENO) == 1;
    QByteArray listing;
    QTextStream out(&listing, QIODevice::WriteOnly);
    out << OneLine(account.m_strName) << '\n';
    for (const QString& path : std::as_const(account.m_groupFiles))
    {
        CVemoGroup group;
        if (!CAccountSnapshot::LoadGroup(path, group, error))
            return Fail(error);
        out << '\n' << OneLine(group.GetName()) << '\n';
        for (const CVemoItem& item : group.GetItems())
        {
            out << QLatin1StringView("  [") << (item.m_bCompleted ? 'x' : ' ')
                << QLatin1StringView("] ") << OneLine(item.m_strTitle)
                << QCoreApplication::translate("vemo-cli", "  (Do By %1, %2)")
                       .arg(DoByText(item.m_reminder.m_timeDoBy, onTerminal),
                            item.GetPriorityText())
                << '\n';
        }
    }
    out.flush();
    QFile stdOut;
    if (!stdOut.open(stdout, QIODevice::WriteOnly) || stdOut.write(listing) != listing.size() ||
        !stdOut.flush())
        return Fail(QCoreApplication::translate("vemo-cli", "standard output cannot be written"));
    return ExitOk;
}

// Every group is read once before anything is written, so a damaged file ends the export with
// nothing on standard output; the second reading hands them over one at a time, and only one
// group is ever held.
int Export(const QString& folder, Format format)
{
    CAccountSnapshot account;
    QString error;
    if (!account.Open(folder, error) || !account.CheckGroups(error))
        return Fail(error);
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return Fail(QCoreApplication::translate("vemo-cli", "standard output cannot be written"));
    const auto groupAt = [&account, &error](qsizetype index, CVemoGroup& group)
    {
        return CAccountSnapshot::LoadGroup(account.m_groupFiles[index], group, error);
    };
    const qsizetype groupCount = account.m_groupFiles.size();
    const bool written =
        (format == Format::Ical ? CAccountIcal::WriteIcal(account, groupCount, groupAt, out)
                                : CAccountJson::WriteJson(account, groupCount, groupAt, out)) &&
        out.flush();
    if (!error.isEmpty())
        return Fail(error);
    return written
               ? ExitOk
               : Fail(QCoreApplication::translate("vemo-cli", "standard output cannot be written"));
}

QString SkippedText(int skipped)
{
    return skipped == 1 ? QCoreApplication::translate("vemo-cli", "1 event or journal was skipped")
                        : QCoreApplication::translate(
                              "vemo-cli", "%n events and journals were skipped", nullptr, skipped);
}

bool OpenInput(const QString& fileName, QFile& file)
{
    if (fileName == QLatin1String("-"))
        return file.open(stdin, QIODevice::ReadOnly);
    file.setFileName(fileName);
    return file.open(QIODevice::ReadOnly);
}

// A calendar no larger than the limit, read whole, to one byte past it so that a larger one is
// refused without being held whole.
QByteArray ReadCalendar(QIODevice& file)
{
    QByteArray bytes;
    // A pipe gives what it holds at the time, so reading goes on until it ends.
    while (bytes.size() <= CIcalLimits::MaxFileBytes)
    {
        const QByteArray chunk = file.read(CIcalLimits::MaxFileBytes + 1 - bytes.size());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    return bytes;
}

bool ReadWholeIcal(QIODevice& file, IGroupSink& groups, QString& error, QStringList& warnings,
                   int& skipped)
{
    CAccountSnapshot account;
    if (!file.seek(0) ||
        !CAccountIcal::FromIcal(ReadCalendar(file), account, error, skipped, warnings))
        return false;
    for (CVemoGroup& group : account.m_groups)
        groups.AddGroup(group);
    return true;
}

// Standard input is read twice, so it is read into a file first.
bool CopyInput(QFile& file, QTemporaryFile& copy)
{
    constexpr qint64 ChunkBytes = qint64(1) << 20;
    if (!copy.open())
        return false;
    for (QByteArray chunk = file.read(ChunkBytes); !chunk.isEmpty(); chunk = file.read(ChunkBytes))
    {
        if (copy.write(chunk) != chunk.size())
            return false;
    }
    return copy.flush() && copy.seek(0);
}

bool ReadIcal(QFile& file, IGroupSink& groups, QString& error, QStringList& warnings)
{
    QTemporaryFile copy;
    QIODevice* in = &file;
    if (file.fileName().isEmpty())
    {
        if (!CopyInput(file, copy))
        {
            error = QCoreApplication::translate("vemo-cli", "a temporary file cannot be written");
            return false;
        }
        in = &copy;
    }
    int skipped = 0;
    CIcalImport import(*in);
    const CIcalImport::Result result = import.Read(groups, error, warnings, skipped);
    if (result == CIcalImport::Result::Refused ||
        (result == CIcalImport::Result::Irregular &&
         !ReadWholeIcal(*in, groups, error, warnings, skipped)))
        return false;
    if (skipped > 0)
        warnings.append(SkippedText(skipped));
    return true;
}

// An import only makes new account folders, so an open account is refused as any existing
// folder is; the lock says why.
int Import(const QString& fileName, const QString& folder, Format format)
{
    if (CAccountLock::IsHeld(folder))
        return Fail(QCoreApplication::translate("vemo-cli",
                                                "%1: is open in Vemo or in use by vemo-cli; try "
                                                "again once it is closed")
                        .arg(folder));
    QFile file;
    const QString unreadable = QCoreApplication::translate("vemo-cli", "%1: cannot be read");
    if (!OpenInput(fileName, file))
        return Fail(unreadable.arg(fileName));
    CAccountBuilder account(folder);
    QString error;
    QStringList warnings;
    const bool read = format == Format::Ical ? ReadIcal(file, account, error, warnings)
                                             : CAccountJson::ReadJson(file, account, error);
    if (file.error() != QFileDevice::NoError)
        return Fail(unreadable.arg(fileName));
    if (!read)
        return Fail(QStringLiteral("%1: %2").arg(fileName, error));
    if (!account.Finish(error))
        return Fail(error);
    for (const QString& warning : std::as_const(warnings))
        Warn(warning);
    return ExitOk;
}

int RunCommand(const CCliArguments& args)
{
    const QString command = args.GetCommand();
    const QStringList operands = args.GetOperands();
    if (command == QLatin1String("list"))
        return List(operands[0]);
    if (command == QLatin1String("export"))
        return Export(operands[0], args.GetFormat());
    if (command == QLatin1String("import"))
        return Import(operands[0], operands[1], args.GetFormat());
    return CSyncCommand().Run(args);
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const CAppTranslator translator;
    CCliArguments args;
    switch (args.Parse(QCoreApplication::arguments()))
    {
    case CCliArguments::Request::Help:
        QTextStream(stdout) << QCoreApplication::translate("vemo-cli", Usage);
        return ExitOk;
    case CCliArguments::Request::Version:
        QTextStream(stdout) << "vemo-cli " VEMO_VERSION_STRING "\n";
        return ExitOk;
    case CCliArguments::Request::Command:
        if (const int exitCode = RunCommand(args); exitCode != ExitUsage)
            return exitCode;
        break;
    case CCliArguments::Request::Usage:
        break;
    }
    QTextStream(stderr) << QCoreApplication::translate("vemo-cli", Usage);
    return ExitUsage;
}
