/*
 * Tests the group tree model, with groups as top rows and their items below, built directly
 * without a view while Qt's model tester checks each change. Two Row helpers make item rows from a
 * title, key and message or a Do By, priority and completion; Keys and Labels read one level back
 * in row order. initTestCase fixes UTC and a German default locale, which the expected date texts
 * depend on, and cleanup restores that locale after rows that switch it. The cases cover ordering
 * by the locale's collation with key ties, lookup and removal, flags, dataChanged, displayed and
 * accessible texts, sort orders and filtering.
 */
#include "views/GroupTreeModel.h"

#include "FakeClock.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace
{
using CItemRow = CGroupTreeModel::CItemRow;

// Only title, key and message are set; every other field keeps CItemRow's default.
CItemRow Row(const QString& title, quint32 key, const QString& message = {})
{
    CItemRow row;
    row.m_strTitle = title;
    row.m_strMessage = message;
    row.m_dwKey = key;
    return row;
}

// Stored times in UTC, which the tests' zone makes local time.
constexpr qint32 March14 = 1773446400;
// One day of seconds after March14.
constexpr qint32 March15 = March14 + 86400;
// Seconds from midnight, added to a day's start.
constexpr qint32 HalfPastNine = 9 * 3600 + 30 * 60;

// A doBy of 0 means no Do By, which shows as empty text in columnsShowDoByAndPriority.
CItemRow Row(const QString& title, quint32 key, qint32 doBy, qint32 priority,
             bool completed = false)
{
    CItemRow row = Row(title, key);
    row.m_timeDoBy = doBy;
    row.m_nPriority = priority;
    row.m_bCompleted = completed;
    return row;
}

// Keys 2 and 5 are completed and key 3 has no Do By; priorities 1, 2 and 3 read Low, Normal and
// High. The open rows are 1, 3 and 4.
QList<CItemRow> SortRows()
{
    return {Row("Pay rent", 1, March15, 3), Row("call mum", 2, March14, 1, true),
            Row("Buy milk", 3, 0, 2), Row("answer mail", 4, March14, 3),
            Row("Book flight", 5, March15, 2, true)};
}

QList<quint32> Keys(const CGroupTreeModel& model, const QModelIndex& parent)
{
    QList<quint32> keys;
    // Goes by column 0 of each row under parent, in the order the model shows them.
    for (int row = 0; row < model.rowCount(parent); ++row)
        keys.append(CGroupTreeModel::Key(model.index(row, 0, parent)));
    return keys;
}

QStringList Labels(const CGroupTreeModel& model, const QModelIndex& parent = {})
{
    QStringList labels;
    for (int row = 0; row < model.rowCount(parent); ++row)
        labels.append(CGroupTreeModel::Label(model.index(row, 0, parent)));
    return labels;
}
} // namespace

// Registration lets CItemRow be a column type in data-driven tests.
Q_DECLARE_METATYPE(CItemRow)

class TestGroupTreeModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rowsComeInOrderOfTheirLabels();
    void titlesGoInTheUsersAlphabet_data();
    void titlesGoInTheUsersAlphabet();
    void groupsGoInTheUsersAlphabet_data();
    void groupsGoInTheUsersAlphabet();
    void rowsAreFoundAndRemoved();
    void onlyGroupsMayHaveRowsBelow();
    void changesReachTheView();
    void dropHighlightMarksOneRow();
    void columnsShowDoByAndPriority_data();
    void columnsShowDoByAndPriority();
    void descriptionTellsWhatTheRowShows_data();
    void descriptionTellsWhatTheRowShows();
    void groupCountsItsOpenItems();
    void sortOrderPlacesItems_data();
    void sortOrderPlacesItems();
    void changedItemMovesToItsSortedPlace();
    void filteredRowsFollowTheirChanges();
    void filteredRowsKeepTheSortOrder();

