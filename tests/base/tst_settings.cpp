/*
 * Tests CSettings, the per-user store of preferences, by writing and reading the store directly
 * through QSettings under the exact key names and then through CSettings. Before each test, init
 * points the native user-scope path at a fresh temporary folder. Restart copies the store file
 * into another fresh folder, so the next reader takes its values from the file rather than from
 * QSettings's in-process cache. The tests cover defaults, whole round trips, per-account sync
 * values, caching of flags and window placement, bounds on extreme stored values, file
 * permissions, a store that cannot be opened, organisation-wide values, CRegistryKey's path limit
 * and the process-wide GetSettings object.
 */
#include "FileModes.h"
#include "base/DefaultFont.h"
#include "base/RegistryKey.h"
#include "base/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>
#include <utility>

using StringGetter = QString (CSettings::*)();
using StringSetter = bool (CSettings::*)(const QString&);
using FlagGetter = bool (CSettings::*)();
using FlagSetter = bool (CSettings::*)(bool);

// QCOMPARE uses these overloads to print CRect32 and CLogFont values when a comparison fails.
// QTest::toString allocates the text, and the framework frees it.
char* toString(const CRect32& rect)
{
    return QTest::toString(QStringLiteral("(%1, %2, %3, %4)")
                               .arg(rect.left)
                               .arg(rect.top)
                               .arg(rect.right)
                               .arg(rect.bottom));
}

char* toString(const CLogFont& font)
{
    // A font prints as the hex of its stored record, the same bytes the store holds.
    return QTest::toString(font.ToRecord().toHex());
}

namespace
{
// The interval a first run reports before anything is stored, and also what the getter returns
// when the store cannot be opened.
constexpr quint32 DefaultAutoSaveInterval = 120000;

// Reads and writes the store by the exact value names a user or another program would see.
std::unique_ptr<QSettings> OpenRawStore()
{
    // With fallbacks off, a read sees only this user's store for this program, not
    // organisation-wide or system values. Each helper opens its own QSettings, and the destructor
    // writes pending changes, so a write has reached the store once its helper returns.
    auto store = std::make_unique<QSettings>(QStringLiteral("Quorvex"), QStringLiteral("Vemo"));
    store->setFallbacksEnabled(false);
    return store;
}

QVariant ReadRaw(const QString& key)
{
    const auto store = OpenRawStore();
    return store->value(key);
}

bool RawContains(const QString& key)
{
    const auto store = OpenRawStore();
    return store->contains(key);
}

QStringList RawKeys()
{
    const auto store = OpenRawStore();
    return store->allKeys();
}

void WriteRaw(const QString& key, const QVariant& value)
{
    const auto store = OpenRawStore();
    store->setValue(key, value);
}

// The store keeps a corner and a size, not edges. CSettings turns them into edges, so (10, 20,
// 300, 200) loads as left 10, top 20, right 310, bottom 220.
void WriteRawGeometry(qint32 x, qint32 y, qint32 width, qint32 height)
{
    WriteRaw(QStringLiteral("Settings/Windows/MainWindowX"), x);
    WriteRaw(QStringLiteral("Settings/Windows/MainWindowY"), y);
    WriteRaw(QStringLiteral("Settings/Windows/MainWindowWidth"), width);
    WriteRaw(QStringLiteral("Settings/Windows/MainWindowHeight"), height);
}

// The file QSettings uses under the current user-scope path, which init and Restart set.
QString StoreFileName()
{
    const auto store = OpenRawStore();
    return store->fileName();
}

// A folder where the store's file belongs: neither reading nor writing gets through, even for
// root, which file permissions would not stop.
bool BreakStore()
{
    return QDir().mkpath(StoreFileName());
}

bool RepairStore()
{
    // Removes the folder and anything in it, so the store can be created as a file again.
    return QDir(StoreFileName()).removeRecursively();
}

// Every field differs from the default font, so a read that keeps, overlays or replaces the
// caller's font can be told apart.
CLogFont SampleFont()
{
    CLogFont font;
    font.lfHeight = -13;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfCharSet = 238;
    font.lfPitchAndFamily = 0x31;
    font.SetFaceName(QStringLiteral("Courier New"));
    return font;
}

// Whatever GetDefaultFont fills in, used as the expected font when no usable record is stored.
CLogFont DefaultFont()
{
    CLogFont font;
    GetDefaultFont(font);
    return font;
}

// Binds a row name, the getter and setter member pointers and the raw key, so one data function
// covers every string setting.
struct StringSetting
{
    const char* name;
    StringGetter getter;
    StringSetter setter;
    QString rawKey;
};

const StringSetting StringSettings[] = {
    {"DefaultAccount", &CSettings::GetDefaultAccount, &CSettings::SetDefaultAccount,
     QStringLiteral("DefaultAccount")},
    {"Mail To", &CSettings::GetMailTo, &CSettings::SetMailTo,
     QStringLiteral("Preferences/Mail/Mail To")},
    {"Mail From", &CSettings::GetMailFrom, &CSettings::SetMailFrom,
     QStringLiteral("Preferences/Mail/Mail From")},
    {"Addendum", &CSettings::GetAddendum, &CSettings::SetAddendum,
     QStringLiteral("Preferences/Mail/Addendum")},
    {"Reminder Sound", &CSettings::GetReminderSound, &CSettings::SetReminderSound,
     QStringLiteral("Preferences/Reminders/Reminder Sound")},
};

// absentValue is what the getter returns when the store holds no value under rawKey.
struct FlagSetting
{
    const char* name;
    FlagGetter getter;
    FlagSetter setter;
    QString rawKey;
    bool absentValue;
};

const FlagSetting FlagSettings[] = {
    {"StickyOnTop", &CSettings::GetStickyOnTop, &CSettings::SetStickyOnTop,
     QStringLiteral("Preferences/General/StickyOnTop"), false},
    {"HoverSticky", &CSettings::GetHoverSticky, &CSettings::SetHoverSticky,
     QStringLiteral("Preferences/General/HoverSticky"), true},
    {"BorderlessSticky", &CSettings::GetBorderlessSticky, &CSettings::SetBorderlessSticky,
     QStringLiteral("Preferences/General/BorderlessSticky"), true},
};
} // namespace

