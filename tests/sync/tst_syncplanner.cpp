/*
 * Checks that the sync planner turns a scene into the expected list of actions. A scene holds the
 * local groups of to-do items, the saved sync state, and the server's listings. Each data row
 * starts from Base, where group "Work" and its collection agree on one synced item, and applies a
 * Change lambda. The test then compares a one-line-per-action Summary of the plan with the
 * expected lines. The same rows run a second time with an item hash cache that was filled while
 * planning the unchanged base. Separate tests check which hrefs the planner fetches, the dry-run
 * wording, and which UID an uploaded or moved item keeps.
 */
#include "TestHome.h"
#include "model/VemoGroup.h"
#include "sync/ItemHash.h"
#include "sync/ItemHashCache.h"
#include "sync/ItemTodo.h"
#include "sync/SyncPlanner.h"

#include <QTest>

#include <algorithm>
#include <functional>

namespace
{
// 2026-12-13 12:00 UTC.
constexpr qint32 Noon = 1797163200;
// Summary prints the second-to-last '/' section of a collection href. "/cal/work/" splits into "",
// "cal", "work", "", so it prints "work", and Home prints "home".
const QString Work = QStringLiteral("/cal/work/");
const QString Home = QStringLiteral("/cal/home/");

// The account, the state and the server's listings a sync plans from.
struct CScene
{
    // Local groups, looked up by name through Group, which adds a missing group.
    QVector<CVemoGroup> m_groups;
    // Saved state from the previous sync: bound collections, item records and pending deletes.
    CSyncStateSnapshot m_state;
    // What the server reports for each collection in this sync. Listing looks an entry up by its
    // collection href.
    QVector<CSyncListing> m_listings;

    // Returns the group with this name, appending an empty one if none exists. The returned
    // reference points into m_groups, and a later append may reallocate the vector. Callers
    // therefore use the reference at once and do not keep it across another call that may add a
    // group.
    CVemoGroup& Group(const QString& name)
    {
        for (CVemoGroup& group : m_groups)
        {
            if (group.GetName() == name)
                return group;
        }
        // A missing name is not an error: helpers such as homeList and leftBehind call Group only
        // to make sure a local group exists.
        CVemoGroup group;
        group.SetName(name);
        m_groups.append(group);
        return m_groups.last();
    }

    // Lets a change edit the saved record of a UID in place. The first record with that UID wins.
    CSyncItemRecord& Record(const QString& uid)
    {
        for (CSyncItemRecord& record : m_state.m_items)
        {
            if (record.m_strUid == uid)
                return record;
        }
        // A row that names a UID with no record is a broken test. qFatal aborts the run instead of
        // returning a dangling reference.
        qFatal("no such record");
    }

