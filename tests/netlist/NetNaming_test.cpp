// Names of nodes, power nets, hierarchy prefixes, designators, and the
// template queries of one part.
#include "NetlistTestSupport.h"

#include <climits>

#include "netlist/IntegerText.h"
#include "netlist/NetListPart.h"
#include "netlist/PcbNetlist.h"
#include "objects/design_support.h"

using namespace netlist_test;

namespace {

// Fixture with its own design. `sheet` is bound to the design's first sheet and is declared after
// `design`, so the design already exists when the reference is set.
class NetNaming : public NetlistTest {
protected:
    CTavrinMultiDoc design;
    CTavrinDoc& sheet = *design.GetSheet(0);

    // A walk of three entries: top, /H1, /H1/H2.
    std::vector<std::unique_ptr<CDesignWalkEntry>> walk;
    // Each entry takes its own index, the walk built so far, its parent's index and the symbol
    // name. Entry 0 is the top design. A parent must already be in the walk.
    void MakeWalk()
    {
        walk.push_back(std::make_unique<CDesignWalkEntry>(0, &design));
        walk.push_back(std::make_unique<CDesignWalkEntry>(1, walk, 0, wxS("H1")));
        walk.push_back(std::make_unique<CDesignWalkEntry>(2, walk, 1, wxS("H2")));
    }
};

// An empty name gives an empty alias at any instance. Instance 0 keeps the name as it is. Any
// other instance n gives "h<n>_" plus the name, for example 12 and DATA give "h12_DATA".
TEST_F(NetNaming, AliasesCarryTheInstanceOfSubDesigns)
{
    struct Case {
        int instance;
        const char* name;
        const char* alias;
    };
    for (const Case& c : {Case{0, "", ""}, Case{3, "", ""}, Case{0, "VCC", "VCC"}, Case{2, "5", "h2_5"},
                          Case{12, "DATA", "h12_DATA"}}) {
        CNetNode node(c.instance, 1, nullptr, CDoublePoint(0, 0));
        node.name = W(c.name);
        EXPECT_EQ(Str(node.GetAlias()), c.alias) << c.instance << " " << c.name;
    }
    // A default node has instance and sheet -1 and sits at the origin.
    CNetNode node;
    EXPECT_EQ(node.instance, -1);
    EXPECT_EQ(node.sheet, -1);
    EXPECT_TRUE(node.point == CDoublePoint(0, 0));
}

// Net numbers, designators and unnamed nets are written without printf; they
// must read exactly as printf writes them.
TEST_F(NetNaming, NumbersInNamesReadAsPrintfWritesThem)
{
    // The values include INT_MIN, whose negation does not fit in an int. With %06d the sign counts
    // in the width, so -42 reads "N-00042".
    for (const int value : {0, 1, 9, 10, 99999, 100000, 999999, 1000000, 123456789, -1, -42, INT_MAX, INT_MIN}) {
        EXPECT_EQ(netlist::IntegerText(value), wxString::Format(wxS("%d"), value));
        EXPECT_EQ(UnnamedNetName(value), wxString::Format(wxS("N%06d"), value));
        wxString appended(wxS("h"));
        netlist::AppendInteger(appended, value);
        EXPECT_EQ(appended, wxString::Format(wxS("h%d"), value));
    }
}

// Pin numbers, pin names and field names are compared ignoring case in the
// order wxString::CmpNoCase gives, prefixes first, Cyrillic included.
TEST_F(NetNaming, TextsCompareIgnoringCaseAsWxDoes)
{
    // The texts mix digits, case variants, prefixes, `$$` names and Cyrillic words.
    const char* const texts[] = {"", "1", "1a", "1A", "1B", "10", "2", "a", "B", "b1", "VCC", "Vcc", "vcc",
                                 "VCC1", "$$SPICE", "$$spice_prolog", "$$SPICE_PROLOG", "Ref", "refnum",
                                 "вход", "ВХОД", "Выход", "z"};
    // Only the sign of a comparison has to match, not its size.
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    // Every ordered pair is checked, each text against itself included.
    for (const char* x : texts) {
        for (const char* y : texts) {
            const wxString a = wxString::FromUTF8(x), b = wxString::FromUTF8(y);
            SCOPED_TRACE(std::string(x) + " / " + y);
            EXPECT_EQ(sign(CompareNoCase(a, b)), sign(a.CmpNoCase(b)));
            EXPECT_EQ(SameNoCase(a, b), a.CmpNoCase(b) == 0);
            EXPECT_EQ(CNoCaseLess()(a, b), a.CmpNoCase(b) < 0);
        }
    }
}

// Nodes move (their texts are handed over, not copied) and copy whole.
TEST_F(NetNaming, NodesMoveAndCopyWithTheirTexts)
{
    CNetNode node(2, 3, nullptr, CDoublePoint(4, 5));
    node.name = wxS("VCC");
    node.net = 7;
    node.designator = wxS("U12");
    node.pinNumber = wxS("14");
    const auto expectNode = [](const CNetNode& n) {
        EXPECT_EQ(n.instance, 2);
        EXPECT_EQ(n.sheet, 3);
        EXPECT_TRUE(n.point == CDoublePoint(4, 5));
        EXPECT_EQ(n.net, 7);
        EXPECT_EQ(n.name, wxS("VCC"));
        EXPECT_EQ(n.designator, wxS("U12"));
        EXPECT_EQ(n.pinNumber, wxS("14"));
    };
    // The copy must leave the source whole; the next check confirms that.
    const CNetNode copy = node;
    expectNode(copy);
    expectNode(node);
    CNetNode moved(std::move(node));
    expectNode(moved);
    // The target already holds a name, so the move-assignment must replace existing text.
    CNetNode assigned;
    assigned.name = wxS("old");
    assigned = std::move(moved);
    expectNode(assigned);
    std::vector<CNetNode> nodes;
    for (int i = 0; i < 100; ++i)  // growing moves every node it holds
        nodes.push_back(copy);
    for (const CNetNode& n : nodes)
        expectNode(n);
}

// A power object with text is named by that text. One without text is named by its shape: shapes 0
// to 4 each have their own name, and shape 7 falls back to QVPOWER.
TEST_F(NetNaming, PowerObjectsWithoutTextAreNamedByTheirShape)
{
    struct Case {
        const char* text;
        int shape;
        const char* name;
    };
    for (const Case& c : {Case{"", 0, "QVPOWERBAR"}, Case{"", 1, "QVPOWERCIRCLE"}, Case{"", 2, "QVPOWERWAVE"},
                          Case{"", 3, "QVPOWERARROW"}, Case{"", 4, "QVPOWEREARTH"}, Case{"", 7, "QVPOWER"},
                          Case{"GND", 4, "GND"}, Case{"+5V", 0, "+5V"}}) {
        CDrawPower power(&sheet);
        power.SetText(W(c.text));
        power.SetShape(c.shape);
        EXPECT_EQ(Str(CNetList::GetPowerNetName(power)), c.name);
    }
}

TEST_F(NetNaming, HierarchyPrefixesAndDesignators)
{
    MakeWalk();
    // An entry whose symbol has no name, under the top. It adds no prefix, and its path is just
    // "/".
    walk.push_back(std::make_unique<CDesignWalkEntry>(3, walk, 0, wxS("")));  // an unnamed symbol
    struct Case {
        int entry;
        const char* outer;
        const char* inner;
        const char* designatorOuter;
        const char* designatorInner;
    };
    CDrawMethod* r1 = Place(sheet, Define(sheet, Definition{}), 100, 100, "R1");
    // The outer form prefixes instance names from the top down, as in "H1_H2_R1". The inner form
    // appends them from the innermost level up, as in "R1_H2_H1".
    for (const Case& c : {Case{0, "", "", "R1", "R1"}, Case{1, "H1_", "_H1", "H1_R1", "R1_H1"},
                          Case{2, "H1_H2_", "_H2_H1", "H1_H2_R1", "R1_H2_H1"}, Case{3, "", "", "R1", "R1"}}) {
        const CDesignWalkEntry& entry = *walk[static_cast<std::size_t>(c.entry)];
        EXPECT_EQ(Str(CNetList::GetHierarchyPrefix(entry, true, '_')), c.outer);
        EXPECT_EQ(Str(CNetList::GetHierarchyPrefix(entry, false, '_')), c.inner);
        EXPECT_EQ(Str(CNetList::GetDesignator(*r1, entry, true, '_')), c.designatorOuter);
        EXPECT_EQ(Str(CNetList::GetDesignator(*r1, entry, false, '_')), c.designatorInner);
    }
    EXPECT_EQ(Str(walk[2]->GetPath()), "/H1/H2");
    EXPECT_EQ(walk[2]->GetParent(), 1);
    EXPECT_EQ(Str(walk[3]->GetPath()), "/");
}

// The part letter shows in field 0 ("U1B") but not in the designator, which becomes "U1_H1".
TEST_F(NetNaming, DesignatorsLeaveOutThePartLetter)
{
    MakeWalk();
    Definition dual{"DUAL", "U?", {{-50, -10, "1", "", 4, 0, 0}, {-50, -10, "7", "", 4, 0, 1}}, 2};
    CDrawMethod* u1b = Place(sheet, Define(sheet, dual), 100, 100, "U1", 1);
    EXPECT_EQ(u1b->GetFieldText(0), wxS("U1B"));
    EXPECT_EQ(CNetList::GetDesignator(*u1b, *walk[1], false, '_'), wxS("U1_H1"));
}

// Set sheetPrefix and the last argument, 2, goes in front. Set instancePrefix and "3_" goes in
// front, but instance 0 adds nothing. Both together give "23_R5".
TEST_F(NetNaming, PrefixedReferences)
{
    CDrawMethod* r5 = Place(sheet, Define(sheet, Definition{}), 100, 100, "R5");
    struct Case {
        bool sheetPrefix, instancePrefix;
        int instance;
        const char* expected;
    };
    for (const Case& c : {Case{true, true, 3, "23_R5"}, Case{true, false, 3, "2R5"}, Case{false, true, 3, "3_R5"},
                          Case{false, true, 0, "R5"}, Case{false, false, 3, "R5"}}) {
        EXPECT_EQ(Str(GetPrefixedReference(*r5, c.sheetPrefix, c.instancePrefix, c.instance, 2)), c.expected);
    }
}

TEST_F(NetNaming, PartAttributes)
{
    const short res = Define(sheet, Definition{});
    struct Case {
        const char* reference;
        int instance;
        bool instancePrefix;
        const char* attribute;
        const char* value;  // null: unknown attribute
    };
    // The net list's walk for instance 1 (/H1) comes from a built design.
    TempFolder folder;
    const wxString sub = folder.File(wxS("sub.dsn"));
    ASSERT_TRUE(WriteSubDesign(sub, {"P"}, [](CTavrinDoc&) {}));
    PlaceSubDesign(sheet, sub, 400, 100, "H1");
    // Attribute names ignore case. "refnum" gives the digits of C7 and U12, but VD3 and U? come
    // back whole. "name" returns field 1. An unknown name returns false and leaves the value
    // untouched.
    for (const Case& c : {Case{"C7", 0, false, "refnum", "7"}, Case{"U12", 0, false, "REFNUM", "12"},
                          Case{"VD3", 0, false, "refnum", "VD3"}, Case{"U?", 0, false, "refnum", "U?"},
                          Case{"VD3", 1, false, "refnum", "VD3_H1"}, Case{"R12", 1, true, "refnum", "R12_H1"},
                          Case{"R1", 0, false, "ref", "R1"}, Case{"R1", 1, false, "Ref", "R1_H1"},
                          Case{"R1", 0, false, "REF", "R1"}, Case{"R1", 0, false, "name", "RES"},
                          Case{"R1", 0, false, "Nonexistent", nullptr}}) {
        // A fresh net list is built for each case, with the case's instance-prefix setting, before
        // that case's symbol is placed.
        CNetList nets;
        nets.SetInstancePrefix(c.instancePrefix);
        nets.Build(design);
        CDrawMethod* symbol = Place(sheet, res, 100, 100, c.reference);
        symbol->GetFields()[1].value = wxS("RES");
        CNetListPart part(c.instance, 1, symbol);
        wxString value = wxS("unchanged");
        EXPECT_EQ(nets.GetPartAttribute(c.instance, 0, part, W(c.attribute), value), c.value != nullptr)
            << c.reference << " " << c.attribute;
        EXPECT_EQ(Str(value), c.value ? c.value : "unchanged") << c.reference << " " << c.attribute;
        // Each symbol is removed again, so the next case's build never sees it.
        sheet.RemoveObject(symbol);
    }
}

TEST_F(NetNaming, PinNodeNamesAndPinsFoundByNumberOrName)
{
    const short res = Define(sheet, Definition{});
    CDrawMethod* r1 = Place(sheet, res, 100, 100, "R1");
    CDrawMethod* r2 = Place(sheet, res, 300, 100, "R2");
    Wire(sheet, Pins(r1)[1], Pins(r2)[0]);
    CNetList nets;
    nets.Build(design);
    const int shared = FindNet(nets, "R1.2").number;
    const int alone = FindNet(nets, "R1.1").number;

    // pinNets maps pin numbers to nets, and pinNumbers maps pin names to numbers. Both point at
    // the wxStrings above, which must outlive the part.
    CNetListPart part(0, 1, r1);
    const wxString one = wxS("1"), twoA = wxS("2a"), twoB = wxS("2A"), nine = wxS("9");
    const wxString in = wxS("IN"), out = wxS("OUT"), nc = wxS("NC");
    const CNetListPart::PinNet pinNets[] = {{&one, alone}, {&twoA, shared}};
    const CNetListPart::PinName pinNumbers[] = {{&in, &one}, {&out, &twoB}, {&nc, &nine}};
    part.pinNets = pinNets;
    part.pinNumbers = pinNumbers;
    // By number: the net, the symbol pins on it and its node name (the
    // build's name, here its number: neither net has a label).
    const CNetListPart::PinNet* pin = part.FindPinNet(ViewOf(W("2A")));
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->net, shared);
    // Pin 2 shares its net with R2 pin 1, so it counts two connections. Pin 1 stands alone and
    // counts one. A text that is no pin number gives -1.
    EXPECT_EQ(nets.PinConnectionCount(part, ViewOf(W("2A"))), 2);
    EXPECT_EQ(nets.PinConnectionCount(part, ViewOf(W("1"))), 1);
    wxString name;
    nets.AppendNodeName(name, alone);
    EXPECT_EQ(name, wxString::Format(wxS("%d"), alone));
    EXPECT_EQ(part.FindPinNet(ViewOf(W("IN"))), nullptr);
    EXPECT_EQ(nets.PinConnectionCount(part, ViewOf(W("IN"))), -1);

