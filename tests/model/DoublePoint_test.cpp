/*
 * Tests for CDoublePoint, whose coordinates start as NaN to mean unset, and for CDoublePointKey
 * and CDoublePointLess, which sort points by grid cell. Equality and operator< on the point are
 * tolerant per coordinate: the cases put the limit near a thousandth. The key rounds each
 * coordinate to a 0.001 grid cell, so sets and maps get a true strict weak ordering where the
 * tolerant one fails. The tests check each cell rule, including unset and infinite input.
 */
#include "model/DoublePoint.h"
#include "model/FloatCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {


TEST(DoublePoint, DefaultPointIsUnset)
{
    // A default-built point has both coordinates NaN; IsValid needs both to be numbers, and signed
    // zero counts as set.
    CDoublePoint p;
    EXPECT_TRUE(std::isnan(p.x));
    EXPECT_TRUE(std::isnan(p.y));
    EXPECT_FALSE(p.IsValid());
    p.x = 3.0;
    EXPECT_FALSE(p.IsValid()) << "only x set";
    p.y = 4.0;
    EXPECT_TRUE(p.IsValid());
    EXPECT_FALSE(CDoublePoint(kNaN, 1.0).IsValid());
    EXPECT_TRUE(CDoublePoint(0.0, -0.0).IsValid());
}

struct EqualityCase {
    CDoublePoint a;
    CDoublePoint b;
    bool equal;
};

