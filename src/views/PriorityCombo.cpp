/*
 * A combo box of the low, normal and high priorities, each with its icon, that converts between
 * the entry selected and an item's stored priority value.
 */
#include "PriorityCombo.h"

#include "model/VemoItem.h"

namespace
{
constexpr int ImageSize = 12;
} // namespace

CPriorityCombo::CPriorityCombo(QWidget* parent)
    : CImageComboBox(parent)
{
    setIconSize(QSize(ImageSize, ImageSize));
    SetImageList({QIcon(QStringLiteral(":/icons/priority-low.svg")),
                  QIcon(QStringLiteral(":/icons/priority-normal.svg")),
                  QIcon(QStringLiteral(":/icons/priority-high.svg"))});
    AddEntry(tr("Low"), 0, CVemoItem::PriorityLow);
    AddEntry(tr("Normal"), 1, CVemoItem::PriorityNormal);
    AddEntry(tr("High"), 2, CVemoItem::PriorityHigh);
    // Starts with nothing selected, so a priority matching no entry leaves the box empty rather
    // than showing a wrong one.
    setCurrentIndex(-1);
}

qint32 CPriorityCombo::GetSelectedValue() const
{
    // With nothing selected the answer is 0.
    return currentIndex() < 0 ? 0 : GetEntryValue(currentIndex());
}

void CPriorityCombo::SelectValue(qint32 priority)
{
    for (int index = 0; index < count(); ++index)
    {
        if (GetEntryValue(index) == priority)
        {
            setCurrentIndex(index);
            return;
        }
    }
}
