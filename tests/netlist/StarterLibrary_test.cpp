// The starter library the program ships (library/Basic.xml, imported as the
// build does): every element has its prefix, value and deck template, and
// designs drawn from it write decks that ngspice runs to the expected
// operating point.
#include "SpiceTestSupport.h"

#include <cmath>
#include <regex>
#include <sstream>

#include "netlist/Annotation.h"
#include "netlist/SpiceDeckWriter.h"
#include "symbols/LibraryDb.h"
#include "symbols/TavrinMultiSymbolDoc.h"
#include "symbols/LibraryStore.h"
#include "symbols/SymbolPlacement.h"

using namespace netlist_test;

namespace {

class StarterLibrary : public NetlistTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(library.Create(folder.File(wxS("Basic"))));
        imported = library.ImportXml(wxString::FromUTF8(PELMAR_SOURCE_DIR) + wxS("/library/Basic.xml"));
        ASSERT_TRUE(library.GetReport().IsEmpty()) << library.GetReport().AllText();
    }

    // Places the library name as the elements bar does (the placement
    // tool's symbol, dropped), at (x, y) with the reference (none: the
    // library's prefix, as placed) and part.
    CDrawMethod* PlaceFromLibrary(const char* name, double x, double y, const char* reference, int part = 0)
    {
        CLibraryStoreNameSet* element = library.FindNameSetByName(W(name));
        EXPECT_NE(element, nullptr) << name;
        if (!element)
            return nullptr;
        CLibraryStoreName* entry = nullptr;
        for (int i = 0; i < element->GetCount(); ++i)
            if (element->GetEntry(i)->m_name == W(name))
                entry = element->GetEntry(i);
        std::unique_ptr<CDrawingObject> tool = MakePlacementTool(sheet, *entry);
        auto* symbol = dynamic_cast<CDrawMethod*>(tool.get());
        EXPECT_NE(symbol, nullptr) << name;
        if (!symbol)
            return nullptr;
        tool.release();
        return PutDown(sheet, std::unique_ptr<CDrawMethod>(symbol), x, y, reference, part);
    }

    // Writes the operating-point deck, runs it and gives what ngspice printed.
    std::string RunOperatingPoint(const char* name)
    {
        CSpiceDeckWriter nets(&sheet);
        deck = folder.File(W(name));
        const int written = RunAnalysis(nets, OPAnalysis(), design, deck, [](CAnalysisParameters&, const CAnalysisLists&) {
            return true;
        });
        EXPECT_EQ(written, 0);
        const SimulatorRun run = RunNgspice(deck);
        EXPECT_EQ(run.status, 0) << run.output;
        // The operating point lists the models' parameters, where ngspice
        // shows parameters it leaves unset as "<<NAN, error = 7>>": that is
        // no fault of the deck.
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("<<NAN, error = 7>>") != std::string::npos)
                continue;
            for (const char* bad : {"rror", "nknown", "yntax", "arning", "no such", "not found", "ingular"})
                EXPECT_EQ(line.find(bad), std::string::npos) << line << "\nin:\n" << run.output;
        }
        return run.output;
    }

    TempFolder folder;
    CLibraryDb library;
    int imported = 0;
    CTavrinMultiDoc design;
    CTavrinDoc& sheet = *design.GetSheet(0);
    wxString deck;
};

// The value ngspice printed for the net ("out = 3.750000e+00"), NaN when none.
double PrintedValue(const std::string& output, const std::string& net)
{
    const std::regex line("(^|\\n)\\s*" + net + "\\s*=\\s*([-+0-9.eE]+)");
    std::smatch match;
    if (!std::regex_search(output, match, line))
        return std::nan("");
    return std::stod(match[2].str());
}

