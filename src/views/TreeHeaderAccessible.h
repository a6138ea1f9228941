#pragma once

#include "views/TreePartAccessible.h"

// What an assistive tool is told of a column's title over the two-level tree. It is there while
// the header is hidden too, as a reader speaks it with each cell of the column.
class CTreeHeaderAccessible : public CTreePartAccessible
{
public:
    CTreeHeaderAccessible(CUniformTreeView* view, int column);

    int Column() const { return m_nColumn; }

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override;

private:
    const int m_nColumn;
};
