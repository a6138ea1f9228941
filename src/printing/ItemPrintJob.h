#pragma once

#include "PrintJob.h"
#include "ShapedLines.h"
#include "model/VemoItem.h"

#include <QFont>
#include <QVector>

class CVemoAccount;
class IGroupTree;
class QPaintDevice;
class QTextLayout;

// Prints the selected item, its group or the whole account as a table: a row of status box,
// title, Do By and priority for each item with its message wrapped under it, below a header and
// the page number on every page. The pages come from one layout pass, which the drawing follows,
// so the page count is the number of pages drawn and every item is printed. The pass goes in
// stretches while the progress window shows an estimate of the count; it keeps where each page
// breaks, and the shaped messages in a file, so memory stays small however long the list.
class CItemPrintJob : public CPrintJob
{
    Q_DECLARE_TR_FUNCTIONS(CItemPrintJob)

public:
    CItemPrintJob(const CVemoAccount& account, const IGroupTree& tree, QWidget* parent = nullptr);
    ~CItemPrintJob() override;

protected:
    bool PreparePrinting(QPrinter& printer) override;
    int BeginPrinting(QPrinter& printer) override;
    bool LayOutMore(int& pageCount) override;
    void PrintPage(QPainter& painter, int page) override;

private:
    // A piece of a page: an item's row with its message, or, for a message longer than a page,
    // the lines that go on this page. Its lines' top in the message, their height and where
    // their glyphs are kept come from the layout pass.
    struct CSlice
    {
        int m_nItem = 0;
        int m_nFirstLine = 0;
        int m_nLineCount = 0;
        bool m_bWithRow = true;
        bool m_bEndsItem = false;
        int m_nHeight = 0;
        qreal m_dFirstY = 0;
        CShapedLines::CPlace m_place;
    };

    bool RunOptionsDialog();
    void CollectItems(int scope);
    QString DefaultHeader(int scope) const;
    void MakeFonts(QPrinter& printer);
    void LayOutItem(int i);
    void AddSlice(CSlice slice, const QTextLayout& layout);
    int EstimatedPageCount() const;
    double EstimatedHeight(const CVemoItem& item) const;
    int MessageWidth() const;
    // The item's message, broken into lines across the message box.
    void LayOutMessage(QTextLayout& layout, const CVemoItem& item) const;
    int HeaderHeight(QPaintDevice& device) const;
    int DrawHeader(QPainter& painter, int page) const;
    int DrawColumnTitles(QPainter& painter, int top) const;
    int DrawSlice(QPainter& painter, const CSlice& slice, int top);
    void DrawLaidOutAgain(QPainter& painter, const CSlice& slice, const QPointF& origin) const;
    void DrawRow(QPainter& painter, const CVemoItem& item, int top) const;
    void DrawCellText(QPainter& painter, const QRect& cell, Qt::Alignment alignment,
                      const QString& text) const;
    QRect CellRect(int column, int top) const;

    const CVemoAccount& m_account;
    const IGroupTree& m_tree;
    QVector<CVemoItem> m_items;
    QString m_strHeader;
    QFont m_fontHeader;
    QFont m_fontRow;
    QFont m_fontMessage;
    // The page less the margins, in device units.
    QRect m_rectArea;
    QVector<int> m_columns;
    int m_nRowHeight = 0;
    // The height a page has for items, below its header and column titles.
    int m_nAvailable = 0;
    QVector<QVector<CSlice>> m_pages;
    // Where the layout goes on: the next item, and how much of the last page it has filled.
    int m_nNextItem = 0;
    int m_nPageFilled = 0;
    // The estimate's measures: the message lines' height and the characters a line holds.
    double m_dLineHeight = 0;
    double m_dCharsPerLine = 1;
    double m_dEstimatedTotal = 0;
    double m_dEstimatedDone = 0;
    CShapedLines m_shapedLines;
};
