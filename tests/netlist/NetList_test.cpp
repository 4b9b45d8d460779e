// The connectivity of designs: nets of one sheet (points, junctions, labels,
// power names, hidden power pins), nets joined across sheets and sub-design
// instances, numbering and naming, the walk and its limits, wire stamping.
#include "NetlistTestSupport.h"

#include <wx/filename.h>

#include <algorithm>

#include "objects/design_support.h"

using namespace netlist_test;

namespace {

// Fixture for whole-design builds; the design, its first sheet, the resistor definition `res`, the
// temporary `folder` and the `messages` sink all come from NetlistSheetTest.
class NetListBuild : public NetlistSheetTest {
protected:
    // Each call makes a fresh CNetList, so one test can build the same design twice and watch the
    // numbers stamped on its wires change between builds. `SetFlatten` is called before `Build` so
    // that the walk into sub-designs follows the flag.
    CNetList Build(bool flatten = true)
    {
        CNetList nets;
        nets.SetFlatten(flatten);
        nets.Build(design);
        return nets;
    }
};

// Turns every report entry's text into a std::string, in report order, so a test can match the
// whole report against one vector.
std::vector<std::string> ReportTexts(const CNetList& nets)
{
    std::vector<std::string> texts;
    for (const auto& entry : nets.GetReport().Entries())
        texts.push_back(Str(CFileReport::TextOf(entry)));
    return texts;
}

// R1 pin 1 reaches the GND power object and becomes net 1, named GND. R1 pin 2 reaches the H1
// symbol pin and, through the sub-design port OUT, C1's first pin, and becomes net 2. C1's other
// pin stays alone as net 3, named by its number.
TEST_F(NetListBuild, WorkedExampleJoinsTheSubDesignThroughTheSymbolPin)
{
    const wxString sub = folder.File(wxS("filter.dsn"));
    ASSERT_TRUE(WriteSubDesign(sub, {"OUT"}, [](CTavrinDoc& inner) {
        const short cap = Define(inner, Definition{"CAP", "C?"});
        CDrawMethod* c1 = Place(inner, cap, 300, 200, "C1");
        Label(inner, Pins(c1)[0], "OUT");
    }));
    CDrawMethod* r1 = Place(sheet, res, 100, 100, "R1");
    CDrawHierarchicalSymbol* h1 = PlaceSubDesign(sheet, sub, 400, 300, "H1");
    ASSERT_EQ(Pins(h1).size(), 1u);
    const CDoublePoint p(20, 200), q = Pins(h1)[0];
    Power(sheet, p, "GND");
    Wire(sheet, Pins(r1)[0], p);
    CDrawLine* w2 = Wire(sheet, Pins(r1)[1], q);
    // The label stands at the middle of w2, not at an end, so it joins the wire through the
    // on-segment test.
    Label(sheet, CDoublePoint((w2->a.x + w2->b.x) / 2, (w2->a.y + w2->b.y) / 2), "OUT");

    const CNetList nets = Build();
    ASSERT_EQ(nets.GetWalk().size(), 2u);
    EXPECT_EQ(Str(nets.GetWalk()[1]->GetPath()), "/H1");
    EXPECT_EQ(nets.GetWalk()[1]->GetInstance(), 1);
    // Node keys are "designator.pin" for pins, "P:" for power objects and "L:" for labels. A part
    // inside instance H1 takes the designator "C1_H1".
    const std::set<NetSet> expected = {{"R1.1", "P:GND"}, {"R1.2", "H1.OUT", "C1_H1.1", "L:OUT"}, {"C1_H1.2"}};
    EXPECT_EQ(Partition(nets, true), expected);
    EXPECT_EQ(FindNet(nets, "R1.1").number, 1);
    EXPECT_EQ(FindNet(nets, "R1.1").name, "GND");
    EXPECT_EQ(FindNet(nets, "R1.2").number, 2);
    EXPECT_EQ(FindNet(nets, "C1_H1.1").name, "OUT");  // the top label beats the sub-design's
    EXPECT_EQ(FindNet(nets, "C1_H1.2").name, "3");
    // Build writes the net number back onto each wire it meets.
    EXPECT_EQ(w2->GetNetNumber(), 2);
    EXPECT_TRUE(nets.GetReport().IsEmpty()) << nets.GetReport().AllText();
    // The top label keeps its bare text. The label inside instance 1 gets the "h1_" alias, by the
    // same rule that CNetNode::GetAlias follows.
    EXPECT_EQ(nets.GetLabelAliases(), (std::vector<wxString>{wxS("OUT"), wxS("h1_OUT")}));
}

// The outputs list parts from the build's placed symbols: every placed symbol
// of the walk once, in walk, sheet and list order, with its designator.
TEST_F(NetListBuild, KeepsThePlacedSymbolsInWalkOrder)
{
    const wxString sub = folder.File(wxS("part.dsn"));
    ASSERT_TRUE(WriteSubDesign(sub, {"A"}, [](CTavrinDoc& inner) {
        const short cap = Define(inner, Definition{"CAP", "C?"});
        Place(inner, cap, 300, 200, "C1");
    }));
    CDrawMethod* r2 = Place(sheet, res, 100, 100, "R2");
    PlaceSubDesign(sheet, sub, 400, 300, "H1");
    CDrawMethod* r1 = Place(sheet, res, 600, 100, "R1");
    // Index 1 appends a second sheet after sheet 0, so R3's row carries sheet 1.
    CTavrinDoc& second = *design.InsertSheet(1, nullptr);
    const short res2 = Define(second, Definition{});
    CDrawMethod* r3 = Place(second, res2, 100, 100, "R3");

    struct Row {
        int entry, sheet;
        std::string designator;
        bool operator==(const Row&) const = default;
    };
    const auto rows = [](const CNetList& nets) {
        std::vector<Row> out;
        for (const auto& placed : nets.GetPlacedSymbols())
            out.push_back({placed.entry, placed.sheet, Str(placed.designator)});
        return out;
    };
    const CNetList flat = Build(true);
    // R2 comes before R1 because list order wins over designator order. The sub-design's C1 comes
    // last, under walk entry 1.
    EXPECT_EQ(rows(flat), (std::vector<Row>{{0, 0, "R2"}, {0, 0, "R1"}, {0, 1, "R3"}, {1, 0, "C1_H1"}}));
    // The size is checked first so that the indexing below cannot run past the end.
    ASSERT_EQ(flat.GetPlacedSymbols().size(), 4u);
    EXPECT_EQ(flat.GetPlacedSymbols()[0].symbol, r2);
    EXPECT_EQ(flat.GetPlacedSymbols()[1].symbol, r1);
    EXPECT_EQ(flat.GetPlacedSymbols()[2].symbol, r3);
    // Without the sub-designs only the top design's symbols.
    EXPECT_EQ(rows(Build(false)), (std::vector<Row>{{0, 0, "R2"}, {0, 0, "R1"}, {0, 1, "R3"}}));
}

// A wire that only crosses or touches another wire's interior stays separate. A junction at that
// point is what joins them.
TEST_F(NetListBuild, WiresMeetAtEndsAndJunctionsOnly)
{
    struct Case {
        const char* what;
        bool junctionAtCrossing;
        bool tee;  // the second wire ends on the first one's interior
        bool joined;
    };
    for (const Case& c : {Case{"crossing", false, false, false}, Case{"crossing with junction", true, false, true},
                          Case{"tee without junction", false, true, false}, Case{"tee with junction", true, true, true}}) {
        SCOPED_TRACE(c.what);
        CTavrinMultiDoc local;
        CTavrinDoc& s = *local.GetSheet(0);
        CDrawLine* h = Wire(s, CDoublePoint(0, 100), CDoublePoint(200, 100));
        // With `tee`, the vertical wire starts at (100, 100), which lies inside the horizontal
        // wire (0..200 at y 100).
        CDrawLine* v = Wire(s, CDoublePoint(100, c.tee ? 100 : 0), CDoublePoint(100, 200));
        if (c.junctionAtCrossing)
            Junction(s, CDoublePoint(100, 100));
        CNetList nets;
        nets.Build(local);
        // The two wires are compared through the net numbers stamped on them, and the net count is
        // checked as well.
        EXPECT_EQ(h->GetNetNumber() == v->GetNetNumber(), c.joined);
        EXPECT_EQ(nets.GetNets().size(), c.joined ? 1u : 2u);
    }
}

// Both wires already end at (100, 0), so the junction there joins nothing new.
TEST_F(NetListBuild, JunctionAtAWireEndAddsNothingButItsNode)
{
    Wire(sheet, CDoublePoint(0, 0), CDoublePoint(100, 0));
    Wire(sheet, CDoublePoint(100, 0), CDoublePoint(100, 100));
    Junction(sheet, CDoublePoint(100, 0));
    const CNetList nets = Build();
    ASSERT_EQ(nets.GetNets().size(), 1u);
    // Five nodes in all: the four wire ends plus the junction, with no extra node for the join.
    EXPECT_EQ(nets.GetNets().begin()->second.size(), 5u);  // four wire ends and the junction, no join node
}

TEST_F(NetListBuild, LabelsJoinTheWireTheyStandOnWithinTheTolerance)
{
    struct Case {
        double offset;
        bool onWire;
    };
    for (const Case& c : {Case{0.0, true}, Case{0.005, true}, Case{0.02, false}}) {
        SCOPED_TRACE(c.offset);
        CTavrinMultiDoc local;
        CTavrinDoc& s = *local.GetSheet(0);
        CDrawLine* w = Wire(s, CDoublePoint(0, 0), CDoublePoint(100, 0));
        Label(s, CDoublePoint(50, c.offset), "A");
        CNetList nets;
        nets.Build(local);
        // Off the wire, the label forms its own net, so there are two nets.
        EXPECT_EQ(nets.GetNets().size(), c.onWire ? 1u : 2u);
        // A named net takes its number before an unnamed one.
        EXPECT_EQ(Str(nets.GetNetName(w->GetNetNumber())), c.onWire ? "A" : "2");
    }
    // Off the wire, a label still joins a node at exactly its point.
    CTavrinMultiDoc local;
    // A fresh design, so nothing from the loop above carries over into this check.
    CTavrinDoc& s = *local.GetSheet(0);
    Wire(s, CDoublePoint(0, 0), CDoublePoint(100, 0));
    // The junction at (50, 0.02) is exactly at the label's point and off the wire, so it shares
    // the label's net.
    Junction(s, CDoublePoint(50, 0.02));
    Label(s, CDoublePoint(50, 0.02), "A");
    CNetList nets;
    nets.Build(local);
    EXPECT_EQ(Partition(nets, true), (std::set<NetSet>{{"L:A"}}));
    // Two nets remain: the wire's net and the label's net. The partition shows the label's set
    // only.
    EXPECT_EQ(nets.GetNets().size(), 2u);
}

// Labels stand 50 apart with no wires, so only equal texts can join them. The net count is
// therefore the number of distinct texts.
TEST_F(NetListBuild, RepeatedLabelsOnASheetAreJoinedAndNamed)
{
    struct Case {
        std::vector<const char*> labels;
        const char* message;  // null: none
    };
    // The message lists every occurrence after the first of its text, each followed by a space.
    // For A, B, A, B, B that gives "A B B ". Empty labels are repeats as well.
    for (const Case& c : {Case{{"X", "X"}, "Повторяющиеся метки: X "}, Case{{"X", "X", "X"}, "Повторяющиеся метки: X X "},
                          Case{{"A", "B", "A", "B", "B"}, "Повторяющиеся метки: A B B "}, Case{{"A", "B"}, nullptr},
                          Case{{"", ""}, "Повторяющиеся метки:  "}}) {
        CTavrinMultiDoc local;
        CTavrinDoc& s = *local.GetSheet(0);
        double y = 0;
        for (const char* text : c.labels) {
            Label(s, CDoublePoint(0, y), text);
            y += 50;
        }
        CNetList nets;
        nets.Build(local);
        std::set<std::string> texts(c.labels.begin(), c.labels.end());
        EXPECT_EQ(nets.GetNets().size(), texts.size());
        if (c.message)
            EXPECT_EQ(ReportTexts(nets), std::vector<std::string>{c.message});
        else
            EXPECT_TRUE(nets.GetReport().IsEmpty());
    }
}

// The two top-level TOP labels, on different sheets, meet in one net. The DATA label in each
// sub-design instance stays in its own net, named with its instance's prefix.
TEST_F(NetListBuild, LabelsJoinSheetsOfOneDesignButNotInstancesOfOneSubDesign)
{
    const wxString sub = folder.File(wxS("sub.dsn"));
    ASSERT_TRUE(WriteSubDesign(sub, {"P"}, [](CTavrinDoc& inner) {
        const short r = Define(inner, Definition{});
        Label(inner, Pins(Place(inner, r, 100, 100, "R1"))[0], "DATA");
    }));
    // Index 0 puts the new sheet before the original one.
    CTavrinDoc* second = design.InsertSheet(0, nullptr);
    const short res2 = Define(*second, Definition{});
    Label(sheet, Pins(Place(sheet, res, 100, 100, "R1"))[0], "TOP");
    Label(*second, Pins(Place(*second, res2, 100, 100, "R2"))[0], "TOP");
    PlaceSubDesign(sheet, sub, 400, 100, "H1");
    PlaceSubDesign(sheet, sub, 400, 300, "H2");

    const CNetList nets = Build();
    EXPECT_EQ(FindNet(nets, "R1.1").number, FindNet(nets, "R2.1").number);
    EXPECT_EQ(FindNet(nets, "R1.1").name, "TOP");
    const NetOf inH1 = FindNet(nets, "R1_H1.1"), inH2 = FindNet(nets, "R1_H2.1");
    EXPECT_NE(inH1.number, inH2.number);
    EXPECT_EQ(inH1.name, "H1_DATA");
    EXPECT_EQ(inH2.name, "H2_DATA");
}

// Pin 14 is a hidden power pin named VCC. On a top sheet it joins the top VCC power object. Inside
// H1 it forms a separate net that still carries the bare name VCC, with no H1 prefix, unlike a
// label.
TEST_F(NetListBuild, PowerObjectsAndHiddenPowerPinsJoinByNamePerInstance)
{
    const Definition withPower{"GATE", "U?", {{-50, -10, "1"}, {0, -10, "2"}, {-20, -5, "14", "VCC", CDrawPin::ELEC_PASSIVE, CDrawPin::SHAPE_POWER}}};
    const wxString sub = folder.File(wxS("sub.dsn"));
    ASSERT_TRUE(WriteSubDesign(sub, {"P"}, [&](CTavrinDoc& inner) {
        Place(inner, Define(inner, withPower), 100, 100, "U1");
    }));
    CTavrinDoc* second = design.InsertSheet(0, nullptr);
    Place(*second, Define(*second, withPower), 100, 100, "U5");
    Wire(sheet, CDoublePoint(0, 0), CDoublePoint(0, 50));
    Power(sheet, CDoublePoint(0, 0), "VCC");
    PlaceSubDesign(sheet, sub, 400, 100, "H1");

    const CNetList nets = Build();
    const NetOf top = FindNet(nets, "P:VCC");
    EXPECT_EQ(FindNet(nets, "U5.14").number, top.number);
    EXPECT_EQ(top.name, "VCC");
    const NetOf inner = FindNet(nets, "U1_H1.14");
    EXPECT_NE(inner.number, top.number);
    EXPECT_EQ(inner.name, "VCC");
}

// Parts 0 and 1 of U1 both declare power pin 8. Placed together on one sheet they give a single
// pin-8 node. A part on a second sheet adds one more node.
TEST_F(NetListBuild, HiddenPowerPinsOfAPackageJoinOncePerSheet)
{
    const Definition dual{"DUAL", "U?",
                          {{-50, -10, "1", "", CDrawPin::ELEC_PASSIVE, CDrawPin::SHAPE_NORMAL, 0},
                           {-50, -10, "7", "", CDrawPin::ELEC_PASSIVE, CDrawPin::SHAPE_NORMAL, 1},
                           {-20, -5, "8", "VCC", CDrawPin::ELEC_PASSIVE, CDrawPin::SHAPE_POWER, 0},
                           {-20, -5, "8", "VCC", CDrawPin::ELEC_PASSIVE, CDrawPin::SHAPE_POWER, 1}},
                          2};
    // Counts pin-8 nodes across all nets.
    auto countPowerPins = [](const CNetList& nets) {
        int count = 0;
        for (const auto& [n, nodes] : nets.GetNets())
            for (const CNetNode& node : nodes)
                count += node.pinNumber == wxS("8");
        return count;
    };
    const short id = Define(sheet, dual);
    Place(sheet, id, 100, 100, "U1", 0);
    Place(sheet, id, 100, 300, "U1", 1);
    EXPECT_EQ(countPowerPins(Build()), 1);

    CTavrinDoc* second = design.InsertSheet(0, nullptr);
    Place(*second, Define(*second, dual), 100, 100, "U1", 1);
    const CNetList nets = Build();
    EXPECT_EQ(countPowerPins(nets), 2);
    EXPECT_EQ(Partition(nets, true).count(NetSet{"U1.8"}), 1u);  // both in one net, named by the pin
}

TEST_F(NetListBuild, HiddenPowerPinsOfPartAJoinWhicheverPartComesFirst)
{
    // The supply pins belong to part A only; part B met first on the sheet
    // must not keep them out.
    const Definition dual{"DUAL", "U?",
                          {{-50, -10, "1", "", CDrawPin::ELEC_PASSIVE, CDrawPin::SHAPE_NORMAL, 0},
                           {-50, -10, "7", "", CDrawPin::ELEC_PASSIVE, CDrawPin::SHAPE_NORMAL, 1},
                           {-20, -5, "8", "VCC", CDrawPin::ELEC_PASSIVE, CDrawPin::SHAPE_POWER, 0}},
                          2};
    const short id = Define(sheet, dual);
    // Part B is placed before part A, the only part that owns pin 8.
    Place(sheet, id, 100, 300, "U1", 1);
    Place(sheet, id, 100, 100, "U1", 0);
    Power(sheet, CDoublePoint(0, 0), "VCC");
    const CNetList nets = Build();
    EXPECT_EQ(FindNet(nets, "U1.8").name, "VCC");
    EXPECT_EQ(FindNet(nets, "U1.8").number, FindNet(nets, "P:VCC").number);
}

// H1 and H2 share one file that is removed before the build. The build reports it once, as id
// 1001, with the path in the text. H3 still gets instance 3, so the missing file used up instances
// 1 and 2.
TEST_F(NetListBuild, AMissingSubDesignIsReportedOnceAndConsumesItsInstanceNumbers)
{
    const wxString missing = folder.File(wxS("missing.dsn"));
    const wxString present = folder.File(wxS("present.dsn"));
    ASSERT_TRUE(WriteSubDesign(missing, {"P"}, [](CTavrinDoc&) {}));
    ASSERT_TRUE(WriteSubDesign(present, {"P"}, [](CTavrinDoc&) {}));
    PlaceSubDesign(sheet, missing, 100, 100, "H1");
    PlaceSubDesign(sheet, missing, 100, 300, "H2");
    PlaceSubDesign(sheet, present, 100, 500, "H3");
    // The file is removed only after both symbols are placed, so the failure shows up in Build
    // rather than in placement.
    ASSERT_TRUE(wxRemoveFile(missing));

    const CNetList nets = Build();
    ASSERT_EQ(nets.GetWalk().size(), 2u);
    EXPECT_EQ(nets.GetWalk()[1]->GetInstance(), 3);
    EXPECT_EQ(Str(nets.GetWalk()[1]->GetPath()), "/H3");
    EXPECT_EQ(nets.GetReport().Ids(), std::vector<unsigned>{1001});
    EXPECT_NE(nets.GetReport().AllText().find(missing), wxString::npos);
    // FindNet gives number 0 here because the H1 pin has no node at all.
    EXPECT_EQ(FindNet(nets, "H1.P").number, 0);  // no pin nodes from a missing file
    EXPECT_NE(FindNet(nets, "H3.P").number, 0);
}

TEST_F(NetListBuild, ASubDesignThatContainsItselfStopsAtTheWalkLimit)
{
    const wxString self = folder.File(wxS("self.dsn"));
    // The file is first written empty, so it exists when the second write places a symbol that
    // refers to it.
    ASSERT_TRUE(WriteSubDesign(self, {"P"}, [](CTavrinDoc&) {}));
    ASSERT_TRUE(WriteSubDesign(self, {"P"}, [&](CTavrinDoc& inner) { PlaceSubDesign(inner, self, 100, 100, "H"); }));
    PlaceSubDesign(sheet, self, 100, 100, "H");

    const CNetList nets = Build();
    // Each level opens itself again, so the walk grows until it reaches kMaxWalkEntries. It stops
    // there with one walk-limit message.
    EXPECT_EQ(nets.GetWalk().size(), static_cast<std::size_t>(CNetList::kMaxWalkEntries));
    const std::vector<unsigned> ids = nets.GetReport().Ids();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), CNetList::kWalkLimitMessage), 1);
    // Every level adds "/H", so entry 3 is three levels deep.
    EXPECT_EQ(Str(nets.GetWalk()[3]->GetPath()), "/H/H/H");
}

