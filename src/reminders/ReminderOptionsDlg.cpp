/*
 * Edits a reminder's sound, message box, mail, repeat period and lead time in a dialog. The
 * constructor copies the spec into plain members, builds the controls and shows the members in
 * them. TakeControls and ShowMembers move values between members and controls in each direction,
 * and the handlers work on the members rather than reading the controls. OnOK turns the members
 * back into a repeat code and a lead in seconds, warns when mail cannot be sent, and accepts.
 * CopyTo then writes those five values into a spec.
 */
#include "ReminderOptionsDlg.h"

#include "SendmailTransport.h"
#include "base/Settings.h"
#include "shell/VemoMessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
// The text is only marked for translation here and is translated with tr under the dialog's
// context where it is shown.
const char* const NoMailRecipient = QT_TRANSLATE_NOOP(
    "CReminderOptionsDlg",
    "You have requested that E-Mail be sent to remind you, but you haven't specified an E-Mail "
    "recipient.\nTo do so, select Account->Preferences and enter a mail recipient under the Mail "
    "tab in the Preferences dialog.");
const char* const NoMailProgram = QT_TRANSLATE_NOOP(
    "CReminderOptionsDlg",
    "You have requested that E-Mail be sent to remind you, but there is no mail program on this "
    "computer for Vemo to send it with.\nTo send reminder E-Mail, install a mail program that "
    "provides sendmail, such as msmtp-mta.");

// This matches what QButtonGroup::checkedId returns when no period button is checked.
constexpr int NoPeriod = -1;
// Far beyond any lead that fits; the reading stops growing there.
constexpr qint64 MinutesCeiling = qint64(1) << 40;

// As the C library's atoi reads: blanks, a sign, then digits up to the first other character.
qint64 ReadMinutes(const QString& text)
{
    // For " -15min", the blanks are skipped, the sign is noted, and 1 and then 15 are read before
    // "m" stops the loop, giving -15. Text with no digits gives 0.
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    const bool negative = at < text.size() && text[at] == u'-';
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        ++at;
    qint64 minutes = 0;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
        minutes = qMin(minutes * 10 + (text[at].unicode() - u'0'), MinutesCeiling);
    return negative ? -minutes : minutes;
}

bool EndsWithLetter(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar last = text.back();
    // Only ASCII letters count here; digits, blanks and other characters leave the text as it
    // stands.
    return (last >= u'A' && last <= u'Z') || (last >= u'a' && last <= u'z');
}

QCheckBox* NamedCheck(const char* text, const char* name, QWidget* parent)
{
    // tr with the dialog's context matches the context under which QT_TR_NOOP marks the texts
    // inside the dialog's own members.
    auto* check = new QCheckBox(CReminderOptionsDlg::tr(text), parent);
    check->setObjectName(QString::fromLatin1(name));
    return check;
}
} // namespace

CReminderOptionsDlg::CReminderOptionsDlg(const CReminderSpec& reminder, QWidget* parent)
    : CVemoDialog(parent)
    , m_bSound(reminder.m_bSound)
    , m_bMessageBox(reminder.m_bMessageBox)
    , m_bRepeat(reminder.m_nRepeat != CReminderSpec::RepeatNone ? 1 : 0)
    , m_bMail(reminder.m_bMail)
    , m_nLeadSeconds(reminder.m_nLeadSeconds)
    , m_nRepeat(reminder.m_nRepeat)
{
    setWindowTitle(tr("Reminder Options"));
    CreateControls();
    // Repeat codes RepeatDay to RepeatYear map to button ids 0 to 3, and any other repeating code
    // shows as Day. When the reminder does not repeat, m_nPeriod is left unchanged.
    if (m_bRepeat)
        m_nPeriod = m_nRepeat >= CReminderSpec::RepeatDay && m_nRepeat <= CReminderSpec::RepeatYear
                        ? m_nRepeat - CReminderSpec::RepeatDay
                        : 0;
    // This is integer division: a lead of 90 seconds shows as 1, and OnOK rebuilds the lead from
    // the minutes shown.
    m_strMinutes = QString::number(m_nLeadSeconds / 60);
    ShowMembers();
    // The period buttons start out enabled only when the reminder repeats.
    UpdatePeriodButtons();
}

