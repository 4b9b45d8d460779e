/*
 * Checks CDoubleRect's in-place editing and its geometric queries. Set, Offset and Normalize
 * return the rectangle itself, so calls can be chained. Width and Height stay signed until
 * Normalize orders the corners. PtInRect, Intersects and Union are exercised on rectangles with
 * reversed corners, on points and rectangles that lie exactly on an edge, and on NaN coordinates.
 * NaN never counts as inside or intersecting, and Union passes over a rectangle that holds it.
 */
#include "model/DoubleRect.h"
#include "model/FloatCases.h"

#include <gtest/gtest.h>

#include <limits>

namespace {


// Compares each of the four edges with EXPECT_DOUBLE_EQ, so values a few ulps apart still pass,
// and a failure reports the field that differed.
void ExpectRect(const CDoubleRect& r, double l, double t, double rr, double b)
{
    EXPECT_DOUBLE_EQ(r.left, l);
    EXPECT_DOUBLE_EQ(r.top, t);
    EXPECT_DOUBLE_EQ(r.right, rr);
    EXPECT_DOUBLE_EQ(r.bottom, b);
}

TEST(DoubleRect, SetOffsetInflate)
{
    CDoubleRect r;
    CDoubleRect& s = r.Set(1, 2, 3, 4);
    EXPECT_EQ(&s, &r);
    ExpectRect(r, 1, 2, 3, 4);

    // Offset changes r in place and also hands back the moved rectangle: 1+10=11, 2-20=-18,
    // 3+10=13, 4-20=-16.
    const CDoubleRect moved = r.Offset(10, -20);
    ExpectRect(moved, 11, -18, 13, -16);
    ExpectRect(r, 11, -18, 13, -16); // the rectangle itself moved as well

    // Each argument pushes its own edge outwards: left 11-1=10, top -18-2=-20, right 13+3=16,
    // bottom -16+4=-12.
    r.Inflate(1, 2, 3, 4);
    ExpectRect(r, 10, -20, 16, -12);
}

TEST(DoubleRect, NormalizeAndSignedSize)
{
    // Left 10 and right 2 give a width of right minus left, 2-10=-8, and a height of 3-8=-5.
    // Normalize swaps every reversed pair.
    CDoubleRect r(10, 8, 2, 3);
    EXPECT_DOUBLE_EQ(r.Width(), -8);
    EXPECT_DOUBLE_EQ(r.Height(), -5);
    CDoubleRect& n = r.Normalize();
    EXPECT_EQ(&n, &r);
    ExpectRect(r, 2, 3, 10, 8);
    EXPECT_DOUBLE_EQ(r.Width(), 8);
    EXPECT_DOUBLE_EQ(r.Height(), 5);
    // Only the vertical pair is reversed here, and Normalize leaves the ordered horizontal pair as
    // it is.
    CDoubleRect half(0, 5, 4, 1);
    half.Normalize();
    ExpectRect(half, 0, 1, 4, 5);
}

struct PtCase {
    double x, y;
    bool inside;
};

TEST(DoubleRect, PtInRectOnUnnormalisedRectangleWithEdges)
{
    const CDoubleRect normal(0, 0, 10, 5);
    const CDoubleRect flipped(10, 5, 0, 0); // right < left, bottom < top
    // Edges and corners count as inside, so the rectangle is closed. A point 0.001 beyond any edge
    // is outside, and so is a NaN in either coordinate. Every case must give the same answer for
    // both orientations and for the CDoublePoint overload.
    const PtCase cases[] = {
        {5, 2, true},   {0, 0, true},    {10, 5, true},  {0, 5, true},     {10, 0, true}, {5, 0, true},
        {10, 2.5, true}, {-0.001, 2, false}, {10.001, 2, false}, {5, -0.001, false}, {5, 5.001, false},
        {kNaN, 2, false}, {5, kNaN, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normal.PtInRect(c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(flipped.PtInRect(c.x, c.y), c.inside) << "flipped " << c.x << "," << c.y;
        EXPECT_EQ(flipped.PtInRect(CDoublePoint(c.x, c.y)), c.inside);
    }
    ExpectRect(flipped, 10, 5, 0, 0); // not normalised by the test
}

struct IntersectCase {
    CDoubleRect a, b;
    bool hit;
};

TEST(DoubleRect, IntersectsIncludesEdgesAndIgnoresOrientation)
{
    // Shared edges and corners count as hits, and so does a zero-width rectangle. A NaN corner
    // never hits. The loop also checks each pair with the operands swapped.
    const IntersectCase cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, true},
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true},     // contained
        {{0, 0, 10, 10}, {10, 0, 20, 10}, true},  // shared edge
        {{0, 0, 10, 10}, {10, 10, 20, 20}, true}, // shared corner
        {{0, 0, 10, 10}, {10.001, 0, 20, 10}, false},
        {{0, 0, 10, 10}, {0, -5, 10, -0.5}, false},
        {{10, 10, 0, 0}, {15, 15, 5, 5}, true}, // both unnormalised
        {{0, 0, 10, 10}, {5, 0, 5, 10}, true},  // zero width
        {{0, 0, 10, 10}, {kNaN, 0, 5, 5}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.Intersects(c.b), c.hit) << c.b.left << "," << c.b.top << "," << c.b.right << "," << c.b.bottom;
        EXPECT_EQ(c.b.Intersects(c.a), c.hit) << "symmetry";
    }
}

TEST(DoubleRect, UnionSkipsUnsetRectangles)
{
    // Both operands are normalised first, to (0,1,4,5) and (8,10,10,12). The union takes the
    // smallest left 0, the smallest top 1, the largest right 10 and the largest bottom 12.
    ExpectRect(CDoubleRect(0, 5, 4, 1).Union(CDoubleRect(10, 10, 8, 12)), 0, 1, 10, 12);
    // A rectangle with NaN corners adds nothing, so the result is just the other rectangle with
    // its corners ordered.
    ExpectRect(CDoubleRect(kNaN, kNaN, kNaN, kNaN).Union(CDoubleRect(3, 4, 1, 2)), 1, 2, 3, 4);
    ExpectRect(CDoubleRect(3, 4, 1, 2).Union(CDoubleRect(0, kNaN, 0, 0)), 1, 2, 3, 4);
    // A single NaN coordinate is enough for IsValid to reject the rectangle, the same one Union
    // skipped on the line above.
    EXPECT_FALSE(CDoubleRect(0, kNaN, 0, 0).IsValid());
}

} // namespace