TEST_F(NetListBuild, DeepNestingWalksEveryLevelBreadthFirst)
{
    // level0.dsn holds level1.dsn ... level59.dsn holds nothing.
    const int depth = 60;
    // Files are written innermost first, so each level's inner file already exists when its symbol
    // is placed.
    for (int level = depth - 1; level >= 0; --level) {
        const wxString path = folder.File(wxString::Format(wxS("level%d.dsn"), level));
        const wxString inner = folder.File(wxString::Format(wxS("level%d.dsn"), level + 1));
        ASSERT_TRUE(WriteSubDesign(path, {"P"}, [&](CTavrinDoc& s) {
            CDoublePoint at(0, 0);
            // The last level has no inner symbol, so its label stands at the origin.
            if (level + 1 < depth)
                at = Pins(PlaceSubDesign(s, inner, 100, 100, "H"))[0];
            Label(s, at, "P");
        }));
    }
    PlaceSubDesign(sheet, folder.File(wxS("level0.dsn")), 100, 100, "H");
    const CNetList nets = Build();
    // The top design plus 60 levels gives 61 entries, with no report: this depth stays under the
    // walk limit.
    ASSERT_EQ(nets.GetWalk().size(), static_cast<std::size_t>(depth + 1));
    EXPECT_TRUE(nets.GetReport().IsEmpty()) << nets.GetReport().AllText();
    // Every level's symbol pin meets the label P of the level it opens: one
    // chain of nets named after the outermost label.
    int named = 0;
    for (const auto& [n, nodes] : nets.GetNets())
        named += nets.GetNetName(n) == wxS("H_P");
    EXPECT_EQ(named, 1);
}

