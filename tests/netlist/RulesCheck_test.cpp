// The electrical rules check: each rule on a net of its own, the texts of the
// findings, the markers and their finding numbers, the option bits, and one
// design that breaks every rule once.
#include "NetlistTestSupport.h"

#include "netlist/FindingsList.h"
#include "netlist/RulesCheck.h"
#include "objects/DrawError.h"
#include "platform/StringTable.h"

#include <numeric>

using namespace netlist_test;

namespace {

// A member of a test net: a pin of an electrical type, a power object or a
// no-connect marker.
enum Member { IN, OUT, TRI, OC, PASSIVE, IO, NC, ODD, POWER_VCC, POWER_GND, NOCONNECT };

// The rules of nets alone (no net names).
constexpr unsigned kNetRules =
    CRulesCheck::kDefaultMask & ~(CRulesCheck::CHECK_NET_NAME_CASE | CRulesCheck::CHECK_NET_NAME_CLASH);

class RulesCheckTest : public NetlistTest {
protected:
    std::unique_ptr<CTavrinMultiDoc> owned = std::make_unique<CTavrinMultiDoc>();
    CTavrinMultiDoc* design = owned.get();
    CTavrinDoc* sheet = design->GetSheet(0);
    int nextRef = 1;

    // A new empty design to build on.
    void Fresh()
    {
        owned = std::make_unique<CTavrinMultiDoc>();
        design = owned.get();
        sheet = design->GetSheet(0);
        nextRef = 1;
    }

    // The members in this order on one net, at row y (power names carry the
    // row: VCC<row>, GND<row>); returns the members' connection points.
    std::vector<CDoublePoint> AddNet(const std::vector<Member>& members, double y)
    {
        const std::string row = std::to_string(static_cast<int>(y) / 100);
        std::vector<CDoublePoint> points;
        double x = 100;
        for (const Member m : members) {
            const CDoublePoint at(x, y);
            x += 100;
            switch (m) {
            case POWER_VCC:
            case POWER_GND:
                Power(*sheet, at, ((m == POWER_VCC ? "VCC" : "GND") + row).c_str());
                points.push_back(at);
                break;
            case NOCONNECT:
                NoConnect(*sheet, at);
                points.push_back(at);
                break;
            default: {
                static const int kTypes[] = {CDrawPin::ELEC_INPUT, CDrawPin::ELEC_OUTPUT, CDrawPin::ELEC_TRISTATE,
                                             CDrawPin::ELEC_OPEN_COLLECTOR, CDrawPin::ELEC_PASSIVE,
                                             CDrawPin::ELEC_INPUT_OUTPUT, CDrawPin::ELEC_NOT_CONNECTED, 7};
                Definition one{"ONE", "X?", {{-50, -10, "1", "A", kTypes[m]}}};
                const std::string ref = "X" + std::to_string(nextRef++);
                CDrawMethod* symbol = Place(*sheet, Define(*sheet, one), at.x, at.y, ref.c_str());
                points.push_back(Pins(symbol)[0]);
            }
            }
        }
        for (std::size_t i = 1; i < points.size(); ++i)
            Wire(*sheet, points[i - 1], points[i]);
        return points;
    }

    std::vector<unsigned> Run(unsigned mask = CRulesCheck::kDefaultMask)
    {
        CRulesCheck check(mask);
        check.Run(*design);
        lines = check.GetLines();
        std::vector<unsigned> ids;
        for (const wxString& line : lines)
            ids.push_back(IdOf(line));
        return ids;
    }

    // The text id a line starts with (0: the package text).
    static unsigned IdOf(const wxString& line)
    {
        for (unsigned id = 1100; id <= 1119; ++id) {
            const wxString text = pelmar::LoadResourceString(id);
            if (!text.empty() && line.StartsWith(text + wxS(":")))
                return id;
        }
        return 0;
    }

    std::vector<CDrawError*> Markers(CTavrinDoc& s)
    {
        std::vector<CDrawError*> out;
        for (CDrawingObject* o : s.GetObjects())
            if (o->GetKind() == KIND_ERROR)
                out.push_back(static_cast<CDrawError*>(o));
        return out;
    }

