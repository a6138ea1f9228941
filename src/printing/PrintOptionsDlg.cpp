/*
 * Asks which items to print (the current item, its group or all of them) and what header the pages
 * carry, and keeps both once OK is pressed. The constructor makes one radio button per scope, with
 * the scope as the button's id. OnOK reads the checked id and the header text, then closes the
 * dialog.
 */
#include "PrintOptionsDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
const char* const HeaderPrompt = QT_TRANSLATE_NOOP(
    "CPrintOptionsDlg",
    "&Header:\nNote that if you leave this box empty, Vemo will use the title of the account, the "
    "title of the group or the title of the account depending on which radio button is selected "
    "above.");
} // namespace

CPrintOptionsDlg::CPrintOptionsDlg(const QString& itemTitle, bool itemSelected,
                                   const QString& groupName, QWidget* parent)
    : CVemoDialog(parent)
    , m_pScopeButtons(new QButtonGroup(this))
    , m_pHeaderEdit(new QLineEdit(this))
{
    setWindowTitle(tr("Vemo - Print Options"));
    auto* scopeBox = new QGroupBox(tr("Items to Print"), this);
    auto* scopeLayout = new QVBoxLayout(scopeBox);
    //: %1 is the item's title.
    const QString itemText = itemSelected ? tr("Print current item (%1)").arg(itemTitle)
                                          : tr("&Print currently selected item");
    //: %1 is the group's name.
    const QString texts[] = {itemText, tr("Print current group (%1)").arg(groupName),
                             tr("Print &all")};
    const char* const names[] = {"itemRadio", "groupRadio", "allRadio"};
    // The scope is the button's id and also the index into texts and names, so the scopes must
    // count up from zero, CurrentItem first and All last.
    for (int scope = CurrentItem; scope <= All; ++scope)
    {
        auto* radio = new QRadioButton(texts[scope], scopeBox);
        radio->setObjectName(QLatin1String(names[scope]));
        m_pScopeButtons->addButton(radio, scope);
        scopeLayout->addWidget(radio);
    }
    // With no item selected, the first choice is shown but cannot be picked. All is checked at the
    // start, so the dialog opens with a scope chosen.
    m_pScopeButtons->button(CurrentItem)->setEnabled(itemSelected);
    m_pScopeButtons->button(All)->setChecked(true);

    auto* optionsBox = new QGroupBox(tr("Options"), this);
    auto* optionsLayout = new QVBoxLayout(optionsBox);
    auto* prompt = new QLabel(tr(HeaderPrompt), optionsBox);
    prompt->setWordWrap(true);
    // The buddy makes the prompt's &H mnemonic move the focus into the header box.
    prompt->setBuddy(m_pHeaderEdit);
    m_pHeaderEdit->setObjectName(QStringLiteral("headerEdit"));
    optionsLayout->addWidget(prompt);
    optionsLayout->addWidget(m_pHeaderEdit);

    QDialogButtonBox* buttons = MakeOkCancelButtons();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scopeBox);
    layout->addWidget(optionsBox);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPrintOptionsDlg::OnOK);
}

void CPrintOptionsDlg::OnOK()
{
    m_strHeader = m_pHeaderEdit->text();
    // checkedId gives -1 when no button is checked; the range test then leaves m_nScope as it was.
    const int scope = m_pScopeButtons->checkedId();
    if (scope >= CurrentItem && scope <= All)
        m_nScope = scope;
    accept();
}