    // By number or else by name, ignoring case.
    auto netOf = [&](const char* text) {
        // FindPin tries the text as a pin number first, then as a pin name leading to a number.
        // "in" leads to pin 1, and "out" leads to 2A, which matches 2a. NC leads to pin 9, which
        // has no net entry, so it gives -1.
        const CNetListPart::PinNet* found = CNetList::FindPin(part, ViewOf(W(text)));
        return found ? found->net : -1;
    };
    EXPECT_EQ(netOf("in"), alone);
    EXPECT_EQ(netOf("out"), shared);
    EXPECT_EQ(netOf("NC"), -1);  // pin 9 is not connected
    EXPECT_EQ(netOf("nothing"), -1);
}

TEST_F(NetNaming, APinNumberOrNameMetTwiceHoldsWhatItWasGivenLast)
{
    // Two symbols with one designator bring the same pin numbers twice; the
    // pins are found ignoring case, and the latest entry holds.
    const wxString one = wxS("1"), upper = wxS("A1"), lower = wxS("a1"), two = wxS("2");
    const wxString in = wxS("IN"), in2 = wxS("in");
    // Pin 1 appears twice, and A1 appears in two cases. The last entry given wins in each, so "1"
    // finds net 8 and either case of A1 finds net 9.
    const CNetListPart::PinNet pinNets[] = {{&one, 5}, {&upper, 6}, {&two, 7}, {&one, 8}, {&lower, 9}};
    const CNetListPart::PinName pinNumbers[] = {{&in, &two}, {&in2, &upper}};
    CNetListPart part(0, 0, nullptr);
    part.pinNets = pinNets;
    part.pinNumbers = pinNumbers;
    const struct {
        const char* pin;
        int net;
    } cases[] = {{"1", 8}, {"A1", 9}, {"a1", 9}, {"2", 7}, {"In", 9}, {"IN", 9}, {"3", -1}, {"", -1}};
    for (const auto& c : cases) {
        const CNetListPart::PinNet* found = CNetList::FindPin(part, ViewOf(W(c.pin)));
        EXPECT_EQ(found ? found->net : -1, c.net) << c.pin;
    }
    // The match returns the last entry, so it carries the lower-case text.
    EXPECT_EQ(part.FindPinNet(ViewOf(W("A1")))->number, &lower);
    EXPECT_EQ(part.FindPinNumber(ViewOf(W("in"))), &upper);
    EXPECT_EQ(part.FindPinNumber(ViewOf(W("out"))), nullptr);
}

}  // namespace
