/*
 * A bar that stays hidden until opened and whose text and hide-completed check feed one
 * FilterChanged signal for the tree. While the bar is hidden, Text reads as empty and
 * HidesCompleted as false, so hiding it lifts the filter without touching the stored choice. Each
 * toggle of the check is written to the settings, and each opening reads it back.
 */
#include "FilterBar.h"

#include "base/Settings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

CFilterBar::CFilterBar(QWidget* parent)
    : QWidget(parent)
    , m_pEdit(new QLineEdit(this))
    , m_pHideCompleted(new QCheckBox(tr("Hide &completed items"), this))
{
    setObjectName(QStringLiteral("filterBar"));
    m_pEdit->setObjectName(QStringLiteral("filterEdit"));
    m_pEdit->setPlaceholderText(tr("Find in titles and messages"));
    m_pEdit->setClearButtonEnabled(true);
    m_pEdit->setAccessibleName(m_pEdit->placeholderText());
    // The field's clear button shows only an icon; a text on its action would show as a tip.
    if (auto* clear = m_pEdit->findChild<QToolButton*>())
        clear->setAccessibleName(tr("Clear"));
    m_pHideCompleted->setObjectName(QStringLiteral("hideCompleted"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_pEdit, 1);
    layout->addWidget(m_pHideCompleted);
    connect(m_pEdit, &QLineEdit::textChanged, this, &CFilterBar::FilterChanged);
    connect(m_pHideCompleted, &QCheckBox::toggled, this, &CFilterBar::HideCompletedToggled);
    hide();
}

void CFilterBar::Open()
{
    if (isHidden())
    {
        // Blocked so that restoring the stored choice neither writes it back nor sends a second
        // FilterChanged; the one below covers it.
        const QSignalBlocker blocker(m_pHideCompleted);
        m_pHideCompleted->setChecked(GetSettings().GetHideCompleted());
        show();
        emit FilterChanged();
    }
    m_pEdit->setFocus(Qt::ShortcutFocusReason);
    m_pEdit->selectAll();
}

QString CFilterBar::Text() const
{
    return isHidden() ? QString() : m_pEdit->text();
}

bool CFilterBar::HidesCompleted() const
{
    return !isHidden() && m_pHideCompleted->isChecked();
}

void CFilterBar::HideCompletedToggled(bool hide)
{
    GetSettings().SetHideCompleted(hide);
    emit FilterChanged();
}

void CFilterBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape)
    {
        QWidget::keyPressEvent(event);
        return;
    }
    // Hidden first so that Text already reads empty, and the clear is silenced, so the tree is
    // told only once.
    hide();
    {
        const QSignalBlocker blocker(m_pEdit);
        m_pEdit->clear();
    }
    emit FilterChanged();
    emit Dismissed();
}
