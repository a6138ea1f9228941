/*
 * Builds the parts shared by the reminder alerts: an icon label, a heading label in 12-point
 * Arial, and named labels painted in the dialog's colour. Each new widget has the dialog as its Qt
 * parent, so it is deleted with the dialog; the subclass only places it in a layout. On show, the
 * window is raised and activated after the base has shown it.
 */
#include "AlertDialog.h"

#include "LabelStatic.h"

#include <QIcon>
#include <QLabel>

namespace
{
constexpr int IconSize = 32;
} // namespace

CAlertDialog::CAlertDialog(QWidget* parent)
    : CVemoDialog(parent)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
}

QLabel* CAlertDialog::AddIcon()
{
    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/vemo.svg")).pixmap(IconSize, IconSize));
    return icon;
}

CLabelStatic* CAlertDialog::AddHeading(const QString& text)
{
    CLabelStatic* heading = AddLabel(text, "headingLabel");
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    heading->SetFont(font);
    return heading;
}

CLabelStatic* CAlertDialog::AddLabel(const QString& text, const char* name)
{
    auto* label = new CLabelStatic(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->SetBackgroundColor(DialogColor());
    return label;
}

void CAlertDialog::showEvent(QShowEvent* event)
{
    CVemoDialog::showEvent(event);
    // raise puts the window at the top of the stack, and activateWindow gives it the keyboard
    // focus.
    raise();
    activateWindow();
}