TEST_F(StarterLibrary, EveryElementHasItsPrefixValueAndTemplate)
{
    struct Expected {
        const char* name;
        const char* prefix;
        const char* value;
        bool prolog;  // a model or subcircuit comes with it
    };
    const Expected table[] = {
        {"R", "R?", "1k", false},          {"C", "C?", "100n", false},     {"CPOL", "C?", "10u", false},
        {"L", "L?", "10u", false},         {"D", "VD?", "DGEN", true},     {"DZ", "VD?", "DZ5V1", true},
        {"LED", "HL?", "DLED", true},      {"NPN", "VT?", "QNPN", true},   {"PNP", "VT?", "QPNP", true},
        {"NMOS", "VT?", "NMOS1", true},    {"PMOS", "VT?", "PMOS1", true}, {"OPAMP2", "DA?", "OPAMP2", true},
        {"VDC", "G?", "DC 5", false},      {"VSIN", "G?", "DC 0 AC 1 SIN(0 1 1k)", false},
        {"VPULSE", "G?", "PULSE(0 5 0 1u 1u 0.5m 1m)", false},
        {"IDC", "G?", "DC 1m", false},     {"CONN4", "X?", "", false},
    };
    EXPECT_EQ(imported, 15) << "the three voltage sources are one element";
    for (const Expected& e : table) {
        SCOPED_TRACE(e.name);
        CLibraryStoreNameSet* element = library.FindNameSetByName(W(e.name));
        ASSERT_NE(element, nullptr);
        // The attributes come with the drawing, as a placement reads them.
        CTavrinMultiSymbolDoc drawing(&library, *element);
        EXPECT_FALSE(drawing.IsEmpty());
        EXPECT_TRUE(drawing.GetFileReport().IsEmpty());
        const CLibraryStoreName* name = nullptr;
        for (const CLibraryStoreName& entry : element->GetEntries())
            if (entry.m_name == W(e.name))
                name = &entry;
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->m_reference, W(e.prefix));
        EXPECT_FALSE(name->m_description.empty());
        std::map<wxString, wxString> attributes;
        for (const CSymbolField& field : name->m_attributes)
            attributes[field.NAME] = field.DEFAULT;
        ASSERT_EQ(attributes.count(wxS("Value")), 1u);
        EXPECT_EQ(attributes[wxS("Value")], W(e.value));
        EXPECT_FALSE(attributes[wxS("$$SPICE")].empty());
        EXPECT_EQ(attributes.count(wxS("$$SPICE_PROLOG")), e.prolog ? 1u : 0u);
    }
    const CLibraryStoreNameSet* opamp = library.FindNameSetByName(wxS("OPAMP2"));
    ASSERT_NE(opamp, nullptr);
    EXPECT_EQ(opamp->PPP, 2);
}

TEST_F(StarterLibrary, ADividerDrawnFromItRunsToItsOperatingPoint)
{
    CDrawMethod* v1 = PlaceFromLibrary("VDC", 100, 300, "G1");
    CDrawMethod* r1 = PlaceFromLibrary("R", 300, 100, "R1");
    CDrawMethod* r2 = PlaceFromLibrary("R", 500, 100, "R2");
    ASSERT_TRUE(v1 && r1 && r2);
    SetField(r2, "Value", "3k");
    ASSERT_EQ(Pins(v1).size(), 2u);
    ASSERT_EQ(Pins(r1).size(), 2u);
    WireDivider(sheet, v1, r1, r2);

    const std::string output = RunOperatingPoint("divider.cir");
    const std::string text = ReadText(deck);
    EXPECT_NE(text.find("R1 in out 1k\n"), std::string::npos) << text;
    EXPECT_NE(text.find("R2 out 0 3k\n"), std::string::npos) << text;
    EXPECT_NE(text.find("V1 in 0 DC 5\n"), std::string::npos) << text;
    EXPECT_NEAR(PrintedValue(output, "in"), 5.0, 1e-6) << output;
    EXPECT_NEAR(PrintedValue(output, "out"), 3.75, 1e-6) << output;
}