// QTest calls init before each slot and cleanup after it, so every test starts with an empty
// store.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstRunGivesEveryDefault();
    void stringSettingRoundTripsWhole_data();
    void stringSettingRoundTripsWhole();
    void autoSaveIntervalRoundTrips_data();
    void autoSaveIntervalRoundTrips();
    void negativeAutoSaveIntervalIsOff_data();
    void negativeAutoSaveIntervalIsOff();
    void syncSettingsAreKeptPerAccount_data();
    void syncSettingsAreKeptPerAccount();
    void negativeSyncMinutesAreOff();
    void flagReadsAnyNonZeroAsSet_data();
    void flagReadsAnyNonZeroAsSet();
    void flagSetterStoresOneOrZero_data();
    void flagSetterStoresOneOrZero();
    void flagIsReadOnceAndCached_data();
    void flagIsReadOnceAndCached();
    void stickyColorsNeedBothValues_data();
    void stickyColorsNeedBothValues();
    void stickyColorsAreStoredUnderTheirNames();
    void stickyFontIsStoredAsRecord();
    void stickyFontOfOtherSize_data();
    void stickyFontOfOtherSize();
    void placementIsStoredUnderItsNames_data();
    void placementIsStoredUnderItsNames();
    void placementWithZeroGeometryKeepsCallerDefaults();
    void extremeStoredValuesAreBoundedOnRead_data();
    void extremeStoredValuesAreBoundedOnRead();
    void storeIsPrivateToTheUser_data();
    void storeIsPrivateToTheUser();
    void placementWithoutVisibilityKeepsCallerDefault_data();
    void placementWithoutVisibilityKeepsCallerDefault();
    void laterLoadsUseCachedPlacement_data();
    void laterLoadsUseCachedPlacement();
    void unopenableStoreLeavesCallerValues();
    void unopenableStoreTakesNoWrites();
    void organisationWideValuesStayOut();
    void keyOpensOnlyBelowTheProgramRoot();
    void processWideStoreReadsTheUserStore();

private:
    bool Restart();

    std::unique_ptr<QTemporaryDir> m_storeDir;
};

// Qt keeps what this process wrote in memory, so the store file moves to a new folder: there the
// next reader takes every value from the file's text, as the program's next run would.
bool TestSettings::Restart()
{
    const QString written = StoreFileName();
    auto next = std::make_unique<QTemporaryDir>();
    // The copy keeps its path relative to the store folder, so it lands where QSettings will look
    // once the path points at the new folder.
    const QString moved = next->filePath(QDir(m_storeDir->path()).relativeFilePath(written));
    // QFile::copy does not overwrite. The new folder is empty, so only a real I/O failure stops
    // it, and then the path is left unchanged.
    if (!QDir().mkpath(QFileInfo(moved).path()) || !QFile::copy(written, moved))
        return false;
    // The path switches only after a successful copy. Replacing m_storeDir afterwards deletes the
    // old folder and its file.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, next->path());
    m_storeDir = std::move(next);
    return true;
}

void TestSettings::init()
{
    m_storeDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_storeDir->isValid());
    // Each test's writes go into its own temporary folder, away from the real user's store.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_storeDir->path());
}

void TestSettings::cleanup()
{
    // Deleting the folder drops everything the test wrote. The next init sets a new path.
    m_storeDir.reset();
}

