/*
 * Builds the new-account dialog: a prompt and a name field limited to 256 characters, flanked by
 * the program's picture at two sizes, with OK and Cancel below. OK stays disabled while the field
 * is empty. Pressing it still runs the shared name check, so the dialog only closes on a name that
 * passed. m_strName follows the field on every edit.
 */
#include "NewAccountDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
constexpr int MaxNameLength = 256;
constexpr int PictureSize = 64;
constexpr int IconSize = 32;

// Each call makes its own label, rendering the same SVG icon at the given square size.
QLabel* ImageLabel(int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(QIcon(QStringLiteral(":/icons/vemo.svg")).pixmap(size, size));
    return label;
}
} // namespace

CNewAccountDlg::CNewAccountDlg(QWidget* parent)
    : CVemoDialog(parent)
{
    setWindowTitle(tr("Vemo - New Account"));
    auto* prompt = new QLabel(tr("&Enter the name of the new account:"), this);
    m_pNameEdit = new QLineEdit(this);
    m_pNameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_pNameEdit->setMaxLength(MaxNameLength);
    prompt->setBuddy(m_pNameEdit);

    QDialogButtonBox* buttons = MakeOkCancelButtons();
    m_pOkButton = buttons->button(QDialogButtonBox::Ok);
    m_pOkButton->setEnabled(false);

    auto* layout = new QGridLayout(this);
    // The picture and the icon span rows 0–1 in columns 0 and 2. The prompt and field stack in
    // column 1, and the buttons span all three columns in row 2.
    layout->addWidget(ImageLabel(PictureSize, this), 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(prompt, 0, 1);
    layout->addWidget(ImageLabel(IconSize, this), 0, 2, 2, 1, Qt::AlignTop);
    layout->addWidget(m_pNameEdit, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 3);
    layout->setColumnMinimumWidth(1, 260);

    connect(m_pNameEdit, &QLineEdit::textChanged, this, &CNewAccountDlg::OnNameChanged);
    connect(buttons, &QDialogButtonBox::accepted, this,
            [this]
            {
                // A failed check leaves the dialog open.
                if (CheckName(m_pNameEdit, NameKind::Account))
                    accept();
            });
}

void CNewAccountDlg::OnNameChanged(const QString& text)
{
    // Because the name follows every edit, it also holds text from a cancelled dialog. Callers
    // read it only after acceptance.
    m_strName = text;
    m_pOkButton->setEnabled(!text.isEmpty());
}