private:
    std::unique_ptr<CGroupTreeModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestGroupTreeModel::initTestCase()
{
    qputenv("TZ", "UTC0");
    // German dates read like the expected texts below, e.g. two-digit day, month and year
    // separated by dots.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

// The toolkit's tester checks every index, parent and signal the model gives while it changes.
void TestGroupTreeModel::init()
{
    // Empty icons, since these tests check texts and flags, not images.
    m_model = std::make_unique<CGroupTreeModel>(std::array<QIcon, CGroupTreeModel::ImageCount>{});
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestGroupTreeModel::cleanup()
{
    // The tester goes before the model it watches.
    m_tester.reset();
    m_model.reset();
    // Restores the German default that a data row may have changed.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

// Equal titles go in order of their keys, so a later row goes after its equals.
void TestGroupTreeModel::rowsComeInOrderOfTheirLabels()
{
    CGroupTreeModel& model = *m_model;
    // Titles b, C, a, B with keys 1 to 4 sort as a, b, B, C: b and B differ only in case, so key 1
    // goes before key 4, which lands at row 2.
    model.AddGroup(QStringLiteral("beta"), {Row("b", 1), Row("C", 2), Row("a", 3), Row("B", 4)});
    const QModelIndex alpha = model.AddGroup(QStringLiteral("Alpha"), {});
    // Alpha and alpha differ only in case; the later alpha goes after it.
    model.AddGroup(QStringLiteral("alpha"), {});
    QCOMPARE(Labels(model), QStringList({"Alpha", "alpha", "beta"}));
    // Group lookup ignores case.
    const QModelIndex beta = model.FindGroup(QStringLiteral("BETA"));
    QCOMPARE(Labels(model, beta), QStringList({"a", "b", "B", "C"}));
    QCOMPARE(CGroupTreeModel::Key(model.index(2, 0, beta)), 4u);

    // The new b has key 5, so it goes after both b and B, at row 3.
    QVERIFY(model.AddItem(QStringLiteral("beta"), Row("b", 5)));
    QCOMPARE(CGroupTreeModel::Key(model.index(3, 0, beta)), 5u);
    // Alpha's index was taken when it was added and still points at row 0 after alpha joined
    // behind it.
    QVERIFY(model.AddItem(CGroupTreeModel::Label(alpha), Row("x", 6)));
    QCOMPARE(Labels(model, model.index(0, 0)), QStringList({"x"}));
}

void TestGroupTreeModel::titlesGoInTheUsersAlphabet_data()
{
    // Each locale sorts the same titles: numbers in titles compare by value, so 9 comes before 10,
    // and sv_SE puts Ä and Ö after Z. Titles equal but for case keep their key order.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("sorted");
    const QStringList umlauts = {"Zebra", "Ölwechsel", "Äpfel", "Obst", "Apfel", "Pferd"};
    const QStringList accents = {"fiche", "école", "Ecole", "ecole"};
    const QStringList numbers = {"Task 10", "task 9", "Task 2", "Task 1"};
    const QStringList cases = {"Tea", "TEA", "tea", "Tea"};
    for (const char* locale : {"de_DE", "en_US"})
    {
        QTest::addRow("umlauts, %s", locale)
            << locale << umlauts
            << QStringList{"Apfel", "Äpfel", "Obst", "Ölwechsel", "Pferd", "Zebra"};
        QTest::addRow("accents, %s", locale)
            << locale << accents << QStringList{"Ecole", "ecole", "école", "fiche"};
        QTest::addRow("numbers, %s", locale)
            << locale << numbers << QStringList{"Task 1", "Task 2", "task 9", "Task 10"};
        QTest::addRow("equal but for case, %s", locale) << locale << cases << cases;
    }
    QTest::newRow("umlauts, sv_SE")
        << "sv_SE" << umlauts
        << QStringList{"Apfel", "Obst", "Pferd", "Zebra", "Äpfel", "Ölwechsel"};
}

// Titles the alphabet finds equal go in order of their keys, however the rows come.
void TestGroupTreeModel::titlesGoInTheUsersAlphabet()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, sorted);
    QLocale::setDefault(QLocale(locale));
    QList<CItemRow> rows;
    for (const QString& title : std::as_const(titles))
        rows.append(Row(title, quint32(rows.size() + 1)));
    CGroupTreeModel atOnce({});
    const QModelIndex group = atOnce.AddGroup(QStringLiteral("Home"), rows);
    QCOMPARE(Labels(atOnce, group), sorted);

    CGroupTreeModel oneByOne({});
    const QModelIndex added = oneByOne.AddGroup(QStringLiteral("Home"), {});
    // Adding in reverse must still place equals by key, so both models must give the same keys.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        QVERIFY(oneByOne.AddItem(QStringLiteral("Home"), *row));
    QCOMPARE(Keys(oneByOne, added), Keys(atOnce, group));
}

void TestGroupTreeModel::groupsGoInTheUsersAlphabet_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("sorted");
    const QStringList alphabet = {"Ablage 9", "Ablage 10", "Ämter", "arbeit", "Zuhause"};
    QTest::newRow("de_DE") << "de_DE" << alphabet;
    QTest::newRow("en_US") << "en_US" << alphabet;
    QTest::newRow("sv_SE") << "sv_SE"
                           << QStringList{"Ablage 9", "Ablage 10", "arbeit", "Zuhause", "Ämter"};
}

