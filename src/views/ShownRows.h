#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// Where each top row of a two-level tree starts among the rows shown. Finding the top row that
// holds a shown row, or the first shown row of a top row, costs the logarithm of the number of
// top rows, and a change in what one top row shows updates one count: so a change to one group
// costs the same in a small account as in a large one.
class CShownRows
{
public:
    // Each top row's count of shown rows: itself, and its children while it is open.
    void Reset(const std::vector<int>& counts);
    void Add(int top, int delta);

    int TopCount() const { return int(m_counts.size()); }
    int Count(int top) const { return m_counts[std::size_t(top)]; }
    int Total() const { return m_nTotal; }
    // The shown rows before the top row's own.
    int FirstRow(int top) const;
    // The top row holding a shown row, and the row's place among that top row's shown rows (0 for
    // the top row itself); the row must be below Total().
    std::pair<int, int> Find(int row) const;

private:
    std::vector<int> m_counts;
    // Partial sums of the counts, one-based, each over the run its lowest set bit covers.
    std::vector<int> m_sums;
    int m_nTotal = 0;
    int m_nHighBit = 0;
};
