/*
 * Finds the help's contents page and opens it through a URL opener, warning the user when that
 * cannot be done. FindHelpContents returns the first existing page over the preferred languages
 * and then the untranslated folder, trying each candidate folder under the program's own folder.
 * OpenHelp checks the file exists before passing it on, and learns the opener's result through a
 * callback.
 */
#include "HelpPages.h"

#include "VemoMessageBox.h"
#include "base/AppTranslator.h"
#include "base/UrlOpener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

namespace
{
const char* const HelpFailed = QT_TRANSLATE_NOOP(
    "HelpPages", "Vemo was not able to open the help file.\n\n Tip : Make sure that you have a "
                 "web browser installed on your system (e.g. Firefox or Chromium).");
const char* const HelpFolders[] = {"help", "../share/vemo/help"};
const QString ContentsPage = QStringLiteral("contents.html");
} // namespace

QString FindHelpContents(const QLocale& locale)
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    // The English pages sit at the top of the help folder, the translated ones in a folder each.
    const QStringList languages = CAppTranslator::PreferredLanguages(locale) << QString();
    for (const QString& language : languages)
    {
        for (const char* folder : HelpFolders)
        {
            const QString page = programFolder.filePath(QLatin1String(folder) + QLatin1Char('/') +
                                                        language + QLatin1Char('/') + ContentsPage);
            if (QFileInfo(page).isFile())
                return QDir::cleanPath(page);
        }
    }
    return QString();
}

void OpenHelp(QWidget* parent, const QString& contents, CUrlOpener& opener)
{
    // The opener may report failure only later, so the parent is held as a QPointer, which becomes
    // null rather than dangling if the window is destroyed first.
    const auto sayItFailed = [owner = QPointer<QWidget>(parent)]
    {
        ShowVemoMessage(owner, QCoreApplication::translate("HelpPages", HelpFailed),
                        IUserPrompts::Exclamation);
    };
    if (contents.isEmpty() || !QFileInfo(contents).isFile())
        return sayItFailed();
    // The completion lambda holds its own copy of sayItFailed, so it stays usable after this
    // function returns.
    opener.Open(QUrl::fromLocalFile(contents),
                [sayItFailed](bool opened)
                {
                    if (!opened)
                        sayItFailed();
                });
}