void TestGroupTreeModel::groupsGoInTheUsersAlphabet()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, sorted);
    QLocale::setDefault(QLocale(locale));
    CGroupTreeModel model({});
    // Added out of order; only the locale's collation decides the result.
    for (const char* name : {"Zuhause", "Ablage 10", "arbeit", "Ämter", "Ablage 9"})
        model.AddGroup(QString::fromUtf8(name), {});
    QCOMPARE(Labels(model), sorted);
}

// The tree lays out every row after a change; an item row that says it never has rows below is
// asked nothing more, so a change in a large account costs the tree one question less per row.
void TestGroupTreeModel::onlyGroupsMayHaveRowsBelow()
{
    CGroupTreeModel& model = *m_model;
    const QModelIndex home = model.AddGroup(QStringLiteral("Home"), {Row("Eggs", 1)});
    const QModelIndex work = model.AddGroup(QStringLiteral("Work"), {});
    // Groups, even the empty one, must not claim to have no rows below.
    QVERIFY(!(model.flags(home) & Qt::ItemNeverHasChildren));
    QVERIFY(!(model.flags(work) & Qt::ItemNeverHasChildren));
    for (int column = 0; column < CGroupTreeModel::ColumnCount; ++column)
        QVERIFY(model.flags(model.index(0, column, home)) & Qt::ItemNeverHasChildren);
}

