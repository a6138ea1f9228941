/*
 * Drives the sticky look dialog through its buttons and checks what the sample edit shows and what
 * the dialog's members hold after OK or Cancel. The colour and font pickers are replaced by
 * lambdas that record the value each was offered and hand back answers queued by the test. For
 * each test, init makes a fresh home and a dialog opened on known colours and a known font, and
 * cleanup destroys the dialog before the home. A test must queue picker answers before the click
 * that asks for them, because each picker call takes the first queued answer.
 */
#include "FindWidget.h"
#include "TestHome.h"
#include "base/Settings.h"
#include "shell/GuiFont.h"
#include "stickies/StickyEdit.h"
#include "stickies/StickyLookDlg.h"

#include <QFontDatabase>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace
{
// The colours are in the packed form FromColorRef reads: red in the low byte, green in the next
// byte, blue in the third.
constexpr quint32 OpeningBack = 0x0080FFFF;
constexpr quint32 OpeningText = 0x00004080;
constexpr quint32 StoredBack = 0x00C0FFC0;
constexpr quint32 StoredText = 0x00800000;
const QColor PickedColor(0x12, 0x34, 0x56);
// This packs PickedColor: red 0x12 in the low byte, green 0x34 next, blue 0x56 third, so
// FromColorRef(PickedColorRef) equals PickedColor.
constexpr quint32 PickedColorRef = 0x00563412;

// Only height, weight and face are set; every other field keeps CLogFont's defaults.
CLogFont Font(const char* face, qint32 height, qint32 weight)
{
    CLogFont font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.SetFaceName(QString::fromLatin1(face));
    return font;
}

// The description of the font the sample draws with, to compare with what it was given.
CLogFont Drawn(const QWidget& sample)
{
    return LogFontFromFont(sample.font());
}

// The description is passed through a QFont and back so that it goes through the same conversions
// as Drawn. Fields that the conversion drops or normalises then compare equal on both sides.
CLogFont DrawnFrom(const CLogFont& font)
{
    return LogFontFromFont(FontFromLogFont(font));
}

void Click(CStickyLookDlg& dialog, const char* name)
{
    QTest::mouseClick(&Find<QPushButton>(dialog, name), Qt::LeftButton);
}

// Colours as the sample shows them: text and background, in the items' byte order.
QPair<QColor, QColor> Shown(const CStickyEdit& sample)
{
    return {sample.palette().color(QPalette::Text), sample.palette().color(QPalette::Base)};
}

QColor FromColorRef(quint32 color)
{
    // Bits 0-7 give red, bits 8-15 green and bits 16-23 blue; the top byte is ignored.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}
} // namespace

class TestStickyLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void okAtOnceReturnsTheCallersLook();
    void pickedColorShowsAtOnceAndReturnsOnOk_data();
    void pickedColorShowsAtOnceAndReturnsOnOk();
    void pickedFontShowsAtOnceAndReturnsOnOk();
    void cancelledPickerChangesNothing_data();
    void cancelledPickerChangesNothing();
    void useDefaultsTakesTheStoredDefaults();
    void useDefaultsWithNothingStoredKeepsOpeningColors();
    void cancelLeavesTheCallersLook();

private:
    // The sample edit is looked up by object name on each call, so it always belongs to the
    // current test's dialog.
    CStickyEdit& Sample() { return Find<CStickyEdit>(*m_dialog, "sampleEdit"); }
    void ShowsThenReturns(quint32 back, quint32 text, const CLogFont& font);
    void MembersUntouched();

    std::unique_ptr<CTestHome> m_home;
    std::unique_ptr<CStickyLookDlg> m_dialog;
    // This opening font goes into every dialog in init, and MembersUntouched compares the dialog's
    // font against it.
    const CLogFont m_openingFont = Font("Courier New", -13, 400);
    // Each colour-picker call takes one answer, so a test queues one answer for each colour-button
    // click that reaches the picker.
    QList<QColor> m_colorAnswers;
    QList<QColor> m_colorsOffered;
    // A nullopt answer stands for a font picker the user cancelled, as
    // cancelledPickerChangesNothing uses it.
    QList<std::optional<QFont>> m_fontAnswers;
    QList<QFont> m_fontsOffered;
};

void TestStickyLook::initTestCase()
{
    // Runs once, before any test creates a dialog.
    InstallGuiDefaultFontProvider();
}

void TestStickyLook::init()
{
    // A fresh home is made for each test before its dialog, and cleanup destroys it after the
    // dialog.
    m_home = std::make_unique<CTestHome>();
    m_colorAnswers.clear();
    m_colorsOffered.clear();
    m_fontAnswers.clear();
    m_fontsOffered.clear();
    m_dialog = std::make_unique<CStickyLookDlg>();
    // The members are set before show(), so the sample drawn once the window is exposed reflects
    // them; ShowsThenReturns checks that it does.
    m_dialog->m_crBack = OpeningBack;
    m_dialog->m_crText = OpeningText;
    m_dialog->m_lfFont = m_openingFont;
    m_dialog->m_pickColor = [this](const QColor& initial, QWidget*)
    {
        m_colorsOffered.append(initial);
        return m_colorAnswers.takeFirst();
    };
    m_dialog->m_pickFont = [this](const QFont& initial, QWidget*)
    {
        m_fontsOffered.append(initial);
        return m_fontAnswers.takeFirst();
    };
    m_dialog->show();
    // If the window is never exposed, this fails the test before its body runs.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void TestStickyLook::cleanup()
{
    // The dialog goes first because it is built while the home exists.
    m_dialog.reset();
    m_home.reset();
}

// The sample shows the look, and OK hands that look back.
void TestStickyLook::ShowsThenReturns(quint32 back, quint32 text, const CLogFont& font)
{
    // Shown returns text before base, so the expected pair puts text first even though the
    // parameters list back first.
    QCOMPARE(Shown(Sample()), qMakePair(FromColorRef(text), FromColorRef(back)));
    QCOMPARE(Drawn(Sample()), DrawnFrom(font));
    Click(*m_dialog, "okButton");
    // After OK, the members must hold exactly the look the sample showed.
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_dialog->m_crBack, back);
    QCOMPARE(m_dialog->m_crText, text);
    QCOMPARE(m_dialog->m_lfFont, font);
}