// With nothing stored, each getter gives its default. GetStickyColors returns false and leaves
// both colours alone. GetStickyFont returns true and replaces the caller's font with the default.
// LoadWindowPlacement returns false and leaves the rect and showing unchanged.
void TestSettings::firstRunGivesEveryDefault()
{
    CSettings settings;
    QCOMPARE(settings.GetDefaultAccount(), QString());
    QCOMPARE(settings.GetAutoSaveInterval(), DefaultAutoSaveInterval);
    QCOMPARE(settings.GetStickyOnTop(), false);
    QCOMPARE(settings.GetHoverSticky(), true);
    QCOMPARE(settings.GetBorderlessSticky(), true);
    QCOMPARE(settings.GetMailTo(), QString());
    QCOMPARE(settings.GetMailFrom(), QString());
    QCOMPARE(settings.GetAddendum(), QString());
    QCOMPARE(settings.GetReminderSound(), QString());

    quint32 back = 0x00010203;
    quint32 text = 0x00040506;
    QVERIFY(!settings.GetStickyColors(back, text));
    QCOMPARE(back, 0x00010203u);
    QCOMPARE(text, 0x00040506u);

    CLogFont font = SampleFont();
    QVERIFY(settings.GetStickyFont(font));
    QCOMPARE(font, DefaultFont());

    CRect32 rect{.left = 1, .top = 2, .right = 3, .bottom = 4};
    bool showing = true;
    QVERIFY(!settings.LoadWindowPlacement(rect, showing));
    QCOMPARE(rect, (CRect32{.left = 1, .top = 2, .right = 3, .bottom = 4}));
    QCOMPARE(showing, true);
}

void TestSettings::stringSettingRoundTripsWhole_data()
{
    QTest::addColumn<StringGetter>("getter");
    QTest::addColumn<StringSetter>("setter");
    QTest::addColumn<QString>("rawKey");
    QTest::addColumn<QString>("text");
    // Each setting is tried with a long path, blanks and non-Latin letters, a CR/LF pair with
    // quotes, semicolons, a hash and leading and trailing blanks, and empty text. These characters
    // have meaning in the store's text form.
    const std::pair<const char*, QString> texts[] = {
        {"long path", QStringLiteral("C:\\Accounts\\") + QString(1000, u'x')},
        {"path with blanks and wide letters",
         QStringLiteral("C:\\Users\\Smith, John\\@Vemo\\Zo\u00eb \u6771\u4eac.wav")},
        {"quotes and line break",
         QStringLiteral("  first line\r\nsecond line = \"quoted\"; ; #  ")},
        {"empty", QString()},
    };
    for (const StringSetting& setting : StringSettings)
    {
        for (const auto& [textName, text] : texts)
            QTest::addRow("%s, %s", setting.name, textName)
                << setting.getter << setting.setter << setting.rawKey << text;
    }
}

void TestSettings::stringSettingRoundTripsWhole()
{
    QFETCH(StringGetter, getter);
    QFETCH(StringSetter, setter);
    QFETCH(QString, rawKey);
    QFETCH(QString, text);

    // Each text replaces an earlier value; the empty text must replace it, not remove it.
    QVERIFY((CSettings().*setter)(QStringLiteral("earlier")));
    // The restart makes the writer start from the earlier value read from the file. The one after
    // the write makes both the raw read and the reader see only what the file holds.
    QVERIFY(Restart());
    CSettings writer;
    QVERIFY((writer.*setter)(text));
    QVERIFY(Restart());
    // The key must still exist when the text is empty.
    QVERIFY(RawContains(rawKey));
    QCOMPARE(ReadRaw(rawKey).toString(), text);

    CSettings reader;
    QCOMPARE((reader.*getter)(), text);
}

void TestSettings::autoSaveIntervalRoundTrips_data()
{
    QTest::addColumn<quint32>("interval");
    QTest::newRow("off") << 0u;
    QTest::newRow("five minutes") << 300000u;
}

// The interval is stored as an unsigned number under its raw key, and both 0 and a non-zero value
// survive a restart.
void TestSettings::autoSaveIntervalRoundTrips()
{
    QFETCH(quint32, interval);
    QVERIFY(CSettings().SetAutoSaveInterval(interval));
    QVERIFY(Restart());
    QCOMPARE(ReadRaw(QStringLiteral("Preferences/General/AutoSave Interval")).toUInt(), interval);
    QCOMPARE(CSettings().GetAutoSaveInterval(), interval);
}

void TestSettings::negativeAutoSaveIntervalIsOff_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<quint32>("interval");
    QTest::newRow("-1 typed in") << QVariant(-1) << 0u;
    QTest::newRow("-1 as 32 bits") << QVariant(0xFFFFFFFFu) << 0u;
    QTest::newRow("most negative") << QVariant(-2147483647 - 1) << 0u;
    QTest::newRow("longest") << QVariant(2147483647) << 2147483647u;
}

