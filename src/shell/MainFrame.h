#pragma once

#include "model/MainWindow.h"
#include "tray/SystemTray.h"

#include <QMainWindow>

class CAccountCommands;
class CCommandActions;
class CFilterBar;
class CGroupView;
class CTrayMenu;
class CVemoAccount;
class QLabel;
class IStickyHost;
struct CRect32;

// The program's one top-level window: the group tree with the menus, tool bar and status bar,
// and the tray icon. It restores its placement when first shown and stores it, with every note,
// when closed; closing it ends the program.
class CMainFrame : public QMainWindow, public IMainWindow
{
    Q_OBJECT

public:
    explicit CMainFrame(QWidget* parent = nullptr);

    CGroupView* GetView() const { return m_pView; }
    // Binds the window to the open-account document once both exist.
    void Attach(CVemoAccount* account, CAccountCommands* commands, CCommandActions* actions,
                IStickyHost* stickies);
    // Moves the window to its stored or first-start placement, before anything can make it: a
    // window made before it is placed takes the stored outer corner for its inner one.
    void PlaceFrame();
    // Shows or hides the placed window as it was when last closed.
    void ShowPlaced();
    // Hide Window, and back: into the tray, or minimised while the desktop has no tray.
    void ToggleVisible();

    // Stores the placement and saves the account, notes' texts included: the close steps that do
    // not end the program. The session manager asks for them at every checkpoint as well as at
    // the end, so the notes stay open; they close with the window.
    void SaveState();
    // Closes the normal way but asks nothing, as a quit signal must: a failed save cannot keep
    // the window open.
    void CloseWithoutAsking();

    // The sync's line, in the status bar and the tray icon's tip; empty when there is none.
    void ShowSyncStatus(const QString& status);

    void SetDocumentTitle(const QString& documentTitle) override;
    void ShowMainWindow() override;
    void RunPrintJob() override;

signals:
    // An account folder, or a file in one, dropped on the window from the desktop.
    void AccountDropped(const QString& path);
    // The window is about to save and close: what works on the account finishes first.
    void Closing();
    void Closed();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildStatusBar();
    // The tree with the filter field above it, hidden until asked for.
    QWidget* BuildTreePane();
    void ApplyFilter();
    // Moves and sizes the window to the rectangle, brought within reach of the user.
    void FitPlacement(const CRect32& rect);
    void HideMainWindow();
    void AddTrayIcon();
    void AddTrayMenuKey();
    void TrayInstalledChanged(bool installed);

    CGroupView* m_pView = nullptr;
    CFilterBar* m_pFilterBar = nullptr;
    QLabel* m_pIdlePrompt = nullptr;
    QLabel* m_pSyncStatus = nullptr;
    CVemoAccount* m_pAccount = nullptr;
    CCommandActions* m_pActions = nullptr;
    IStickyHost* m_pStickies = nullptr;
    CSystemTray m_trayIcon;
    CTrayMenu* m_pTrayMenu = nullptr;
    // Hidden by Hide Window, as against minimised by the user.
    bool m_bHidden = false;
    bool m_bClosingWithoutAsking = false;
    // Placed before the window manager's frame was known, so placed again once it is.
    bool m_bFitWhenFramed = false;
    // Whether the stored placement was shown or hidden into the tray.
    bool m_bShowPlaced = true;
};

// The main window of the running program.
extern CMainFrame* g_pMainFrame;
