#pragma once

#include <QRect>
#include <QtGlobal>

#include <algorithm>

// A rectangle as the files and the settings store keep it: four signed 32-bit edges.
struct CRect32
{
    // Farther out than any screen reaches, yet near enough that sums and differences of edges and
    // sizes within this range fit an int.
    static constexpr qint64 FarthestEdge = 1 << 24;

    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;

    // Edges from a damaged store may lie far apart; the difference must not overflow.
    qint64 Width() const { return qint64(right) - left; }
    qint64 Height() const { return qint64(bottom) - top; }
    bool IsEmpty() const { return Width() <= 0 || Height() <= 0; }

    // Edges from a damaged store brought within FarthestEdge, as a reader keeps them.
    static CRect32 Bounded(qint64 left, qint64 top, qint64 right, qint64 bottom)
    {
        const auto bound = [](qint64 edge)
        {
            return static_cast<qint32>(std::clamp(edge, -FarthestEdge, FarthestEdge));
        };
        return {bound(left), bound(top), bound(right), bound(bottom)};
    }

    // A window's rectangle, whose right and bottom are its last pixels.
    static CRect32 FromQRect(const QRect& rect)
    {
        return {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    }

    friend bool operator==(const CRect32&, const CRect32&) = default;
};
