/*
 * Implements the settings store over one reused CRegistryKey: every getter and setter passes a key
 * path and a lambda to WithKey, which opens that key, runs the lambda and closes it again. Reads
 * start from a default that the lambda overwrites only when the value is present, so a missing
 * value and a store that cannot be opened both yield that default. The per-flag members start as
 * NotRead and are filled by the first read or by a write that opened the key. The window placement
 * is cached in m_rectWindow. Account values live under a child key built from the account folder's
 * absolute path.
 */
#include "Settings.h"

#include "DefaultFont.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace
{
// CRegistryKey::Open strips RootPath before beginning its group, so this key leaves an empty
// group: the top level of the store.
constexpr QStringView RootKey = CRegistryKey::RootPath;
constexpr QStringView WindowsKey = u"Software\\Quorvex\\Vemo\\Settings\\Windows";
constexpr QStringView GeneralKey = u"Software\\Quorvex\\Vemo\\Preferences\\General";
constexpr QStringView MailKey = u"Software\\Quorvex\\Vemo\\Preferences\\Mail";
constexpr QStringView RemindersKey = u"Software\\Quorvex\\Vemo\\Preferences\\Reminders";
// The trailing backslash lets AccountKey append the encoded folder as one child name.
constexpr QStringView AccountsKey = u"Software\\Quorvex\\Vemo\\Accounts\\";

constexpr QStringView DefaultAccountName = u"DefaultAccount";
constexpr QStringView RescueFolderName = u"RescueFolder";
constexpr QStringView WindowXName = u"MainWindowX";
constexpr QStringView WindowYName = u"MainWindowY";
constexpr QStringView WindowWidthName = u"MainWindowWidth";
constexpr QStringView WindowHeightName = u"MainWindowHeight";
constexpr QStringView WindowShowingName = u"MainWindowShowing";
constexpr QStringView StickyBackName = u"Sticky Background Color";
constexpr QStringView StickyTextName = u"Sticky Foreground Color";
constexpr QStringView StickyFontName = u"Sticky Font";
constexpr QStringView AutoSaveIntervalName = u"AutoSave Interval";
constexpr QStringView StickyOnTopName = u"StickyOnTop";
constexpr QStringView HoverStickyName = u"HoverSticky";
constexpr QStringView WaylandNoticeShownName = u"WaylandNoticeShown";
constexpr QStringView BorderlessStickyName = u"BorderlessSticky";
constexpr QStringView HideCompletedName = u"HideCompleted";
constexpr QStringView TreeColumnsName = u"TreeColumns";
constexpr QStringView CompletedLastName = u"CompletedLast";
constexpr QStringView TreeSortColumnName = u"TreeSortColumn";
constexpr QStringView TreeSortDescendingName = u"TreeSortDescending";
constexpr QStringView TreeColumnWidthName = u"TreeColumnWidth";
constexpr QStringView MailToName = u"Mail To";
constexpr QStringView MailFromName = u"Mail From";
constexpr QStringView AddendumName = u"Addendum";
constexpr QStringView ReminderSoundName = u"Reminder Sound";
constexpr QStringView SnoozeChoiceName = u"Snooze Choice";
constexpr QStringView SyncEnabledName = u"SyncEnabled";
constexpr QStringView SyncMinutesName = u"SyncMinutes";

// Milliseconds, so two minutes.
constexpr quint32 DefaultAutoSaveInterval = 120000;
constexpr quint32 DefaultSyncMinutes = 15;

// An account is known by its folder, as "DefaultAccount" knows it: a name could stand for two
// accounts, one in the accounts folder and one opened from elsewhere. The path becomes one key
// name, so its separators are escaped.
QString AccountKey(const QString& accountFolder)
{
    // Relative paths and ".." steps resolve first, so two spellings of one folder share a key.
    const QString folder = QDir::cleanPath(QFileInfo(accountFolder).absoluteFilePath());
    // Percent-encoding escapes '/' and '\\', which Open would otherwise turn into nested groups:
    // "/home/u/Notes" becomes "%2Fhome%2Fu%2FNotes".
    return AccountsKey.toString() + QString::fromLatin1(QUrl::toPercentEncoding(folder));
}
} // namespace

