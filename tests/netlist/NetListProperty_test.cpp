// Property: the nets of a random sheet do not depend on the order of its
// objects (only their numbering may), and survive a save and a load.
#include "NetlistTestSupport.h"

#include <algorithm>
#include <functional>
#include <random>

#include "model/LineUtils.h"
#include "objects/design_support.h"

using namespace netlist_test;

namespace {

using Maker = std::function<void(CTavrinDoc&, short)>;

// A random sheet as a list of object makers: wires along a grid, junctions,
// labels and power objects on grid points, resistors wired to one column.
std::vector<Maker> RandomSheet(std::mt19937& random)
{
    const double step = 50;
    auto coord = [&](int n) { return step * static_cast<double>(std::uniform_int_distribution<int>(0, n)(random)); };
    std::vector<Maker> makers;
    std::vector<std::pair<CDoublePoint, CDoublePoint>> wires;
    const int wireCount = std::uniform_int_distribution<int>(5, 40)(random);
    for (int i = 0; i < wireCount; ++i) {
        const CDoublePoint a(coord(8), coord(8));
        const double length = step * std::uniform_int_distribution<int>(1, 3)(random);
        const CDoublePoint b = std::uniform_int_distribution<int>(0, 1)(random) ? CDoublePoint(a.x + length, a.y)
                                                                               : CDoublePoint(a.x, a.y + length);
        wires.emplace_back(a, b);
        makers.push_back([a, b](CTavrinDoc& s, short) { Wire(s, a, b); });
    }
    auto wiresThrough = [&](const CDoublePoint& p) {
        int count = 0;
        for (const auto& [a, b] : wires) {
            double t = 0;
            count += CLineUtils(a, b).PointOnSegment(p.x, p.y, t);
        }
        return count;
    };
    // Up to 30 junctions and labels: sheets with few scan every wire, the
    // others look wires up by cell.
    for (int i = std::uniform_int_distribution<int>(0, 14)(random); i > 0; --i) {
        const CDoublePoint p(coord(10), coord(10));
        makers.push_back([p](CTavrinDoc& s, short) { Junction(s, p); });
    }
    static const char* const kNames[] = {"A", "B", "C", "VCC", "GND"};
    for (int i = std::uniform_int_distribution<int>(0, 16)(random); i > 0; --i) {
        const CDoublePoint p(coord(10), coord(10));
        const char* name = kNames[std::uniform_int_distribution<int>(0, 4)(random)];
        // A label on two wires takes the first of them in list order: such a
        // sheet's nets do depend on the order, so labels keep off crossings.
        if (std::uniform_int_distribution<int>(0, 1)(random) && wiresThrough(p) <= 1)
            makers.push_back([p, name](CTavrinDoc& s, short) { Label(s, p, name); });
        else
            makers.push_back([p, name](CTavrinDoc& s, short) { Power(s, p, name); });
    }
    for (int i = std::uniform_int_distribution<int>(0, 4)(random); i > 0; --i) {
        const double x = coord(10) + 1000, y = coord(10);
        const std::string ref = "R" + std::to_string(i);
        // Their wires stay right of the grid (x >= 600), away from the labels.
        const CDoublePoint to(600, coord(4));
        makers.push_back([=](CTavrinDoc& s, short res) {
            CDrawMethod* r = Place(s, res, x, y, ref.c_str());
            Wire(s, Pins(r)[0], to);
        });
    }
    return makers;
}

class NetListProperty : public NetlistTest {};

TEST_F(NetListProperty, NetsDoNotDependOnObjectOrderAndSurviveSaving)
{
    TempFolder folder;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const std::vector<Maker> makers = RandomSheet(random);

        auto build = [&](const std::vector<std::size_t>& order, CTavrinMultiDoc& design) {
            CTavrinDoc& sheet = *design.GetSheet(0);
            const short res = Define(sheet, Definition{});
            for (const std::size_t i : order)
                makers[i](sheet, res);
        };
        std::vector<std::size_t> order(makers.size());
        std::iota(order.begin(), order.end(), 0);
        CTavrinMultiDoc first;
        build(order, first);
        CNetList firstNets;
        firstNets.Build(first);
        const std::set<NetSet> expected = Partition(firstNets);
        ASSERT_FALSE(expected.empty());

        std::shuffle(order.begin(), order.end(), random);
        CTavrinMultiDoc shuffled;
        build(order, shuffled);
        CNetList shuffledNets;
        shuffledNets.Build(shuffled);
        EXPECT_EQ(Partition(shuffledNets), expected);

        const wxString path = folder.File(wxString::Format(wxS("random%u.dsn"), seed));
        ASSERT_TRUE(first.SaveDesignFile(path));
        CTavrinMultiDoc loaded;
        ASSERT_EQ(loaded.LoadDesignFile(path), CTavrinMultiDoc::READ_OK);
        CNetList loadedNets;
        loadedNets.Build(loaded);
        EXPECT_EQ(Partition(loadedNets), expected);
    }
}

}  // namespace
