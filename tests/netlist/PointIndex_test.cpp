// The tolerant point map and the segment grid under the connectivity.
#include <gtest/gtest.h>

#include <random>

#include "netlist/PointIndex.h"
#include "netlist/SegmentIndex.h"

namespace {

TEST(PointIndex, PointsWithinTheToleranceAreOneKeyAcrossCellEdges)
{
    struct Case {
        CDoublePoint stored, asked;
        bool found;
    };
    // Each case stores 7 at one point and looks up another: offsets up to 0.0009 per axis are
    // found and 0.0011 or more are not, even when the two points sit in different or diagonal
    // cells; a point near 1e300 must still match itself.
    for (const Case& c : {Case{{10, 10}, {10.0009, 9.9991}, true}, Case{{10, 10}, {10.0011, 10}, false},
                          Case{{0.0049, 0}, {0.0055, 0}, true},      // either side of a cell edge
                          Case{{0.0049, 0.0049}, {0.0051, 0.0051}, true},  // a diagonal neighbour
                          Case{{-0.0051, 7}, {-0.0045, 7}, true}, Case{{0.004, 0}, {0.006, 0}, false},
                          Case{{1e300, 0}, {1e300, 0}, true}}) {
        CPointIndex index;
        index.Set(c.stored, 7);
        const int* value = index.Find(c.asked);
        // The message prints both points so a failing case can be identified within the loop.
        EXPECT_EQ(value != nullptr, c.found) << c.stored.x << "," << c.stored.y << " / " << c.asked.x << "," << c.asked.y;
        if (value) {
            EXPECT_EQ(*value, 7);
        }
    }
    CPointIndex index;
    index.Set(CDoublePoint(), 1);  // an unset point is never a key
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_EQ(index.Find(CDoublePoint()), nullptr);
}

TEST(PointIndex, DistinctPointsOfOneCellAndOverwriting)
{
    CPointIndex index;
    index.Set(CDoublePoint(1.000, 1), 1);
    index.Set(CDoublePoint(1.003, 1), 2);  // same cell, another point
    index.Set(CDoublePoint(1.0005, 1), 3);  // equal to the first: overwrites it
    EXPECT_EQ(index.Size(), 2u);
    EXPECT_EQ(*index.Find(CDoublePoint(1.000, 1)), 3);
    EXPECT_EQ(*index.Find(CDoublePoint(1.003, 1)), 2);
    // A point equal to both stored points reads the first stored.
    CPointIndex both;
    both.Set(CDoublePoint(0, 0), 1);
    both.Set(CDoublePoint(0.0015, 0), 2);
    // 0.0008 lies 0.0008 from the first point and 0.0007 from the second, so the lookup returns
    // the first stored point, not the nearer one.
    EXPECT_EQ(*both.Find(CDoublePoint(0.0008, 0)), 1);
}

TEST(PointIndex, ManyPointsGrowTheTable)
{
    CPointIndex index;
    std::mt19937 random(3);
    std::vector<CDoublePoint> points;
    // 20000 points on a 5-unit grid, 200 columns by 100 rows, many more than a small table holds.
    for (int i = 0; i < 20000; ++i) {
        points.emplace_back(5.0 * (i % 200), 5.0 * (i / 200));
        index.Set(points.back(), i);
    }
    for (int i = 0; i < 20000; i += 7)
        ASSERT_EQ(*index.Find(points[static_cast<std::size_t>(i)] + CDoublePoint(0.0004, -0.0004)), i);
    // 2.5,2.5 lies midway between grid points, far outside the tolerance of any of them.
    EXPECT_EQ(index.Find(CDoublePoint(2.5, 2.5)), nullptr);
    index.Clear();
    EXPECT_EQ(index.Find(points[0]), nullptr);
}

TEST(SegmentIndex, CandidatesAreTheSegmentsNearAPointInOrder)
{
    // The segments are added, Finish is called once, and only then are queries made; each query
    // replaces what out held.
    CSegmentIndex index;
    index.Add(0, CDoublePoint(0, 0), CDoublePoint(100, 0));
    index.Add(1, CDoublePoint(50, -50), CDoublePoint(50, 50));
    index.Add(2, CDoublePoint(-1e9, 10), CDoublePoint(1e9, 10));  // too long for cells
    index.Add(3, CDoublePoint(300, 300), CDoublePoint(400, 300));
    index.Finish();
    std::vector<int> out;
    index.Candidates(CDoublePoint(50, 0), out);
    // Segment 2 is too long to place in cells, so it appears in every query, even far away or at
    // the unset point; results come in ascending id order.
    EXPECT_EQ(out, (std::vector<int>{0, 1, 2}));
    index.Candidates(CDoublePoint(350, 300.01), out);
    EXPECT_EQ(out, (std::vector<int>{2, 3}));
    index.Candidates(CDoublePoint(-500, -500), out);
    EXPECT_EQ(out, (std::vector<int>{2}));
    index.Candidates(CDoublePoint(), out);
    EXPECT_EQ(out, (std::vector<int>{2}));
}

}  // namespace