// False, with work never run, when the key cannot be opened. Work must not call WithKey itself:
// the nested Open closes the shared key, and the outer work's later writes are dropped.
template <typename Work>
bool CSettings::WithKey(QStringView path, Work&& work)
{
    if (!m_regKey.Open(path))
        return false;
    work(m_regKey);
    m_regKey.Close();
    return true;
}

QString CSettings::GetDefaultAccount()
{
    // When the value is absent, the member keeps what SetDefaultAccount cached earlier in this
    // run. A store that cannot be opened yields an empty path, even when a path is cached.
    const bool opened = WithKey(RootKey, [this](const CRegistryKey& key)
                                { key.GetString(DefaultAccountName, m_strDefaultAccount); });
    return opened ? m_strDefaultAccount : QString();
}

bool CSettings::SetDefaultAccount(const QString& path)
{
    // Cached even when the write fails, so a later read that finds nothing stored still returns
    // this path.
    m_strDefaultAccount = path;
    return WriteString(RootKey, DefaultAccountName, path);
}

QString CSettings::GetRescueFolder()
{
    return ReadString(RootKey, RescueFolderName);
}

bool CSettings::SetRescueFolder(const QString& path)
{
    return WriteString(RootKey, RescueFolderName, path);
}

void CSettings::SaveWindowPlacement(const CRect32& rect, bool showing)
{
    // Cached first, so a store that cannot be written still keeps the placement for this run.
    m_rectWindow = rect;
    m_bWindowShowing = showing;
    WithKey(WindowsKey,
            [&rect, showing](CRegistryKey& key)
            {
                // Width and height are stored, not right and bottom. Each qint64 keeps its low 32
                // bits, and SetDword writes them signed, so a left edge of -8 becomes 4294967288
                // here and -8 in the file.
                key.SetDword(WindowHeightName, static_cast<quint32>(rect.Height()));
                key.SetDword(WindowWidthName, static_cast<quint32>(rect.Width()));
                key.SetDword(WindowXName, static_cast<quint32>(rect.left));
                key.SetDword(WindowYName, static_cast<quint32>(rect.top));
                key.SetDword(WindowShowingName, showing ? 1 : 0);
            });
}

bool CSettings::LoadWindowPlacement(CRect32& rect, bool& showing)
{
    // Once a placement has been loaded or saved in this run, it is the one every activation uses.
    if (m_rectWindow.IsEmpty())
    {
        // An empty cache, as at start or after a stored zero width, sends the call back to the
        // store.
        bool stored = false;
        const bool opened = WithKey(WindowsKey, [this, &stored, showing](const CRegistryKey& key)
                                    { stored = ReadWindowPlacement(key, showing); });
        // A store that cannot be opened counts as success and leaves the caller's defaults in rect
        // and showing.
        if (!opened)
            return true;
        // The key opened but holds no geometry: rect is left as the caller filled it.
        if (!stored)
            return false;
    }
    rect = m_rectWindow;
    showing = m_bWindowShowing;
    return true;
}

