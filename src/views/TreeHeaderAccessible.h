#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class CUniformTreeView;

// What an assistive tool is told of a column's title over the two-level tree. It is there while
// the header is hidden too, as a reader speaks it with each cell of the column.
class CTreeHeaderAccessible : public QAccessibleInterface
{
public:
    CTreeHeaderAccessible(CUniformTreeView* view, int column);

    int Column() const { return m_nColumn; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override;

private:
    QPointer<CUniformTreeView> m_pView;
    const int m_nColumn;
};
