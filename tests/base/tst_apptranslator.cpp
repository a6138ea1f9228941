/*
 * Checks that CAppTranslator picks the program's language from a locale and that the stock dialog
 * texts follow the same choice. Each data row gives a locale, the language GetLanguage should
 * report (empty when none is chosen), and the text a Cancel button should show. The test builds
 * the translator for the row's locale and, while it exists, reads the Cancel button of a new
 * button box.
 */
#include "base/AppTranslator.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

class TestAppTranslator : public QObject
{
    Q_OBJECT

private slots:
    void languageFollowsTheLocale_data();
    void languageFollowsTheLocale();
};

void TestAppTranslator::languageFollowsTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("cancel");

    QTest::newRow("German") << "de_DE"
                            << "de"
                            << "Abbrechen";
    // A regional variant is expected to fall back to the plain language's translation.
    QTest::newRow("German of Austria") << "de_AT"
                                       << "de"
                                       << "Abbrechen";
    QTest::newRow("French") << "fr_FR"
                            << "fr"
                            << "Annuler";
    // Qt has Swedish, the program has not: its dialogs stay English with the rest.
    QTest::newRow("no file") << "sv_SE"
                             << ""
                             << "Cancel";
    QTest::newRow("English") << "en_GB"
                             << ""
                             << "Cancel";
    // English and the C locale both expect no language and the untranslated button text.
    QTest::newRow("C") << "C"
                       << ""
                       << "Cancel";
}

void TestAppTranslator::languageFollowsTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QFETCH(QString, cancel);

    // The translator stays alive through both checks; the button box is built after it so that its
    // text reflects the chosen language.
    const CAppTranslator translator{QLocale(locale)};
    QCOMPARE(translator.GetLanguage(), language);
    const QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), cancel);
}

QTEST_MAIN(TestAppTranslator)
#include "tst_apptranslator.moc"