// False when no geometry has been stored yet. A missing visibility keeps the caller's default.
bool CSettings::ReadWindowPlacement(const CRegistryKey& key, bool callerShowing)
{
    // Absent values stay 0. Because the four are summed as unsigned 32-bit values, values that
    // wrap to exactly 0 also read as nothing stored, such as a left edge of -256 (stored as
    // 4294967040) with a width of 256.
    quint32 height = 0;
    quint32 width = 0;
    quint32 x = 0;
    quint32 y = 0;
    // Starts from the caller's choice, so only a stored value changes it.
    quint32 visible = callerShowing ? 1 : 0;
    key.GetDword(WindowHeightName, height);
    key.GetDword(WindowWidthName, width);
    key.GetDword(WindowXName, x);
    key.GetDword(WindowYName, y);
    key.GetDword(WindowShowingName, visible);
    // Set before the geometry check, so even a false return leaves the stored visibility cached.
    m_bWindowShowing = visible != 0;

    // Added as the unsigned 32-bit values they are stored as, so extreme values wrap instead of
    // overflowing.
    if (x + y + width + height == 0)
        return false;
    // The sizes are signed, as the edges are; a damaged file's far edges are brought in.
    const qint64 left = static_cast<qint32>(x);
    // Each stored value is reinterpreted as signed first: x of 4294967288 gives a left edge of -8,
    // and a width of 1000 then gives a right edge of 992.
    const qint64 top = static_cast<qint32>(y);
    // The sums are qint64, so they cannot overflow before Bounded clamps each edge to ±16777216. A
    // left edge of 2147483647 puts both left and right at 16777216, and the rectangle is empty.
    m_rectWindow = CRect32::Bounded(left, top, left + static_cast<qint32>(width),
                                    top + static_cast<qint32>(height));
    return true;
}

// True only when both colours are stored. Otherwise back and text keep the caller's values.
bool CSettings::GetStickyColors(quint32& back, quint32& text)
{
    bool found = false;
    WithKey(GeneralKey,
            [&](const CRegistryKey& key)
            {
                quint32 storedBack = 0;
                quint32 storedText = 0;
                found = key.GetDword(StickyBackName, storedBack) &&
                        key.GetDword(StickyTextName, storedText);
                if (found)
                {
                    back = storedBack;
                    text = storedText;
                }
            });
    return found;
}

bool CSettings::SetStickyColors(quint32 back, quint32 text)
{
    return WithKey(GeneralKey,
                   [back, text](CRegistryKey& key)
                   {
                       key.SetDword(StickyBackName, back);
                       key.SetDword(StickyTextName, text);
                   });
}

bool CSettings::GetStickyFont(CLogFont& font)
{
    // The result says only whether the key opened: a default font still returns true, and on
    // failure font is left untouched.
    return WithKey(GeneralKey,
                   [&font](const CRegistryKey& key)
                   {
                       // A value longer than a record would not fit the record, so it reads as
                       // absent.
                       QByteArray record;
                       // An absent record, or one that ReadRecord rejects, falls back to the
                       // default font.
                       if (!key.GetBinary(StickyFontName, record) || !font.ReadRecord(record))
                           GetDefaultFont(font);
                   });
}

bool CSettings::SetStickyFont(const CLogFont& font)
{
    return WithKey(GeneralKey,
                   [&font](CRegistryKey& key) { key.SetBinary(StickyFontName, font.ToRecord()); });
}

quint32 CSettings::GetAutoSaveInterval()
{
    // Kept when the value is absent or the store cannot be opened.
    quint32 interval = DefaultAutoSaveInterval;
    WithKey(GeneralKey,
            [&interval](const CRegistryKey& key) { key.GetDword(AutoSaveIntervalName, interval); });
    // The period is a signed count: a negative one, typed into the settings file, means no
    // auto-save, not a timer of weeks.
    return static_cast<qint32>(interval) < 0 ? 0 : interval;
}

bool CSettings::SetAutoSaveInterval(quint32 milliseconds)
{
    return WithKey(GeneralKey, [milliseconds](CRegistryKey& key)
                   { key.SetDword(AutoSaveIntervalName, milliseconds); });
}

bool CSettings::GetWaylandNoticeShown()
{
    return ReadFlag(m_nWaylandNoticeShown, WaylandNoticeShownName, 0);
}

bool CSettings::SetWaylandNoticeShown(bool flag)
{
    return WriteFlag(m_nWaylandNoticeShown, WaylandNoticeShownName, flag);
}