    std::vector<wxString> lines;
};

TEST_F(RulesCheckTest, EachNetRule)
{
    struct Case {
        const char* what;
        std::vector<Member> members;
        unsigned finding;  // 0: none
    };
    const std::vector<Case> cases = {
        {"input alone", {IN}, 1100},
        {"not-connected pin alone", {NC}, 0},
        {"not-connected pin joined", {NC, PASSIVE}, 1102},
        {"joined to a not-connected pin", {PASSIVE, NC}, 1102},
        {"two inputs", {IN, IN}, 1103},
        {"two inputs and a passive pin", {IN, IN, PASSIVE}, 0},
        {"two inputs and a no-connect marker", {IN, IN, NOCONNECT}, 0},
        {"input driven", {OUT, IN}, 0},
        {"two outputs", {OUT, OUT}, 1105},
        {"output and open collector", {OUT, OC}, 1108},
        {"open collector and output", {OC, OUT}, 1108},
        {"two open collectors", {OC, OC}, 0},
        {"power then output", {POWER_VCC, OUT}, 1106},
        {"output then power", {OUT, POWER_VCC}, 1109},
        {"tristate and power", {TRI, POWER_VCC}, 1109},
        {"two power names", {POWER_VCC, POWER_GND}, 1101},
        {"one power name twice", {POWER_VCC, POWER_VCC}, 0},
        {"power alone", {POWER_VCC}, 1100},
        {"no-connect marker alone", {NOCONNECT}, 1100},
        {"pins of unknown type", {ODD, ODD}, 1107},
        {"bidirectional pins", {IO, IO, IN}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        AddNet(c.members, 100);
        const std::vector<unsigned> ids = Run(kNetRules);
        EXPECT_EQ(ids, c.finding ? std::vector<unsigned>{c.finding} : std::vector<unsigned>{});
        EXPECT_EQ(Markers(*sheet).size(), ids.size());
    }
}

TEST_F(RulesCheckTest, TheFindingNamesTheLastCountedMemberAndMarksIt)
{
    sheet->SetSheetName(wxS("Лист A"));
    const CDoublePoint pin = AddNet({IN}, 100)[0];
    ASSERT_EQ(Run(), std::vector<unsigned>{1100});
    EXPECT_EQ(Str(lines[0]), "Подключение не прослеживается:  [Obj=Pin, RefDes=X1, Pin Number=1, Pin Name=\"A\", "
                             "Sheet=\"Лист A\", XY=(" + Str(CRulesCheck::Millimetres(pin.x)) + "," +
                                 Str(CRulesCheck::Millimetres(pin.y)) + ")]");
    const std::vector<CDrawError*> markers = Markers(*sheet);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_TRUE(markers[0]->a == pin);
    EXPECT_EQ(markers[0]->GetFinding(), 0);

    // A power object reports itself by the sheet's number and its point.
    Fresh();
    Power(*sheet, CDoublePoint(25, 50), "VCC");
    Run();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Str(lines[0]), "Подключение не прослеживается:  [Obj=Power, RefDes=N/A, Sheet=#1, XY=(5,10)]");
    EXPECT_EQ(Str(CRulesCheck::Millimetres(1.5)), "0.3");
}

TEST(RulesCheckText, MillimetresAppendedAsTheGeneralFormatWritesThem)
{
    // Whole tenths take a quick way; everything else the formatter's.
    for (const double units : {0.0, -0.0, 62.0, -62.0, 5.0, 2.5, 0.5, -0.5, 1.5, 499999.5, 499999.0, 500000.0, -500000.5,
                               1e9, 3.3333, -1e-7, 123456789.25}) {
        wxString appended(wxS("x"));
        CRulesCheck::AppendMillimetres(appended, units);
        EXPECT_EQ(Str(appended), "x" + Str(CRulesCheck::Millimetres(units))) << units;
    }
}

TEST_F(RulesCheckTest, OptionBitsDropTheirFindings)
{
    struct Case {
        std::vector<Member> members;
        unsigned bit;
    };
    for (const Case& c : {Case{{IN}, CRulesCheck::CHECK_UNCONNECTED}, Case{{NC, PASSIVE}, CRulesCheck::CHECK_NOT_CONNECTED_PIN},
                          Case{{IN, IN}, CRulesCheck::CHECK_UNDRIVEN_INPUTS}, Case{{OUT, OUT}, CRulesCheck::CHECK_OUTPUT_TO_OUTPUT},
                          Case{{POWER_VCC, OUT}, CRulesCheck::CHECK_POWER_TO_OUTPUT},
                          Case{{POWER_VCC, POWER_GND}, CRulesCheck::CHECK_POWER_TO_POWER},
                          Case{{ODD, ODD}, CRulesCheck::CHECK_PACKAGES}}) {
        Fresh();
        AddNet(c.members, 100);
        EXPECT_EQ(Run(kNetRules & ~c.bit).size(), 0u) << c.bit;
        sheet->RemoveErrorMarkers();
        EXPECT_EQ(Run(kNetRules).size(), 1u) << c.bit;
    }
}

TEST_F(RulesCheckTest, ReferencesAndPackages)
{
    const short res = Define(*sheet, Definition{});
    const short dual = Define(*sheet, Definition{"DUAL", "U?", {{-50, -10, "1", "", 4, 0, 0}, {-50, -10, "7", "", 4, 0, 1}}, 2});
    sheet->SetSheetName(wxS("S1"));
    Place(*sheet, res, 100, 100, "R1");
    CDrawMethod* second = Place(*sheet, res, 300, 100, "R1");
    Place(*sheet, res, 500, 100, "R?");
    Place(*sheet, dual, 100, 300, "U1", 0);
    Place(*sheet, dual, 300, 300, "U1", 1);
    Place(*sheet, dual, 500, 300, "U1", 0);  // a second U1A: three parts of a two-part package
    Place(*sheet, dual, 700, 300, "U2", 0);
    Place(*sheet, res, 900, 100, "U1A");  // shown as the first U1A: a third clash
    Place(*sheet, dual, 900, 300, "U0", 0);
    const unsigned mask = CRulesCheck::CHECK_UNNUMBERED | CRulesCheck::CHECK_DUPLICATE_REFERENCES | CRulesCheck::CHECK_PACKAGES;
    // Every pin alone would give 1100 and the lone packages 1107; only these bits run.
    const std::vector<unsigned> ids = Run(mask & ~CRulesCheck::CHECK_PACKAGES);
    EXPECT_EQ(ids, (std::vector<unsigned>{1117, 1104, 1104, 1104}));
    EXPECT_EQ(Str(lines[0]), "Некоректное обозначение элемента:  [refdes=R?, page=\"S1\", XY=(100,20)]\n");
    EXPECT_EQ(Str(lines[1]), "Обозначение присвоено другому элементу:  [Object=\"RES\", RefDes=R1, Page #1]\n");
    EXPECT_EQ(Str(lines[2]), "Обозначение присвоено другому элементу:  [Object=\"DUAL\", RefDes=U1A, Page #1]\n");
    EXPECT_EQ(Str(lines[3]), "Обозначение присвоено другому элементу:  [Object=\"RES\", RefDes=U1A, Page #1]\n");
    std::vector<CDrawError*> markers = Markers(*sheet);
    ASSERT_EQ(markers.size(), 4u);
    EXPECT_TRUE(markers[1]->a == second->a + second->GetFields()[0].pos);

    sheet->RemoveErrorMarkers();
    Run(CRulesCheck::CHECK_PACKAGES);
    std::vector<std::string> packageLines;
    for (const wxString& line : lines)
        if (line.StartsWith(CRulesCheck::kIncompletePackageText))
            packageLines.push_back(Str(line));
    // Listed in the order of their references, not of their placing.
    EXPECT_EQ(packageLines, (std::vector<std::string>{
                                "Not all parts in this package are in this design:  [Object=\"DUAL\", RefDes=U0, Page #1]\n",
                                "Not all parts in this package are in this design:  [Object=\"DUAL\", RefDes=U1, Page #1]\n",
                                "Not all parts in this package are in this design:  [Object=\"DUAL\", RefDes=U2, Page #1]\n"}));
}

// A package is keyed by the field named exactly "Ref": a field whose name
// differs only in letter case is another attribute and keys nothing, so the
// symbols below are not two parts of one package U5.
TEST_F(RulesCheckTest, APackageIsKeyedByTheFieldNamedExactlyRef)
{
    const struct {
        const char* secondName;  // the name of the second symbol's reference field
        std::vector<std::string> keys;
    } cases[] = {
        {"Ref", {}},
        {"REF", {"", "U5"}},
        {"ref", {"", "U5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondName);
        Fresh();
        const short dual =
            Define(*sheet, Definition{"DUAL", "U?", {{-50, -10, "1", "", 4, 0, 0}, {-50, -10, "7", "", 4, 0, 1}}, 2});
        Place(*sheet, dual, 100, 300, "U5", 0);
        CDrawMethod* second = Place(*sheet, dual, 300, 300, "U5", 1);
        second->GetFields()[0].description = W(c.secondName);
        Run(CRulesCheck::CHECK_PACKAGES);
        std::vector<std::string> keys;
        const std::string head = Str(CRulesCheck::kIncompletePackageText) + ":  [Object=\"DUAL\", RefDes=";
        for (const wxString& line : lines) {
            ASSERT_EQ(Str(line).rfind(head, 0), 0u) << Str(line);
            keys.push_back(Str(line).substr(head.size(), Str(line).find(',', head.size()) - head.size()));
        }
        EXPECT_EQ(keys, c.keys);
    }
}

TEST_F(RulesCheckTest, NetNamesThatDifferInCaseOrClashOnOneNet)
{
    const CDoublePoint first(100, 100), later(300, 300);
    Label(*sheet, first, "Vcc");
    Label(*sheet, later, "VCC");
    Run(CRulesCheck::CHECK_NET_NAME_CASE);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Str(lines[0]), "Некорректное имя цепи:  \"VCC\", \"Vcc\"");
    EXPECT_EQ(Str(lines[1]), "Некорректное имя цепи:  \"Vcc\", \"VCC\"");
    std::vector<CDrawError*> markers = Markers(*sheet);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_TRUE(markers[0]->a == later);
    EXPECT_TRUE(markers[1]->a == first);

    Fresh();
    Wire(*sheet, CDoublePoint(0, 0), CDoublePoint(100, 0));
    Label(*sheet, CDoublePoint(50, 0), "A");
    Power(*sheet, CDoublePoint(100, 0), "B");
    Run(CRulesCheck::CHECK_NET_NAME_CLASH);
    EXPECT_EQ(lines, (std::vector<wxString>(2, wxS("Разные обозначения для одного элемента:  [\"A\",\"B\"]"))));
    markers = Markers(*sheet);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0]->GetFinding(), 0);
    EXPECT_EQ(markers[1]->GetFinding(), 1);
}