// A stored value whose 32-bit signed reading is negative counts as off. -1 and 0xFFFFFFFF both
// read as 0, and so does the least int, while the largest int passes unchanged.
void TestSettings::negativeAutoSaveIntervalIsOff()
{
    QFETCH(QVariant, stored);
    QFETCH(quint32, interval);
    WriteRaw(QStringLiteral("Preferences/General/AutoSave Interval"), stored);
    QCOMPARE(CSettings().GetAutoSaveInterval(), interval);
}

void TestSettings::syncSettingsAreKeptPerAccount_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("other");
    QTest::newRow("plain") << QStringLiteral("/home/jane/Vemo/Work")
                           << QStringLiteral("/home/jane/Vemo/Home");
    QTest::newRow("only case differs")
        << QStringLiteral("/home/jane/Vemo/Work") << QStringLiteral("/home/jane/Vemo/work");
    QTest::newRow("key characters")
        << QStringLiteral("/tmp/a=b; c\\d [e]/%41 Zo\u00eb") << QStringLiteral("/tmp/a=b; c");
    QTest::newRow("same folder spelt otherwise")
        << QStringLiteral("/home/jane/Vemo/Work") << QStringLiteral("/home/jane/Vemo/./Work/");
}

// Values are kept per account folder, matched after QDir::cleanPath. With "/./" and a trailing
// slash the other spelling reaches the same values, while a difference in case counts as another
// account. Key-like characters such as '=', ';', '\\', '[' and '%' must not make one account's key
// match another's, so "/tmp/a=b; c" stays separate. Before any write, minutes default to 15 and
// enabled follows the caller's second argument.
void TestSettings::syncSettingsAreKeptPerAccount()
{
    QFETCH(QString, folder);
    QFETCH(QString, other);
    const bool same = QDir::cleanPath(folder) == QDir::cleanPath(other);
    QCOMPARE(CSettings().GetSyncEnabled(folder, false), false);
    // Never stored, it follows the server that vemo-cli sync put in the account's sync state.
    QCOMPARE(CSettings().GetSyncEnabled(folder, true), true);
    QCOMPARE(CSettings().GetSyncMinutes(folder), 15u);

    QVERIFY(CSettings().SetSyncEnabled(folder, true));
    // 0 is stored explicitly so that it can be told from the default of 15 after the restart.
    QVERIFY(CSettings().SetSyncMinutes(folder, 0));
    QVERIFY(Restart());

    CSettings reader;
    QCOMPARE(reader.GetSyncEnabled(folder, false), true);
    QCOMPARE(reader.GetSyncMinutes(folder), 0u);
    QCOMPARE(reader.GetSyncEnabled(other, false), same);
    QCOMPARE(reader.GetSyncMinutes(other), same ? 0u : 15u);

    // Turned off, it stays off with a server set.
    QVERIFY(reader.SetSyncEnabled(folder, false));
    QCOMPARE(reader.GetSyncEnabled(folder, true), false);
}

void TestSettings::negativeSyncMinutesAreOff()
{
    const QString folder = QStringLiteral("/home/jane/Vemo/Work");
    // A stored 0xFFFFFFFF reads as 0, as with the auto-save interval.
    QVERIFY(CSettings().SetSyncMinutes(folder, 0xFFFFFFFFu));
    QCOMPARE(CSettings().GetSyncMinutes(folder), 0u);
}

// Shared by two data functions: one row per flag in FlagSettings.
static void AddFlagColumns()
{
    QTest::addColumn<FlagGetter>("getter");
    QTest::addColumn<FlagSetter>("setter");
    QTest::addColumn<QString>("rawKey");
    QTest::addColumn<bool>("absentValue");
    for (const FlagSetting& flag : FlagSettings)
        QTest::newRow(flag.name) << flag.getter << flag.setter << flag.rawKey << flag.absentValue;
}

void TestSettings::flagReadsAnyNonZeroAsSet_data()
{
    QTest::addColumn<FlagGetter>("getter");
    QTest::addColumn<QString>("rawKey");
    QTest::addColumn<int>("stored");
    for (const FlagSetting& flag : FlagSettings)
    {
        for (const int stored : {0, 1, 5, -1})
            QTest::addRow("%s %d", flag.name, stored) << flag.getter << flag.rawKey << stored;
    }
}

// Any non-zero integer, negative ones included, reads as set. The restart makes the new CSettings
// read the file.
void TestSettings::flagReadsAnyNonZeroAsSet()
{
    QFETCH(FlagGetter, getter);
    QFETCH(QString, rawKey);
    QFETCH(int, stored);
    WriteRaw(rawKey, stored);
    QVERIFY(Restart());
    CSettings settings;
    QCOMPARE((settings.*getter)(), stored != 0);
}