bool CSettings::GetStickyOnTop()
{
    return ReadFlag(m_nStickyOnTop, StickyOnTopName, 0);
}

bool CSettings::SetStickyOnTop(bool flag)
{
    return WriteFlag(m_nStickyOnTop, StickyOnTopName, flag);
}

// Absent, this flag and the borderless and tree-column flags read as set. The others read as
// clear.
bool CSettings::GetHoverSticky()
{
    return ReadFlag(m_nHoverSticky, HoverStickyName, 1);
}

bool CSettings::SetHoverSticky(bool flag)
{
    return WriteFlag(m_nHoverSticky, HoverStickyName, flag);
}

bool CSettings::GetBorderlessSticky()
{
    return ReadFlag(m_nBorderlessSticky, BorderlessStickyName, 1);
}

bool CSettings::SetBorderlessSticky(bool flag)
{
    return WriteFlag(m_nBorderlessSticky, BorderlessStickyName, flag);
}

bool CSettings::GetHideCompleted()
{
    return ReadFlag(m_nHideCompleted, HideCompletedName, 0);
}

bool CSettings::SetHideCompleted(bool flag)
{
    return WriteFlag(m_nHideCompleted, HideCompletedName, flag);
}

bool CSettings::GetTreeColumns()
{
    return ReadFlag(m_nTreeColumns, TreeColumnsName, 1);
}

bool CSettings::SetTreeColumns(bool flag)
{
    return WriteFlag(m_nTreeColumns, TreeColumnsName, flag);
}

bool CSettings::GetCompletedLast()
{
    return ReadFlag(m_nCompletedLast, CompletedLastName, 0);
}

bool CSettings::SetCompletedLast(bool flag)
{
    return WriteFlag(m_nCompletedLast, CompletedLastName, flag);
}

void CSettings::GetTreeSort(quint32& column, bool& descending)
{
    // Two separate opens: the column and the direction are read independently, each defaulting to
    // 0.
    column = ReadDword(WindowsKey, TreeSortColumnName, 0);
    descending = ReadDword(WindowsKey, TreeSortDescendingName, 0) != 0;
}

bool CSettings::SetTreeSort(quint32 column, bool descending)
{
    // The direction is written only when the column write opened the key.
    return WriteDword(WindowsKey, TreeSortColumnName, column) &&
           WriteDword(WindowsKey, TreeSortDescendingName, descending ? 1 : 0);
}

quint32 CSettings::GetTreeColumnWidth(int column)
{
    // One value per column, such as "TreeColumnWidth2" for column 2.
    return ReadDword(WindowsKey, TreeColumnWidthName.toString() + QString::number(column), 0);
}

bool CSettings::SetTreeColumnWidth(int column, quint32 width)
{
    return WriteDword(WindowsKey, TreeColumnWidthName.toString() + QString::number(column), width);
}

QString CSettings::GetMailTo()
{
    return ReadString(MailKey, MailToName);
}

bool CSettings::SetMailTo(const QString& text)
{
    return WriteString(MailKey, MailToName, text);
}

QString CSettings::GetMailFrom()
{
    return ReadString(MailKey, MailFromName);
}

bool CSettings::SetMailFrom(const QString& text)
{
    return WriteString(MailKey, MailFromName, text);
}

QString CSettings::GetAddendum()
{
    return ReadString(MailKey, AddendumName);
}

bool CSettings::SetAddendum(const QString& text)
{
    return WriteString(MailKey, AddendumName, text);
}

QString CSettings::GetReminderSound()
{
    return ReadString(RemindersKey, ReminderSoundName);
}

bool CSettings::SetReminderSound(const QString& path)
{
    return WriteString(RemindersKey, ReminderSoundName, path);
}

int CSettings::GetSnoozeChoice(int absentValue)
{
    // Negative choices survive the round trip: -1 is stored as -1, reads back as 4294967295 and
    // casts back to -1.
    quint32 choice = static_cast<quint32>(absentValue);
    WithKey(RemindersKey,
            [&choice](const CRegistryKey& key) { key.GetDword(SnoozeChoiceName, choice); });
    return static_cast<qint32>(choice);
}