TEST_F(NetListBuild, WithoutFlatteningOnlyTheTopSheetsAreWalked)
{
    const wxString sub = folder.File(wxS("sub.dsn"));
    ASSERT_TRUE(WriteSubDesign(sub, {"P"}, [](CTavrinDoc& inner) {
        Place(inner, Define(inner, Definition{}), 100, 100, "R9");
    }));
    PlaceSubDesign(sheet, sub, 100, 100, "H1");
    const CNetList nets = Build(false);
    // The sub-design is still loaded as a walk entry, so the H1 symbol pin gets a node. Nothing
    // inside it gets one.
    EXPECT_EQ(nets.GetWalk().size(), 2u);  // loaded, not walked
    EXPECT_NE(FindNet(nets, "H1.P").number, 0);
    EXPECT_EQ(FindNet(nets, "R9_H1.1").number, 0);
}

// The labelled nets A and B take numbers 1 and 2, and the unlabelled wires take 3 and 4. Once a
// second sheet joins A and B, both become 1. Number 2 is then left unused, while 3 and 4 keep
// their numbers.
TEST_F(NetListBuild, NamedGroupsTakeTheFirstNumbersAndMergedNumbersAreNeverGiven)
{
    CDrawLine* a = Wire(sheet, CDoublePoint(0, 0), CDoublePoint(100, 0));
    CDrawLine* b = Wire(sheet, CDoublePoint(0, 50), CDoublePoint(100, 50));
    CDrawLine* u1 = Wire(sheet, CDoublePoint(0, 100), CDoublePoint(100, 100));
    CDrawLine* u2 = Wire(sheet, CDoublePoint(0, 150), CDoublePoint(100, 150));
    Label(sheet, CDoublePoint(50, 0), "A");
    Label(sheet, CDoublePoint(50, 50), "B");
    {
        const CNetList nets = Build();
        EXPECT_EQ(a->GetNetNumber(), 1);
        EXPECT_EQ(b->GetNetNumber(), 2);
        EXPECT_EQ(u1->GetNetNumber(), 3);
        EXPECT_EQ(u2->GetNetNumber(), 4);
        EXPECT_EQ(Str(nets.GetNetName(3)), "3");
    }
    CTavrinDoc* second = design.InsertSheet(0, nullptr);
    Wire(*second, CDoublePoint(0, 0), CDoublePoint(100, 0));
    Label(*second, CDoublePoint(10, 0), "A");
    Label(*second, CDoublePoint(20, 0), "B");
    const CNetList nets = Build();
    EXPECT_EQ(a->GetNetNumber(), 1);
    EXPECT_EQ(b->GetNetNumber(), 1);
    EXPECT_TRUE(std::none_of(nets.GetNets().begin(), nets.GetNets().end(), [](const auto& net) { return net.first == 2; }));
    EXPECT_EQ(Str(nets.GetNetName(3)), "3");
    EXPECT_EQ(Str(nets.GetNetName(4)), "4");
}