void TestGroupTreeModel::rowsAreFoundAndRemoved()
{
    CGroupTreeModel& model = *m_model;
    model.AddGroup(QStringLiteral("Home"), {Row("Eggs", 1), Row("Milk", 2)});
    model.AddGroup(QStringLiteral("Bills"), {Row("Rent", 7)});
    model.AddGroup(QStringLiteral("Work"), {});

    // The group name matches regardless of case and the item is found by key.
    const QModelIndex milk = model.FindItem(QStringLiteral("home"), 2);
    QCOMPARE(CGroupTreeModel::Label(milk), QStringLiteral("Milk"));
    QCOMPARE(CGroupTreeModel::GroupName(milk), QStringLiteral("Home"));
    QVERIFY(!CGroupTreeModel::IsGroup(milk));
    QVERIFY(CGroupTreeModel::IsGroup(milk.parent()));
    // Key 7 is only under Bills, so a search in Home finds nothing.
    QVERIFY(!model.FindItem(QStringLiteral("Home"), 7).isValid());
    QVERIFY(!model.FindGroup(QStringLiteral("Nowhere")).isValid());

    // Removal by name ignores case; Bills sorted first, so Home and Work each move up one row.
    QVERIFY(model.RemoveGroup(QStringLiteral("bills")));
    QCOMPARE(Labels(model), QStringList({"Home", "Work"}));
    // Items below a group that moved up still name their group.
    QCOMPARE(CGroupTreeModel::GroupName(model.FindItem(QStringLiteral("Home"), 2)),
             QStringLiteral("Home"));
    QCOMPARE(model.FindItem(QStringLiteral("Home"), 2).parent(),
             model.FindGroup(QStringLiteral("Home")));

    QVERIFY(model.RemoveItem(QStringLiteral("Home"), 1));
    // A second removal of the same key reports failure.
    QVERIFY(!model.RemoveItem(QStringLiteral("Home"), 1));
    QCOMPARE(Labels(model, model.FindGroup(QStringLiteral("Home"))), QStringList({"Milk"}));
    // RemoveItems empties the group but keeps it.
    QVERIFY(model.RemoveItems(QStringLiteral("Home")));
    QCOMPARE(model.rowCount(model.FindGroup(QStringLiteral("Home"))), 0);
    model.Clear();
    QCOMPARE(model.rowCount(), 0);
}

void TestGroupTreeModel::changesReachTheView()
{
    CGroupTreeModel& model = *m_model;
    const QModelIndex group = model.AddGroup(QStringLiteral("Home"), {Row("Eggs", 1)});
    const QModelIndex eggs = model.index(0, 0, group);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    model.SetCompleted(eggs, true);
    QCOMPARE(eggs.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // Groups have no check state.
    QVERIFY(!group.data(Qt::CheckStateRole).isValid());
    model.SetLabel(eggs, QStringLiteral("Ducks"));
    QCOMPARE(eggs.data(Qt::EditRole).toString(), QStringLiteral("Ducks"));
    model.SetLabel(group, QStringLiteral("House"));
    QVERIFY(model.FindGroup(QStringLiteral("House")).isValid());
    // The image is set through the group's new name and the item's key.
    model.SetImage(QStringLiteral("House"), 1, CGroupTreeModel::StickyItemImage);
    // SetCompleted reports the item first and then the group's open count; five signals in all are
    // expected across the four calls.
    QCOMPARE(changed.size(), 5);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), eggs);
    QCOMPARE(changed.at(1).at(0).value<QModelIndex>(),
             group.siblingAtColumn(CGroupTreeModel::OpenColumn));
    QCOMPARE(model.flags(group) & Qt::ItemIsDropEnabled, Qt::ItemIsDropEnabled);
    QCOMPARE(model.flags(eggs) & Qt::ItemIsDragEnabled, Qt::ItemIsDragEnabled);
}

void TestGroupTreeModel::dropHighlightMarksOneRow()
{
    CGroupTreeModel& model = *m_model;
    const QModelIndex home = model.AddGroup(QStringLiteral("Home"), {});
    const QModelIndex work = model.AddGroup(QStringLiteral("Work"), {});
    // Each new highlight clears the last one, so at most one row shows it, and an invalid index
    // clears it altogether.
    model.SetDropHighlight(home, Qt::blue, Qt::white);
    QCOMPARE(home.data(Qt::BackgroundRole).value<QBrush>(), QBrush(Qt::blue));
    model.SetDropHighlight(work, Qt::blue, Qt::white);
    QVERIFY(!home.data(Qt::BackgroundRole).isValid());
    QCOMPARE(work.data(Qt::ForegroundRole).value<QBrush>(), QBrush(Qt::white));
    model.SetDropHighlight({}, {}, {});
    QVERIFY(!work.data(Qt::BackgroundRole).isValid());
}