TEST_F(RulesCheckTest, ADesignBreakingEveryRuleOnce)
{
    const short res = Define(*sheet, Definition{});
    const short dual = Define(*sheet, Definition{"DUAL", "U?", {{-50, -10, "1", "", 4, 0, 0}, {-50, -10, "7", "", 4, 0, 1}}, 2});
    double y = 100;
    // Row 1 carries VCC1 and GND1: 1101, and two names on one net (1119 twice).
    for (const std::vector<Member>& net : std::vector<std::vector<Member>>{
             {IN}, {POWER_VCC, POWER_GND}, {NC, PASSIVE}, {IN, IN}, {OUT, OUT}, {POWER_VCC, OUT}, {ODD, ODD},
             {OUT, OC}, {OUT, POWER_VCC}}) {
        AddNet(net, y - 100);
        y += 100;
    }
    // References: R5 twice and R?; U7 of a two-part package alone. Their pins
    // are tied to passive pins or no-connect markers: no net finding.
    for (const char* ref : {"R5", "R5", "R?"}) {
        CDrawMethod* r = Place(*sheet, res, 100, y, ref);
        Wire(*sheet, Pins(r)[0], Pins(r)[1]);
        y += 100;
    }
    CDrawMethod* u7 = Place(*sheet, dual, 100, y, "U7");
    Wire(*sheet, Pins(u7)[0], Pins(u7)[0] + CDoublePoint(0, 20));
    NoConnect(*sheet, Pins(u7)[0] + CDoublePoint(0, 20));
    // vcc1 against the power name VCC1: 1118 twice.
    Label(*sheet, CDoublePoint(1000, y + 100), "vcc1");

    const std::vector<unsigned> ids = Run();
    std::map<unsigned, int> count;
    for (const unsigned id : ids)
        ++count[id];
    wxString all;
    for (const wxString& line : lines)
        all << line << wxS("\n");
    EXPECT_EQ(count, (std::map<unsigned, int>{{0, 1}, {1100, 1}, {1101, 1}, {1102, 1}, {1103, 1}, {1104, 1}, {1105, 1},
                                               {1106, 1}, {1107, 1}, {1108, 1}, {1109, 1}, {1117, 1}, {1118, 2}, {1119, 2}}))
        << Str(all);
    // Every marker's finding number is its line.
    std::vector<int> findings;
    for (CDrawError* marker : Markers(*sheet))
        findings.push_back(marker->GetFinding());
    std::sort(findings.begin(), findings.end());
    std::vector<int> expected(lines.size());
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(findings, expected);
}