// Label P is the port that carries DATA's net up through H2 and H1. Power name VDD shares a net
// with label SUPPLY in the same instance.
TEST_F(NetListBuild, TheLowestInstanceNamesTheNetAndPowerBeatsALabel)
{
    // /H1 holds /H1/H2; the label DATA in /H1/H2 reaches the top through the
    // pins; a power name in the same instance as a label wins.
    const wxString inner = folder.File(wxS("inner.dsn"));
    const wxString outer = folder.File(wxS("outer.dsn"));
    ASSERT_TRUE(WriteSubDesign(inner, {"P"}, [](CTavrinDoc& s) {
        Wire(s, CDoublePoint(0, 0), CDoublePoint(100, 0));
        Label(s, CDoublePoint(0, 0), "P");
        Label(s, CDoublePoint(50, 0), "DATA");
    }));
    ASSERT_TRUE(WriteSubDesign(outer, {"Q"}, [&](CTavrinDoc& s) { PlaceSubDesign(s, inner, 300, 300, "H2"); }));
    PlaceSubDesign(sheet, outer, 300, 300, "H1");
    Wire(sheet, CDoublePoint(0, 0), CDoublePoint(0, 100));
    Label(sheet, CDoublePoint(0, 0), "SUPPLY");
    Power(sheet, CDoublePoint(0, 100), "VDD");

    const CNetList nets = Build();
    ASSERT_EQ(nets.GetWalk().size(), 3u);
    EXPECT_EQ(Str(nets.GetWalk()[2]->GetPath()), "/H1/H2");
    // The outer prefix lists the instance names from the top down, each followed by the separator.
    EXPECT_EQ(Str(CNetList::GetHierarchyPrefix(*nets.GetWalk()[2], true, '_')), "H1_H2_");
    EXPECT_EQ(FindNet(nets, "L:DATA").name, "H1_H2_DATA");
    EXPECT_EQ(FindNet(nets, "L:SUPPLY").name, "VDD");
}

