/*
 * The Mail tab edits three settings: a sender name, an address to always send to, and text put at
 * the start of every message. Each of the last two has a check box, but no separate on/off flag is
 * stored. An empty stored text means the box is off. OnSetActive loads the values when the page is
 * first shown, and OnOK writes them back.
 */
#include "PrefMailPage.h"

#include "base/Settings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CPrefMailPage::CPrefMailPage(QWidget* parent)
    : CVemoPropertyPage(parent)
{
    auto* box = new QGroupBox(tr("Mail Properties"), this);
    m_pFrom = NamedEdit("fromEdit", box);
    m_pSendTo = NamedCheck(tr("&Always send to this address:"), "sendToCheck", box);
    m_pTo = NamedEdit("toEdit", box);
    m_pAddendum =
        NamedCheck(tr("A&ppend this to the beginning of every message:"), "addendumCheck", box);
    m_pAddendumText = NamedEdit("addendumEdit", box);

    auto* fromLabel = new QLabel(tr("Sender Name (optional):"), box);
    fromLabel->setBuddy(m_pFrom);
    // The two edits have no label of their own, so their accessible names come from the check
    // boxes' captions with the '&' removed.
    NameAfterCheck(m_pTo, m_pSendTo);
    NameAfterCheck(m_pAddendumText, m_pAddendum);

    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(fromLabel);
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_pFrom, m_pSendTo, m_pTo, m_pAddendum, m_pAddendumText})
        boxLayout->addWidget(control);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addStretch();

    // clicked fires only on a user's click, not on setChecked, so OnSetActive sets the edits'
    // enabled state itself.
    connect(m_pSendTo, &QCheckBox::clicked, m_pTo, &QLineEdit::setEnabled);
    connect(m_pAddendum, &QCheckBox::clicked, m_pAddendumText, &QLineEdit::setEnabled);
}

void CPrefMailPage::OnSetActive()
{
    CSettings& settings = GetSettings();
    m_pFrom->setText(settings.GetMailFrom());
    m_pTo->setText(settings.GetMailTo());
    m_pAddendumText->setText(settings.GetAddendum());
    // The box is derived from the stored text: an empty address leaves it unchecked and the edit
    // disabled.
    m_pSendTo->setChecked(!m_pTo->text().isEmpty());
    m_pAddendum->setChecked(!m_pAddendumText->text().isEmpty());
    m_pTo->setEnabled(m_pSendTo->isChecked());
    m_pAddendumText->setEnabled(m_pAddendum->isChecked());
}

void CPrefMailPage::OnOK()
{
    CSettings& settings = GetSettings();
    // An unchecked box stores an empty string, which the next OnSetActive reads back as unchecked,
    // so the typed address is dropped.
    settings.SetMailTo(m_pSendTo->isChecked() ? m_pTo->text() : QString());
    settings.SetMailFrom(m_pFrom->text());
    settings.SetAddendum(m_pAddendum->isChecked() ? m_pAddendumText->text() : QString());
}
