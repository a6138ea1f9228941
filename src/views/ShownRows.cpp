/*
 * Keeps each top row's count of shown rows in a one-based binary indexed tree, so prefix sums and
 * the search for a row's top row walk only the logarithm of the top rows.
 */
#include "ShownRows.h"

#include <bit>

void CShownRows::Reset(const std::vector<int>& counts)
{
    m_counts = counts;
    const std::size_t size = counts.size();
    m_sums.assign(size + 1, 0);
    m_nTotal = 0;
    for (std::size_t i = 1; i <= size; ++i)
    {
        m_sums[i] += counts[i - 1];
        m_nTotal += counts[i - 1];
        // Each finished sum also feeds the next sum whose run covers it, building the tree in one
        // pass: with 3 counts {2,3,1}, m_sums becomes {0,2,5,1}.
        const std::size_t up = i + (i & -i);
        if (up <= size)
            m_sums[up] += m_sums[i];
    }
    // The largest power of two not above the top count, where Find's descent starts.
    m_nHighBit = size == 0 ? 0 : int(std::bit_floor(size));
}

void CShownRows::Add(int top, int delta)
{
    m_counts[std::size_t(top)] += delta;
    m_nTotal += delta;
    for (std::size_t i = std::size_t(top) + 1; i < m_sums.size(); i += i & -i)
        m_sums[i] += delta;
}

int CShownRows::FirstRow(int top) const
{
    int rows = 0;
    for (std::size_t i = std::size_t(top); i > 0; i -= i & -i)
        rows += m_sums[i];
    return rows;
}

std::pair<int, int> CShownRows::Find(int row) const
{
    // Walks down the partial sums to the last top row whose rows all come before the row.
    std::size_t before = 0;
    int left = row;
    for (std::size_t step = std::size_t(m_nHighBit); step > 0; step >>= 1)
    {
        const std::size_t next = before + step;
        // With sums {0,2,5,1}, Find(4) skips 5 > 4, takes 2, and gives {1,2}: top row 1 holds rows
        // 2 to 4.
        if (next < m_sums.size() && m_sums[next] <= left)
        {
            before = next;
            left -= m_sums[next];
        }
    }
    return {int(before), left};
}
