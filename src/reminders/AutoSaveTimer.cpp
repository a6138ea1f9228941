#include "AutoSaveTimer.h"

#include "base/Settings.h"
#include "model/StickyHost.h"
#include "model/VemoAccount.h"

#include <QTimer>

void CAutoSaveTimer::CreateWithPeriod(qint32 milliseconds)
{
    Create(milliseconds);
    m_bCreated = true;
}

bool CAutoSaveTimer::Start()
{
    if (!m_bCreated)
        CreateWithPeriod(static_cast<qint32>(GetSettings().GetAutoSaveInterval()));
    return CTimerWnd::Start();
}

// The base refuses a period that is not above 0, and stops the timer first.
void CAutoSaveTimer::SetPeriod(qint32 milliseconds)
{
    CreateWithPeriod(milliseconds);
    Start();
}

void CAutoSaveTimer::OnTick()
{
    if (!g_pAccount || !g_pAccount->IsOpen())
        return;
    g_pAccount->GetPorts().m_pStickies->SaveStickyTexts();
    // Told after the tick: a timer never fires while its own tick waits, and the next save must
    // not wait for the user to read of this one.
    if (!g_pAccount->WriteAccountFiles())
        QTimer::singleShot(0, this,
                           []
                           {
                               if (g_pAccount)
                                   g_pAccount->ReportSaveFailure();
                           });
}
