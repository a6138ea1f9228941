#include "GroupName.h"

#include "VemoAccount.h"
#include "base/PathUtils.h"

#include <algorithm>

namespace
{
char16_t FoldAscii(QChar c)
{
    const char16_t unit = c.unicode();
    return unit >= u'A' && unit <= u'Z' ? char16_t(unit - u'A' + u'a') : unit;
}

const QString GroupFileExtension = QStringLiteral(".grp");

// Never half of a surrogate pair.
void ChopLastCharacter(QString& name)
{
    const bool pair =
        name.size() >= 2 && name.back().isLowSurrogate() && name[name.size() - 2].isHighSurrogate();
    name.chop(pair ? 2 : 1);
}

// No file name has more than 255 bytes, and no text has fewer bytes of UTF-8 than units of
// UTF-16: a very long name is cut to that at once, so the shortening never crawls.
void ShortenName(QString& name)
{
    constexpr qsizetype MaxFileNameBytes = 255;
    if (name.size() <= MaxFileNameBytes)
        return ChopLastCharacter(name);
    name.truncate(MaxFileNameBytes);
    if (name.back().isHighSurrogate())
        name.chop(1);
}

// A device name is a device word alone or before blanks or a dot; a "_" after the word ends it.
QString WithoutDeviceName(QString name)
{
    const auto wordEnd = std::find_if_not(name.cbegin(), name.cend(),
                                          [](QChar ch) { return ch.isLetterOrNumber(); });
    return name.insert(wordEnd - name.cbegin(), u'_');
}

// Each step mends the first problem the name check finds, until it finds none.
QString PlainGroupName(const QString& name)
{
    QString plain = name.trimmed();
    QChar forbidden;
    for (NameProblem problem = FindNameProblem(plain, &forbidden); problem != NameProblem::None;
         problem = FindNameProblem(plain, &forbidden))
    {
        switch (problem)
        {
        case NameProblem::Empty:
            plain = CVemoAccount::DefaultGroupName;
            break;
        case NameProblem::Character:
        case NameProblem::InvisibleCharacter:
            plain.replace(forbidden, u'_');
            break;
        case NameProblem::TrailingDotOrBlank:
            ChopLastCharacter(plain);
            break;
        case NameProblem::TooLong:
            ShortenName(plain);
            break;
        case NameProblem::DeviceName:
            plain = WithoutDeviceName(plain);
            break;
        case NameProblem::None:
            break;
        }
    }
    return plain;
}
} // namespace

bool SameGroupName(const QString& a, const QString& b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](QChar x, QChar y) { return FoldAscii(x) == FoldAscii(y); });
}

QString NameRefusal(const QString& name, NameKind kind)
{
    const QString noun =
        kind == NameKind::Group ? QStringLiteral("group") : QStringLiteral("account");
    const QString aNoun =
        (kind == NameKind::Group ? QStringLiteral("a ") : QStringLiteral("an ")) + noun;
    QChar forbidden;
    switch (FindNameProblem(name, &forbidden))
    {
    case NameProblem::None:
        return {};
    case NameProblem::Empty:
        return QStringLiteral("You must enter %1 name.").arg(aNoun);
    case NameProblem::Character:
        return QStringLiteral(
                   "You must use %1 name without any of the characters \\ / : * ? \" < > |.")
            .arg(aNoun);
    case NameProblem::InvisibleCharacter:
        return QStringLiteral("You must use %1 name without invisible characters or characters "
                              "that turn text around; this one has U+%2.")
            .arg(aNoun, QString::number(forbidden.unicode(), 16).toUpper().rightJustified(4, u'0'));
    case NameProblem::TrailingDotOrBlank:
        return QStringLiteral("You must use %1 name that doesn't end with a period or a space.")
            .arg(aNoun);
    case NameProblem::DeviceName:
        return QStringLiteral("You must use another %1 name: \"%2\" is the name of a device on "
                              "Windows.")
            .arg(noun, name);
    case NameProblem::TooLong:
        return QStringLiteral("You must use a shorter %1 name: this one is too long to be a file "
                              "name.")
            .arg(noun);
    }
    return {};
}

QString FindEntryNamed(const QString& folder, const QString& name)
{
    const QStringList entries = ListFolderEntries(folder);
    const auto found =
        std::find_if(entries.cbegin(), entries.cend(),
                     [&](const QString& entry) { return SameGroupName(entry, name); });
    return found == entries.cend() ? QString() : *found;
}

bool IsGroupNameFree(const QString& name, const QStringList& groupNames,
                     const QStringList& folderEntries, const QString& renamedGroup)
{
    if (!IsPlainFileName(name))
        return false;
    const bool takenByGroup =
        std::any_of(groupNames.cbegin(), groupNames.cend(),
                    [&](const QString& group)
                    {
                        return SameGroupName(group, name) &&
                               (renamedGroup.isEmpty() || !SameGroupName(group, renamedGroup));
                    });
    const QString fileName = name + GroupFileExtension;
    const QString ownFile = renamedGroup.isEmpty() ? QString() : renamedGroup + GroupFileExtension;
    const bool takenByEntry = std::any_of(
        folderEntries.cbegin(), folderEntries.cend(),
        [&](const QString& entry) { return entry != ownFile && SameGroupName(entry, fileName); });
    return !takenByGroup && !takenByEntry;
}

QString CleanGroupName(const QString& name, const QStringList& groupNames)
{
    const QString plain = PlainGroupName(name);
    QString clean = plain;
    for (int number = 2; !IsGroupNameFree(clean, groupNames, {}); ++number)
    {
        // The number stays whole; a long name gives way to it.
        const QString suffix = u' ' + QString::number(number);
        QString base = plain;
        while (FindNameProblem(base + suffix) == NameProblem::TooLong)
            ChopLastCharacter(base);
        clean = base + suffix;
    }
    return clean;
}