void TestGroupTreeModel::columnsShowDoByAndPriority_data()
{
    QTest::addColumn<qint32>("doBy");
    QTest::addColumn<qint32>("priority");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<QString>("doByText");
    QTest::addColumn<QString>("priorityText");
    QTest::addColumn<bool>("overdue");
    // The clock stands one minute before half past nine on March15: March14 at midnight is past
    // and overdue, March15 09:30 is not yet due, and a completed item is never overdue. A Do By at
    // midnight shows only the date.
    QTest::newRow("date only") << March14 << 1 << false << "14.03.26"
                               << "Low" << true;
    QTest::newRow("date and time") << March15 + HalfPastNine << 3 << false << "15.03.26 09:30"
                                   << "High" << false;
    QTest::newRow("past, completed") << March14 << 2 << true << "14.03.26"
                                     << "Normal" << false;
    QTest::newRow("no Do By") << 0 << 0 << false << ""
                              << "" << false;
}

// An overdue item is told by its description as well as its colour, in every column of its row.
void TestGroupTreeModel::columnsShowDoByAndPriority()
{
    QFETCH(qint32, doBy);
    QFETCH(qint32, priority);
    QFETCH(bool, completed);
    QFETCH(QString, doByText);
    QFETCH(QString, priorityText);
    // One minute early, so a Do By of exactly March15 + HalfPastNine is not overdue.
    CFakeClock clock(March15 + HalfPastNine - 60);
    const QModelIndex group =
        m_model->AddGroup(QStringLiteral("Home"), {Row("Eggs", 1, doBy, priority, completed)});
    const QModelIndex item = m_model->index(0, CGroupTreeModel::TitleColumn, group);
    QCOMPARE(item.siblingAtColumn(CGroupTreeModel::DoByColumn).data().toString(), doByText);
    QCOMPARE(item.siblingAtColumn(CGroupTreeModel::PriorityColumn).data().toString(), priorityText);
    QFETCH(bool, overdue);
    // Every column before the open-count column must agree on overdue.
    for (int column = 0; column < CGroupTreeModel::OpenColumn; ++column)
    {
        const QModelIndex cell = item.siblingAtColumn(column);
        QCOMPARE(cell.data(Qt::AccessibleDescriptionRole).toString().endsWith(u", Overdue"),
                 overdue);
        QCOMPARE(cell.data(Qt::ForegroundRole).isValid(), overdue);
    }
    // The Do By column cannot be edited in place.
    QVERIFY(
        !(m_model->flags(item.siblingAtColumn(CGroupTreeModel::DoByColumn)) & Qt::ItemIsEditable));
}

void TestGroupTreeModel::descriptionTellsWhatTheRowShows_data()
{
    QTest::addColumn<CItemRow>("row");
    QTest::addColumn<QString>("description");
    // Priority 0 leaves the priority out of the description, while the reminder and the sticky
    // image add their own phrases.
    CItemRow reminded = Row("Eggs", 1, March15 + HalfPastNine, 0);
    reminded.m_bReminder = true;
    reminded.m_image = CGroupTreeModel::StickyItemImage;
    // A row with nothing set has an empty description.
    QTest::newRow("plain") << Row("Eggs", 1) << "";
    QTest::newRow("high priority")
        << Row("Eggs", 1, March15 + HalfPastNine, 3) << "Do By 15.03.26 09:30, High priority";
    // A completed item says completed and not Overdue, though its Do By is past.
    QTest::newRow("completed") << Row("Eggs", 1, March14, 1, true)
                               << "Do By 14.03.26, Low priority, completed";
    QTest::newRow("reminder and note")
        << reminded << "Do By 15.03.26 09:30, reminder set, note on the desktop";
    QTest::newRow("overdue") << Row("Eggs", 1, March14, 2)
                             << "Do By 14.03.26, Normal priority, Overdue";
}