TEST_F(RulesCheckTest, NothingFoundListsTheNoFindingsLineAndMarkersOfRunsAccumulate)
{
    CRulesCheck quiet(0);
    EXPECT_EQ(quiet.Run(*design), 0);
    EXPECT_EQ(quiet.LinesToShow(true), std::vector<wxString>{wxS("Ошибок в схеме не найдено")});
    EXPECT_TRUE(quiet.LinesToShow(false).empty());
    EXPECT_TRUE(Markers(*sheet).empty());

    AddNet({IN}, 100);
    Run();
    Run();
    EXPECT_EQ(Markers(*sheet).size(), 2u);
}

TEST_F(RulesCheckTest, TheFindingsListLeadsToMarkersAndRemovesThemWhenClosed)
{
    CTavrinDoc* second = design->InsertSheet(0, nullptr);
    AddNet({IN}, 100);
    AddNet({OUT, OUT}, 200);
    Power(*second, CDoublePoint(10, 10), "VCC");
    CRulesCheck check;
    ASSERT_EQ(check.Run(*design), 3);

    CFindingsList list;
    list.Open(design, true);
    const std::vector<wxString> shown = check.LinesToShow(true);
    list.AddLines(check.TakeLinesToShow(true));
    EXPECT_EQ(list.GetLines(), shown);
    EXPECT_TRUE(check.GetLines().empty());  // taken, not copied
    list.AddLines({wxS("one more")});  // a list that holds lines is added to
    ASSERT_EQ(list.GetLines().size(), 4u);
    EXPECT_EQ(list.GetLines().back(), wxS("one more"));
    EXPECT_TRUE(list.IsRecheckable());

    ASSERT_EQ(Markers(*second).size(), 1u);
    const int onSecond = Markers(*second)[0]->GetFinding();
    design->SetCurrentIndex(0);
    EXPECT_EQ(list.ShowFinding(onSecond), 1);
    EXPECT_EQ(design->GetCurrentIndex(), 1);
    ASSERT_TRUE(second->IsSingleSelection());
    EXPECT_EQ(second->GetSingleSelection()->GetKind(), KIND_ERROR);
    EXPECT_EQ(static_cast<CDrawError*>(second->GetSingleSelection())->GetFinding(), onSecond);
    EXPECT_EQ(list.ShowFinding(7), 0);

    list.Close();
    EXPECT_FALSE(list.IsOpen());
    EXPECT_TRUE(Markers(*sheet).empty());
    EXPECT_TRUE(Markers(*second).empty());
    list.AddLine(wxS("ignored"));
    EXPECT_TRUE(list.GetLines().empty());
}

