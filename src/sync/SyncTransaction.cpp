#include "SyncTransaction.h"

#include "SyncState.h"

// Savepoints nest where BEGIN does not; the outermost one's release is the commit. Savepoints of
// one name form a stack, each statement acting on the innermost.
CSyncTransaction::CSyncTransaction(CSyncState& state)
    : m_state(state)
{
    m_bActive = m_state.Run(QStringLiteral("SAVEPOINT sync_step"));
}

CSyncTransaction::~CSyncTransaction()
{
    if (!m_bActive)
        return;
    m_state.Run(QStringLiteral("ROLLBACK TO sync_step"));
    m_state.Run(QStringLiteral("RELEASE sync_step"));
}

bool CSyncTransaction::Commit()
{
    if (!m_bActive || !m_state.Run(QStringLiteral("RELEASE sync_step")))
        return false;
    m_bActive = false;
    return true;
}
