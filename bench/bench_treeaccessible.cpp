// Times what an assistive tool's questions and the tree's notices cost in a tree of a million
// rows beside one of ten thousand: each round asks for cells all over the tree, as a reader
// walking it does, and selects and opens rows with a tool listening. The interfaces are made
// afresh each round, so making a cell is timed as well as finding it. The questions are also put
// to the stock tree of the reference account, as the toolkit's own interface answers them: the
// stock tree of the large account takes minutes to open all its groups.
// Run: build-rel/bench_treeaccessible [groups] [items per group] [rounds]
//      (the reference is always 10 groups of 1,000 items)

#include "BenchRounds.h"
#include "views/TreeAccessible.h"
#include "views/UniformTreeView.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QRandomGenerator>
#include <QTextStream>
#include <QTreeView>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <cstdlib>

using namespace BenchRounds;

namespace
{
constexpr int ReferenceGroups = 10;
constexpr int ReferenceItems = 1000;
constexpr int Questions = 2000;
constexpr int Notices = 200;

// Groups of items whose texts are made when asked for, so a million rows cost no memory.
class CCountedModel : public QAbstractItemModel
{
public:
    CCountedModel(int groups, int items)
        : m_nGroups(groups)
        , m_nItems(items)
    {
    }

    // An item's internal id is its group's row plus one; a group's is 0.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        if (!hasIndex(row, column, parent))
            return QModelIndex();
        return createIndex(row, column, parent.isValid() ? quintptr(parent.row() + 1) : 0);
    }
    QModelIndex parent(const QModelIndex& child) const override
    {
        return child.internalId() ? createIndex(int(child.internalId() - 1), 0, quintptr(0))
                                  : QModelIndex();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        if (!parent.isValid())
            return m_nGroups;
        return parent.internalId() == 0 && parent.column() == 0 ? m_nItems : 0;
    }
    int columnCount(const QModelIndex&) const override { return 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        if (index.column() == 1)
            return QStringLiteral("9 Dec 2026");
        return index.internalId() ? QStringLiteral("Item %1").arg(index.row())
                                  : QStringLiteral("Group %1").arg(index.row());
    }
    QVariant headerData(int section, Qt::Orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        return section ? QStringLiteral("Do By") : QStringLiteral("Title");
    }

private:
    const int m_nGroups;
    const int m_nItems;
};

int g_nNotices = 0;

void CountNotice(QAccessibleEvent*)
{
    ++g_nNotices;
}

// Lets go of the tree's interface and every cell it made.
void Forget(QWidget& view)
{
    QAccessible::deleteAccessibleInterface(
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&view)));
}

// A reader walking the tree: a cell, its name, its state, and where it stands.
void Ask(QWidget& view)
{
    QRandomGenerator random(1);
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&view);
    const int children = tree->childCount();
    for (int i = 0; i < Questions; ++i)
    {
        const int child = random.bounded(children);
        QAccessibleInterface* cell = tree->child(child);
        if (cell->text(QAccessible::Name).isEmpty() || cell->state().disabled ||
            tree->indexOfChild(cell) != child)
            qFatal("cell %d does not answer", child);
    }
}

// The stock tree over the same groups, all open, which the toolkit's own interface serves.
struct CStockTree
{
    CCountedModel m_model;
    QTreeView m_view;

    CStockTree(int groups, int items)
        : m_model(groups, items)
    {
        m_view.setUniformRowHeights(true);
        m_view.setModel(&m_model);
        m_view.expandAll();
        m_view.resize(600, 400);
        m_view.show();
    }
};

// One tree of every group open, in a window of its own.
struct CBenchTree
{
    CCountedModel m_model;
    CUniformTreeView m_view;

    CBenchTree(int groups, int items)
        : m_model(groups, items)
    {
        m_view.setModel(&m_model);
        for (int group = 0; group < groups; ++group)
            m_view.expand(m_model.index(group, 0));
        m_view.resize(600, 400);
        m_view.show();
    }

    QAccessibleInterface* Tree() { return QAccessible::queryAccessibleInterface(&m_view); }

    // Rows selected through the tree's table, and groups closed and opened again, each told to
    // the listening tool.
    void Notify()
    {
        QRandomGenerator random(2);
        QAccessibleTableInterface* table = Tree()->tableInterface();
        const int rows = table->rowCount();
        const int groups = m_model.rowCount();
        for (int i = 0; i < Notices; ++i)
        {
            table->selectRow(random.bounded(rows));
            CTreeAccessible::NotifyExpanded(&m_view, m_model.index(random.bounded(groups), 0));
        }
    }
};

void Report(QTextStream& out, const char* what, const CTimes& large, const CTimes& small)
{
    out << "  " << what << ": "
        << Compared(QStringLiteral("large"), large, QStringLiteral("reference"), small) << "\n";
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int groups = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int items = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : MinimumRounds;
    QAccessible::installFactory(&CTreeAccessible::Create);
    QAccessible::installUpdateHandler(CountNotice);
    // The tool that listens: offscreen, nothing else turns listening on.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);

    CBenchTree large(groups, items);
    CBenchTree small(ReferenceGroups, ReferenceItems);
    CStockTree stock(ReferenceGroups, ReferenceItems);
    const auto asking = [](QWidget& view)
    {
        return CSide{[&view] { Ask(view); },
                     [&view]
                     {
                         Forget(view);
                     }};
    };
    const auto notifying = [](CBenchTree& tree)
    {
        return CSide{[&tree] { tree.Notify(); },
                     [&tree]
                     {
                         Forget(tree.m_view);
                     }};
    };
    const std::vector<CTimes> asked =
        Interleave(rounds, {asking(large.m_view), asking(small.m_view), asking(stock.m_view)});
    const std::vector<CTimes> notified = Interleave(rounds, {notifying(large), notifying(small)});

    QTextStream out(stdout);
    out << "Accessible tree, " << groups << " groups of " << items << " items ("
        << large.m_view.ShownRowCount() << " rows) beside " << ReferenceGroups << " of "
        << ReferenceItems << " (" << small.m_view.ShownRowCount() << " rows), " << rounds
        << " rounds, " << LoadText() << "\n";
    Report(out, "2,000 cells asked for, named, stated and placed", asked[0], asked[1]);
    out << "  the same, reference account, ours beside the stock tree's own interface: "
        << Compared(QStringLiteral("ours"), asked[1], QStringLiteral("stock"), asked[2]) << "\n";
    Report(out, "200 rows selected and groups closed, told to a tool", notified[0], notified[1]);
    out << "  notices heard: " << g_nNotices << "\n";
    return 0;
}