void TestSettings::flagSetterStoresOneOrZero_data()
{
    AddFlagColumns();
}

// A stored 5 reads as set, and the setters always store exactly 1 or 0. After setting false, the
// same object's getter returns false, so a set also updates what the object returns.
void TestSettings::flagSetterStoresOneOrZero()
{
    QFETCH(FlagGetter, getter);
    QFETCH(FlagSetter, setter);
    QFETCH(QString, rawKey);

    WriteRaw(rawKey, 5);
    CSettings settings;
    QVERIFY((settings.*getter)());
    QVERIFY((settings.*setter)(true));
    QCOMPARE(ReadRaw(rawKey).toInt(), 1);
    QVERIFY((settings.*setter)(false));
    QCOMPARE(ReadRaw(rawKey).toInt(), 0);
    QCOMPARE((settings.*getter)(), false);
}

void TestSettings::flagIsReadOnceAndCached_data()
{
    AddFlagColumns();
}

// The first call reads the store. A raw change made afterwards does not alter what the same object
// returns.
void TestSettings::flagIsReadOnceAndCached()
{
    QFETCH(FlagGetter, getter);
    QFETCH(QString, rawKey);
    QFETCH(bool, absentValue);

    CSettings settings;
    QCOMPARE((settings.*getter)(), absentValue);
    WriteRaw(rawKey, absentValue ? 0 : 1);
    QCOMPARE((settings.*getter)(), absentValue);
}

void TestSettings::stickyColorsNeedBothValues_data()
{
    QTest::addColumn<bool>("backStored");
    QTest::addColumn<bool>("textStored");
    QTest::newRow("both") << true << true;
    QTest::newRow("background only") << true << false;
    QTest::newRow("text only") << false << true;
}

// GetStickyColors succeeds only when both keys are stored. With either one missing it returns
// false and writes neither output.
void TestSettings::stickyColorsNeedBothValues()
{
    QFETCH(bool, backStored);
    QFETCH(bool, textStored);
    if (backStored)
        WriteRaw(QStringLiteral("Preferences/General/Sticky Background Color"), 0x00112233);
    if (textStored)
        WriteRaw(QStringLiteral("Preferences/General/Sticky Foreground Color"), 0x00445566);
    QVERIFY(Restart());

    quint32 back = 0x00AAAAAA;
    quint32 text = 0x00BBBBBB;
    const bool found = backStored && textStored;
    QCOMPARE(CSettings().GetStickyColors(back, text), found);
    QCOMPARE(back, found ? 0x00112233u : 0x00AAAAAAu);
    QCOMPARE(text, found ? 0x00445566u : 0x00BBBBBBu);
}

void TestSettings::stickyColorsAreStoredUnderTheirNames()
{
    QVERIFY(CSettings().SetStickyColors(0x0080FFFF, 0x00FFFFFF));
    QVERIFY(Restart());
    QCOMPARE(ReadRaw(QStringLiteral("Preferences/General/Sticky Background Color")).toUInt(),
             0x0080FFFFu);
    QCOMPARE(ReadRaw(QStringLiteral("Preferences/General/Sticky Foreground Color")).toUInt(),
             0x00FFFFFFu);
}

// The font is stored as a byte record exactly CLogFont::RecordSize long, equal to ToRecord's
// bytes, and it reads back as an equal font.
void TestSettings::stickyFontIsStoredAsRecord()
{
    QVERIFY(CSettings().SetStickyFont(SampleFont()));
    QVERIFY(Restart());
    const QByteArray record =
        ReadRaw(QStringLiteral("Preferences/General/Sticky Font")).toByteArray();
    QCOMPARE(record.size(), CLogFont::RecordSize);
    QCOMPARE(record, SampleFont().ToRecord());

    CLogFont font;
    QVERIFY(CSettings().GetStickyFont(font));
    QCOMPARE(font, SampleFont());
}

void TestSettings::stickyFontOfOtherSize_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<CLogFont>("expected");

    CLogFont taller = SampleFont();
    taller.lfHeight = -20;
    // Four bytes cover only the record's first field, so the rest of the caller's sample font is
    // kept.
    QTest::newRow("first field only") << QByteArray::fromHex("ecffffff") << taller;
    // One byte more than a record reads as absent. The call still returns true and hands back the
    // default font, just as with an empty store.
    QTest::newRow("longer than a record")
        << QByteArray(CLogFont::RecordSize + 1, '\x01') << DefaultFont();
}

// A shorter value overlays the caller's record; a longer one does not fit and reads as absent.
void TestSettings::stickyFontOfOtherSize()
{
    QFETCH(QByteArray, stored);
    QFETCH(CLogFont, expected);
    WriteRaw(QStringLiteral("Preferences/General/Sticky Font"), stored);
    QVERIFY(Restart());

    CLogFont font = SampleFont();
    QVERIFY(CSettings().GetStickyFont(font));
    QCOMPARE(font, expected);
}

