/*
 * A rectangle held by its four edges. Width and height are edge differences, negative when the
 * edges are swapped, until NormalizeRect swaps them back.
 */
#pragma once
// A rectangle with whole-number sides (pixels, or whole design units).
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    // A zero or negative width or height both count as empty.
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr void NormalizeRect()
    {
        if (left > right) { int t = left; left = right; right = t; }
        if (top > bottom) { int t = top; top = bottom; bottom = t; }
    }
    friend constexpr bool operator==(const CRect&, const CRect&) = default;
};