    // Finds the server listing by collection href so a change can add members, removals or a new
    // display name.
    CSyncListing& Listing(const QString& href)
    {
        for (CSyncListing& listing : m_listings)
        {
            if (listing.m_collection.m_strHref == href)
                return listing;
        }
        qFatal("no such listing");
    }
};

using Change = std::function<void(CScene& scene)>;

// Every task spans one hour from Noon at normal priority. Titles and a few edited fields are
// therefore the only things that set two tasks apart. The key defaults to 0; the records and edit
// helpers below use key 1 for the base item.
CVemoItem Task(const QString& title, quint32 key = 0)
{
    CVemoItem item(Noon, Noon + 3600, CVemoItem::PriorityNormal);
    item.m_strTitle = title;
    item.m_dwKey = key;
    return item;
}

// Produces the server text for an item under a UID. Passing the fixed Noon as the time argument,
// instead of a clock reading, lets text built during setup and text built inside a change be
// compared with each other.
QString Text(const CVemoItem& item, const QString& uid)
{
    return QString::fromUtf8(CItemTodo::ToText(item, uid, QByteArray(), Noon));
}

// Builds a bound collection entry for the state. The group name fills all three name slots after
// the href, and the flag after the token is true. Row "group deleted, list not made here" clears
// m_bMadeHere to cover the other case.
CSyncCollection Bound(const QString& href, const QString& group, const QString& token)
{
    return {href, group, group, group, token, true};
}

// A record for an item that is in step. Its href is collection + uid + ".ics", the same form There
// and GoneThere use, and its ETag is "e1". A listed member with "e2" therefore counts as changed
// there, and one with "e1" as unchanged.
CSyncItemRecord Synced(const QString& collection, const QString& uid, const QString& group,
                       const CVemoItem& item)
{
    return {collection,
            uid,
            group,
            item.m_dwKey,
            collection + uid + ".ics",
            "e1",
            Text(item, uid),
            CItemHash::Of(item)};
}

// A listing of one collection as the server reports it. It starts with no members or removals, and
// its component set defaults to to-dos only.
CSyncListing Listed(const QString& href, const QString& name, const QString& token,
                    const QStringList& components = {QStringLiteral("VTODO")})
{
    CSyncListing listing;
    listing.m_collection.m_strHref = href;
    listing.m_collection.m_strDisplayName = name;
    listing.m_collection.m_components = components;
    listing.m_strToken = token;
    // Only token "t1" marks the listing complete. Base lists with "t2" and the new lists in later
    // rows pass an empty token, so both build listings that are not complete.
    listing.m_bComplete = token == QLatin1String("t1");
    return listing;
}

// A group "Work" in step with its collection: "Report" synced as u1.
CScene Base()
{
    // The state holds token "t1" and the listing holds "t2" with no members. In row "nothing
    // changed" the plan is then only the RecordToken line.
    CScene scene;
    scene.Group(QStringLiteral("Work")).AddItem(Task(QStringLiteral("Report")));
    scene.m_state.m_collections.append(Bound(Work, QStringLiteral("Work"), QStringLiteral("t1")));
    scene.m_state.m_items.append(Synced(Work, QStringLiteral("u1"), QStringLiteral("Work"),
                                        Task(QStringLiteral("Report"), 1)));
    scene.m_listings.append(Listed(Work, QStringLiteral("Work"), QStringLiteral("t2")));
    return scene;
}

void RetitleHere(CScene& scene, const QString& group, quint32 key, const QString& title)
{
    // Qt::Uninitialized skips the default setup because GetItem overwrites the item. A missing key
    // is fatal, so a typo in a row cannot pass silently.
    CVemoItem item(Qt::Uninitialized);
    if (!scene.Group(group).GetItem(key, item))
        qFatal("no such item");
    item.m_strTitle = title;
    // Writes the retitled copy back under the same key, which leaves the item's synced record
    // untouched.
    scene.Group(group).SetItem(key, item);
}

// The server's version of u1 (or another UID) in a collection, as another client left it.
Change There(const QString& collection, const QString& uid, const QString& title,
             const std::function<void(CVemoItem&)>& edit = {})
{
    // Captures by value, so the Change stays valid after the arguments go out of scope and can run
    // on any scene copy.
    return [=](CScene& scene)
    {
        // Builds the server-side item from the same Task template. An edit hook then changes one
        // more field, for example priority or reminder lead, to tell a same-field conflict apart
        // from a change to another field.
        CVemoItem item = Task(title);
        if (edit)
            edit(item);
        // The member's href matches Synced's, and its "e2" ETag differs from the record's "e1".
        // The first, empty field is left default.
        scene.Listing(collection)
            .m_members.append({{}, collection + uid + ".ics", "e2", Text(item, uid)});
    };
}

Change GoneThere(const QString& collection, const QString& uid)
{
    return [=](CScene& scene)
    {
        // Reports the item's href as removed from the collection, the way a delta listing reports
        // a deletion.
        scene.Listing(collection).m_removed.append(collection + uid + ".ics");
    };
}

Change TitleHere(const QString& title)
{
    return [=](CScene& scene)
    {
        // Key 1 in "Work" is the base item, so this edits the synced "Report".
        RetitleHere(scene, QStringLiteral("Work"), 1, title);
    };
}

Change DeleteHere()
{
    return [](CScene& scene)
    {
        // Removing key 1 models a local deletion that the state record still remembers.
        scene.Group(QStringLiteral("Work")).RemoveItem(1);
    };
}

Change All(const QList<Change>& changes)
{
    return [=](CScene& scene)
    {
        // Applies the changes in list order. Order matters: for example, renamedHere must run
        // before a retitle that looks the group up as "Office".
        for (const Change& change : changes)
            change(scene);
    };
}

const char* KindName(CSyncAction::Kind kind)
{
    // Indexed directly by the enum value, so the entries must stay in the order of
    // CSyncAction::Kind. Summary's range check from AddHere to FinishMove depends on the same
    // order.
    static const char* const names[] = {"MakeCollection",   "BindCollection",
                                        "AddGroup",         "RenameThere",
                                        "RenameHere",       "UnbindCollection",
                                        "ForgetCollection", "ReleaseCollection",
                                        "RemoveGroup",      "DeleteCollection",
                                        "AddHere",          "ChangeHere",
                                        "RemoveHere",       "MoveHere",
                                        "Record",           "Forget",
                                        "Upload",           "Move",
                                        "DeleteThere",      "FinishMove",
                                        "RecordToken"};
    return names[kind];
}

// One line an action: its kind, the collection's last segment, and the item's title or the
// group's name.
QStringList Summary(const CSyncPlan& plan)
{
    QStringList lines;
    for (const CSyncAction& action : plan.m_actions)
    {
        // Sections -2 to -2 of "/cal/work/" give "work". A new collection made by the planner
        // shows its generated name, such as "n1".
        const QString collection = action.m_strCollection.section(u'/', -2, -2);
        // Item actions, AddHere through FinishMove in enum order, are labelled by the item's
        // title; the rest by the group. A Record for an item already deleted has an empty title
        // and prints as "Record work".
        const QString about =
            action.m_kind >= CSyncAction::AddHere && action.m_kind <= CSyncAction::FinishMove
                ? action.m_item.m_strTitle
                : action.m_strGroup;
        // trimmed drops the trailing space left by an empty label. RecordToken with no group
        // prints "RecordToken work", not "RecordToken work ".
        lines.append(
            QStringLiteral("%1 %2 %3").arg(KindName(action.m_kind), collection, about).trimmed());
    }
    return lines;
}

CSyncPlan PlanOf(const CScene& scene, CItemHashCache* hashes = nullptr)
{
    // Each call has its own counter, so every plan names new collections from "n1". The lambda
    // captures count by reference and is only called inside Plan() on this line's planner.
    int count = 0;
    const CSyncPlanner::CInput input{scene.m_groups,
                                     scene.m_state,
                                     scene.m_listings,
                                     QStringLiteral("/cal/"),
                                     {},
                                     [&count] { return QStringLiteral("n%1").arg(++count); },
                                     true,
                                     hashes};
    // The planner is built and used in one expression, so the input's references to the scene and
    // to count outlive it.
    return CSyncPlanner(input).Plan();
}
} // namespace

// Registers the std::function type with Qt so QTest data columns can hold it and QFETCH can read
// it back.
Q_DECLARE_METATYPE(Change)

class TestSyncPlanner : public QObject
{
    Q_OBJECT

private slots:
    void plansEachCase_data();
    void plansEachCase();
    void plansEachCaseWithHashesKept_data();
    void plansEachCaseWithHashesKept();
    void fetchesWhatThePlanReads_data();
    void fetchesWhatThePlanReads();
    void describesPlanForDryRun();
    void itemGoingOnKeepsItsUid_data();
    void itemGoingOnKeepsItsUid();
    void moveIntoListHoldingItsUidTakesNewUid();

private:
    CTestHome m_home;
};