bool CSettings::SetSnoozeChoice(int choice)
{
    return WithKey(RemindersKey, [choice](CRegistryKey& key)
                   { key.SetDword(SnoozeChoiceName, static_cast<quint32>(choice)); });
}

bool CSettings::GetSyncEnabled(const QString& accountFolder, bool hasServer)
{
    // With nothing stored, sync follows hasServer.
    return ReadAccountDword(accountFolder, SyncEnabledName, hasServer ? 1 : 0) != 0;
}

bool CSettings::SetSyncEnabled(const QString& accountFolder, bool flag)
{
    return WriteAccountDword(accountFolder, SyncEnabledName, flag ? 1 : 0);
}

quint32 CSettings::GetSyncMinutes(const QString& accountFolder)
{
    const quint32 minutes = ReadAccountDword(accountFolder, SyncMinutesName, DefaultSyncMinutes);
    // As with auto-save, a negative count typed into the settings file means no timer.
    return static_cast<qint32>(minutes) < 0 ? 0 : minutes;
}

bool CSettings::SetSyncMinutes(const QString& accountFolder, quint32 minutes)
{
    return WriteAccountDword(accountFolder, SyncMinutesName, minutes);
}

QString CSettings::ReadString(QStringView path, QStringView name)
{
    // Stays empty when the value is absent or the key cannot be opened.
    QString text;
    WithKey(path, [name, &text](const CRegistryKey& key) { key.GetString(name, text); });
    return text;
}

bool CSettings::WriteString(QStringView path, QStringView name, const QString& text)
{
    return WithKey(path, [name, &text](CRegistryKey& key) { key.SetString(name, text); });
}

// While the store cannot be opened the cache stays unread, so the flag reads as set and the next
// call asks the store again.
bool CSettings::ReadFlag(qint32& cache, QStringView name, quint32 absentValue)
{
    if (cache == NotRead)
        WithKey(GeneralKey,
                [&cache, name, absentValue](const CRegistryKey& key)
                {
                    quint32 value = absentValue;
                    key.GetDword(name, value);
                    // Any nonzero value counts as set. A stored -1 equals NotRead, so it reads as
                    // set and is fetched from the store on every call.
                    cache = static_cast<qint32>(value);
                });
    return cache != 0;
}

bool CSettings::WriteFlag(qint32& cache, QStringView name, bool flag)
{
    return WithKey(GeneralKey,
                   [&cache, name, flag](CRegistryKey& key)
                   {
                       key.SetDword(name, flag ? 1 : 0);
                       // The cache changes only once the key has opened, so a failed write leaves
                       // the previous value in force.
                       cache = flag ? 1 : 0;
                   });
}

quint32 CSettings::ReadDword(QStringView path, QStringView name, quint32 absentValue)
{
    // One default serves both for a missing value and for a store that cannot be opened.
    quint32 value = absentValue;
    WithKey(path, [name, &value](const CRegistryKey& key) { key.GetDword(name, value); });
    return value;
}

bool CSettings::WriteDword(QStringView path, QStringView name, quint32 value)
{
    return WithKey(path, [name, value](CRegistryKey& key) { key.SetDword(name, value); });
}

quint32 CSettings::ReadAccountDword(const QString& accountFolder, QStringView name,
                                    quint32 absentValue)
{
    // The account key is rebuilt from the folder on every call.
    return ReadDword(AccountKey(accountFolder), name, absentValue);
}

bool CSettings::WriteAccountDword(const QString& accountFolder, QStringView name, quint32 value)
{
    return WriteDword(AccountKey(accountFolder), name, value);
}

CSettings& GetSettings()
{
    // Built on first use and shared by every caller, so all reads and writes go through its single
    // m_regKey.
    static CSettings settings;
    return settings;
}