// The list follows the design it shows: checking another design into it
// takes the first design's markers with its lines, and a design going away
// closes the list without touching it.
TEST_F(RulesCheckTest, TheFindingsListOfAnotherDesignTakesTheFirstDesignsMarkers)
{
    AddNet({IN}, 100);
    CTavrinMultiDoc other;
    Power(*other.GetSheet(0), CDoublePoint(10, 10), "VCC");  // alone on its net

    CFindingsList list;
    CRulesCheck first;
    ASSERT_EQ(first.Run(*design), 1);
    list.Open(design, true);
    list.AddLines(first.TakeLinesToShow(true));
    ASSERT_EQ(Markers(*sheet).size(), 1u);

    CRulesCheck second;
    ASSERT_EQ(second.Run(other), 1);
    list.Open(&other, true);
    EXPECT_TRUE(Markers(*sheet).empty()) << "no line leads to them any more";
    EXPECT_EQ(Markers(*other.GetSheet(0)).size(), 1u);
    EXPECT_EQ(list.GetDesign(), &other);

    // The same design checked again keeps its markers beside the new ones.
    ASSERT_EQ(second.Run(other), 1);
    list.Open(&other, true);
    EXPECT_EQ(Markers(*other.GetSheet(0)).size(), 2u);

    list.Forget(design);  // not the design shown: nothing happens
    EXPECT_TRUE(list.IsOpen());
    list.Forget(&other);
    EXPECT_FALSE(list.IsOpen());
    EXPECT_EQ(list.GetDesign(), nullptr);
    EXPECT_EQ(Markers(*other.GetSheet(0)).size(), 2u) << "a design going away is not touched";
}

}  // namespace