// A reader hears in one text what the columns, the check and the image show.
void TestGroupTreeModel::descriptionTellsWhatTheRowShows()
{
    QFETCH(CItemRow, row);
    QFETCH(QString, description);
    // At midnight on March15, March14 is past and March15 09:30 is still ahead.
    CFakeClock clock(March15);
    const QModelIndex group = m_model->AddGroup(QStringLiteral("Home"), {row});
    QCOMPARE(m_model->index(0, 0, group).data(Qt::AccessibleDescriptionRole).toString(),
             description);
}

void TestGroupTreeModel::groupCountsItsOpenItems()
{
    const QModelIndex group = m_model->AddGroup(QStringLiteral("Home"), SortRows());
    const QModelIndex count = group.siblingAtColumn(CGroupTreeModel::OpenColumn);
    // Open items of SortRows are keys 1, 3 and 4.
    QCOMPARE(count.data().toInt(), 3);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    m_model->SetCompleted(m_model->FindItem(QStringLiteral("Home"), 1), true);
    QCOMPARE(count.data().toInt(), 2);
    QCOMPARE(count.data(Qt::AccessibleTextRole).toString(), QStringLiteral("2 open"));
    // The last signal names the group's open-count cell.
    QCOMPARE(changed.last().at(0).value<QModelIndex>(), count);
    // Adding an open item brings the count back to 3.
    QVERIFY(m_model->AddItem(QStringLiteral("Home"), Row("Eggs", 6)));
    QCOMPARE(count.data().toInt(), 3);
    QCOMPARE(m_model->headerData(CGroupTreeModel::DoByColumn, Qt::Horizontal).toString(),
             QStringLiteral("Do By"));
}

void TestGroupTreeModel::sortOrderPlacesItems_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<bool>("completedLast");
    QTest::addColumn<QList<quint32>>("keys");
    using Model = CGroupTreeModel;
    // Titles compare regardless of case: answer mail 4, Book flight 5, Buy milk 3, call mum 2, Pay
    // rent 1. Descending turns that round.
    QTest::newRow("title") << int(Model::TitleColumn) << false << false
                           << QList<quint32>{4, 5, 3, 2, 1};
    QTest::newRow("title down") << int(Model::TitleColumn) << true << false
                                << QList<quint32>{1, 2, 3, 5, 4};
    // Do By puts March14 keys 4 and 2 first, then March15 keys 5 and 1, and key 3 with no Do By
    // last; within a date, ties go by title. Descending swaps the dates, but ties stay by title
    // and key 3 stays last.
    QTest::newRow("Do By") << int(Model::DoByColumn) << false << false
                           << QList<quint32>{4, 2, 5, 1, 3};
    QTest::newRow("Do By down") << int(Model::DoByColumn) << true << false
                                << QList<quint32>{5, 1, 4, 2, 3};
    // Priority 1 is key 2, priority 2 keys 5 and 3, priority 3 keys 4 and 1; ties go by title in
    // both directions.
    QTest::newRow("priority") << int(Model::PriorityColumn) << false << false
                              << QList<quint32>{2, 5, 3, 4, 1};
    QTest::newRow("priority down")
        << int(Model::PriorityColumn) << true << false << QList<quint32>{4, 1, 5, 3, 2};
    // Open rows come first, sorted among themselves, then completed keys 5 and 2, or 2 and 5 by Do
    // By.
    QTest::newRow("title, completed last")
        << int(Model::TitleColumn) << false << true << QList<quint32>{4, 3, 1, 5, 2};
    QTest::newRow("Do By, completed last")
        << int(Model::DoByColumn) << false << true << QList<quint32>{4, 1, 3, 2, 5};
}

