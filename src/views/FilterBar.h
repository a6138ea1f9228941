#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;

// The field above the tree that narrows it to the items holding a text, with the choice to leave
// completed items out. Esc empties and hides it; whether completed items are left out is kept for
// the next time it shows.
class CFilterBar : public QWidget
{
    Q_OBJECT

public:
    explicit CFilterBar(QWidget* parent = nullptr);

    // Shows the bar with the kept choice and puts the cursor in the field, its text selected.
    void Open();
    QString Text() const;
    // Whether completed items are left out now: only while the bar shows.
    bool HidesCompleted() const;

signals:
    // The text or the choice changed; the tree follows both at once.
    void FilterChanged();
    // Esc was pressed: the bar is empty and hidden.
    void Dismissed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void HideCompletedToggled(bool hide);

    QLineEdit* const m_pEdit;
    QCheckBox* const m_pHideCompleted;
};
