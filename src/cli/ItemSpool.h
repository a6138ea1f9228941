#pragma once

#include <QTemporaryFile>
#include <QVector>

class CVemoGroup;
class CVemoItem;

// Items put aside in a temporary file, by group, as an import reads them, so that the groups can
// be handed over one at a time once the whole input is read, in whatever order their items came.
class CItemSpool
{
public:
    // False when the file cannot be written.
    bool Add(qsizetype group, const CVemoItem& item);
    qsizetype GroupCount() const { return m_runs.size(); }
    // Adds the group's items in the order they came; false when the file cannot be read back.
    bool Load(qsizetype group, CVemoGroup& into);

private:
    // Items of one group that came one after another lie together, to be read back at once.
    struct CRun
    {
        qint64 m_nStart = 0;
        qint64 m_nBytes = 0;
        quint32 m_nItems = 0;
    };

    QTemporaryFile m_file;
    QVector<QVector<CRun>> m_runs;
    qint64 m_nEnd = 0;
    qsizetype m_nLastGroup = -1;
};