// Each row pairs a Change applied to Base with the Summary lines the plan must produce, in order.
void TestSyncPlanner::plansEachCase_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("expected");

    // The final line of most rows: Base's collection records the listing's new token under group
    // "Work".
    const QString token = QStringLiteral("RecordToken work Work");
    const QString report = QStringLiteral("Report");
    // Raises priority only, so an edit there touches a field other than the title edited here.
    const auto edited = [](CVemoItem& item)
    {
        item.m_nPriority = CVemoItem::PriorityHigh;
    };

    QTest::newRow("nothing changed") << Change([](CScene&) {}) << QStringList{token};
    QTest::newRow("new here")
        << Change(
               [](CScene& scene)
               { scene.Group(QStringLiteral("Work")).AddItem(Task(QStringLiteral("Call Anna"))); })
        << QStringList{QStringLiteral("Upload work Call Anna"), token};
    QTest::newRow("new there") << There(Work, QStringLiteral("u2"), QStringLiteral("Call Anna"))
                               << QStringList{QStringLiteral("AddHere work Call Anna"), token};
    QTest::newRow("changed here") << TitleHere(QStringLiteral("Report 2"))
                                  << QStringList{QStringLiteral("Upload work Report 2"), token};
    QTest::newRow("changed there")
        << There(Work, QStringLiteral("u1"), QStringLiteral("Report 2"))
        << QStringList{QStringLiteral("ChangeHere work Report 2"), token};
    // The title changed here and the priority changed there merge. The server version comes in
    // first, then the merged item goes up.
    QTest::newRow("changed both, other fields")
        << All({TitleHere(QStringLiteral("Report 2")),
                There(Work, QStringLiteral("u1"), report, edited)})
        << QStringList{QStringLiteral("ChangeHere work Report 2"),
                       QStringLiteral("Upload work Report 2"), token};
    // Both sides changed the title. Here wins: the record is updated, the server's version is
    // added as a separate copy tagged "(changed elsewhere)", and the local title is uploaded.
    QTest::newRow("changed both, one field")
        << All({TitleHere(QStringLiteral("Report 2")),
                There(Work, QStringLiteral("u1"), QStringLiteral("Report 3"))})
        << QStringList{QStringLiteral("Record work Report 2"),
                       QStringLiteral("AddHere work Report 3 (changed elsewhere)"),
                       QStringLiteral("Upload work Report 2"), token};
    // Turning the reminder off here and moving its lead there count as one field in conflict. The
    // plan matches the same-title case above.
    QTest::newRow("reminder turned off here, its lead changed there")
        << All({[](CScene& scene)
                {
                    CVemoItem item(Qt::Uninitialized);
                    scene.Group(QStringLiteral("Work")).GetItem(1, item);
                    item.m_reminder.m_bEnabled = !item.m_reminder.m_bEnabled;
                    scene.Group(QStringLiteral("Work")).SetItem(1, item);
                },
                There(Work, QStringLiteral("u1"), QStringLiteral("Report"),
                      [](CVemoItem& item) { item.m_reminder.m_nLeadSeconds += 600; })})
        << QStringList{QStringLiteral("Record work Report"),
                       QStringLiteral("AddHere work Report (changed elsewhere)"),
                       QStringLiteral("Upload work Report"), token};
    // Equal edits on both sides need no transfer, only a Record.
    QTest::newRow("changed both alike")
        << All({TitleHere(QStringLiteral("Report 2")),
                There(Work, QStringLiteral("u1"), QStringLiteral("Report 2"))})
        << QStringList{QStringLiteral("Record work Report 2"), token};
    QTest::newRow("deleted here") << DeleteHere()
                                  << QStringList{QStringLiteral("DeleteThere work Report"), token};
    QTest::newRow("deleted there") << GoneThere(Work, QStringLiteral("u1"))
                                   << QStringList{QStringLiteral("RemoveHere work Report"), token};
    QTest::newRow("deleted both") << All({DeleteHere(), GoneThere(Work, QStringLiteral("u1"))})
                                  << QStringList{QStringLiteral("Record work"), token};
    // Replaces u1's record with its Deleted form. keepHash is false for a deletion made by this
    // side, and true when both sides deleted the item.
    const auto deletedThere = [](bool keepHash)
    {
        return [keepHash](CScene& scene)
        {
            scene.Record(QStringLiteral("u1")) =
                scene.Record(QStringLiteral("u1")).Deleted(keepHash);
        };
    };
    // The group still holds the item, so an undo brought it back after this side deleted it, and
    // it is uploaded again.
    QTest::newRow("deleted by this side, back by an undo")
        << Change(deletedThere(false)) << QStringList{QStringLiteral("Upload work Report"), token};
    // After a deletion on both sides, an unchanged item is removed here again. The edited case in
    // the next row is uploaded instead.
    QTest::newRow("deleted on both sides, back unchanged by an undo")
        << Change(deletedThere(true))
        << QStringList{QStringLiteral("RemoveHere work Report"), token};
    QTest::newRow("deleted on both sides, back changed")
        << All({deletedThere(true), TitleHere(QStringLiteral("Report 2"))})
        << QStringList{QStringLiteral("Upload work Report 2"), token};
    // The server holds a newer copy of the undone item with a message added, and it is taken in
    // rather than uploaded over.
    QTest::newRow("deleted by this side, back by an undo and written again there")
        << All({deletedThere(false),
                There(Work, QStringLiteral("u1"), QStringLiteral("Report"),
                      [](CVemoItem& item) { item.m_strMessage = QStringLiteral("Call first"); })})
        << QStringList{QStringLiteral("ChangeHere work Report"), token};
    QTest::newRow("deleted here, changed there")
        << All({DeleteHere(), There(Work, QStringLiteral("u1"), QStringLiteral("Report 2"))})
        << QStringList{QStringLiteral("AddHere work Report 2"), token};
    // The server text gains an unknown property, but every field this side reads is as it was. The
    // local delete still goes through after recording the new version.
    QTest::newRow("deleted here, written there with every field as it was")
        << All({DeleteHere(),
                [](CScene& scene)
                {
                    QString text = Text(Task(QStringLiteral("Report")), QStringLiteral("u1"));
                    text.replace(QStringLiteral("END:VTODO"),
                                 QStringLiteral("X-OTHER:1\r\nEND:VTODO"));
                    scene.Listing(Work).m_members.append(
                        {{}, Work + QStringLiteral("u1.ics"), "e2", text});
                }})
        << QStringList{QStringLiteral("Record work"), QStringLiteral("DeleteThere work Report"),
                       token};
    // Same text, new ETag: the plan treats it as no content change and deletes it there.
    QTest::newRow("deleted here, its tag moved there")
        << All({DeleteHere(),
                [](CScene& scene)
                {
                    scene.Listing(Work).m_members.append(
                        {{}, Work + "u1.ics", "e2", scene.Record("u1").m_strServerText});
                }})
        << QStringList{QStringLiteral("Record work"), QStringLiteral("DeleteThere work Report"),
                       token};
    // A local edit beats a remote delete, so the record is refreshed and the item is uploaded
    // again.
    QTest::newRow("changed here, deleted there")
        << All({TitleHere(QStringLiteral("Report 2")), GoneThere(Work, QStringLiteral("u1"))})
        << QStringList{QStringLiteral("Record work Report 2"),
                       QStringLiteral("Upload work Report 2"), token};
    // The new item under key 2 must get its own upload. The key-1 record still drives the delete.
    QTest::newRow("a new item never takes a deleted item's record")
        << All({DeleteHere(),
                [](CScene& scene)
                {
                    CVemoItem added = Task(QStringLiteral("Pay rent"), 2);
                    scene.Group(QStringLiteral("Work")).AddItem(added);
                }})
        << QStringList{QStringLiteral("DeleteThere work Report"),
                       QStringLiteral("Upload work Pay rent"), token};

    // Groups and collections.
    const Change groupDeleted = [](CScene& scene)
    {
        scene.m_groups.clear();
    };
    // The group is still listed, so RecordToken has an empty group and prints as "RecordToken
    // work".
    QTest::newRow("group deleted, list unchanged")
        << groupDeleted
        << QStringList{QStringLiteral("DeleteThere work Report"),
                       QStringLiteral("DeleteCollection work Work"),
                       QStringLiteral("RecordToken work")};
    // Changes there bring the deleted group back, together with both server items, instead of
    // deleting the collection.
    QTest::newRow("group deleted, list changed there")
        << All({groupDeleted, There(Work, QStringLiteral("u1"), QStringLiteral("Report 2")),
                There(Work, QStringLiteral("u2"), QStringLiteral("Call Anna"))})
        << QStringList{
               QStringLiteral("AddGroup work Work"), QStringLiteral("AddHere work Report 2"),
               QStringLiteral("AddHere work Call Anna"), QStringLiteral("RecordToken work Work")};
    // A collection this side did not make is unbound, not deleted, after its items are deleted
    // there.
    QTest::newRow("group deleted, list not made here")
        << All({groupDeleted,
                [](CScene& scene)
                {
                    scene.m_state.m_collections[0].m_bMadeHere = false;
                }})
        << QStringList{QStringLiteral("DeleteThere work Report"),
                       QStringLiteral("UnbindCollection work Work"),
                       QStringLiteral("RecordToken work")};
    // Renames the group and the state's group fields for both collection and record. The server's
    // display name stays "Work", so only this side changed it.
    const Change renamedHere = [](CScene& scene)
    {
        scene.m_groups[0].SetName(QStringLiteral("Office"));
        scene.m_state.m_collections[0].m_strGroup = QStringLiteral("Office");
        scene.m_state.m_items[0].m_strGroup = QStringLiteral("Office");
    };
    QTest::newRow("group renamed here while an item changed")
        << All({renamedHere,
                [](CScene& scene)
                {
                    RetitleHere(scene, QStringLiteral("Office"), 1, QStringLiteral("Report 2"));
                }})
        << QStringList{QStringLiteral("RenameThere work Office"),
                       QStringLiteral("Upload work Report 2"),
                       QStringLiteral("RecordToken work Office")};
    QTest::newRow("group renamed here while an item was deleted")
        << All({renamedHere,
                [](CScene& scene)
                {
                    scene.m_groups[0].RemoveItem(1);
                }})
        << QStringList{QStringLiteral("RenameThere work Office"),
                       QStringLiteral("DeleteThere work Report"),
                       QStringLiteral("RecordToken work Office")};
    // Only the server's display name changes. RenameHere is labelled with the old group name
    // "Work" because Summary prints the action's group.
    const Change renamedThere = [](CScene& scene)
    {
        scene.Listing(Work).m_collection.m_strDisplayName = QStringLiteral("Job");
    };
    QTest::newRow("list renamed there")
        << renamedThere << QStringList{QStringLiteral("RenameHere work Work"), token};
    // The new Home list asks for the name "Work", which the renamed list held, and gets "Work 2".
    QTest::newRow("list renamed there, and a new list there takes the old name")
        << All({renamedThere,
                [](CScene& scene)
                {
                    scene.m_listings.append(Listed(Home, QStringLiteral("Work"), {}));
                }})
        << QStringList{QStringLiteral("RenameHere work Work"),
                       QStringLiteral("AddGroup home Work 2"),
                       QStringLiteral("RenameHere home Work 2"), token,
                       QStringLiteral("RecordToken home Work 2")};
    // When both sides renamed, this side's name is sent and nothing is renamed here.
    QTest::newRow("renamed on both sides: this side's name")
        << All({renamedHere, renamedThere})
        << QStringList{QStringLiteral("RenameThere work Office"),
                       QStringLiteral("RecordToken work Office")};
    // The server reports the name with '&' escaped as an entity, and the planner must see it as
    // equal to the local name.
    QTest::newRow("name sent back escaped once more is the same name")
        << Change(
               [](CScene& scene)
               {
                   scene.m_groups[0].SetName(QStringLiteral("R & D"));
                   scene.m_state.m_collections[0] =
                       Bound(Work, QStringLiteral("R & D"), QStringLiteral("t1"));
                   scene.m_state.m_items[0].m_strGroup = QStringLiteral("R & D");
                   scene.Listing(Work).m_collection.m_strDisplayName = QStringLiteral("R &amp; D");
               })
        << QStringList{QStringLiteral("RecordToken work R & D")};
    // Clearing the stored display name, with no record and no listing, gives a collection whose
    // make went unanswered and did not land. It is made and filled again, with no token to record.
    QTest::newRow("list made here whose making was not answered and is not there")
        << Change(
               [](CScene& scene)
               {
                   scene.m_state.m_collections[0].m_strDisplayName.clear();
                   scene.m_state.m_items.clear();
                   scene.m_listings.clear();
               })
        << QStringList{QStringLiteral("MakeCollection work Work"),
                       QStringLiteral("Upload work Report")};
    // A list named "Work" at Home already exists, so ours is forgotten and the group binds to
    // Home.
    QTest::newRow("list made here whose making was not answered; another machine made one")
        << Change(
               [](CScene& scene)
               {
                   scene.m_state.m_collections[0].m_strDisplayName.clear();
                   scene.m_state.m_items.clear();
                   scene.m_listings = {Listed(Home, QStringLiteral("Work"), {})};
               })
        << QStringList{QStringLiteral("ForgetCollection work Work"),
                       QStringLiteral("BindCollection home Work"),
                       QStringLiteral("Upload home Report"),
                       QStringLiteral("RecordToken home Work")};
    // The unanswered make did land, since the listing exists, but under another name. The group's
    // name is pushed back with RenameHere.
    QTest::newRow("list made here whose making was not answered, renamed there")
        << Change(
               [](CScene& scene)
               {
                   scene.m_state.m_collections[0].m_strDisplayName.clear();
                   scene.m_state.m_items.clear();
                   scene.Listing(Work).m_collection.m_strDisplayName = QStringLiteral("Office");
               })
        << QStringList{QStringLiteral("RenameHere work Work"), QStringLiteral("Upload work Report"),
                       QStringLiteral("RecordToken work Work")};
    // An unchanged group whose list vanished is removed here.
    QTest::newRow("list deleted there, group unchanged")
        << Change([](CScene& scene) { scene.m_listings.clear(); })
        << QStringList{QStringLiteral("RemoveGroup work Work")};
    // A local change keeps the group. Its old collection is released, a fresh one "n1" is made,
    // and the changed item goes there.
    QTest::newRow("list deleted there, group changed here")
        << All({TitleHere(QStringLiteral("Report 2")),
                [](CScene& scene)
                {
                    scene.m_listings.clear();
                }})
        << QStringList{QStringLiteral("ReleaseCollection work Work"),
                       QStringLiteral("MakeCollection n1 Work"),
                       QStringLiteral("Upload n1 Report 2"),
                       QStringLiteral("ForgetCollection work Work")};
    // Budget was in step, so it is removed here, and only the changed Report follows into n1.
    QTest::newRow("list deleted there, group changed here, an item not")
        << All({[](CScene& scene)
                {
                    const CVemoItem budget = Task(QStringLiteral("Budget"), 2);
                    scene.Group(QStringLiteral("Work")).AddItem(budget);
                    scene.m_state.m_items.append(
                        Synced(Work, QStringLiteral("u2"), QStringLiteral("Work"), budget));
                },
                TitleHere(QStringLiteral("Report 2")),
                [](CScene& scene)
                {
                    scene.m_listings.clear();
                }})
        << QStringList{QStringLiteral("RemoveHere work Budget"),
                       QStringLiteral("ReleaseCollection work Work"),
                       QStringLiteral("MakeCollection n1 Work"),
                       QStringLiteral("Upload n1 Report 2"),
                       QStringLiteral("ForgetCollection work Work")};
    // Budget has a record but is not in the group, so its record is dropped instead of removing
    // anything.
    QTest::newRow("list deleted there, group changed here, an item deleted here")
        << All({[](CScene& scene)
                {
                    const CVemoItem budget = Task(QStringLiteral("Budget"), 2);
                    scene.m_state.m_items.append(
                        Synced(Work, QStringLiteral("u2"), QStringLiteral("Work"), budget));
                },
                TitleHere(QStringLiteral("Report 2")),
                [](CScene& scene)
                {
                    scene.m_listings.clear();
                }})
        << QStringList{QStringLiteral("Record work"), QStringLiteral("ReleaseCollection work Work"),
                       QStringLiteral("MakeCollection n1 Work"),
                       QStringLiteral("Upload n1 Report 2"),
                       QStringLiteral("ForgetCollection work Work")};
    // An empty group in the state marks a group deleted here earlier. The listed item with the
    // same UID rebinds the collection and is only recorded.
    QTest::newRow("group deleted here before, back under its list's name")
        << All({[](CScene& scene)
                {
                    scene.m_state.m_collections[0].m_strGroup.clear();
                    scene.m_state.m_items.clear();
                },
                There(Work, QStringLiteral("u1"), QStringLiteral("Report"))})
        << QStringList{QStringLiteral("BindCollection work Work"),
                       QStringLiteral("Record work Report"), token};
    // The list returns at another href under the old name and an unchanged group. The old group
    // goes, and a new one is built from the new list.
    QTest::newRow("list deleted there and made again under its name")
        << All({[](CScene& scene)
                {
                    scene.m_listings.clear();
                    scene.m_listings.append(Listed(Home, QStringLiteral("Work"), {}));
                },
                There(Home, QStringLiteral("h1"), QStringLiteral("Budget"))})
        << QStringList{QStringLiteral("RemoveGroup work Work"),
                       QStringLiteral("AddGroup home Work"), QStringLiteral("AddHere home Budget"),
                       QStringLiteral("RecordToken home Work")};
    // Binding to the remade list keeps u1. The server copy with a message merges with the local
    // title before upload.
    QTest::newRow("list deleted there, remade by a machine that changed the item too")
        << All({TitleHere(QStringLiteral("Report 2")),
                [](CScene& scene)
                {
                    scene.m_listings.clear();
                    scene.m_listings.append(Listed(Home, QStringLiteral("Work"), {}));
                },
                There(Home, QStringLiteral("u1"), QStringLiteral("Report"),
                      [](CVemoItem& item) { item.m_strMessage = QStringLiteral("Call first"); })})
        << QStringList{QStringLiteral("ReleaseCollection work Work"),
                       QStringLiteral("BindCollection home Work"),
                       QStringLiteral("Forget work"),
                       QStringLiteral("ChangeHere home Report 2"),
                       QStringLiteral("Upload home Report 2"),
                       QStringLiteral("ForgetCollection work Work"),
                       QStringLiteral("RecordToken home Work")};
    // As above, but the group had been renamed here, and the new binding is renamed to "Office"
    // there.
    QTest::newRow("list deleted there, remade under its old name, group renamed here")
        << All({TitleHere(QStringLiteral("Report 2")),
                [](CScene& scene)
                {
                    scene.m_groups[0].SetName(QStringLiteral("Office"));
                    scene.m_state.m_collections[0].m_strGroup = QStringLiteral("Office");
                    scene.Record("u1").m_strGroup = QStringLiteral("Office");
                    scene.m_listings.clear();
                    scene.m_listings.append(Listed(Home, QStringLiteral("Work"), {}));
                },
                There(Home, QStringLiteral("u1"), QStringLiteral("Report"),
                      [](CVemoItem& item) { item.m_strMessage = QStringLiteral("Call first"); })})
        << QStringList{QStringLiteral("ReleaseCollection work Office"),
                       QStringLiteral("BindCollection home Office"),
                       QStringLiteral("RenameThere home Office"),
                       QStringLiteral("Forget work"),
                       QStringLiteral("ChangeHere home Report 2"),
                       QStringLiteral("Upload home Report 2"),
                       QStringLiteral("ForgetCollection work Office"),
                       QStringLiteral("RecordToken home Office")};
    // With no local change, the item is taken only from the remade list.
    QTest::newRow("list deleted there, remade by a machine that changed the item")
        << All({[](CScene& scene)
                {
                    scene.m_listings.clear();
                    scene.m_listings.append(Listed(Home, QStringLiteral("Work"), {}));
                },
                There(Home, QStringLiteral("u1"), QStringLiteral("Report 2"))})
        << QStringList{
               QStringLiteral("RemoveGroup work Work"), QStringLiteral("AddGroup home Work"),
               QStringLiteral("AddHere home Report 2"), QStringLiteral("RecordToken home Work")};
    // The new list has a different name, so Report moves into its own new collection n1. The
    // server's unrelated u1 at Home is kept as a copy.
    QTest::newRow("list deleted there, its item in another list new here follows it")
        << All({TitleHere(QStringLiteral("Report 2")),
                [](CScene& scene)
                {
                    scene.m_listings.clear();
                    scene.m_listings.append(Listed(Home, QStringLiteral("Home"), {}));
                },
                There(Home, QStringLiteral("u1"), QStringLiteral("Other's"))})
        << QStringList{QStringLiteral("ReleaseCollection work Work"),
                       QStringLiteral("AddGroup home Home"),
                       QStringLiteral("MakeCollection n1 Work"),
                       QStringLiteral("MoveHere home Report 2"),
                       QStringLiteral("Record home Report 2"),
                       QStringLiteral("AddHere home Other's (changed elsewhere)"),
                       QStringLiteral("Upload home Report 2"),
                       QStringLiteral("ForgetCollection work Work"),
                       QStringLiteral("RecordToken home Home")};
    // Adds a Home listing named "Holidays" with the given component set and one event, and no
    // to-do, as its only member.
    const auto eventsIn = [](const QStringList& components)
    {
        return [components](CScene& scene)
        {
            CSyncListing holidays = Listed(Home, QStringLiteral("Holidays"), {}, components);
            holidays.m_members.append(
                {{},
                 Home + "ev.ics",
                 "e1",
                 "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\n"
                 "UID:ev\r\nDTSTAMP:20261213T120000Z\r\nDTSTART:20261224T000000Z\r\n"
                 "SUMMARY:Xmas\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"});
            scene.m_listings.append(holidays);
        };
    };
    // Whether the component set is empty or also declares to-dos, a calendar holding only an event
    // yields no group.
    QTest::newRow("events-only calendar with no component set is no group")
        << Change(eventsIn({})) << QStringList{token};
    QTest::newRow("events-only calendar that declares to-dos too is no group")
        << Change(eventsIn({"VEVENT", "VTODO", "VJOURNAL"})) << QStringList{token};
    // With an empty state, an empty list without a component set is matched to the group of the
    // same name and filled from it.
    QTest::newRow("empty calendar with no component set is the list of the group of its name")
        << Change(
               [](CScene& scene)
               {
                   scene.m_state = {};
                   scene.m_listings = {Listed(Work, QStringLiteral("Work"), {}, {})};
               })
        << QStringList{QStringLiteral("BindCollection work Work"),
                       QStringLiteral("Upload work Report"),
                       QStringLiteral("RecordToken work Work")};
    // A list without a component set becomes a group once it holds a to-do.
    QTest::newRow("list with no component set and a to-do is a group")
        << Change(
               [](CScene& scene)
               {
                   scene.m_listings.append(Listed(Home, QStringLiteral("Home"), {}, {}));
                   There(Home, QStringLiteral("h1"), QStringLiteral("Bins out"))(scene);
               })
        << QStringList{QStringLiteral("AddGroup home Home"),
                       QStringLiteral("AddHere home Bins out"), token,
                       QStringLiteral("RecordToken home Home")};

    // Lost answers, pairing, moves, refusals.
    QTest::newRow("lost answer that landed")
        << All({TitleHere(QStringLiteral("Report 2")),
                [](CScene& scene)
                {
                    scene.Record("u1").m_strSentText =
                        Text(Task(QStringLiteral("Report 2")), QStringLiteral("u1"));
                    scene.Record("u1").m_sentHash = CItemHash::Of(Task(QStringLiteral("Report 2")));
                },
                There(Work, QStringLiteral("u1"), QStringLiteral("Report 2"))})
        << QStringList{QStringLiteral("Record work Report 2"), token};
    // The server changed the item again after the unanswered upload, so it is handled as a
    // conflict.
    QTest::newRow("lost answer, edited there since")
        << All({TitleHere(QStringLiteral("Report 2")),
                [](CScene& scene)
                {
                    scene.Record("u1").m_strSentText =
                        Text(Task(QStringLiteral("Report 2")), QStringLiteral("u1"));
                    scene.Record("u1").m_sentHash = CItemHash::Of(Task(QStringLiteral("Report 2")));
                },
                There(Work, QStringLiteral("u1"), QStringLiteral("Report (phone)"))})
        << QStringList{QStringLiteral("Record work Report 2"),
                       QStringLiteral("AddHere work Report (phone) (changed elsewhere)"),
                       QStringLiteral("Upload work Report 2"), token};
    // No records and no token: the first sync of a bound list.
    const Change firstSync = [](CScene& scene)
    {
        scene.m_state.m_items.clear();
        scene.m_state.m_collections[0].m_strSyncToken.clear();
    };
    // On a first sync an equal server item under another UID is paired with the local one.
    QTest::newRow("first sync pairs an equal item")
        << All({firstSync, There(Work, QStringLiteral("u9"), report)})
        << QStringList{QStringLiteral("Record work Report"), token};
    // A difference in priority stops the pairing, and both versions are kept.
    QTest::newRow("first sync keeps both of items that differ")
        << All({firstSync, There(Work, QStringLiteral("u9"), report, edited)})
        << QStringList{QStringLiteral("AddHere work Report"), QStringLiteral("Upload work Report"),
                       token};
    // With Base's token still set, an equal item is not paired and comes in as new.
    QTest::newRow("a later sync pairs nothing")
        << There(Work, QStringLiteral("u9"), report)
        << QStringList{QStringLiteral("AddHere work Report"), token};
    // The item leaves Work for Home here, and its record already names group Home. Home gets a
    // bound collection and a listing.
    const Change movedHere = [](CScene& scene)
    {
        scene.m_groups[0].RemoveItem(1);
        CVemoItem moved = Task(QStringLiteral("Report"));
        scene.Group(QStringLiteral("Home")).AddItem(moved);
        scene.m_state.m_collections.append(
            Bound(Home, QStringLiteral("Home"), QStringLiteral("t1")));
        scene.Record("u1").m_strGroup = QStringLiteral("Home");
        scene.m_listings.append(Listed(Home, QStringLiteral("Home"), QStringLiteral("t2")));
    };
    QTest::newRow("moved here") << movedHere
                                << QStringList{QStringLiteral("Move home Report"), token,
                                               QStringLiteral("RecordToken home Home")};
    QTest::newRow("moved here while edited there")
        << All({movedHere, There(Work, QStringLiteral("u1"), QStringLiteral("Report 2"))})
        << QStringList{QStringLiteral("ChangeHere work Report 2"),
                       QStringLiteral("Move home Report 2"), token,
                       QStringLiteral("RecordToken home Home")};
    // Adds a Home group with a bound collection and a "t2" listing with no members.
    const Change homeList = [](CScene& scene)
    {
        scene.Group(QStringLiteral("Home"));
        scene.m_state.m_collections.append(
            Bound(Home, QStringLiteral("Home"), QStringLiteral("t1")));
        scene.m_listings.append(Listed(Home, QStringLiteral("Home"), QStringLiteral("t2")));
    };
    // u1 is removed from Work and listed in Home, so the local item follows it.
    QTest::newRow("moved there") << All({homeList, GoneThere(Work, QStringLiteral("u1")),
                                         There(Home, QStringLiteral("u1"), report)})
                                 << QStringList{QStringLiteral("MoveHere home Report"),
                                                QStringLiteral("Record home Report"), token,
                                                QStringLiteral("RecordToken home Home")};
    // Home is bound but its group is empty in the state, so the group is first made again from the
    // display name.
    QTest::newRow("moved there into a list whose group was deleted here")
        << All({[](CScene& scene)
                {
                    CSyncCollection home = Bound(Home, QString(), QStringLiteral("t1"));
                    home.m_strDisplayName = QStringLiteral("Home");
                    scene.m_state.m_collections.append(home);
                    scene.m_listings.append(
                        Listed(Home, QStringLiteral("Home"), QStringLiteral("t2")));
                },
                GoneThere(Work, QStringLiteral("u1")), There(Home, QStringLiteral("u1"), report)})
        << QStringList{QStringLiteral("AddGroup home Home"), QStringLiteral("MoveHere home Report"),
                       QStringLiteral("Record home Report"), token,
                       QStringLiteral("RecordToken home Home")};
    // UIDs are scoped to a collection, so u1 in Home is a new item, not the Work one.
    QTest::newRow("same UID in two lists is two items")
        << All({homeList, There(Home, QStringLiteral("u1"), QStringLiteral("Report copy"))})
        << QStringList{QStringLiteral("AddHere home Report copy"), token,
                       QStringLiteral("RecordToken home Home")};
    // The refused hash equals the current item's hash, so no upload is planned.
    QTest::newRow("refused change is not sent again until it changes")
        << All({TitleHere(QStringLiteral("Report 2")),
                [](CScene& scene)
                {
                    scene.Record("u1").m_refusedHash =
                        CItemHash::Of(Task(QStringLiteral("Report 2"), 1));
                }})
        << QStringList{token};
    // Any refused hash on the record holds the delete back.
    QTest::newRow("refused delete waits") << All({DeleteHere(),
                                                  [](CScene& scene)
                                                  {
                                                      scene.Record("u1").m_refusedHash = "x";
                                                  }})
                                          << QStringList{token};
    // The arriving flag without a local item means an add was cut short, and it is redone.
    QTest::newRow("an add cut short is added again")
        << All({DeleteHere(),
                [](CScene& scene)
                {
                    scene.Record("u1").m_bArriving = true;
                }})
        << QStringList{QStringLiteral("AddHere work Report"), token};
    // The item already exists locally, so only the record is completed.
    QTest::newRow("an add cut short after the files were written")
        << Change([](CScene& scene) { scene.Record("u1").m_bArriving = true; })
        << QStringList{QStringLiteral("Record work Report"), token};
    // Without an ETag the text decides. Text equal to the record's text is only recorded.
    QTest::newRow("listed without an ETag, the same text")
        << Change(
               [](CScene& scene)
               {
                   scene.Listing(Work).m_members.append(
                       {{}, Work + "u1.ics", {}, scene.Record("u1").m_strServerText});
               })
        << QStringList{QStringLiteral("Record work Report"), token};
    // A pending delete at Home holds u1's old server text: a move cut short before its source was
    // deleted.
    const Change leftBehind = [](CScene& scene)
    {
        CSyncItemRecord& record = scene.Record("u1");
        scene.m_state.m_pendingDeletes.append(
            {Home + "old.ics", "e1", "u1", record.m_strServerText});
        scene.m_state.m_collections.append(
            Bound(Home, QStringLiteral("Home"), QStringLiteral("t1")));
        scene.m_listings.append(Listed(Home, QStringLiteral("Home"), QStringLiteral("t2")));
        scene.Group(QStringLiteral("Home"));
    };
    QTest::newRow("a move cut short deletes what it left")
        << leftBehind
        << QStringList{QStringLiteral("FinishMove home Report"), token,
                       QStringLiteral("RecordToken home Home")};
    // The left-behind copy changed there, so its change is merged into the item and uploaded
    // before FinishMove deletes it.
    QTest::newRow("what a move left, changed there, is merged first")
        << All({leftBehind,
                [](CScene& scene)
                {
                    CVemoItem item = Task(QStringLiteral("Report"));
                    item.m_nPriority = CVemoItem::PriorityHigh;
                    scene.Listing(Home).m_members.append(
                        {{}, Home + "old.ics", "e2", Text(item, QStringLiteral("u1"))});
                }})
        << QStringList{QStringLiteral("ChangeHere work Report"),
                       QStringLiteral("Upload work Report"),
                       QStringLiteral("FinishMove home Report"), token,
                       QStringLiteral("RecordToken home Home")};
}

