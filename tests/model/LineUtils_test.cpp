/*
 * Checks CLineUtils, a segment between two CDoublePoints. It covers perpendicular, horizontal and
 * vertical distance to a point, with the foot kept on the segment, along with length, PointAt and
 * IsOblique. PointOnSegment and IntersectsRect are tested with their different treatment of the
 * 0.01 tolerance. InvalidateAlong is tested against a sheet that records each InvalidateRect call.
 * Unset points are NaN, or a default-constructed CDoublePoint, which the cases treat as unset.
 */
#include "model/LineUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// NaN marks an unset coordinate.
const double kUnsetValue = std::numeric_limits<double>::quiet_NaN();

struct FootCase {
    CDoublePoint a, b;
    double px, py;
    double dist;
    CDoublePoint foot;
};

// Checks distance and foot to an absolute 1e-9, and each failure message names the point and the
// segment.
void CheckFoot(const FootCase& c, double d, const CDoublePoint& foot, const char* what)
{
    EXPECT_NEAR(d, c.dist, 1e-9) << what << " P(" << c.px << "," << c.py << ") on (" << c.a.x << "," << c.a.y
                                 << ")-(" << c.b.x << "," << c.b.y << ")";
    EXPECT_NEAR(foot.x, c.foot.x, 1e-9) << what << " foot x, P(" << c.px << "," << c.py << ")";
    EXPECT_NEAR(foot.y, c.foot.y, 1e-9) << what << " foot y, P(" << c.px << "," << c.py << ")";
}

TEST(LineUtils, DistanceToPointAndFoot)
{
    // When the projection falls outside the segment, the foot is clamped to the nearer end. For
    // example, (15,5) on (0,0)-(10,0) gets foot (10,0) and distance sqrt(25+25).
    const FootCase cases[] = {
        // horizontal
        {{0, 0}, {10, 0}, 10, 5, 5, {10, 0}},
        {{0, 0}, {10, 0}, 15, 5, std::sqrt(50.0), {10, 0}},
        {{0, 0}, {10, 0}, -3, 4, 5, {0, 0}},
        {{10, 0}, {0, 0}, 4, -2, 2, {4, 0}},
        // vertical
        {{0, 0}, {0, 10}, 3, 4, 3, {0, 4}},
        {{0, 10}, {0, 0}, -1, 12, std::sqrt(5.0), {0, 10}},
        // oblique, both directions
        {{0, 0}, {10, 10}, 10, 0, std::sqrt(50.0), {5, 5}},
        {{10, 10}, {0, 0}, 10, 0, std::sqrt(50.0), {5, 5}},
        {{0, 0}, {10, 10}, -1, -3, std::sqrt(10.0), {0, 0}},
        {{0, 0}, {10, 10}, 12, 13, std::sqrt(13.0), {10, 10}},
        {{0, 10}, {10, 0}, 0, 0, std::sqrt(50.0), {5, 5}},
        {{0, 0}, {30, 40}, 30, 40, 0, {30, 40}},
        // zero length: every foot is the point itself
        {{2, 2}, {2, 2}, 5, 6, 5, {2, 2}},
        {{2, 2}, {2, 2}, -1, 2, 3, {2, 2}},
        {{2, 2}, {2, 2}, 2, 2, 0, {2, 2}},
        // nearly horizontal: the slope form x = m*y + g overflows here
        {{0, 0}, {1e6, 1e-200}, 5e5, 3, 3, {5e5, 5e-201}},
    };
    for (const auto& c : cases) {
        CDoublePoint foot;
        const double d = CLineUtils(c.a, c.b).DistanceToPoint(c.px, c.py, foot);
        CheckFoot(c, d, foot, "DistanceToPoint");
    }
}