// A re-sort carries the view's indexes along, and an item added later goes where a full sort
// would have put it.
void TestGroupTreeModel::sortOrderPlacesItems()
{
    QFETCH(int, column);
    QFETCH(bool, descending);
    QFETCH(bool, completedLast);
    QFETCH(QList<quint32>, keys);
    const CGroupTreeModel::CSortOrder order{CGroupTreeModel::Column(column),
                                            descending ? Qt::DescendingOrder : Qt::AscendingOrder,
                                            completedLast};
    const QModelIndex group = m_model->AddGroup(QStringLiteral("Home"), SortRows());
    // The persistent index must still point at key 1 after the re-sort moves it.
    const QPersistentModelIndex rent = m_model->FindItem(QStringLiteral("Home"), 1);
    m_model->SetSortOrder(order);
    QCOMPARE(Keys(*m_model, group), keys);
    QCOMPARE(CGroupTreeModel::Key(rent), 1u);

    // Cut hair falls on March14 at half past nine with Normal priority, between existing rows in
    // several orders.
    const CItemRow later = Row("Cut hair", 6, March14 + HalfPastNine, 2);
    QVERIFY(m_model->AddItem(QStringLiteral("Home"), later));
    CGroupTreeModel sorted({});
    sorted.SetSortOrder(order);
    QList<CItemRow> rows = SortRows();
    rows.append(later);
    // Adding to an already sorted model must match a model sorted before any rows were added.
    QCOMPARE(Keys(*m_model, group), Keys(sorted, sorted.AddGroup(QStringLiteral("Home"), rows)));
}

void TestGroupTreeModel::changedItemMovesToItsSortedPlace()
{
    const QModelIndex group = m_model->AddGroup(QStringLiteral("Home"), SortRows());
    // Do By ascending with completed last starts as 4, 1, 3, 2, 5.
    m_model->SetSortOrder({CGroupTreeModel::DoByColumn, Qt::AscendingOrder, true});
    const QPersistentModelIndex milk = m_model->FindItem(QStringLiteral("Home"), 3);
    // One minute before March14's start, the milk row moves ahead of all open rows.
    m_model->SetDoByAndPriority(milk, March14 - 60, 2);
    QCOMPARE(Keys(*m_model, group), QList<quint32>({3, 4, 1, 2, 5}));
    // Once completed, it goes to the completed part, ahead of 2 and 5 by its earlier Do By.
    m_model->SetCompleted(milk, true);
    QCOMPARE(Keys(*m_model, group), QList<quint32>({4, 1, 3, 2, 5}));
    QCOMPARE(CGroupTreeModel::Key(milk), 3u);
    // One minute before midnight shows as the day before, at 23:59.
    QCOMPARE(QModelIndex(milk).siblingAtColumn(CGroupTreeModel::DoByColumn).data().toString(),
             QStringLiteral("13.03.26 23:59"));
}