void TestSyncPlanner::plansEachCase()
{
    QFETCH(Change, change);
    QFETCH(QStringList, expected);
    CScene scene = Base();
    change(scene);
    // Joining with ';' shows the whole plan in one failure message.
    QCOMPARE(Summary(PlanOf(scene)).join(u';'), expected.join(u';'));
}

void TestSyncPlanner::plansEachCaseWithHashesKept_data()
{
    // Reuses the same rows and expectations.
    plansEachCase_data();
}

// As from one sync to the next: the hashes kept from the scene before its change, the items
// changed where they are, must not hide the change.
void TestSyncPlanner::plansEachCaseWithHashesKept()
{
    QFETCH(Change, change);
    QFETCH(QStringList, expected);
    CScene scene = Base();
    CItemHashCache hashes;
    // This first plan over the unchanged base fills the cache; its result is discarded.
    PlanOf(scene, &hashes);
    hashes.ForgetUnused();
    change(scene);
    QCOMPARE(Summary(PlanOf(scene, &hashes)).join(u';'), expected.join(u';'));
}

void TestSyncPlanner::fetchesWhatThePlanReads_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("expected");

    // ETag "e1" equals the record's, so nothing needs fetching.
    QTest::newRow("unchanged")
        << Change(
               [](CScene& scene) {
                   scene.Listing(Work).m_members.append({{}, Work + "u1.ics", "e1", {}});
               })
        << QStringList{};
    // A changed ETag and a href with no record are both fetched, in listing order.
    QTest::newRow("changed and new")
        << Change(
               [](CScene& scene)
               {
                   scene.Listing(Work).m_members.append({{}, Work + "u1.ics", "e2", {}});
                   scene.Listing(Work).m_members.append({{}, Work + "u2.ics", "e1", {}});
               })
        << QStringList{Work + "u1.ics", Work + "u2.ics"};
    // Without an ETag the planner cannot tell whether the item changed, so it fetches it.
    QTest::newRow("no ETag")
        << Change(
               [](CScene& scene) {
                   scene.Listing(Work).m_members.append({{}, Work + "u1.ics", {}, {}});
               })
        << QStringList{Work + "u1.ics"};
    // Sent text marks an upload with no answer, so even an unchanged ETag is fetched to see what
    // landed.
    QTest::newRow("an upload not answered")
        << Change(
               [](CScene& scene)
               {
                   scene.Record("u1").m_strSentText = QStringLiteral("sent");
                   scene.Listing(Work).m_members.append({{}, Work + "u1.ics", "e1", {}});
               })
        << QStringList{Work + "u1.ics"};
    // With no bound collection there are no records to compare against, so every member is
    // fetched.
    QTest::newRow("list not bound yet")
        << Change(
               [](CScene& scene)
               {
                   scene.m_state.m_collections.clear();
                   scene.Listing(Work).m_members.append({{}, Work + "u1.ics", "e1", {}});
               })
        << QStringList{Work + "u1.ics"};
}

