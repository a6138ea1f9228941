#include "MatchDelegate.h"

#include "base/SearchFold.h"
#include "views/GroupTreeModel.h"

#include <QApplication>
#include <QPainter>

const QColor CMatchDelegate::MatchColor(0xFF, 0xE0, 0x40);

CMatchDelegate::CMatchDelegate(const CGroupTreeModel& model, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{
}

// The mark multiplies what is under it, so the label's own text, the selection and the drop
// highlight all stay as the style drew them, only tinted.
void CMatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (m_model.FoldedFilter().isEmpty() || index.column() != CGroupTreeModel::TitleColumn)
        return;
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QList<QRect> marks = MatchRects(item);
    if (marks.isEmpty())
        return;
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Multiply);
    for (const QRect& mark : marks)
        painter->fillRect(mark, MatchColor);
    painter->restore();
}

// A label cut short with "..." shows only the letters before the dots, so only they are marked.
QList<QRect> CMatchDelegate::MatchRects(const QStyleOptionViewItem& item) const
{
    QList<QRect> marks;
    const auto matches = FindFoldedMatches(item.text, m_model.FoldedFilter());
    if (matches.isEmpty())
        return marks;
    const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
    // Where the style starts the text inside its rectangle.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
    const QFontMetrics metrics(item.font);
    const QString shown =
        metrics.elidedText(item.text, item.textElideMode, textRect.width() - 2 * margin);
    const qsizetype visible = shown == item.text ? item.text.size() : shown.size() - 1;
    for (const auto& [start, length] : matches)
    {
        if (start >= visible)
            break;
        const int left =
            textRect.left() + margin + metrics.horizontalAdvance(item.text.left(start));
        const int width =
            metrics.horizontalAdvance(item.text.mid(start, qMin(length, visible - start)));
        marks.append(QRect(left, textRect.top(), width, textRect.height()));
    }
    return marks;
}