// The README's first steps: two "R" and a "VDC" placed as they come, wired
// from the source through both resistors, "0" on the source's other pin and
// on the last resistor's free pin, a label on the middle net, the parts
// numbered, then the operating point: ngspice runs the deck to half the 5 V.
TEST_F(StarterLibrary, TheReadmesFirstStepsGiveADeckNgspiceRuns)
{
    CDrawMethod* r1 = PlaceFromLibrary("R", 300, 100, nullptr);
    CDrawMethod* r2 = PlaceFromLibrary("R", 500, 100, nullptr);
    CDrawMethod* source = PlaceFromLibrary("VDC", 100, 300, nullptr);
    ASSERT_TRUE(r1 && r2 && source);
    EXPECT_EQ(r1->GetReference(), wxS("R?"));
    Wire(sheet, Pins(source)[0], Pins(r1)[0]);
    Wire(sheet, Pins(r1)[1], Pins(r2)[0]);
    Power(sheet, Pins(source)[1], "0");
    Power(sheet, Pins(r2)[1], "0");
    Label(sheet, Pins(r2)[0], "mid");
    NumberElements(design);
    EXPECT_EQ(r1->GetReference(), wxS("R1"));
    EXPECT_EQ(source->GetReference(), wxS("G1"));

    const std::string output = RunOperatingPoint("first-steps.cir");
    const std::string text = ReadText(deck);
    EXPECT_NE(text.find("*#print mid"), std::string::npos) << text;
    EXPECT_EQ(text.find("NO_MODEL"), std::string::npos) << text;
    EXPECT_NEAR(PrintedValue(output, "mid"), 2.5, 1e-6) << output;
}

TEST_F(StarterLibrary, ACircuitOfEveryPartRunsAndTheOpAmpFollowsItsInput)
{
    // Every pin goes to a named supply net: VCC (5 V), VEE (-5 V), mid (a
    // divider) or 0; the op amp's part A follows mid into out, and its part B
    // is not placed at all.
    struct Placed {
        const char* name;
        const char* reference;
        std::vector<const char*> nets;  // one per visible pin, in drawing order
    };
    const std::vector<Placed> parts = {
        {"VDC", "G1", {"VCC", "0"}},       {"VDC", "G2", {"0", "VEE"}},     {"R", "R1", {"VCC", "mid"}},
        {"R", "R2", {"mid", "0"}},         {"C", "C1", {"mid", "0"}},       {"CPOL", "C2", {"VCC", "0"}},
        {"L", "L1", {"mid", "lo"}},        {"R", "R3", {"lo", "0"}},        {"D", "VD1", {"mid", "0"}},
        {"DZ", "VD2", {"0", "VCC"}},       {"LED", "HL1", {"VCC", "mid"}},  {"NPN", "VT1", {"VCC", "mid", "0"}},
        {"PNP", "VT2", {"VCC", "VCC", "0"}}, {"NMOS", "VT3", {"VCC", "mid", "0"}},
        {"PMOS", "VT4", {"0", "mid", "VCC"}}, {"OPAMP2", "DA1", {"mid", "out", "out"}},
        {"VSIN", "G3", {"sine", "0"}},     {"VPULSE", "G4", {"pulse", "0"}}, {"IDC", "G5", {"mid", "0"}},
        {"CONN4", "X1", {"VCC", "mid", "out", "0"}},
    };
    double x = 200;
    for (const Placed& p : parts) {
        SCOPED_TRACE(p.reference);
        CDrawMethod* symbol = PlaceFromLibrary(p.name, x, 400, p.reference);
        ASSERT_NE(symbol, nullptr);
        const std::vector<CDoublePoint> pins = Pins(symbol);
        ASSERT_EQ(pins.size(), p.nets.size());
        for (size_t i = 0; i < pins.size(); ++i)
            Power(sheet, pins[i], p.nets[i]);
        // Labels name the nets the analysis prints.
        if (std::string(p.reference) == "DA1") {
            Label(sheet, pins[0], "mid");
            Label(sheet, pins[2], "out");
        }
        x += 200;
    }
    const std::string output = RunOperatingPoint("everything.cir");
    const std::string text = ReadText(deck);
    for (const char* line : {".model DGEN D(", ".model QNPN NPN(", ".subckt OPAMP2 1 2 3 4 5 6 7 8", "XDA1 out out mid VEE",
                             "DA1_5 DA1_6 DA1_7 VCC OPAMP2", "* X1\n", "MVT3 VCC mid 0 0 NMOS1"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    const double mid = PrintedValue(output, "mid");
    ASSERT_FALSE(std::isnan(mid)) << output;
    EXPECT_NEAR(PrintedValue(output, "out"), mid, 1e-3) << output;
}

}  // namespace