void TestSyncPlanner::fetchesWhatThePlanReads()
{
    QFETCH(Change, change);
    QFETCH(QStringList, expected);
    CScene scene = Base();
    change(scene);
    // Base's listing is first, so Work is the listing under test.
    QCOMPARE(CSyncPlanner::ToFetch(scene.m_state, scene.m_listings.first()), expected);
}

// The dry-run text is one line per item action, worded for a reader.
void TestSyncPlanner::describesPlanForDryRun()
{
    CScene scene = Base();
    TitleHere(QStringLiteral("Pay rent"))(scene);
    // u2 has no record, and the test expects no line for its removal.
    GoneThere(Work, QStringLiteral("u2"))(scene);
    There(Work, QStringLiteral("u3"), QStringLiteral("Old"))(scene);
    // u4 is synced under key 2, which the group does not hold, so it counts as deleted here.
    scene.m_state.m_items.append(Synced(Work, QStringLiteral("u4"), QStringLiteral("Work"),
                                        Task(QStringLiteral("Gone"), 2)));
    const QStringList lines = PlanOf(scene).Describe();
    QCOMPARE(lines, (QStringList{QStringLiteral("add \"Old\" to Work (new on the server)"),
                                 QStringLiteral("upload \"Pay rent\" to Work (changed here)"),
                                 QStringLiteral("delete \"Gone\" on the server (deleted here)")}));
}

