#pragma once

#include <QLocale>
#include <QStringList>
#include <QTranslator>

// The program's own texts and the toolkit's, in the user's language, installed into the running
// application for as long as this object lives. English is the texts in the source: it needs no
// file, and a language the program has no file for stays English, the toolkit's dialogs too, so
// no window mixes two languages.
class CAppTranslator
{
public:
    explicit CAppTranslator(const QLocale& locale = QLocale());
    CAppTranslator(const CAppTranslator&) = delete;
    CAppTranslator& operator=(const CAppTranslator&) = delete;

    // The languages the user reads, most wanted first and each followed by its more general
    // forms ("de_AT", "de"), up to the first that is English: texts in any later one are never
    // shown, as the source already answers.
    static QStringList PreferredLanguages(const QLocale& locale);

    // The language whose file was installed; empty for English.
    QString GetLanguage() const { return m_strLanguage; }
    // The program's text in that language, also before the application starts, when no
    // translation is installed yet.
    QString Translate(const char* context, const char* text) const;

private:
    void Install(const QString& language);

    QTranslator m_program;
    QTranslator m_toolkit;
    QString m_strLanguage;
};