void TestStickyLook::MembersUntouched()
{
    QCOMPARE(m_dialog->m_crBack, OpeningBack);
    QCOMPARE(m_dialog->m_crText, OpeningText);
    QCOMPARE(m_dialog->m_lfFont, m_openingFont);
}

void TestStickyLook::okAtOnceReturnsTheCallersLook()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Vemo - Sticky Colors And Font"));
    QCOMPARE(Sample().toPlainText(), QStringLiteral("This is a test."));
    ShowsThenReturns(OpeningBack, OpeningText, m_openingFont);
}

void TestStickyLook::pickedColorShowsAtOnceAndReturnsOnOk_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<quint32>("back");
    QTest::addColumn<quint32>("text");
    QTest::addColumn<quint32>("offered");
    // Each row clicks one colour button. The offered column is the colour that button's member
    // held at opening, and only that member ends up as PickedColorRef.
    QTest::newRow("text colour") << QByteArray("textColorButton") << OpeningBack << PickedColorRef
                                 << OpeningText;
    QTest::newRow("background colour")
        << QByteArray("backColorButton") << PickedColorRef << OpeningText << OpeningBack;
}

void TestStickyLook::pickedColorShowsAtOnceAndReturnsOnOk()
{
    QFETCH(QByteArray, button);
    QFETCH(quint32, back);
    QFETCH(quint32, text);
    QFETCH(quint32, offered);
    m_colorAnswers = {PickedColor};

    Click(*m_dialog, button.constData());

    QCOMPARE(m_colorsOffered, QList<QColor>{FromColorRef(offered)});
    // A pick changes only the sample; the members keep the opening look until OK.
    MembersUntouched();
    ShowsThenReturns(back, text, m_openingFont);
}

void TestStickyLook::pickedFontShowsAtOnceAndReturnsOnOk()
{
    QFont picked = FontFromLogFont(Font("Serif", -24, 700));
    // Italic is set on top of the converted font so that the check after OK shows italic survives
    // the round trip to LogFontFromFont.
    picked.setItalic(true);
    m_fontAnswers = {picked};

    Click(*m_dialog, "fontButton");

    // The font picker must be offered the opening font, converted to a QFont.
    QCOMPARE(m_fontsOffered, QList<QFont>{FontFromLogFont(m_openingFont)});
    MembersUntouched();
    ShowsThenReturns(OpeningBack, OpeningText, LogFontFromFont(picked));
}

void TestStickyLook::cancelledPickerChangesNothing_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::newRow("text colour") << QByteArray("textColorButton");
    QTest::newRow("background colour") << QByteArray("backColorButton");
    QTest::newRow("font") << QByteArray("fontButton");
}

void TestStickyLook::cancelledPickerChangesNothing()
{
    QFETCH(QByteArray, button);
    // A cancel answer is queued for both kinds of picker, so whichever picker the row's button
    // opens is cancelled; the other queue is left unused.
    m_colorAnswers = {QColor()};
    m_fontAnswers = {std::nullopt};

    Click(*m_dialog, button.constData());

    ShowsThenReturns(OpeningBack, OpeningText, m_openingFont);
}

void TestStickyLook::useDefaultsTakesTheStoredDefaults()
{
    const CLogFont storedFont = Font("Monospace", -16, 700);
    // The defaults are stored in the settings before the click, so the useDefaults button has
    // something to read.
    QVERIFY(GetSettings().SetStickyColors(StoredBack, StoredText));
    QVERIFY(GetSettings().SetStickyFont(storedFont));

    Click(*m_dialog, "useDefaultsButton");

    ShowsThenReturns(StoredBack, StoredText, storedFont);
}

void TestStickyLook::useDefaultsWithNothingStoredKeepsOpeningColors()
{
    // The colours are changed first, so the test shows that using defaults with nothing stored
    // brings back the opening colours rather than keeping the picks, while the font falls back to
    // the system general font.
    m_colorAnswers = {PickedColor, PickedColor};
    Click(*m_dialog, "textColorButton");
    Click(*m_dialog, "backColorButton");

    Click(*m_dialog, "useDefaultsButton");

    ShowsThenReturns(OpeningBack, OpeningText,
                     LogFontFromFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont)));
}

void TestStickyLook::cancelLeavesTheCallersLook()
{
    m_colorAnswers = {PickedColor, PickedColor};
    m_fontAnswers = {FontFromLogFont(Font("Serif", -24, 700))};
    Click(*m_dialog, "textColorButton");
    Click(*m_dialog, "backColorButton");
    Click(*m_dialog, "fontButton");

    // Cancel after picks of all three kinds must still leave every member at its opening value.
    Click(*m_dialog, "cancelButton");

    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    MembersUntouched();
}

QTEST_MAIN(TestStickyLook)
#include "tst_stickylook.moc"