// Another machine that changed the same item finds it by its UID: in the list made again for
// it, also when the sync that let go of the old list stopped before the item went on, and after
// an undo brought back an item whose deletion reached the server.
void TestSyncPlanner::itemGoingOnKeepsItsUid_data()
{
    // Each row must plan an Upload of u1 from Work.
    QTest::addColumn<Change>("change");

    // A local edit while the list vanished: the plan must make a new list and upload the item into
    // it.
    const Change listDeleted = All({TitleHere(QStringLiteral("Report 2")), [](CScene& scene)
                                    {
                                        scene.m_listings.clear();
                                    }});
    QTest::newRow("the sync that finds its list gone") << listDeleted;
    QTest::newRow("the next, after one cut short while making the new list")
        << All({listDeleted, [](CScene& scene)
                {
                    // Mimics the state a cut-short sync left: the old collection lost its group,
                    // and a new one is bound to Work with no token.
                    const QString made = QStringLiteral("/cal/n9/");
                    scene.m_state.m_collections[0].m_strGroup.clear();
                    scene.m_state.m_collections.append(
                        {made, QStringLiteral("Work"), QStringLiteral("Work"), {}, {}, true});
                    scene.m_listings.append(Listed(made, QStringLiteral("Work"), {}));
                }});
    // Deleted(false) with the item still in the group: the item came back by an undo after its
    // deletion was sent.
    QTest::newRow("back by an undo after its deletion reached the server") << Change(
        [](CScene& scene)
        {
            CSyncItemRecord& record = scene.Record(QStringLiteral("u1"));
            record = record.Deleted(false);
        });
}