void CReminderOptionsDlg::CreateControls()
{
    m_pSoundCheck = NamedCheck(QT_TR_NOOP("&Play a sound to remind me"), "soundCheck", this);
    m_pMessageBoxCheck =
        NamedCheck(QT_TR_NOOP("&Display message box to remind me"), "messageBoxCheck", this);
    m_pMailCheck = NamedCheck(QT_TR_NOOP("Remind me with &E-Mail"), "mailCheck", this);

    auto* repeatBox = new QGroupBox(this);
    //: Followed by the choice of a day, week, month or year.
    m_pRepeatCheck = NamedCheck(QT_TR_NOOP("Remind &me every..."), "repeatCheck", repeatBox);
    m_pPeriodButtons = new QButtonGroup(this);
    auto* periods = new QHBoxLayout;
    const char* const periodTexts[] = {QT_TR_NOOP("D&ay"), QT_TR_NOOP("&Week"),
                                       QT_TR_NOOP("M&onth"), QT_TR_NOOP("&Year")};
    const char* const periodNames[] = {"dayRadio", "weekRadio", "monthRadio", "yearRadio"};
    for (int period = 0; period < 4; ++period)
    {
        auto* button = new QRadioButton(tr(periodTexts[period]), repeatBox);
        button->setObjectName(QString::fromLatin1(periodNames[period]));
        // The button id is the offset from RepeatDay that the constructor and OnOK compute with.
        m_pPeriodButtons->addButton(button, period);
        periods->addWidget(button);
    }
    periods->addStretch(1);
    auto* repeatLayout = new QVBoxLayout(repeatBox);
    repeatLayout->addWidget(m_pRepeatCheck);
    repeatLayout->addLayout(periods);

    m_pMinutesEdit = new QLineEdit(this);
    m_pMinutesEdit->setObjectName(QStringLiteral("minutesEdit"));
    //: Before a field of minutes, followed by "minutes before the Do By time".
    auto* remindLabel = new QLabel(tr("&Remind me"), this);
    remindLabel->setBuddy(m_pMinutesEdit);
    auto* minutesRow = new QHBoxLayout;
    minutesRow->addWidget(remindLabel);
    minutesRow->addWidget(m_pMinutesEdit);
    //: After "Remind me" and a field of minutes.
    minutesRow->addWidget(new QLabel(tr("minutes before the Do By time"), this), 1);

    QDialogButtonBox* buttons = MakeOkCancelButtons();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pSoundCheck);
    layout->addWidget(m_pMessageBoxCheck);
    layout->addWidget(m_pMailCheck);
    layout->addWidget(repeatBox);
    layout->addLayout(minutesRow);
    layout->addWidget(buttons);

    // clicked is emitted for the user's click but not for setChecked in ShowMembers. The members
    // are taken first because UpdatePeriodButtons reads m_bRepeat, not the check box.
    connect(m_pRepeatCheck, &QCheckBox::clicked, this,
            [this]
            {
                TakeControls();
                UpdatePeriodButtons();
            });
    // Unlike textChanged, textEdited is not emitted by setText, so the ShowMembers call inside
    // OnMinutesEdited does not call back into it.
    connect(m_pMinutesEdit, &QLineEdit::textEdited, this, &CReminderOptionsDlg::OnMinutesEdited);
    connect(buttons, &QDialogButtonBox::accepted, this, &CReminderOptionsDlg::OnOK);
}

void CReminderOptionsDlg::ShowMembers()
{
    m_pSoundCheck->setChecked(m_bSound != 0);
    m_pMessageBoxCheck->setChecked(m_bMessageBox != 0);
    m_pMailCheck->setChecked(m_bMail != 0);
    m_pRepeatCheck->setChecked(m_bRepeat != 0);
    // No button at all is a state an exclusive group cannot take by unchecking.
    m_pPeriodButtons->setExclusive(false);
    for (QAbstractButton* button : m_pPeriodButtons->buttons())
        button->setChecked(m_pPeriodButtons->id(button) == m_nPeriod);
    m_pPeriodButtons->setExclusive(true);
    m_pMinutesEdit->setText(m_strMinutes);
}

void CReminderOptionsDlg::TakeControls()
{
    m_bSound = m_pSoundCheck->isChecked() ? 1 : 0;
    m_bMessageBox = m_pMessageBoxCheck->isChecked() ? 1 : 0;
    m_bMail = m_pMailCheck->isChecked() ? 1 : 0;
    m_bRepeat = m_pRepeatCheck->isChecked() ? 1 : 0;
    // The result is -1 when no period is checked, which is NoPeriod.
    m_nPeriod = m_pPeriodButtons->checkedId();
    m_strMinutes = m_pMinutesEdit->text();
}

void CReminderOptionsDlg::UpdatePeriodButtons()
{
    for (QAbstractButton* button : m_pPeriodButtons->buttons())
        button->setEnabled(m_bRepeat != 0);
}

void CReminderOptionsDlg::OnMinutesEdited()
{
    TakeControls();
    if (!EndsWithLetter(m_strMinutes))
        return;
    // For example, typing "15m" turns the field into "0". The other controls are rewritten with
    // the values just taken from them, so only the field changes.
    m_strMinutes = QStringLiteral("0");
    ShowMembers();
}

void CReminderOptionsDlg::OnOK()
{
    TakeControls();
    // Repeating with no period checked saves as RepeatDay; otherwise the checked id is added to
    // RepeatDay, so Month, id 2, gives RepeatDay + 2.
    if (!m_bRepeat)
        m_nRepeat = CReminderSpec::RepeatNone;
    else
        m_nRepeat = CReminderSpec::RepeatDay + (m_nPeriod == NoPeriod ? 0 : m_nPeriod);
    m_nLeadSeconds = CReminderSpec::LeadSecondsFromMinutes(ReadMinutes(m_strMinutes));
    // Warnings only: the reminder is kept as chosen.
    if (m_bMail && CSendmailTransport::SendmailProgram().isEmpty())
        ShowVemoMessage(this, tr(NoMailProgram), IUserPrompts::NoIcon);
    // This is checked apart from the mail program, so both messages can appear one after the
    // other.
    if (m_bMail && GetSettings().GetMailTo().isEmpty())
        ShowVemoMessage(this, tr(NoMailRecipient), IUserPrompts::NoIcon);
    accept();
}

void CReminderOptionsDlg::CopyTo(CReminderSpec& reminder) const
{
    // Only these five fields are written; anything else in the spec keeps its value.
    reminder.m_bSound = m_bSound;
    reminder.m_bMessageBox = m_bMessageBox;
    reminder.m_bMail = m_bMail;
    reminder.m_nLeadSeconds = m_nLeadSeconds;
    reminder.m_nRepeat = m_nRepeat;
}
