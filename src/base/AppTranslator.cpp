#include "AppTranslator.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>

namespace
{
// Embedded in the program, so there is no path to get wrong.
const QString ProgramFolder = QStringLiteral(":/i18n");

bool IsEnglish(const QString& language)
{
    return language == QLatin1String("en") || language.startsWith(QLatin1String("en_"));
}
} // namespace

CAppTranslator::CAppTranslator(const QLocale& locale)
{
    for (const QString& language : PreferredLanguages(locale))
    {
        // The exact name: the loader's own fallbacks would let "de_AT" pass for "de".
        const QString file = ProgramFolder + QStringLiteral("/vemo_") + language + ".qm";
        if (QFileInfo::exists(file) && m_program.load(file))
        {
            Install(language);
            return;
        }
    }
}

// The program's texts are loaded; Qt's follow in the same language.
void CAppTranslator::Install(const QString& language)
{
    m_strLanguage = language;
    const bool toolkit = m_toolkit.load(QStringLiteral("qtbase_") + language,
                                        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Before the application starts there is nothing to install into; Translate answers then.
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::installTranslator(&m_program);
    if (toolkit)
        QCoreApplication::installTranslator(&m_toolkit);
}

QStringList CAppTranslator::PreferredLanguages(const QLocale& locale)
{
    QStringList languages;
    // The C locale reads English, whatever LANGUAGE asks for, as the C library has it.
    if (locale.language() == QLocale::C)
        return languages;
    for (QString language : locale.uiLanguages())
    {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        if (IsEnglish(language))
            break;
        for (;;)
        {
            if (!languages.contains(language))
                languages.append(language);
            const qsizetype cut = language.lastIndexOf(QLatin1Char('_'));
            if (cut < 0)
                break;
            language.truncate(cut);
        }
    }
    return languages;
}

QString CAppTranslator::Translate(const char* context, const char* text) const
{
    const QString translated = m_program.translate(context, text);
    return translated.isEmpty() ? QString::fromUtf8(text) : translated;
}
