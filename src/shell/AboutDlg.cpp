/*
 * Shows the program's icon, its version taken from the build's version string, and the translated
 * credits, with an OK button that accepts the dialog.
 */
#include "AboutDlg.h"

#include "VemoVersion.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
constexpr int VersionParts = 4;
constexpr int PictureSide = 64;
// QT_TRANSLATE_NOOP only marks these texts under the "CAboutDlg" context. The array keeps the
// untranslated text, and tr(credit) in the constructor looks up the translation at run time.
const char* const Credits[] = {
    QT_TRANSLATE_NOOP("CAboutDlg", "Vemo keeps your task lists, reminders and sticky notes."),
    QT_TRANSLATE_NOOP("CAboutDlg", "Written in C++ on the Qt toolkit."),
    QT_TRANSLATE_NOOP("CAboutDlg", "Thank you for choosing Vemo."),
};
} // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : CVemoDialog(parent)
    , m_strVersion(VersionText(QStringLiteral(VEMO_VERSION_STRING)))
{
    setWindowTitle(tr("About Vemo"));
    auto* picture = new QLabel(this);
    picture->setFrameShape(QFrame::Box);
    // The SVG is rendered at 64 by 64 pixels.
    picture->setPixmap(QIcon(QStringLiteral(":/icons/vemo.svg")).pixmap(PictureSide, PictureSide));
    auto* version = new QLabel(m_strVersion, this);
    version->setObjectName(QStringLiteral("versionLabel"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAboutDlg::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(version, 0, Qt::AlignHCenter);
    for (const char* credit : Credits)
        layout->addWidget(new QLabel(tr(credit), this), 0, Qt::AlignHCenter);
    layout->addWidget(buttons);
}

QString CAboutDlg::VersionText(const QString& version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    if (version.isEmpty() || parts.size() > VersionParts)
        return tr("Undetermined");
    QStringList numbers;
    for (const QString& part : parts)
    {
        bool ok = false;
        const uint number = part.toUInt(&ok);
        if (!ok || number > 0xFFFF)
            return tr("Undetermined");
        numbers.append(QString::number(number));
    }
    // Missing parts are padded with 0 up to four.
    while (numbers.size() < VersionParts)
        numbers.append(QStringLiteral("0"));
    return tr("Version %1").arg(numbers.join(QLatin1Char('.')));
}
