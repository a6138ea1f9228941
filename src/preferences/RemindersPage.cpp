/*
 * The Reminders tab holds one check box and a read-only sound path with a Browse button. The path
 * changes only through the file picker held in m_pickFile. An empty stored path means no sound,
 * and it also unchecks the box when the page loads.
 */
#include "RemindersPage.h"

#include "base/Settings.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// The filter is marked for translation under the page's context and translated with tr each time
// the picker opens.
const char* const SoundFilter =
    QT_TRANSLATE_NOOP("CRemindersPage", "Sound Files (*.wav);;All Files (*)");

QString PickSoundFile(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                        CRemindersPage::tr(SoundFilter));
}
} // namespace

CRemindersPage::CRemindersPage(QWidget* parent)
    : CVemoPropertyPage(parent)
    , m_pickFile(PickSoundFile)
    , m_pPlaySound(NamedCheck(tr("&Play this sound for reminders"), "playSoundCheck", this))
    , m_pSound(NamedEdit("soundEdit", this))
    , m_pBrowse(new QPushButton(tr("&Browse..."), this))
{
    // Read-only, so Browse is the only way to change the path.
    m_pSound->setReadOnly(true);
    NameAfterCheck(m_pSound, m_pPlaySound);
    m_pBrowse->setObjectName(QStringLiteral("browseButton"));
    auto* row = new QHBoxLayout;
    row->addWidget(m_pSound);
    row->addWidget(m_pBrowse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pPlaySound);
    layout->addLayout(row);
    layout->addStretch();
    // clicked is not raised by setChecked, so OnSetActive calls EnableSound itself to match the
    // controls to the loaded state.
    connect(m_pPlaySound, &QCheckBox::clicked, this, &CRemindersPage::EnableSound);
    connect(m_pBrowse, &QPushButton::clicked, this, &CRemindersPage::Browse);
}

void CRemindersPage::OnSetActive()
{
    m_pSound->setText(GetSettings().GetReminderSound());
    m_pPlaySound->setChecked(!m_pSound->text().isEmpty());
    EnableSound(m_pPlaySound->isChecked());
}

void CRemindersPage::EnableSound(bool enabled)
{
    m_pSound->setEnabled(enabled);
    m_pBrowse->setEnabled(enabled);
}

void CRemindersPage::Browse()
{
    // With no picker set, or when the dialog is cancelled, the path is empty and the old one is
    // kept.
    const QString path = m_pickFile ? m_pickFile(this) : QString();
    if (!path.isEmpty())
        m_pSound->setText(path);
}

void CRemindersPage::OnOK()
{
    // An unchecked box stores an empty path, even when a file had been chosen.
    GetSettings().SetReminderSound(m_pPlaySound->isChecked() ? m_pSound->text() : QString());
}
