/*
 * Checks, compares and repairs group names, which also name files in the account folder.
 * Comparisons fold only ASCII letters, so "Work" and "WORK" match but accented letters must agree
 * exactly. FindNameProblem reports one problem at a time, and PlainGroupName mends them one by one
 * until none is left. CleanGroupName then adds a number until the name is free among the groups.
 * NameRefusal turns a problem into a translated sentence, and IsGroupNameFree tests a name against
 * both the group list and the folder's files.
 */
#include "GroupName.h"

#include "VemoAccount.h"
#include "base/PathUtils.h"

#include <QCoreApplication>

#include <algorithm>

namespace
{
// For example, 'Q' becomes 'q', while 'É' and every other non-ASCII unit are returned unchanged.
char16_t FoldAscii(QChar c)
{
    const char16_t unit = c.unicode();
    return unit >= u'A' && unit <= u'Z' ? char16_t(unit - u'A' + u'a') : unit;
}

const QString GroupFileExtension = QStringLiteral(".grp");

// Never half of a surrogate pair.
void ChopLastCharacter(QString& name)
{
    // A name that ends in a complete surrogate pair loses both units; any other last unit is
    // removed by itself.
    const bool pair =
        name.size() >= 2 && name.back().isLowSurrogate() && name[name.size() - 2].isHighSurrogate();
    name.chop(pair ? 2 : 1);
}

// No file name has more than 255 bytes, and no text has fewer bytes of UTF-8 than units of
// UTF-16: a very long name is cut to that at once, so the shortening never crawls.
void ShortenName(QString& name)
{
    // For example, a 300-unit name is cut to 255 units at once, and a trailing high surrogate is
    // then dropped; a 40-unit name loses one character per call.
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
    // The underscore goes after the leading run of letters and digits, so "CON.txt" becomes
    // "CON_.txt" and "COM1" becomes "COM1_".
    const auto wordEnd = std::find_if_not(name.cbegin(), name.cend(),
                                          [](QChar ch) { return ch.isLetterOrNumber(); });
    return name.insert(wordEnd - name.cbegin(), u'_');
}

// Each step mends the first problem the name check finds, until it finds none.
QString PlainGroupName(const QString& name)
{
    // For example, "  report. " is trimmed to "report.", and its trailing dot is then chopped to
    // give "report". A forbidden character is replaced everywhere it occurs in a single step.
    QString plain = name.trimmed();
    QChar forbidden;
    for (NameProblem problem = FindNameProblem(plain, &forbidden); problem != NameProblem::None;
         problem = FindNameProblem(plain, &forbidden))
    {
        switch (problem)
        {
        case NameProblem::Empty:
            // An empty name becomes the account's default group name, which the loop then checks
            // like any other name.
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
// A whole sentence for each kind of name, so that a translation words each its own way.
const char* RefusalText(NameProblem problem, NameKind kind)
{
    const bool group = kind == NameKind::Group;
    switch (problem)
    {
    case NameProblem::None:
        break;
    case NameProblem::Empty:
        return group ? QT_TRANSLATE_NOOP("GroupName", "You must enter a group name.")
                     : QT_TRANSLATE_NOOP("GroupName", "You must enter an account name.");
    case NameProblem::Character:
        return group ? QT_TRANSLATE_NOOP("GroupName", "You must use a group name without any of "
                                                      "the characters \\ / : * ? \" < > |.")
                     : QT_TRANSLATE_NOOP("GroupName", "You must use an account name without any "
                                                      "of the characters \\ / : * ? \" < > |.");
    case NameProblem::InvisibleCharacter:
        //: %1 is the character's code, such as 200E.
        return group ? QT_TRANSLATE_NOOP("GroupName",
                                         "You must use a group name without invisible characters "
                                         "or characters that turn text around; this one has U+%1.")
                     : QT_TRANSLATE_NOOP("GroupName",
                                         "You must use an account name without invisible "
                                         "characters or characters that turn text around; this "
                                         "one has U+%1.");
    case NameProblem::TrailingDotOrBlank:
        return group ? QT_TRANSLATE_NOOP("GroupName", "You must use a group name that doesn't end "
                                                      "with a period or a space.")
                     : QT_TRANSLATE_NOOP("GroupName", "You must use an account name that doesn't "
                                                      "end with a period or a space.");
    case NameProblem::DeviceName:
        return group ? QT_TRANSLATE_NOOP("GroupName", "You must use another group name: \"%1\" is "
                                                      "the name of a device on Windows.")
                     : QT_TRANSLATE_NOOP("GroupName", "You must use another account name: \"%1\" "
                                                      "is the name of a device on Windows.");
    case NameProblem::TooLong:
        return group ? QT_TRANSLATE_NOOP("GroupName", "You must use a shorter group name: this one "
                                                      "is too long to be a file name.")
                     : QT_TRANSLATE_NOOP("GroupName", "You must use a shorter account name: this "
                                                      "one is too long to be a file name.");
    }
    // No problem, or a value not listed, gives null, which NameRefusal turns into an empty
    // refusal.
    return nullptr;
}
} // namespace

bool SameGroupName(const QString& a, const QString& b)
{
    // Names of different lengths never match, since std::equal compares both ranges in full.
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](QChar x, QChar y) { return FoldAscii(x) == FoldAscii(y); });
}

// The key folds the same letters as SameGroupName, so two names match exactly when their keys are
// equal.
QString GroupNameKey(const QString& name)
{
    QString key = name;
    for (QChar& c : key)
        c = QChar(FoldAscii(c));
    return key;
}

QString NameRefusal(const QString& name, NameKind kind)
{
    QChar forbidden;
    const NameProblem problem = FindNameProblem(name, &forbidden);
    const char* text = RefusalText(problem, kind);
    if (!text)
        return {};
    const QString refusal = QCoreApplication::translate("GroupName", text);
    // The code of the single UTF-16 unit found is written in upper-case hex, padded to four
    // digits: 0xAD gives "00AD" and 0x200E gives "200E". The device name message quotes the whole
    // name, not only the device word.
    if (problem == NameProblem::InvisibleCharacter)
        return refusal.arg(
            QString::number(forbidden.unicode(), 16).toUpper().rightJustified(4, u'0'));
    return problem == NameProblem::DeviceName ? refusal.arg(name) : refusal;
}

QString FindEntryNamed(const QString& folder, const QString& name)
{
    // Returns the first matching entry spelled as the folder holds it, or an empty string when
    // none matches.
    const QStringList entries = ListFolderEntries(folder);
    const auto found =
        std::find_if(entries.cbegin(), entries.cend(),
                     [&](const QString& entry) { return SameGroupName(entry, name); });
    return found == entries.cend() ? QString() : *found;
}

bool IsGroupNameFree(const QString& name, const QStringList& groupNames,
                     const QStringList& folderEntries, const QString& renamedGroup)
{
    // A name that cannot be a plain file name is never free.
    if (!IsPlainFileName(name))
        return false;
    // The group being renamed does not block its own name, so renaming "Home" to "home" passes.
    // Its file "Home.grp" is also skipped, by exact comparison with ownFile.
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
    // The number starts at 2 and is rebuilt from the plain name each time, so if "Work" and "Work
    // 2" are taken the result is "Work 3". Only the group list is consulted here, not the folder.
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