void TestSettings::placementIsStoredUnderItsNames_data()
{
    QTest::addColumn<bool>("showing");
    QTest::newRow("visible") << true;
    QTest::newRow("hidden to the tray") << false;
}

void TestSettings::placementIsStoredUnderItsNames()
{
    QFETCH(bool, showing);
    // A maximised window's edges lie just off the screen.
    const CRect32 rect{.left = -8, .top = -8, .right = 1928, .bottom = 1048};
    // The width and height are stored as differences of edges: 1928 - (-8) = 1936 and 1048 - (-8)
    // = 1056. Showing is stored as 1 or 0.
    CSettings().SaveWindowPlacement(rect, showing);
    QVERIFY(Restart());

    QCOMPARE(ReadRaw(QStringLiteral("Settings/Windows/MainWindowX")).toInt(), -8);
    QCOMPARE(ReadRaw(QStringLiteral("Settings/Windows/MainWindowY")).toInt(), -8);
    QCOMPARE(ReadRaw(QStringLiteral("Settings/Windows/MainWindowWidth")).toInt(), 1936);
    QCOMPARE(ReadRaw(QStringLiteral("Settings/Windows/MainWindowHeight")).toInt(), 1056);
    QCOMPARE(ReadRaw(QStringLiteral("Settings/Windows/MainWindowShowing")).toInt(),
             showing ? 1 : 0);

    CRect32 loaded;
    bool loadedShowing = !showing;
    QVERIFY(CSettings().LoadWindowPlacement(loaded, loadedShowing));
    QCOMPARE(loaded, rect);
    QCOMPARE(loadedShowing, showing);
}

// A geometry of all zeros counts as nothing stored. The load returns false and keeps the caller's
// rect and showing, even though a showing of 0 is stored.
void TestSettings::placementWithZeroGeometryKeepsCallerDefaults()
{
    WriteRawGeometry(0, 0, 0, 0);
    WriteRaw(QStringLiteral("Settings/Windows/MainWindowShowing"), 0);
    QVERIFY(Restart());

    CSettings settings;
    const CRect32 defaults{.left = 100, .top = 100, .right = 740, .bottom = 580};
    CRect32 rect = defaults;
    bool showing = true;
    QVERIFY(!settings.LoadWindowPlacement(rect, showing));
    QCOMPARE(rect, defaults);
    QCOMPARE(showing, true);

    // Nothing was cached, so a placement stored later is found.
    WriteRawGeometry(10, 20, 300, 200);
    // The stored showing of 0 now applies, and (10, 20, 300, 200) gives right 310 and bottom 220.
    QVERIFY(settings.LoadWindowPlacement(rect, showing));
    QCOMPARE(rect, (CRect32{.left = 10, .top = 20, .right = 310, .bottom = 220}));
    QCOMPARE(showing, false);
}

void TestSettings::extremeStoredValuesAreBoundedOnRead_data()
{
    QTest::addColumn<QList<qint32>>("geometry");
    QTest::addColumn<CRect32>("rect");
    QTest::addColumn<qint32>("fontHeight");
    constexpr qint32 Least = std::numeric_limits<qint32>::min();
    constexpr qint32 Most = std::numeric_limits<qint32>::max();
    constexpr qint32 Far = CRect32::FarthestEdge;
    // The expected edges match each edge being formed from the stored corner and size and then
    // bounded to plus or minus FarthestEdge. A corner at the least int with a size of 300 by 200
    // gives all four edges at -FarthestEdge, and a size at the largest int gives right and bottom
    // at FarthestEdge.
    QTest::newRow("ordinary") << QList<qint32>{-8, -8, 1936, 1056} << CRect32{-8, -8, 1928, 1048}
                              << -13;
    QTest::newRow("least corner") << QList<qint32>{Least, Least, 300, 200}
                                  << CRect32{-Far, -Far, -Far, -Far} << -13;
    QTest::newRow("largest corner")
        << QList<qint32>{Most, Most, 300, 200} << CRect32{Far, Far, Far, Far} << -13;
    QTest::newRow("largest size") << QList<qint32>{10, 20, Most, Most} << CRect32{10, 20, Far, Far}
                                  << -13;
    QTest::newRow("least size") << QList<qint32>{10, 20, Least, Least}
                                << CRect32{10, 20, -Far, -Far} << -13;
    QTest::newRow("least font height")
        << QList<qint32>{0, 0, 300, 200} << CRect32{0, 0, 300, 200} << Least;
}

