/*
 * Builds a dialog that names the user and server the password is for, reads it in a masked field,
 * and stores it when OK is pressed. The text is not checked, so an empty password is accepted as
 * well.
 */
#include "PasswordDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{
const char* const Explanation = QT_TRANSLATE_NOOP(
    "CPasswordDlg", "To sync this account, Vemo needs the password of %1 on the server %2. "
                    "It keeps the password until Vemo ends.");
// Wide enough that a server's address seldom breaks across lines.
constexpr int ExplanationChars = 50;
} // namespace

CPasswordDlg::CPasswordDlg(const QString& server, const QString& user, QWidget* parent)
    : CVemoDialog(parent)
{
    setObjectName(QStringLiteral("passwordDlg"));
    setWindowTitle(tr("Vemo - Password"));
    // arg(user, server) puts the user in %1 and the server in %2, as the text orders them. Plain
    // text format keeps a name containing markup from being rendered.
    auto* explanation = new QLabel(tr(Explanation).arg(user, server), this);
    explanation->setWordWrap(true);
    explanation->setTextFormat(Qt::PlainText);
    // The minimum width is 50 average character widths of the label's font; at 7 pixels a
    // character that is 350 pixels.
    explanation->setMinimumWidth(explanation->fontMetrics().averageCharWidth() * ExplanationChars);
    auto* prompt = new QLabel(tr("&Password:"), this);
    m_pPasswordEdit = new QLineEdit(this);
    m_pPasswordEdit->setObjectName(QStringLiteral("passwordEdit"));
    m_pPasswordEdit->setEchoMode(QLineEdit::Password);
    prompt->setBuddy(m_pPasswordEdit);

    QDialogButtonBox* buttons = MakeOkCancelButtons();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(prompt);
    layout->addWidget(m_pPasswordEdit);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &CPasswordDlg::OnOK);
}

void CPasswordDlg::OnOK()
{
    // The password is stored only here; a cancelled dialog leaves it empty as constructed.
    m_strPassword = m_pPasswordEdit->text();
    accept();
}
