/*
 * Turns the command line into one of four requests: help, version, a command, or a usage error.
 * Parse lets QCommandLineParser take the options and gives Help or Version only when that option
 * stands alone. Otherwise it checks the command name, the options allowed for it, their values and
 * the number of operands against a fixed table. The getters read the parsed values, so they are
 * meaningful only after Parse.
 */
#include "CliArguments.h"

namespace
{
const QString Help = QStringLiteral("help");
const QString Version = QStringLiteral("version");
const QString FormatOption = QStringLiteral("format");
const QString Url = QStringLiteral("url");
const QString User = QStringLiteral("user");
const QString Force = QStringLiteral("force");
const QString Insecure = QStringLiteral("insecure");
const QString DryRun = QStringLiteral("dry-run");

// The options each command takes, and how many operands follow it.
struct CCommandShape
{
    QString name;
    QStringList options;
    qsizetype operands;
};

const CCommandShape* FindShape(const QString& command)
{
    // The operand counts exclude the command itself: "import" takes two, and each other command
    // takes one.
    static const CCommandShape shapes[] = {
        {QStringLiteral("list"), {}, 1},
        {QStringLiteral("export"), {FormatOption}, 1},
        {QStringLiteral("import"), {FormatOption}, 2},
        {QStringLiteral("sync"), {Url, User, Force, Insecure, DryRun}, 1},
    };
    for (const CCommandShape& shape : shapes)
    {
        if (shape.name == command)
            return &shape;
    }
    return nullptr;
}
} // namespace

// The usage text is the program's own, translated, so the parser is given no help option of its
// own; the options have no descriptions for the same reason.
CCliArguments::CCliArguments()
{
    m_parser.addOptions({
        {{QStringLiteral("h"), Help}, QString()},
        {Version, QString()},
        {FormatOption, QString(), QStringLiteral("json|ical")},
        {Url, QString(), QStringLiteral("URL")},
        {User, QString(), QStringLiteral("NAME")},
        {Force, QString()},
        {Insecure, QString()},
        {DryRun, QString()},
    });
}

CCliArguments::Request CCliArguments::Parse(const QStringList& arguments)
{
    if (!m_parser.parse(arguments))
        return Request::Usage;
    const QStringList given = m_parser.optionNames();
    // "-h" alone gives Help, but "--help list" reaches the checks below, where help is no option
    // of "list", and becomes Usage.
    if (given.size() == 1 && m_parser.positionalArguments().isEmpty())
    {
        if (m_parser.isSet(Help))
            return Request::Help;
        if (m_parser.isSet(Version))
            return Request::Version;
    }
    // The order matters: OperandsFitCommand uses the table entry without a null check, so it must
    // run only after OptionsFitCommand has found one.
    return OptionsFitCommand() && OperandsFitCommand() ? Request::Command : Request::Usage;
}

QString CCliArguments::GetCommand() const
{
    // With no positional argument this is empty, and no table entry matches it.
    return m_parser.positionalArguments().value(0);
}

QStringList CCliArguments::GetOperands() const
{
    return m_parser.positionalArguments().mid(1);
}

CCliArguments::Format CCliArguments::GetFormat() const
{
    // Anything other than "ical", including an absent option, gives Json; values that are not
    // known have already been refused by OptionsFitCommand.
    return m_parser.value(FormatOption) == QLatin1String("ical") ? Format::Ical : Format::Json;
}

QString CCliArguments::GetUrl() const
{
    return m_parser.value(Url);
}

QString CCliArguments::GetUser() const
{
    return m_parser.value(User);
}

bool CCliArguments::IsForced() const
{
    return m_parser.isSet(Force);
}

bool CCliArguments::IsDryRun() const
{
    return m_parser.isSet(DryRun);
}

bool CCliArguments::IsInsecure() const
{
    return m_parser.isSet(Insecure);
}

// An option twice, an empty value or an unknown format is a slip that no guess should cover.
bool CCliArguments::OptionsFitCommand() const
{
    const CCommandShape* shape = FindShape(GetCommand());
    if (!shape)
        return false;
    const QStringList given = m_parser.optionNames();
    for (const QString& option : given)
    {
        // optionNames lists an option once for each use, so "--format json --format ical" counts
        // "format" twice and is refused.
        if (!shape->options.contains(option) || given.count(option) > 1)
            return false;
    }
    const QString format = m_parser.value(FormatOption);
    // An empty --format value matches neither known format and is refused.
    const bool formatKnown = !m_parser.isSet(FormatOption) || format == QLatin1String("json") ||
                             format == QLatin1String("ical");
    return formatKnown && !(m_parser.isSet(Url) && GetUrl().isEmpty()) &&
           !(m_parser.isSet(User) && GetUser().isEmpty());
}

bool CCliArguments::OperandsFitCommand() const
{
    return GetOperands().size() == FindShape(GetCommand())->operands;
}