// Rows hidden by the filter still take every change, and show or go as they come to match.
void TestGroupTreeModel::filteredRowsFollowTheirChanges()
{
    CGroupTreeModel& model = *m_model;
    model.AddGroup(QStringLiteral("Home"), {Row("Eggs", 1), Row("Milk", 2, QStringLiteral("oat")),
                                            Row("Tea", 3, 0, 0, true)});
    model.AddGroup(QStringLiteral("Work"), {Row("Report", 4)});
    const QPersistentModelIndex milk = model.FindItem(QStringLiteral("Home"), 2);

    // OA is matched case-folded: only Milk's message 'oat' holds it, so Home shows Milk alone and
    // Work is hidden.
    model.SetFilter(QStringLiteral("OA"), false);
    QCOMPARE(Labels(model), QStringList({"Home"}));
    QCOMPARE(Labels(model, model.index(0, 0)), QStringList({"Milk"}));
    // FindItem returns the visible row, the same one the persistent index follows.
    QCOMPARE(milk, model.FindItem(QStringLiteral("Home"), 2));
    QCOMPARE(model.FoldedFilter(), QStringLiteral("oa"));

    // Boat trip matches, so Work shows again.
    QVERIFY(model.AddItem(QStringLiteral("Work"), Row("Boat trip", 5)));
    QCOMPARE(Labels(model), QStringList({"Home", "Work"}));
    QVERIFY(model.SetTitle(QStringLiteral("Home"), 1, QStringLiteral("Goat eggs")));
    // Eggs now matches as Goat eggs, while Milk's new message no longer does, so Milk is hidden
    // and its persistent index becomes invalid.
    QVERIFY(model.SetMessage(QStringLiteral("Home"), 2, QStringLiteral("soy")));
    QCOMPARE(Labels(model, model.index(0, 0)), QStringList({"Goat eggs"}));
    QVERIFY(!milk.isValid());
    // With Boat trip gone, Work has no match and hides again.
    QVERIFY(model.RemoveItem(QStringLiteral("Work"), 5));
    QCOMPARE(Labels(model), QStringList({"Home"}));
    // Changes to a hidden group's items still succeed, and a hidden group can be removed.
    QVERIFY(model.SetCompleted(QStringLiteral("Work"), 4, true));
    QVERIFY(model.RemoveGroup(QStringLiteral("Work")));

    // No item title or message holds 'home', yet Home's items show; with the flag set, completed
    // Tea stays hidden.
    model.SetFilter(QStringLiteral("HOME"), true);
    QCOMPARE(Labels(model, model.index(0, 0)), QStringList({"Goat eggs", "Milk"}));
    // Completing Milk hides it under this filter.
    model.SetCompleted(model.index(1, 0, model.index(0, 0)), true);
    QCOMPARE(Labels(model, model.index(0, 0)), QStringList({"Goat eggs"}));

    // An empty filter shows every row again.
    model.SetFilter({}, false);
    QCOMPARE(Labels(model, model.index(0, 0)), QStringList({"Goat eggs", "Milk", "Tea"}));
}

void TestGroupTreeModel::filteredRowsKeepTheSortOrder()
{
    m_model->AddGroup(QStringLiteral("Jobs"), SortRows());
    // Only titles with m match: answer mail 4, Buy milk 3 and call mum 2, in title order.
    m_model->SetFilter(QStringLiteral("M"), false);
    const QModelIndex group = m_model->index(0, 0);
    QCOMPARE(Keys(*m_model, group), QList<quint32>({4, 3, 2}));
    const QPersistentModelIndex milk = m_model->FindItem(QStringLiteral("Jobs"), 3);

    // By Do By with completed last the order stays the same: open 4 on March14 and 3 with no Do
    // By, then completed 2.
    m_model->SetSortOrder({CGroupTreeModel::DoByColumn, Qt::AscendingOrder, true});
    QCOMPARE(Keys(*m_model, group), QList<quint32>({4, 3, 2}));
    m_model->SetCompleted(milk, true);
    // Milk becomes completed with no Do By, so it moves after key 2.
    QCOMPARE(Keys(*m_model, group), QList<quint32>({4, 2, 3}));
    QCOMPARE(CGroupTreeModel::Key(milk), 3u);
    QVERIFY(m_model->AddItem(QStringLiteral("Jobs"), Row("Mop", 6, March14, 1)));
    // Mop ties with key 4 on March14 and goes after it by title.
    QCOMPARE(Keys(*m_model, group), QList<quint32>({4, 6, 2, 3}));

    // A hidden row takes its new Do By, and its place in the sort with it.
    QVERIFY(m_model->SetDoByAndPriority(QStringLiteral("Jobs"), 1, March14 - 86400, 3));
    QCOMPARE(Keys(*m_model, group), QList<quint32>({4, 6, 2, 3}));

    m_model->SetFilter({}, false);
    // With the filter off, key 1's new Do By, a day before March14, puts it first; completed 2, 5
    // and 3 follow the open rows.
    QCOMPARE(Keys(*m_model, group), QList<quint32>({1, 4, 6, 2, 5, 3}));
}

QTEST_GUILESS_MAIN(TestGroupTreeModel)
#include "tst_grouptreemodel.moc"