// An empty design gives no nets, no report entries and no messages in the fixture's sink.
TEST_F(NetListBuild, AnEmptyDesignHasNoNetsAndNoMessage)
{
    const CNetList nets = Build();
    EXPECT_TRUE(nets.GetNets().empty());
    EXPECT_TRUE(nets.GetReport().IsEmpty());
    EXPECT_TRUE(messages.Messages().empty());
}

// Every node's `net` field equals the number it is filed under, and every net has a name that is
// not empty.
TEST_F(NetListBuild, EveryNodeLiesInTheNetOfItsNumberAndSharesItsName)
{
    CDrawMethod* r1 = Place(sheet, res, 100, 100, "R1");
    CDrawMethod* r2 = Place(sheet, res, 300, 100, "R2");
    Wire(sheet, Pins(r1)[1], Pins(r2)[0]);
    Power(sheet, Pins(r1)[0], "GND");
    Label(sheet, Pins(r2)[1], "OUT");
    const CNetList nets = Build();
    for (const auto& [number, nodes] : nets.GetNets()) {
        ASSERT_FALSE(nodes.empty());
        for (const CNetNode& node : nodes) {
            EXPECT_EQ(node.net, number);
            EXPECT_EQ(nets.GetNetName(node.net), nets.GetNetName(number));
        }
        EXPECT_FALSE(nets.GetNetName(number).empty());
    }
    // Numbers without a net have no name.
    EXPECT_TRUE(nets.GetNetName(0).empty());
    // Zero, negative numbers and one past the largest number (the map is ordered, so `rbegin`
    // gives the largest) all have empty names.
    EXPECT_TRUE(nets.GetNetName(-1).empty());
    EXPECT_TRUE(nets.GetNetName(nets.GetNets().rbegin()->first + 1).empty());
    EXPECT_EQ(FindNet(nets, "R1.2").number, FindNet(nets, "R2.1").number);
    EXPECT_EQ(FindNet(nets, "R2.2").name, "OUT");
}

}  // namespace