TEST(DoublePoint, EqualityIsTolerantPerCoordinate)
{
    // The first cases bracket the tolerance from both sides: 1.0005 and 2.0009 match 1.0 and 2.0,
    // while 1.002 and 2.0011 do not.
    const EqualityCase cases[] = {
        {{1.0005, 2.0}, {1.0, 2.0}, true},
        {{1.002, 2.0}, {1.0, 2.0}, false},
        {{1.0, 2.0009}, {1.0, 2.0}, true},
        {{1.0, 2.0011}, {1.0, 2.0}, false},
        {{1.0009, 1.9991}, {1.0, 2.0}, true},
        {{0.1 + 0.2, 0.0}, {0.3, 0.0}, true},
        {{-1e6, 1e6}, {-1e6 - 0.0004, 1e6 + 0.0004}, true},
        // Unset coordinates match only unset coordinates.
        {{}, {}, true},
        {{kNaN, 1.0}, {kNaN, 1.0005}, true},
        {{kNaN, 1.0}, {1.0, kNaN}, false},
        {{}, {0.0, 0.0}, false},
        {{0.0, kNaN}, {0.0, 0.0}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.x << "," << c.a.y << " vs " << c.b.x << "," << c.b.y;
        // Each case runs both ways round, since tolerant equality must not depend on argument
        // order.
        EXPECT_EQ(c.b == c.a, c.equal) << "symmetry";
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(DoublePoint, EveryPointEqualsItself)
{
    // NaN never equals itself as a double, so this checks that the point treats unset coordinates
    // as matching.
    const CDoublePoint pts[] = {{}, {0, 0}, {kNaN, 5}, {5, kNaN}, {1e300, -1e300}};
    for (const auto& p : pts)
        EXPECT_TRUE(p == p) << p.x << "," << p.y;
}

TEST(DoublePoint, TolerantOrderingXFirstThenY)
{
    // The x values differ by 0.0004, which is under the tolerance, so the comparison falls through
    // to y, where 1 is less than 2.
    EXPECT_TRUE(CDoublePoint(5.0004, 1) < CDoublePoint(5, 2)) << "x within tolerance: y decides";
    EXPECT_FALSE(CDoublePoint(5, 2) < CDoublePoint(5.0004, 1));
    EXPECT_TRUE(CDoublePoint(4.998, 9) < CDoublePoint(5, 0)) << "x decides";
    EXPECT_FALSE(CDoublePoint(5, 0) < CDoublePoint(4.998, 9));
    // Points within the tolerance are equivalent: neither is less.
    const CDoublePoint a(1.0, 1.0), b(1.0005, 0.9995);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
}

TEST(DoublePoint, OffsetOperators)
{
    CDoublePoint p(1.5, -2.0);
    // The compound operator and Subtract return the same object, which allows chained calls.
    CDoublePoint& r = (p += CDoublePoint(2.0, 3.0));
    EXPECT_EQ(&r, &p);
    EXPECT_DOUBLE_EQ(p.x, 3.5);
    EXPECT_DOUBLE_EQ(p.y, 1.0);

    CDoublePoint& s = p.Subtract(0.5, 4.0);
    EXPECT_EQ(&s, &p);
    EXPECT_DOUBLE_EQ(p.x, 3.0);
    EXPECT_DOUBLE_EQ(p.y, -3.0);
    p.Subtract(CDoublePoint(1.0, 1.0));
    EXPECT_DOUBLE_EQ(p.x, 2.0);
    EXPECT_DOUBLE_EQ(p.y, -4.0);

    const CDoublePoint q = p - CDoublePoint(1.0, -1.0);
    const CDoublePoint t = p + CDoublePoint(1.0, -1.0);
    EXPECT_DOUBLE_EQ(q.x, 1.0);
    EXPECT_DOUBLE_EQ(q.y, -3.0);
    EXPECT_DOUBLE_EQ(t.x, 3.0);
    EXPECT_DOUBLE_EQ(t.y, -5.0);
    EXPECT_DOUBLE_EQ(p.x, 2.0) << "binary operators leave the point unchanged";
    EXPECT_DOUBLE_EQ(p.y, -4.0);
}

// The tolerant operator< breaks transitivity of equivalence; the key must not.
TEST(DoublePointKey, IsAStrictWeakOrdering)
{
    // The points sit near cell edges, such as 0.0005 and -0.0005, along with unset and huge
    // coordinates, so rounding and clamping are covered.
    std::vector<CDoublePoint> pts = {{0, 0},      {0.0004, 0},  {0.0006, 0}, {0.0012, 0}, {0.0012, 0.0004},
                                     {-0.0005, 0}, {0.0005, 0}, {1, 1},      {1, 0.9996}, {},
                                     {kNaN, 1},   {1, kNaN},    {1e300, 0},  {-1e300, 0}};
    CDoublePointLess less;
    for (const auto& a : pts) {
        EXPECT_FALSE(less(a, a));
        for (const auto& b : pts) {
            if (less(a, b)) {
                EXPECT_FALSE(less(b, a));
            }
            for (const auto& c : pts) {
                if (less(a, b) && less(b, c)) {
                    EXPECT_TRUE(less(a, c));
                }
                // Two points are equivalent when neither is less; the loop checks that this
                // equivalence is transitive over every triple.
                const bool eqAB = !less(a, b) && !less(b, a);
                const bool eqBC = !less(b, c) && !less(c, b);
                const bool eqAC = !less(a, c) && !less(c, a);
                if (eqAB && eqBC) {
                    EXPECT_TRUE(eqAC);
                }
            }
        }
    }
}

TEST(DoublePointKey, TolerantOrderingIsNotTransitiveButKeyIs)
{
    // The reason the key exists: with the tolerant ordering a ~ b and b ~ c
    // while a < c.
    const CDoublePoint a(0, 0), b(0.0006, 0), c(0.0012, 0);
    // a and b differ by 0.0006 and so do b and c, both within tolerance, but a and c differ by
    // 0.0012 and are ordered.
    EXPECT_TRUE(!(a < b) && !(b < a));
    EXPECT_TRUE(!(b < c) && !(c < b));
    EXPECT_TRUE(a < c);

    // A set built with the key holds the same cells whatever the insertion order.
    std::vector<CDoublePoint> pts = {a, b, c, {0.0018, 0}, {0.0003, 0.0002}};
    std::vector<std::vector<CDoublePointKey>> results;
    // next_permutation only visits every order when it starts from the order sorted by its own
    // comparator; all five x values differ, so it visits all 120.
    std::sort(pts.begin(), pts.end(), [](auto& p, auto& q) { return p.x < q.x; });
    do {
        std::set<CDoublePoint, CDoublePointLess> s(pts.begin(), pts.end());
        std::vector<CDoublePointKey> keys;
        for (const auto& p : s)
            keys.push_back(CDoublePointKey(p));
        results.push_back(keys);
    } while (std::next_permutation(pts.begin(), pts.end(), [](auto& p, auto& q) { return p.x < q.x; }));
    for (const auto& r : results)
        EXPECT_EQ(r, results.front());
    // With rounding to the nearest thousandth, 0 and 0.0003 fall in cell 0, 0.0006 and 0.0012 in
    // cell 1, and 0.0018 in cell 2.
    EXPECT_EQ(results.front().size(), 3u); // cells 0, 1 and 2 of the 0.001 grid
}

TEST(DoublePointKey, EqualKeysMeanEqualPoints)
{
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> base(-2000.0, 2000.0);
    std::uniform_real_distribution<double> jitter(-0.0015, 0.0015);
    // The jitter of up to 0.0015 sometimes keeps q in p's cell and sometimes moves it out. Only
    // pairs that share both cells are checked against tolerant equality.
    for (int i = 0; i < 20000; ++i) {
        const CDoublePoint p(base(rng), base(rng));
        const CDoublePoint q(p.x + jitter(rng), p.y + jitter(rng));
        if (CDoublePointKey(p) == CDoublePointKey(q)) {
            ASSERT_TRUE(p == q) << p.x << "," << p.y << " / " << q.x << "," << q.y;
        }
    }
}

TEST(DoublePointKey, MapFindsPointsAfterArithmeticNoise)
{
    std::map<CDoublePoint, int, CDoublePointLess> m;
    m[CDoublePoint(0.3, 127.0)] = 1;
    m[CDoublePoint(5.0, -5.0)] = 2;
    // Neither 0.1 + 0.2 nor 12.7 * 10.0 is exactly its decimal value, but each rounds into the
    // stored key's cells.
    const auto it = m.find(CDoublePoint(0.1 + 0.2, 12.7 * 10.0));
    ASSERT_NE(it, m.end());
    EXPECT_EQ(it->second, 1);
    EXPECT_EQ(m.count(CDoublePoint(5.0 + 1e-9, -5.0 - 1e-9)), 1u);
    // 5.002 lies two cells from 5.0, so the lookup misses.
    EXPECT_EQ(m.count(CDoublePoint(5.002, -5.0)), 0u);
}

TEST(DoublePointKey, UnsetAndHugeCoordinatesHaveDefinedCells)
{
    // NaN gets a cell below every finite cell, and infinity shares the cell of 1e300, so unset and
    // huge coordinates still order consistently.
    const auto nanCell = CDoublePointKey::Cell(kNaN);
    EXPECT_LT(nanCell, CDoublePointKey::Cell(-1e300));
    EXPECT_LT(CDoublePointKey::Cell(-1e300), CDoublePointKey::Cell(-1e6));
    EXPECT_LT(CDoublePointKey::Cell(1e6), CDoublePointKey::Cell(1e300));
    EXPECT_EQ(CDoublePointKey::Cell(std::numeric_limits<double>::infinity()), CDoublePointKey::Cell(1e300));
    EXPECT_EQ(CDoublePointKey::Cell(1.0), 1000);
    EXPECT_EQ(CDoublePointKey::Cell(-0.0004), 0);
    EXPECT_EQ(CDoublePointKey(CDoublePoint()), CDoublePointKey(CDoublePoint()));
}

} // namespace