// The window's edges and a font's height go into sums and negatives that must fit an int.
void TestSettings::extremeStoredValuesAreBoundedOnRead()
{
    QFETCH(QList<qint32>, geometry);
    QFETCH(CRect32, rect);
    QFETCH(qint32, fontHeight);
    WriteRawGeometry(geometry[0], geometry[1], geometry[2], geometry[3]);
    CLogFont font = SampleFont();
    font.lfHeight = fontHeight;
    // The font is written as a whole record with only its height made extreme. On reading, the
    // height must land within plus or minus CLogFont::LargestHeight.
    WriteRaw(QStringLiteral("Preferences/General/Sticky Font"), font.ToRecord());
    QVERIFY(Restart());

    CSettings settings;
    CRect32 loaded;
    bool showing = true;
    QVERIFY(settings.LoadWindowPlacement(loaded, showing));
    QCOMPARE(loaded, rect);
    QVERIFY(settings.GetStickyFont(font));
    QCOMPARE(font.lfHeight, qBound(-CLogFont::LargestHeight, fontHeight, CLogFont::LargestHeight));
}

void TestSettings::storeIsPrivateToTheUser_data()
{
    QTest::addColumn<bool>("leftOpen");
    QTest::newRow("first write") << false;
    QTest::newRow("left open to all before") << true;
}

// It names the user's mail address and accounts.
void TestSettings::storeIsPrivateToTheUser()
{
    QFETCH(bool, leftOpen);
    const CUsualUmask umask;
    if (leftOpen)
        WriteRaw(QStringLiteral("Preferences/Mail/Mail From"), QStringLiteral("Ann"));
    // In the second row a value is written first, so the store file exists before CSettings
    // writes.
    QCOMPARE(QFileInfo::exists(StoreFileName()), leftOpen);

    CSettings settings;
    QVERIFY(settings.SetMailTo(QStringLiteral("ann@example.com")));
    // After a CSettings write the file must be readable and writable by its owner alone, both when
    // it is new and when it existed before. Any value already stored survives.
    QCOMPARE(Mode(StoreFileName()), mode_t(0600));
    QCOMPARE(settings.GetMailTo(), QStringLiteral("ann@example.com"));
    QCOMPARE(settings.GetMailFrom(), leftOpen ? QStringLiteral("Ann") : QString());
}

void TestSettings::placementWithoutVisibilityKeepsCallerDefault_data()
{
    QTest::addColumn<bool>("callerShowing");
    QTest::newRow("caller shows") << true;
    QTest::newRow("caller hides") << false;
}

// Geometry stored without a showing value still loads. The caller's showing is kept as it was.
void TestSettings::placementWithoutVisibilityKeepsCallerDefault()
{
    QFETCH(bool, callerShowing);
    WriteRawGeometry(10, 20, 300, 200);
    QVERIFY(Restart());

    CRect32 rect;
    bool showing = callerShowing;
    QVERIFY(CSettings().LoadWindowPlacement(rect, showing));
    QCOMPARE(rect, (CRect32{.left = 10, .top = 20, .right = 310, .bottom = 220}));
    QCOMPARE(showing, callerShowing);
}

void TestSettings::laterLoadsUseCachedPlacement_data()
{
    QTest::addColumn<bool>("savedFirst");
    QTest::newRow("after a load") << false;
    QTest::newRow("after a save") << true;
}

// Once a load or a save has run, the object answers later loads from its cached placement. The raw
// geometry (10, 20, 400, 300) with showing 0 is the same placement as first, so both paths expect
// the same answer.
void TestSettings::laterLoadsUseCachedPlacement()
{
    QFETCH(bool, savedFirst);
    const CRect32 first{.left = 10, .top = 20, .right = 410, .bottom = 320};
    CSettings settings;
    CRect32 rect;
    bool showing = true;
    if (savedFirst)
    {
        settings.SaveWindowPlacement(first, false);
    }
    else
    {
        WriteRawGeometry(10, 20, 400, 300);
        WriteRaw(QStringLiteral("Settings/Windows/MainWindowShowing"), 0);
        QVERIFY(settings.LoadWindowPlacement(rect, showing));
    }

    // Changed behind the store's back: this run keeps its first placement.
    WriteRawGeometry(50, 60, 700, 500);
    WriteRaw(QStringLiteral("Settings/Windows/MainWindowShowing"), 1);
    rect = CRect32();
    showing = true;
    QVERIFY(settings.LoadWindowPlacement(rect, showing));
    QCOMPARE(rect, first);
    QCOMPARE(showing, false);
}

