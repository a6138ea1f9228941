#pragma once

#include "LogFont.h"
#include "Rect32.h"
#include "RegistryKey.h"

#include <QString>
#include <QStringView>

// Typed access to every per-user setting. Each call opens its key and closes it again; the main
// window placement, the default account path and the three sticky flags are also cached here.
class CSettings
{
public:
    QString GetDefaultAccount();
    bool SetDefaultAccount(const QString& path);
    // The folder that keeps what a quit could not save, until the next start has told of it.
    QString GetRescueFolder();
    bool SetRescueFolder(const QString& path);

    void SaveWindowPlacement(const CRect32& rect, bool showing);
    // The caller fills rect and showing with its defaults; false means nothing has been stored.
    bool LoadWindowPlacement(CRect32& rect, bool& showing);

    bool GetStickyColors(quint32& back, quint32& text);
    bool SetStickyColors(quint32 back, quint32 text);
    bool GetStickyFont(CLogFont& font);
    bool SetStickyFont(const CLogFont& font);

    // Milliseconds; a stored negative value reads as 0, auto-save off.
    quint32 GetAutoSaveInterval();
    bool SetAutoSaveInterval(quint32 milliseconds);

    bool GetStickyOnTop();
    bool SetStickyOnTop(bool flag);
    bool GetHoverSticky();
    bool SetHoverSticky(bool flag);
    // Whether the user has been told that this desktop cannot keep notes in their places.
    bool GetWaylandNoticeShown();
    bool SetWaylandNoticeShown(bool flag);
    bool GetBorderlessSticky();
    bool SetBorderlessSticky(bool flag);
    // Whether the tree's filter leaves completed items out.
    bool GetHideCompleted();
    bool SetHideCompleted(bool flag);

    // The group tree's Do By, priority and open count columns, and how its items are sorted.
    bool GetTreeColumns();
    bool SetTreeColumns(bool flag);
    bool GetCompletedLast();
    bool SetCompletedLast(bool flag);
    // The column the items are sorted by, 0 (title) when none is stored.
    void GetTreeSort(quint32& column, bool& descending);
    bool SetTreeSort(quint32 column, bool descending);
    // Pixels; 0 when the column's width has not been stored.
    quint32 GetTreeColumnWidth(int column);
    bool SetTreeColumnWidth(int column, quint32 width);

    QString GetMailTo();
    bool SetMailTo(const QString& text);
    QString GetMailFrom();
    bool SetMailFrom(const QString& text);
    QString GetAddendum();
    bool SetAddendum(const QString& text);

    QString GetReminderSound();
    bool SetReminderSound(const QString& path);
    // The snooze the user chose last, as a CSnoozeTime choice; absentValue when none is stored.
    int GetSnoozeChoice(int absentValue);
    bool SetSnoozeChoice(int choice);

    // Per account, named by its folder; the server and user name are in the account's sync state.
    // Never stored, it follows whether that state names a server: vemo-cli sync sets up the same
    // sync the program runs.
    bool GetSyncEnabled(const QString& accountFolder, bool hasServer);
    bool SetSyncEnabled(const QString& accountFolder, bool flag);
    // Minutes between syncs; 0 syncs only when asked.
    quint32 GetSyncMinutes(const QString& accountFolder);
    bool SetSyncMinutes(const QString& accountFolder, quint32 minutes);

private:
    static constexpr qint32 NotRead = -1;

    template <typename Work>
    bool WithKey(QStringView path, Work&& work);
    bool ReadWindowPlacement(const CRegistryKey& key, bool callerShowing);
    QString ReadString(QStringView path, QStringView name);
    bool WriteString(QStringView path, QStringView name, const QString& text);
    bool ReadFlag(qint32& cache, QStringView name, quint32 absentValue);
    bool WriteFlag(qint32& cache, QStringView name, bool flag);
    quint32 ReadDword(QStringView path, QStringView name, quint32 absentValue);
    bool WriteDword(QStringView path, QStringView name, quint32 value);
    quint32 ReadAccountDword(const QString& accountFolder, QStringView name, quint32 absentValue);
    bool WriteAccountDword(const QString& accountFolder, QStringView name, quint32 value);

    CRegistryKey m_regKey;
    CRect32 m_rectWindow;
    QString m_strDefaultAccount;
    bool m_bWindowShowing = true;
    qint32 m_nStickyOnTop = NotRead;
    qint32 m_nHoverSticky = NotRead;
    qint32 m_nWaylandNoticeShown = NotRead;
    qint32 m_nBorderlessSticky = NotRead;
    qint32 m_nHideCompleted = NotRead;
    qint32 m_nTreeColumns = NotRead;
    qint32 m_nCompletedLast = NotRead;
};

// The one store of the running program.
CSettings& GetSettings();