void TestSyncPlanner::itemGoingOnKeepsItsUid()
{
    QFETCH(Change, change);
    CScene scene = Base();
    change(scene);

    const CSyncPlan plan = PlanOf(scene);
    // Takes the first Upload action; the test assumes the plan has one.
    const auto upload =
        std::ranges::find(plan.m_actions, CSyncAction::Upload, &CSyncAction::m_kind);
    QVERIFY(upload != plan.m_actions.end());
    QCOMPARE(upload->m_record.m_strUid, QStringLiteral("u1"));
    // The source collection stays Work, so the item goes on from its old place with its UID.
    QCOMPARE(upload->m_strFromCollection, Work);
}

// Another client may have put a to-do of that UID into the list the item moves to.
void TestSyncPlanner::moveIntoListHoldingItsUidTakesNewUid()
{
    // Builds the moved-here scene by hand so Home can also list another client's u1.
    CScene scene = Base();
    scene.m_groups[0].RemoveItem(1);
    scene.Group(QStringLiteral("Home")).AddItem(Task(QStringLiteral("Report")));
    scene.m_state.m_collections.append(Bound(Home, QStringLiteral("Home"), QStringLiteral("t1")));
    scene.Record("u1").m_strGroup = QStringLiteral("Home");
    scene.m_listings.append(Listed(Home, QStringLiteral("Home"), QStringLiteral("t2")));
    There(Home, QStringLiteral("u1"), QStringLiteral("Other's"))(scene);

    const CSyncPlan plan = PlanOf(scene);
    const auto move = std::ranges::find(plan.m_actions, CSyncAction::Move, &CSyncAction::m_kind);
    QVERIFY(move != plan.m_actions.end());
    // The old u1 at Work is what the move leaves behind to delete.
    QCOMPARE(move->m_leftBehind.m_strUid, QStringLiteral("u1"));
    // The moved item takes a new UID, since u1 is taken in Home.
    QVERIFY(move->m_record.m_strUid != QStringLiteral("u1"));
    // The other client's u1 in Home is brought in as an item of its own.
    QVERIFY(std::ranges::any_of(plan.m_actions, [](const CSyncAction& action)
                                { return action.m_kind == CSyncAction::AddHere; }));
}

// Runs the tests without a GUI application. The moc include supplies the Q_OBJECT code for the
// class in this file.
QTEST_GUILESS_MAIN(TestSyncPlanner)
#include "tst_syncplanner.moc"