// The store's path is a folder. Sticky colours and the sticky font both return false and leave the
// caller's values, unlike an empty store, where the font call returns true. The placement load
// returns true yet changes nothing. String and interval getters give their defaults.
void TestSettings::unopenableStoreLeavesCallerValues()
{
    QVERIFY(BreakStore());
    CSettings settings;

    quint32 back = 0x00010203;
    quint32 text = 0x00040506;
    QVERIFY(!settings.GetStickyColors(back, text));
    QCOMPARE(back, 0x00010203u);
    QCOMPARE(text, 0x00040506u);

    CLogFont font = SampleFont();
    QVERIFY(!settings.GetStickyFont(font));
    QCOMPARE(font, SampleFont());

    const CRect32 defaults{.left = 1, .top = 2, .right = 3, .bottom = 4};
    CRect32 rect = defaults;
    bool showing = false;
    QVERIFY(settings.LoadWindowPlacement(rect, showing));
    QCOMPARE(rect, defaults);
    QCOMPARE(showing, false);

    QCOMPARE(settings.GetDefaultAccount(), QString());
    QCOMPARE(settings.GetAutoSaveInterval(), DefaultAutoSaveInterval);
    QCOMPARE(settings.GetMailTo(), QString());
    QCOMPARE(settings.GetReminderSound(), QString());

    // Unread flags count as set, and are asked for again once the store can be opened.
    QCOMPARE(settings.GetStickyOnTop(), true);
    QVERIFY(RepairStore());
    // Once repaired, the store holds no value, so the flag reads its absent value, false.
    QCOMPARE(settings.GetStickyOnTop(), false);
}

// With the store unopenable, every setter that returns a result reports false. After repair the
// store holds no keys at all.
void TestSettings::unopenableStoreTakesNoWrites()
{
    QVERIFY(BreakStore());
    CSettings settings;
    const CRect32 placed{.left = 10, .top = 20, .right = 410, .bottom = 320};
    settings.SaveWindowPlacement(placed, false);
    QVERIFY(!settings.SetDefaultAccount(QStringLiteral("C:\\Vemo\\Home")));
    QVERIFY(!settings.SetStickyColors(1, 2));
    QVERIFY(!settings.SetStickyFont(SampleFont()));
    QVERIFY(!settings.SetAutoSaveInterval(0));
    QVERIFY(!settings.SetStickyOnTop(true));
    QVERIFY(!settings.SetHoverSticky(false));
    QVERIFY(!settings.SetBorderlessSticky(false));
    QVERIFY(!settings.SetMailTo(QStringLiteral("a@example.org")));
    QVERIFY(!settings.SetMailFrom(QStringLiteral("A")));
    QVERIFY(!settings.SetAddendum(QStringLiteral("B")));
    QVERIFY(!settings.SetReminderSound(QStringLiteral("C")));
    QVERIFY(RepairStore());

    QCOMPARE(RawKeys(), QStringList());
    // A refused flag write leaves the flag unread; the placement and the account path are
    // cached before their writes are tried.
    QCOMPARE(settings.GetStickyOnTop(), false);
    QCOMPARE(settings.GetHoverSticky(), true);
    CRect32 rect;
    bool showing = true;
    QVERIFY(settings.LoadWindowPlacement(rect, showing));
    QCOMPARE(rect, placed);
    QCOMPARE(showing, false);
    QCOMPARE(settings.GetDefaultAccount(), QStringLiteral("C:\\Vemo\\Home"));
}

// Written with only an organisation name, the value lands at organisation scope. sync puts it in
// the file before CSettings reads, and CSettings must not see it.
void TestSettings::organisationWideValuesStayOut()
{
    QSettings organisation(QStringLiteral("Quorvex"));
    organisation.setValue(QStringLiteral("Preferences/Mail/Mail To"),
                          QStringLiteral("everyone@example.org"));
    organisation.sync();
    QCOMPARE(CSettings().GetMailTo(), QString());
}

// CRegistryKey opens only paths under the program's own root, which map to the same keys the raw
// store writes. A refused Open, or a key after Close, makes GetDword fail without touching the
// caller's value.
void TestSettings::keyOpensOnlyBelowTheProgramRoot()
{
    WriteRaw(QStringLiteral("Settings/Windows/MainWindowX"), 5);
    CRegistryKey key;
    quint32 value = 7;
    QVERIFY(!key.Open(u"Software\\Other\\Vemo\\Settings\\Windows"));
    QVERIFY(!key.GetDword(u"MainWindowX", value));
    QCOMPARE(value, 7u);

    QVERIFY(key.Open(u"Software\\Quorvex\\Vemo\\Settings\\Windows"));
    QVERIFY(key.GetDword(u"MainWindowX", value));
    QCOMPARE(value, 5u);

    key.Close();
    value = 7;
    QVERIFY(!key.GetDword(u"MainWindowX", value));
    QCOMPARE(value, 7u);
}

// GetSettings returns the same object on every call, and that object reads the current user store.
void TestSettings::processWideStoreReadsTheUserStore()
{
    WriteRaw(QStringLiteral("Preferences/Mail/Mail To"), QStringLiteral("user@example.org"));
    QCOMPARE(GetSettings().GetMailTo(), QStringLiteral("user@example.org"));
    QCOMPARE(&GetSettings(), &GetSettings());
}

// Runs the slots with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
