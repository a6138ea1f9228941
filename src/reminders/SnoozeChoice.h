#pragma once

#include <QWidget>

class QComboBox;

// "Snooze" and how long for, as a reminder's alert offers it. The choice made last is the one
// offered next time.
class CSnoozeChoice : public QWidget
{
    Q_OBJECT

public:
    explicit CSnoozeChoice(QWidget* parent = nullptr);

    // When a snooze chosen now would end, seconds since 1970 UTC; 0 when it cannot be stored.
    qint64 Until() const;

signals:
    // The user pressed Snooze.
    void Snoozed(qint64 until);

private:
    static QString ChoiceText(int choice);
    void Snooze();

    QComboBox* m_pCombo = nullptr;
};
