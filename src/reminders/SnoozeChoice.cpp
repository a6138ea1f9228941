/*
 * Builds the Snooze button and the combo of how long to snooze, whose items carry CSnoozeTime
 * choices as their data. The choice stored in the settings is selected at start. Pressing the
 * button stores the current choice, then emits Snoozed with the end time that Until computes from
 * the clock's present time.
 */
#include "SnoozeChoice.h"

#include "SnoozeTime.h"
#include "base/Clock.h"
#include "base/Settings.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

CSnoozeChoice::CSnoozeChoice(QWidget* parent)
    : QWidget(parent)
    , m_pCombo(new QComboBox(this))
{
    setObjectName(QStringLiteral("snoozeChoice"));
    auto* button = new QPushButton(tr("&Snooze"), this);
    button->setObjectName(QStringLiteral("snoozeButton"));
    button->setAutoDefault(false);
    m_pCombo->setObjectName(QStringLiteral("snoozeCombo"));
    m_pCombo->setAccessibleName(tr("Snooze for"));
    // The popup list gets the same name, so an assistive tool that reaches the open list still
    // announces what it chooses.
    m_pCombo->view()->setAccessibleName(m_pCombo->accessibleName());
    for (const int choice : CSnoozeTime::Choices())
        m_pCombo->addItem(ChoiceText(choice), choice);
    const int last = m_pCombo->findData(GetSettings().GetSnoozeChoice(CSnoozeTime::DefaultChoice));
    // A stored value that is none of Choices makes findData return -1, and then the default of 10
    // minutes is selected.
    m_pCombo->setCurrentIndex(last >= 0 ? last : m_pCombo->findData(CSnoozeTime::DefaultChoice));
    connect(button, &QPushButton::clicked, this, &CSnoozeChoice::Snooze);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button);
    layout->addWidget(m_pCombo);
}

qint64 CSnoozeChoice::Until() const
{
    return CSnoozeTime::Until(GetClock().Now(), m_pCombo->currentData().toInt());
}

QString CSnoozeChoice::ChoiceText(int choice)
{
    if (choice == CSnoozeTime::TomorrowMorning)
        return tr("until tomorrow 09:00");
    // TomorrowMorning is 0, so it is tested first. Then 60 gets its own wording, and every other
    // choice uses the plural %n form, e.g. 15 gives "15 minutes".
    return choice == 60 ? tr("1 hour") : tr("%n minutes", nullptr, choice);
}

void CSnoozeChoice::Snooze()
{
    // Stored first, so the next alert offers this choice again.
    GetSettings().SetSnoozeChoice(m_pCombo->currentData().toInt());
    emit Snoozed(Until());
}
