/*
 * Shows a window while a job prints: a small animation, a bar with its percentage, a line with the
 * page and the time left, and Cancel. The caller sets the page count, then calls ShowPage for each
 * page. A timer steps the animation on its own, so the picture moves whenever events are
 * processed. Cancel only sets a flag that the print loop reads.
 */
#include "PrintProgressDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
//: %1 is the page being printed, %2 the number of pages, %3 the time left, such as "12 seconds".
const char* const PageLineFormat =
    QT_TRANSLATE_NOOP("CPrintProgressDlg", "Page %1 of %2, %3 left to end ..");
// Eight frames, one every 120 ms.
constexpr int AnimationFrames = 8;
constexpr int AnimationPeriod = 120;
const QSize AnimationSize(48, 32);

// A sheet passing under the print head, a little further at each frame.
QPixmap AnimationFrame(int frame)
{
    QPixmap pixmap(AnimationSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(200, 200, 200));
    painter.drawRect(2, 10, 44, 12);
    // The printed lines grow with the frame: frame 0 gives 4/6 = 0 and draws none, while frame 7
    // gives 32/6 = 5 and draws lines at y = 24, 26 and 28.
    const int printed = 4 + frame * 4;
    painter.setBrush(Qt::white);
    painter.drawRect(10, 22, 28, 9);
    for (int y = 24; y < 24 + printed / 6 && y < 30; y += 2)
        painter.drawLine(13, y, 35, y);
    painter.setBrush(Qt::black);
    painter.drawRect(8 + frame * 4, 6, 4, 4);
    return pixmap;
}
} // namespace

CPrintProgressDlg::CPrintProgressDlg(const QString& documentName, const QString& printerName,
                                     QWidget* parent)
    : CVemoDialog(parent)
    , m_pAnimation(new QLabel(this))
    , m_pProgress(new QProgressBar(this))
    , m_pPercent(new QLabel(this))
    , m_pPageLine(new QLabel(this))
{
    //: %1 is the print job's name.
    setWindowTitle(tr("Printing %1...").arg(documentName));
    // Not modal, so show() returns at once and the caller goes on laying out and printing with the
    // window up.
    setModal(false);
    //: %1 is the print job's name, %2 the printer's.
    auto* printing = new QLabel(tr("Printing %1 on %2").arg(documentName, printerName), this);
    m_pProgress->setObjectName(QStringLiteral("progressBar"));
    m_pProgress->setTextVisible(false);
    m_pPercent->setObjectName(QStringLiteral("percent"));
    m_pPageLine->setObjectName(QStringLiteral("pageLine"));
    m_pAnimation->setPixmap(AnimationFrame(0));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::rejected, this, &CPrintProgressDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pAnimation, 0, Qt::AlignHCenter);
    layout->addWidget(printing);
    layout->addWidget(m_pProgress);
    layout->addWidget(m_pPercent, 0, Qt::AlignHCenter);
    layout->addWidget(m_pPageLine);
    layout->addWidget(buttons);

    connect(&m_animationTimer, &QTimer::timeout, this, &CPrintProgressDlg::NextFrame);
    m_animationTimer.start(AnimationPeriod);
}

void CPrintProgressDlg::NextFrame()
{
    m_nFrame = (m_nFrame + 1) % AnimationFrames;
    m_pAnimation->setPixmap(AnimationFrame(m_nFrame));
}

void CPrintProgressDlg::SetPageCount(int pageCount)
{
    m_nPageCount = pageCount;
    // The count can change while the layout runs, so the bar starts again from zero each time it
    // is set.
    m_pProgress->setRange(0, pageCount);
    m_pProgress->setValue(0);
}

void CPrintProgressDlg::ShowPage(int k, qint64 averageMsPerPage)
{
    m_pProgress->setValue(k);
    //: The share of the pages printed so far.
    m_pPercent->setText(tr("%1 %").arg(100 * k / qMax(1, m_nPageCount)));
    m_strTimeLeft =
        TimeLeftText(averageMsPerPage, m_nPageCount - k + 1, m_nPageCount, m_strTimeLeft);
    m_pPageLine->setText(tr(PageLineFormat).arg(k).arg(m_nPageCount).arg(m_strTimeLeft));
}

QString CPrintProgressDlg::TimeLeftText(qint64 averageMsPerPage, int pagesLeft, int pageCount,
                                        const QString& previous)
{
    const qint64 ms = averageMsPerPage * pagesLeft;
    const qint64 seconds = ms / 1000;
    // For example, 9000 ms a page for 10 pages is 90 s, shown as 1 minutes, 30 seconds. Exactly 60
    // s falls through to seconds.
    if (seconds > 60)
        return tr("\"%1 minutes, %2 seconds\"").arg(ms / 60000).arg(seconds % 60);
    if (pageCount > 1)
        return seconds == 0 ? QString() : tr("%n seconds", nullptr, int(seconds));
    // A single page has no average to go on, so the text shown before is kept.
    return previous;
}

// Cancel, or Escape: the job stops after the page it is sending.
void CPrintProgressDlg::reject()
{
    // The flag is set before the window closes, so the loop still sees it after the window is
    // gone.
    m_bCancelled = true;
    QDialog::reject();
}
