#pragma once

#include <QStyledItemDelegate>

class CGroupTreeModel;

// Draws the tree's rows as usual, then marks where the filter's text occurs in each label.
class CMatchDelegate : public QStyledItemDelegate
{
public:
    // The colour laid over a match; text keeps its own colour through it.
    static const QColor MatchColor;

    explicit CMatchDelegate(const CGroupTreeModel& model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QList<QRect> MatchRects(const QStyleOptionViewItem& item) const;

    const CGroupTreeModel& m_model;
};
