#pragma once

class CSyncState;

// A group of changes to the sync state that lands whole or not at all: rolled back unless
// committed. Transactions nest, so an operation that takes a transaction of its own can be part
// of a larger one.
class CSyncTransaction
{
public:
    explicit CSyncTransaction(CSyncState& state);
    ~CSyncTransaction();
    CSyncTransaction(const CSyncTransaction&) = delete;
    CSyncTransaction& operator=(const CSyncTransaction&) = delete;

    // False when the transaction could not start.
    bool IsActive() const { return m_bActive; }
    // False when the changes could not be kept; they are rolled back as the transaction ends.
    bool Commit();

private:
    CSyncState& m_state;
    bool m_bActive = false;
};