TEST(LineUtils, HorizontalAndVerticalDistance)
{
    // HorizontalDistance moves along x at the point's own y. For example, (0,10) meets
    // (0,0)-(10,20) at x=5, a distance of 5. Past an end, it measures straight to that end: (0,30)
    // is sqrt(100+100) from (10,20). On a horizontal segment it measures straight down.
    const FootCase horizontal[] = {
        {{0, 0}, {10, 20}, 0, 10, 5, {5, 10}},
        {{10, 20}, {0, 0}, 9, 10, 4, {5, 10}},
        {{0, 0}, {10, 20}, 0, 30, std::sqrt(200.0), {10, 20}}, // past the end: clamped to B
        {{0, 0}, {10, 20}, 3, -4, 5, {0, 0}},
        {{0, 0}, {10, 0}, 5, 3, 3, {5, 0}},  // horizontal segment: straight down
        {{0, 0}, {0, 10}, 3, 5, 3, {0, 5}},  // vertical segment: across
        {{0, 0}, {0, 10}, 3, 15, std::sqrt(34.0), {0, 10}},
    };
    for (const auto& c : horizontal) {
        CDoublePoint foot;
        const double d = CLineUtils(c.a, c.b).HorizontalDistance(c.px, c.py, foot);
        CheckFoot(c, d, foot, "HorizontalDistance");
    }
    // VerticalDistance moves along y at the point's own x: (5,0) meets the segment at y=10, a
    // distance of 10. Beyond a horizontal segment's end, (13,4) is clamped to (10,0), giving
    // sqrt(9+16) = 5.
    const FootCase vertical[] = {
        {{0, 0}, {10, 20}, 5, 0, 10, {5, 10}},
        {{10, 20}, {0, 0}, 5, 14, 4, {5, 10}},
        {{0, 0}, {10, 20}, 12, 20, 2, {10, 20}},
        {{0, 0}, {10, 0}, 5, 3, 3, {5, 0}},
        {{0, 0}, {10, 0}, 13, 4, 5, {10, 0}},
        {{0, 0}, {0, 10}, 3, 5, 3, {0, 5}},
    };
    for (const auto& c : vertical) {
        CDoublePoint foot;
        const double d = CLineUtils(c.a, c.b).VerticalDistance(c.px, c.py, foot);
        CheckFoot(c, d, foot, "VerticalDistance");
    }
}

TEST(LineUtils, LengthPointAtAndOblique)
{
    // A 30-40-50 triangle, so the length is exact.
    const CLineUtils l({0, 0}, {30, 40});
    EXPECT_DOUBLE_EQ(l.Length(), 50.0);
    EXPECT_DOUBLE_EQ(CLineUtils({1, 1}, {1, 1}).Length(), 0.0);

    const struct {
        double t;
        CDoublePoint p;
    } at[] = {{-1, {0, 0}}, {0, {0, 0}}, {0.25, {7.5, 10}}, {0.5, {15, 20}}, {1, {30, 40}}, {7, {30, 40}}};
    for (const auto& c : at) {
        const CDoublePoint p = l.PointAt(c.t);
        EXPECT_DOUBLE_EQ(p.x, c.p.x) << c.t;
        EXPECT_DOUBLE_EQ(p.y, c.p.y) << c.t;
    }

    // A segment is oblique only when both dx and dy are non-zero, so axis-parallel and zero-length
    // segments are not.
    EXPECT_TRUE(l.IsOblique());
    EXPECT_FALSE(CLineUtils({0, 0}, {0, 5}).IsOblique());
    EXPECT_FALSE(CLineUtils({0, 5}, {7, 5}).IsOblique());
    EXPECT_FALSE(CLineUtils({2, 2}, {2, 2}).IsOblique());
    EXPECT_TRUE(CLineUtils({0, 0}, {1e-9, 5}).IsOblique()) << "exact comparison, no tolerance";
}

struct OnSegmentCase {
    CDoublePoint a, b;
    double px, py;
    bool on;
    double t;
};

TEST(LineUtils, PointOnSegmentWithinTolerance)
{
    // A point counts when it is at most 0.01 from the segment, the limit included. t is the
    // distance from A to the point divided by the length, so it can pass 1 just beyond B. An unset
    // end or an unset point never counts.
    const OnSegmentCase cases[] = {
        {{0, 0}, {10, 0}, 2.5, 0, true, 0.25},
        {{0, 0}, {10, 0}, 5, 0.01, true, std::sqrt(25.0001) / 10}, // exactly 0.01 away: on it
        {{0, 0}, {10, 0}, 5, -0.0101, false, 0},
        {{0, 0}, {10, 0}, 10.005, 0, true, 1.0005}, // t measured to P, not the foot
        {{0, 0}, {10, 0}, 10.02, 0, false, 0},
        {{0, 0}, {10, 10}, 5, 5.005, true, std::sqrt(25 + 5.005 * 5.005) / std::sqrt(200.0)},
        {{0, 0}, {10, 10}, 5, 5.02, false, 0},
        {{3, 3}, {3, 3}, 3, 3, true, 0}, // zero length: t is 0
        {{3, 3}, {3, 3}, 3.1, 3, false, 0},
        {{0, 0}, {10, 0}, kUnsetValue, 0, false, 0},
        {{}, {10, 0}, 5, 0, false, 0},
        {{0, 0}, {}, 0, 0, false, 0},
    };
    for (const auto& c : cases) {
        // -99 is a sentinel, kept to prove that PointOnSegment leaves t alone when it answers
        // false.
        double t = -99;
        const bool on = CLineUtils(c.a, c.b).PointOnSegment(c.px, c.py, t);
        EXPECT_EQ(on, c.on) << "P(" << c.px << "," << c.py << ")";
        if (c.on) {
            EXPECT_NEAR(t, c.t, 1e-12) << "P(" << c.px << "," << c.py << ")";
        } else {
            EXPECT_EQ(t, -99) << "t untouched when not on the segment";
        }
    }
}

