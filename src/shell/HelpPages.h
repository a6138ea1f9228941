#pragma once

#include <QLocale>
#include <QString>

class CUrlOpener;
class QWidget;

// The help's first page, in the user's language where it is translated, otherwise in English:
// beside the program in a build, in the data folder once installed. Empty when neither has it.
QString FindHelpContents(const QLocale& locale = QLocale());

// Opens the page in the desktop's browser; says so when it cannot, which may be only once the
// opener has looked for a browser.
void OpenHelp(QWidget* parent, const QString& contents, CUrlOpener& opener);
