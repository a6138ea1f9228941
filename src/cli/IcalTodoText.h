#pragma once

#include "model/VemoItem.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The export's to-do written line by line: the bytes libical gives for the VTODO that
// CItemIcal::ToTodo makes of an item, without building one, which took most of an export's time.
class CIcalTodoText
{
public:
    // now is when the export happens.
    explicit CIcalTodoText(qint32 now);

    void Append(QByteArray& out, const CVemoItem& item, const QByteArray& uid,
                const QString& groupName);

private:
    void AddLine(QByteArray& out, QByteArrayView name, QByteArrayView value);
    // Separators: whether commas and semicolons are escaped; a list keeps them as they are.
    void AddText(QByteArray& out, QByteArrayView name, const QByteArray& text,
                 bool separators = true);
    void AddAlarm(QByteArray& out, const QByteArray& title, qint32 leadSeconds);

    QByteArray m_now;
    // The line being written, kept so that its buffer serves every line.
    QByteArray m_line;
};