struct RectCase {
    CDoublePoint a, b;
    double x1, x2, y1, y2;
    bool hit;
    const char* what;
};

TEST(LineUtils, IntersectsRect)
{
    // The rectangle is given as x1, x2, y1, y2, and a single-point rectangle is a click. A click
    // hits only when it is closer than 0.01. For example, (5,5.02) lies 0.02/sqrt(2) ≈ 0.014 from
    // the diagonal and misses.
    const RectCase cases[] = {
        {{-1000, -1000}, {1000, 1000}, -1, 1, -1, 1, true, "long oblique through a small rectangle"},
        {{-1000, 1000}, {1000, -999}, -1, 1, -1, 1, true, "long anti-diagonal through it"},
        {{0, 3}, {3, 0}, 0, 1, 0, 1, false, "passes outside the corner"},
        {{0, 2.0001}, {2.0001, 0}, 0, 1, 0, 1, false, "misses the corner narrowly"},
        {{0, 2}, {2, 0}, 0, 1, 0, 1, true, "touches the corner"},
        {{0.5, 0.5}, {50, 70}, 0, 1, 0, 1, true, "one end inside"},
        {{1, 1}, {50, 70}, 0, 1, 0, 1, true, "end on the corner"},
        {{-5, -1}, {5, -1}, 0, 1, 0, 1, false, "both ends above"},
        {{-5, 0}, {5, 0}, 0, 1, 0, 1, true, "along the top edge"},
        {{0.5, -5}, {0.5, 5}, 0, 1, 0, 1, true, "vertical through"},
        {{2, -5}, {2, 5}, 0, 1, 0, 1, false, "vertical beside"},
        {{0, 0}, {10, 3}, 5, 5, -10, 10, true, "zero-width rectangle crossed"},
        {{0, 0}, {10, 3}, -10, 10, 1.5, 1.5, true, "zero-height rectangle crossed"},
        {{0, 0}, {10, 3}, 11, 11, -10, 10, false, "zero-width rectangle beyond the end"},
        {{3, 3}, {3, 3}, 0, 5, 0, 5, true, "zero-length segment inside"},
        {{3, 3}, {3, 3}, 4, 5, 0, 5, false, "zero-length segment outside"},
        {{0, 0}, {10, 0}, 5, 5, 0.005, 0.005, true, "click 0.005 away"},
        {{0, 0}, {10, 0}, 5, 5, 0.01, 0.01, false, "click exactly 0.01 away (strict)"},
        {{0, 0}, {10, 10}, 5, 5, 5.02, 5.02, false, "click 0.014 away from an oblique"},
        {{0, 0}, {10, 0}, 11, 11, 0, 0, false, "click beyond the end"},
        {{}, {10, 10}, -100, 100, -100, 100, false, "unset end"},
        {{0, 0}, {10, 10}, kUnsetValue, 100, -100, 100, false, "unset rectangle"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLineUtils(c.a, c.b).IntersectsRect(c.x1, c.x2, c.y1, c.y2), c.hit) << c.what;
    // Same answers with the ends swapped.
    for (const auto& c : cases)
        EXPECT_EQ(CLineUtils(c.b, c.a).IntersectsRect(c.x1, c.x2, c.y1, c.y2), c.hit) << "swapped: " << c.what;
}

TEST(LineUtils, PointOnSegmentAndClickTestDifferAtTheTolerance)
{
    // The same point exactly 0.01 away is on the segment for PointOnSegment, whose limit is
    // inclusive, but is not hit by the click test, whose limit is strict.
    const CLineUtils l({0, 0}, {10, 0});
    double t = 0;
    EXPECT_TRUE(l.PointOnSegment(4, 0.01, t));
    EXPECT_FALSE(l.IntersectsRect(4, 4, 0.01, 0.01));
}

// Keeps each InvalidateRect call's arguments in order, so the tests can check every box
// InvalidateAlong asked for.
struct RecordingSheet {
    struct Call {
        double l, t, r, b;
        int mode;
        double margin;
        bool edges;
    };
    std::vector<Call> calls;
    void InvalidateRect(double l, double t, double r, double b, int mode, double margin, bool edges)
    {
        calls.push_back({l, t, r, b, mode, margin, edges});
    }
};

void ExpectCall(const RecordingSheet::Call& c, double l, double t, double r, double b)
{
    EXPECT_DOUBLE_EQ(c.l, l);
    EXPECT_DOUBLE_EQ(c.t, t);
    EXPECT_DOUBLE_EQ(c.r, r);
    EXPECT_DOUBLE_EQ(c.b, b);
}

TEST(LineUtils, InvalidateAlongAxisSegmentBoxThenPieces)
{
    RecordingSheet sheet;
    // A horizontal segment 250 long yields three calls: first the whole bounding box, then two
    // pieces of 125, starting at A's end. Mode and margin are passed through unchanged, and edges
    // is false.
    CLineUtils({250, 0}, {0, 0}).InvalidateAlong(&sheet, 1, 4.0);
    ASSERT_EQ(sheet.calls.size(), 3u);
    ExpectCall(sheet.calls[0], 0, 0, 250, 0);
    ExpectCall(sheet.calls[1], 125, 0, 250, 0);
    ExpectCall(sheet.calls[2], 0, 0, 125, 0);
    for (const auto& c : sheet.calls) {
        EXPECT_EQ(c.mode, 1);
        EXPECT_DOUBLE_EQ(c.margin, 4.0);
        EXPECT_FALSE(c.edges);
    }
}

TEST(LineUtils, InvalidateAlongObliqueSegmentStaircase)
{
    RecordingSheet small;
    // An oblique segment of length 50 yields only its bounding box.
    CLineUtils({0, 0}, {30, 40}).InvalidateAlong(&small, 0, 2.0);
    ASSERT_EQ(small.calls.size(), 1u);
    ExpectCall(small.calls[0], 0, 0, 30, 40);
    EXPECT_EQ(small.calls[0].mode, 0);

    RecordingSheet big;
    const CLineUtils l({250, 0}, {0, 350});
    // Pieces run from A (250,0) to B (0,350) in equal thirds of each extent, so the last piece
    // spans y 233.3 to 350 and x 0 to 83.3. Each piece has its corners ordered, and each one's top
    // equals the previous one's bottom.
    l.InvalidateAlong(&big, 1, 0.0);
    ASSERT_EQ(big.calls.size(), 3u); // trunc(3.5) pieces, no separate box
    ExpectCall(big.calls.back(), 0, 350.0 * 2 / 3, 250.0 / 3, 350);
    double prevBottom = 0;
    for (const auto& c : big.calls) {
        EXPECT_LE(c.l, c.r);
        EXPECT_LE(c.t, c.b);
        EXPECT_DOUBLE_EQ(c.t, prevBottom) << "pieces join";
        prevBottom = c.b;
    }
}

TEST(LineUtils, InvalidateAlongDegenerateInput)
{
    RecordingSheet sheet;
    // A length of 1e300 is far past the piece limit, so only the bounding box is sent.
    CLineUtils({0, 0}, {1e300, 1}).InvalidateAlong(&sheet, 1, 0.0);
    ASSERT_EQ(sheet.calls.size(), 1u) << "absurd length: one bounding box, no endless staircase";
    ExpectCall(sheet.calls[0], 0, 0, 1e300, 1);

    sheet.calls.clear();
    // An unset end sends nothing at all.
    CLineUtils({}, {5, 5}).InvalidateAlong(&sheet, 1, 0.0);
    EXPECT_TRUE(sheet.calls.empty());

    // A null sheet is accepted, and the call only has to return.
    CLineUtils({0, 0}, {5, 5}).InvalidateAlong(static_cast<RecordingSheet*>(nullptr), 1, 0.0);

    // A zero-length segment still sends its box and one piece, both at the point itself.
    CLineUtils({3, 3}, {3, 3}).InvalidateAlong(&sheet, 1, 2.0);
    ASSERT_EQ(sheet.calls.size(), 2u); // a point: box and one piece
    ExpectCall(sheet.calls[1], 3, 3, 3, 3);
    // kMaxInvalidatePieces is the ceiling. A segment 100 × k long along x gives exactly k pieces,
    // and 100 more gives 0, leaving only the bounding box, as in the 1e300 case.
    EXPECT_EQ(CLineUtils({0, 0}, {100 * CLineUtils::kMaxInvalidatePieces, 1}).InvalidatePieces(),
              CLineUtils::kMaxInvalidatePieces);
    EXPECT_EQ(CLineUtils({0, 0}, {100.0 * CLineUtils::kMaxInvalidatePieces + 100, 1}).InvalidatePieces(), 0);
}

} // namespace
