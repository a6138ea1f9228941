#pragma once

#include <QCoreApplication>
#include <QRect>
#include <QString>

class CPrintProgressDlg;
class QPainter;
class QPrinter;
class QWidget;

// The print loop: the printer dialog, the document, its pages with the progress window between
// them, and Cancel. What is printed comes from the subclass.
class CPrintJob
{
    Q_DECLARE_TR_FUNCTIONS(CPrintJob)

public:
    // The parent owns the progress window; the main window when null.
    explicit CPrintJob(QWidget* parent = nullptr);
    virtual ~CPrintJob();
    CPrintJob(const CPrintJob&) = delete;
    CPrintJob& operator=(const CPrintJob&) = delete;

    void Print();

protected:
    // Asks what to print and where; false stops the job with nothing printed.
    virtual bool PreparePrinting(QPrinter& printer);
    // Readies the layout for the printer and returns the page count: a first estimate while
    // LayOutMore has pages left to lay out.
    virtual int BeginPrinting(QPrinter& printer);
    // Lays out the next stretch of pages and updates the page count, an estimate until the last
    // stretch; true once every page is laid out. The progress window answers between stretches.
    virtual bool LayOutMore(int& pageCount);
    virtual void PrintPage(QPainter& painter, int page);
    virtual void EndPrinting();
    // The toolkit's printer dialog; tests stand in for it.
    virtual bool RunPrinterDialog(QPrinter& printer);

    QWidget* Parent() const;
    // Where a page is drawn, in the printer's device units.
    const QRect& DrawRect() const { return m_rectDraw; }

    QString m_strDocName = QStringLiteral("[Vemo]");

private:
    // The destination is the printer's name, or the file the document goes to.
    bool PrintPages(QPrinter& printer, QPainter& painter, int pageCount,
                    const QString& destination);
    // False when the progress window's Cancel stopped the layout.
    bool LayOutAll(CPrintProgressDlg& progress, int& pageCount);

    QWidget* m_pParent;
    QRect m_rectDraw;
};
