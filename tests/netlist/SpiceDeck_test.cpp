// SPICE decks of whole designs: the voltage divider and the sub-design
// example byte for byte, a design with prologs, epilogs, a two-part package,
// hidden supply pins, a sub-design placed twice and changed simulator
// options; the writer's ordering and option rules. Every deck that ends with
// an analysis runs in ngspice.
#include "SpiceTestSupport.h"

using namespace netlist_test;

namespace {

// Each test writes decks from the fixture's sheet into the test folder and reads them back as
// narrow text.
class SpiceDeck : public NetlistSheetTest {
protected:
    // OK with the values the dialog was given.
    static bool Accept(CAnalysisParameters&, const CAnalysisLists&) { return true; }

    // The deck without an analysis (the create-file command's deck).
    std::string PlainDeck(const char* name = "plain.cir")
    {
        // Writes the deck and then finishes it the way the create-file command does. The finish
        // adds ".end" and writes the .tst report beside the deck.
        CSpiceDeckWriter nets(&sheet);
        const wxString path = folder.File(W(name));
        // EXPECT rather than ASSERT, because a Google Test ASSERT can only be used in a function
        // returning void.
        EXPECT_TRUE(nets.WriteSpiceDeck(design, path));
        nets.FinishSpiceDeck(true);
        return ReadText(path);
    }

    // The divider with its default source, written as "V1 in 0 5".
    void BuildDivider() { PlaceDivider(sheet, res); }
};

TEST_F(SpiceDeck, VoltageDividerWithATransientAnalysis)
{
    BuildDivider();
    // 50 differs from the default, so it gives the one ".option TEMP=50" line. Unchanged options
    // give no line.
    sheet.GetOptions().t_TEMP = 50;
    CSpiceDeckWriter nets(&sheet);
    const wxString path = folder.File(wxS("divider.cir"));
    // The expected elements come in designator order R1, R2, V1, and the print list is the label
    // list.
    ASSERT_EQ(RunAnalysis(nets, TranAnalysis(), design, path, Accept), 0);
    EXPECT_EQ(ReadText(path),
              "** \\..\\divider.cir\n"
              "* Circuit\n"
              "R1 in out 1k\n"
              "R2 out 0 1k\n"
              "V1 in 0 5\n"
              "** Option\n"
              ".option TEMP=50\n"
              "** Commands\n"
              ".tran 5.000000e-08 5.000000e-06 0.000000e+00 \n"
              "*#run\n"
              "*#plot in out \n"
              ".end\n");
    // The label list replaced the stored transient plot text, and that replacement stays after the
    // run.
    EXPECT_EQ(Str(sheet.GetOptions().mEDIT5tr), "in out ");
    EXPECT_TRUE(nets.GetFilesToShow().empty());  // no errors, nothing asked for
    // The report is written beside the deck under the same name with a .tst extension, and its
    // count of errors is zero.
    EXPECT_EQ(ReadText(folder.File(wxS("divider.tst"))),
              "Результаты проверки файла:\n" + Str(path) + "\nНайдено ошибок:0\n");
    ExpectSimulatorTakes(path);
}

TEST_F(SpiceDeck, SubDesignExample)
{
    // R1 between GND and OUT; H1's pin OUT on the same net as R1 pin 2; inside
    // H1, C1 from OUT to the sub-design's own GND.
    const wxString sub = folder.File(wxS("filter.dsn"));
    // The sub-design exports OUT. Its C1 goes from OUT to its own ground symbol named GND.
    ASSERT_TRUE(WriteSubDesign(sub, {"OUT"}, [](CTavrinDoc& inner) {
        CDrawMethod* c1 = PlaceSpicePart(inner, Define(inner, Definition{"CAP", "C?"}), 300, 200, "C1", "C", "1n");
        Label(inner, Pins(c1)[0], "OUT");
        Power(inner, Pins(c1)[1], "GND");
    }));
    CDrawMethod* r1 = PlaceSpicePart(sheet, res, 100, 100, "R1", "R", "1k");
    CDrawHierarchicalSymbol* h1 = PlaceSubDesign(sheet, sub, 400, 300, "H1");
    const CDoublePoint p(20, 200), q = Pins(h1)[0];
    Power(sheet, p, "GND");
    Wire(sheet, Pins(r1)[0], p);
    CDrawLine* w2 = Wire(sheet, Pins(r1)[1], q);
    // The label at the wire's midpoint names the net OUT. The sub-design's OUT pin is on the same
    // wire, so C1's line uses OUT.
    Label(sheet, CDoublePoint((w2->a.x + w2->b.x) / 2, (w2->a.y + w2->b.y) / 2), "OUT");

    // C1's element line is suffixed with the instance's reference H1, and it precedes R1's line in
    // designator order. The inner ground is written with the same name GND as the top design's
    // ground.
    EXPECT_EQ(PlainDeck("filter_top.cir"),
              "** \\..\\filter_top.cir\n"
              "* Circuit\n"
              "CC1_H1 OUT GND 1n\n"
              "R1 GND OUT 1k\n"
              "** Option\n"
              "** Commands\n"
              ".end\n");
}

TEST_F(SpiceDeck, DesignWithPrologsEpilogsPackagesSupplyPinsAndASubDesignTwice)
{
    // The package: two sections between pins 1-2 and 3-4, hidden supply
    // pins 8 (VCC) and 5 (0) modelled by a sub-circuit from a prolog.
    const Definition dual{"DUAL", "U?",
                          {{-50, -10, "1", "", CDrawPin::ELEC_PASSIVE, CDrawPin::SHAPE_NORMAL, 0},
                           {0, -10, "2", "", CDrawPin::ELEC_PASSIVE, CDrawPin::SHAPE_NORMAL, 0},
                           {-50, -10, "3", "", CDrawPin::ELEC_PASSIVE, CDrawPin::SHAPE_NORMAL, 1},
                           {0, -10, "4", "", CDrawPin::ELEC_PASSIVE, CDrawPin::SHAPE_NORMAL, 1},
                           {-20, -5, "8", "VCC", CDrawPin::ELEC_PASSIVE, CDrawPin::SHAPE_POWER, 0},
                           {-30, -5, "5", "0", CDrawPin::ELEC_PASSIVE, CDrawPin::SHAPE_POWER, 0}},
                          2};
    const wxString sub = folder.File(wxS("stage.dsn"));
    ASSERT_TRUE(WriteSubDesign(sub, {"IN"}, [](CTavrinDoc& inner) {
        CDrawMethod* r = PlaceSpicePart(inner, Define(inner, Definition{}), 300, 200, "R1", "R", "10k");
        Label(inner, Pins(r)[0], "IN");
        Power(inner, Pins(r)[1], "0");
        SetField(r, "$$SPICE_EPILOG", "* stage $(ref)");
        SetField(r, "$$SPICE_EPILOG_PRIORITY", "0");
    }));
    // Both sections share reference U1, so the deck holds one XU1 element line and one copy of the
    // shared prolog.
    const short id = Define(sheet, dual);
    CDrawMethod* a = Place(sheet, id, 300, 100, "U1", 0);
    CDrawMethod* b = Place(sheet, id, 300, 300, "U1", 1);
    for (CDrawMethod* part : {a, b}) {
        // Trace of "XU1 VCC mid mid out VCC 0": pin 1 is on VCC, pins 2 and 3 are wired together
        // under the label mid, pin 4 is on out, and the hidden supply pins 8 and 5 join VCC and 0
        // by their names.
        SetField(part, "$$SPICE", "XU$(refnum) %(1) %(2) %(3) %(4) %(8) %(5) dual");
        SetField(part, "$$SPICE_PROLOG", ".subckt dual a b c d vp vn\nR1 a b 1k\nR2 c d 1k\nR3 vp vn 10k\n.ends");
        // Prologs are written in rising priority, so this subcircuit follows V1's priority-1
        // ".param" line.
        SetField(part, "$$SPICE_PROLOG_PRIORITY", "2");
    }
    CDrawMethod* v1 = PlaceSpicePart(sheet, res, 100, 500, "V1", "V", "5");
    SetField(v1, "$$SPICE_PROLOG", ".param supply=5");
    SetField(v1, "$$SPICE_PROLOG_PRIORITY", "1");
    // The lower-case field name still counts as the epilog: ".save all" appears. Compare the
    // lower-case "$$spice" element template in a later test, which is ignored.
    SetField(v1, "$$spice_epilog", ".save all");
    Power(sheet, Pins(v1)[0], "VCC");
    Power(sheet, Pins(v1)[1], "0");
    Wire(sheet, Pins(a)[1], Pins(b)[0]);
    Label(sheet, Pins(a)[1], "mid");
    Power(sheet, Pins(a)[0], "VCC");
    // Two instances of one sub-design: each gets its own suffixed element line RR1_H1 and RR1_H2,
    // and each gets its own epilog line from $(ref).
    CDrawHierarchicalSymbol* h1 = PlaceSubDesign(sheet, sub, 600, 100, "H1");
    CDrawHierarchicalSymbol* h2 = PlaceSubDesign(sheet, sub, 600, 300, "H2");
    Wire(sheet, Pins(b)[1], Pins(h1)[0]);
    Wire(sheet, Pins(h1)[0], Pins(h2)[0]);
    Label(sheet, Pins(h1)[0], "out");

    // The options are set in one order, but the expected ".option" lines come in the writer's own
    // fixed order, and t_METHOD 2 is written as GEAR.
    CDesignOptions& options = sheet.GetOptions();
    options.t_METHOD = 2;
    options.t_NOOPAC = 1;
    options.t_ITL4 = 100;
    options.t_RELTOL = 0.01;
    options.t_GMIN = 1e-10;

    CSpiceDeckWriter nets(&sheet);
    const wxString path = folder.File(wxS("mixed.cir"));
    // The sub-design's IN labels are on the top net out, which the label list
    // already names: each net is listed once, under its node in the deck.
    CAnalysisLists lists;
    ASSERT_EQ(RunAnalysis(nets, OPAnalysis(), design, path,
                                   [&](CAnalysisParameters& values, const CAnalysisLists& given) {
                                       lists = given;
                                       values.mEDITop1 = W("mid\nout");
                                       return true;
                                   }),
              0);
    // Only labelled nets are listed: the supplies VCC and 0 are not, and the sub-design's IN falls
    // on out.
    EXPECT_EQ(Str(lists.labels), "mid out ");
    EXPECT_EQ(ReadText(path),
              "** \\..\\mixed.cir\n"
              "* Circuit\n"
              ".param supply=5\n"
              ".subckt dual a b c d vp vn\nR1 a b 1k\nR2 c d 1k\nR3 vp vn 10k\n.ends\n"
              "RR1_H1 out 0 10k\n"  // the sub-design's IN is the top design's out
              "RR1_H2 out 0 10k\n"
              "XU1 VCC mid mid out VCC 0 dual\n"  // designator U1 comes before V1
              "V1 VCC 0 5\n"
              ".save all\n"
              "* stage R1_H1\n"
              "* stage R1_H2\n"
              "** Option\n"
              ".option ITL4=100\n"
              ".option METHOD=GEAR\n"
              ".option GMIN=1e-10\n"
              ".option NOOPAC\n"
              ".option RELTOL=0.01\n"
              "** Commands\n"
              ".op\n"
              "*#run\n"
              "*#print mid\n"
              "*#print out\n"
              ".end\n");
    ExpectSimulatorTakes(path);
}

TEST_F(SpiceDeck, ADesignWithoutSymbolsHasNoPrologLineEnd)
{
    // Without symbols, no line end follows "* Circuit", so "** Option" continues on that same
    // line.
    EXPECT_EQ(PlainDeck(), "** \\..\\plain.cir\n* Circuit** Option\n** Commands\n.end\n");
}

// All six parts are named R1, and none has an element template. Equal prolog texts are written
// once and sorted by text within a priority, and prologs go in rising priority. Epilogs go in
// falling priority, so e9 precedes e0, and the duplicated e0 is written once. A priority that is
// not a number reads as 0, and the out-of-range -1 and 12 are taken as 5. Empty texts give no
// line.
TEST_F(SpiceDeck, PrologsAndEpilogsBySetAndPriority)
{
    const struct {
        const char* prolog;
        const char* prologPriority;
        const char* epilog;
        const char* epilogPriority;
    } parts[] = {
        {"* b", "3", "* e9", "9"}, {"* a", "3", "* e0", "0"}, {"* b", "3", "* e0", "0"},
        {"* p12", "12", "", ""},   {"* m1", "-1", "", ""},    {"* x0", "x", "", ""},
    };
    double x = 100;
    for (const auto& p : parts) {
        // Parts are placed 200 apart, so no two parts share a pin position.
        CDrawMethod* part = Place(sheet, res, x, 100, "R1");
        x += 200;
        SetField(part, "$$SPICE_PROLOG", p.prolog);
        SetField(part, "$$SPICE_PROLOG_PRIORITY", p.prologPriority);
        SetField(part, "$$SPICE_EPILOG", p.epilog);
        SetField(part, "$$SPICE_EPILOG_PRIORITY", p.epilogPriority);
    }
    const std::string deck = PlainDeck();
    const std::string expected =
        "* Circuit\n"
        "* x0\n"                  // "x" reads as 0
        "* a\n* b\n"              // one copy, ordinal order
        "* m1\n* p12\n"           // out of range: 5, with the empty prologs of priority 5
        "NO_MODEL\n"
        "* e9\n* e0\n"
        "** Option\n";
    EXPECT_NE(deck.find(expected), std::string::npos) << deck;
}

TEST_F(SpiceDeck, ElementLinesInOrdinalOrderAndMissingTemplates)
{
    PlaceSpicePart(sheet, res, 100, 100, "R2", "R", "2");
    PlaceSpicePart(sheet, res, 300, 100, "R10", "R", "10");
    CDrawMethod* c1 = Place(sheet, res, 500, 100, "C1");
    SetField(c1, "$$spice", "C1 1 2 1n");  // the element template's name is exact
    const std::string deck = PlainDeck();
    // Ordinal text order puts "C1" before "R10" and "R10" before "R2", whatever order the parts
    // were placed in.
    const std::size_t c1Line = deck.find("\nNO_MODEL\n"), r10Line = deck.find("\nR10 "), r2Line = deck.find("\nR2 ");
    EXPECT_NE(r2Line, std::string::npos) << deck;
    EXPECT_LT(c1Line, r10Line) << deck;
    EXPECT_LT(r10Line, r2Line) << deck;
    // The missing template gives one report line and an error count of 1.
    EXPECT_EQ(ReadText(folder.File(wxS("plain.tst"))),
              "Результаты проверки файла:\n" + Str(folder.File(wxS("plain.cir"))) +
                  "\nC1: RES on sheet 0 has no model\nНайдено ошибок:1\n");
}

TEST_F(SpiceDeck, ReportLinesFollowTheElementsWhateverOrderThePartsWerePlacedIn)
{
    // Placed R9, C1, R10, U2; the elements come as C1, R10, R9, U2, and so
    // do their report lines, after the prologs' lines.
    CDrawMethod* r9 = PlaceSpicePart(sheet, res, 100, 100, "R9", "R", "9");
    SetField(r9, "$$SPICE", "R9 %(7) %(2) 1k");
    // A missing attribute is written into the deck as an "<attr ... not found>" marker and counted
    // as an error.
    SetField(r9, "$$SPICE_PROLOG", "* $(nothing)");
    Place(sheet, res, 300, 100, "C1");
    CDrawMethod* r10 = PlaceSpicePart(sheet, res, 500, 100, "R10", "R", "10");
    SetField(r10, "$$SPICE", "R10 @(1) $(tc)");
    CDrawMethod* u2 = PlaceSpicePart(sheet, res, 700, 100, "U2", "X", "");
    // Trace: the unknown query operation writes its marker followed by the third argument "b".
    SetField(u2, "$$SPICE", "X2 ?(bad(1),a,b)");
    SetField(u2, "$$SPICE_EPILOG", "* %(1)");
    const std::string deck = PlainDeck();
    const std::size_t prolog = deck.find("\n* <attr 'nothing' not found>\n"), c1 = deck.find("\nNO_MODEL\n"),
                      r10Line = deck.find("\nR10 "), r9Line = deck.find("\nR9 <pin '7' not found> "),
                      u2Line = deck.find("\nX2 <Unknown query operation: bad(1)>b\n"),
                      epilog = deck.find("\n* <pin '1' not found>\n");
    // Asserted first, because the order checks below would compare npos values if either line were
    // missing.
    ASSERT_NE(prolog, std::string::npos) << deck;
    ASSERT_NE(epilog, std::string::npos) << deck;
    EXPECT_LT(prolog, c1) << deck;
    EXPECT_LT(c1, r10Line) << deck;
    EXPECT_LT(r10Line, r9Line) << deck;
    EXPECT_LT(r9Line, u2Line) << deck;
    EXPECT_LT(u2Line, epilog) << deck;
    // R10's line ends with the tc marker, and R9's line follows directly.
    EXPECT_NE(deck.find("<attr 'tc' not found>\nR9 "), std::string::npos) << deck;
    // The expected report lists the prolog's and the epilog's findings ahead of the element
    // findings, which follow the element order. That makes six errors.
    EXPECT_EQ(ReadText(folder.File(wxS("plain.tst"))),
              "Результаты проверки файла:\n" + Str(folder.File(wxS("plain.cir"))) +
                  "\n"
                  "R9: RES on sheet 0 attribute 'nothing' not found\n"
                  "U2: RES on sheet 0 pin '1' not found\n"
                  "C1: RES on sheet 0 has no model\n"
                  "R10: RES on sheet 0 attribute 'tc' not found\n"
                  "R9: RES on sheet 0 pin '7' not found\n"
                  "U2: RES on sheet 0 unknown query operand 'bad(1)'\n"
                  "Найдено ошибок:6\n");
}

TEST_F(SpiceDeck, PartsComeInTheOrderOfTheirDesignatorsCharacterByCharacter)
{
    // Designators alike in their first eight characters, letters of either
    // case, Cyrillic ones, and one with a character beyond 0xFFFF (the order
    // is then found by comparing texts alone).
    const std::vector<std::vector<const char*>> designs = {
        {"R10", "R1", "R2", "Ra", "RA", "R", "Р1", "ABCDEFGH2", "ABCDEFGH10", "ABCDEFGH", "ABCDEFG", "x", "Z9"},
        {"R10", "R\xF0\x9F\x98\x80", "R1", "Ra", "Р1", "ABCDEFGH2", "ABCDEFGH"},
    };
    for (const auto& references : designs) {
        CTavrinMultiDoc parts;
        CTavrinDoc& partsSheet = *parts.GetSheet(0);
        const short id = Define(partsSheet, Definition{});
        std::vector<wxString> expected;
        double x = 100;
        for (const char* reference : references) {
            Place(partsSheet, id, x, 100, reference);
            x += 200;
            expected.push_back(W(reference));
        }
        // The expected order is wxString's own operator< over the whole texts. The collected parts
        // must agree with it exactly.
        std::sort(expected.begin(), expected.end());
        // This writer has no sheet: the nets are built straight from the multi-document, and only
        // part collection is tested.
        CSpiceDeckWriter nets;
        nets.Nets().Build(parts);
        CSpiceParts collected;
        nets.CollectSpiceParts(collected);
        std::vector<wxString> order;
        for (const CNetListPart& part : collected.parts)
            order.push_back(*part.designator);
        EXPECT_EQ(order, expected);
        for (const wxString& designator : expected) {
            ASSERT_NE(collected.Find(designator), nullptr) << Str(designator);
            EXPECT_EQ(*collected.Find(designator)->designator, designator);
        }
        // A designator that was never placed is not found.
        EXPECT_EQ(collected.Find(wxS("R3")), nullptr);
    }
}

TEST_F(SpiceDeck, OptionLinesOnlyForChangedValues)
{
    const struct {
        void (*change)(CDesignOptions&);
        const char* lines;
    } cases[] = {
        {[](CDesignOptions&) {}, ""},
        {[](CDesignOptions& o) { o.t_METHOD = 3; }, ""},
        {[](CDesignOptions& o) { o.t_METHOD = 2; }, ".option METHOD=GEAR\n"},
        {[](CDesignOptions& o) { o.t_NOOPAC = 1; }, ".option NOOPAC\n"},
        {[](CDesignOptions& o) { o.t_NOOPALTER = 1; }, ".option NOOPALTER\n"},
        {[](CDesignOptions& o) { o.t_DAMPING = 0.5; }, ".option DAMPING=0.5\n"},
        {[](CDesignOptions& o) {
             // Set in the order PIVTOL, ITL1, TNOM, but the expected lines come as ITL1, TNOM,
             // PIVTOL.
             o.t_PIVTOL = 1e-15;
             o.t_ITL1 = 200;
             o.t_TNOM = 30.5;
         },
         ".option ITL1=200\n.option TNOM=30.5\n.option PIVTOL=1e-15\n"},
    };
    for (const auto& c : cases) {
        // The fixture's sheet persists across the cases, so each case first resets the options to
        // their defaults.
        sheet.GetOptions().SetParameterDefaults();
        c.change(sheet.GetOptions());
        const std::string deck = PlainDeck();
        EXPECT_NE(deck.find(std::string("** Option\n") + c.lines + "** Commands\n"), std::string::npos) << deck;
    }
}

TEST_F(SpiceDeck, ADeckThatCannotBeCreatedEndsTheRun)
{
    CSpiceDeckWriter nets;
    const wxString path = folder.File(wxS("no/such/folder/x.cir"));
    // A missing folder makes WriteSpiceDeck return false. It records a single MB_OK finding naming
    // the file and the folder, and shows no message.
    EXPECT_FALSE(nets.WriteSpiceDeck(design, path));
    ASSERT_EQ(nets.GetFindings().size(), 1u);
    EXPECT_EQ(nets.GetFindings()[0].text, W("Не открывается для записи файл ") + path + W("\nФайл ") + path +
                                              W(" не записан: папки ") + folder.File(wxS("no/such/folder")) + W(" нет."));
    EXPECT_EQ(nets.GetFindings()[0].style, MB_OK);
    EXPECT_TRUE(messages.Messages().empty());
    // A run on a deck that could not be created returns -1, the same as a cancel.
    EXPECT_EQ(RunAnalysis(nets, TranAnalysis(), design, path, Accept), -1);
}

TEST_F(SpiceDeck, TheCreateFileDeckShowsReportAndDeck)
{
    BuildDivider();
    CSpiceDeckWriter nets;
    const wxString path = folder.File(wxS("shown.cir"));
    ASSERT_TRUE(nets.WriteSpiceDeck(design, path));
    nets.FinishSpiceDeck(true);
    // After the create-file finish, the report is shown first and the deck second.
    const std::vector<wxString> shown = {folder.File(wxS("shown.tst")), path};
    EXPECT_EQ(nets.GetFilesToShow(), shown);
}

TEST_F(SpiceDeck, TheDeckIsInTheLocaleEncoding)
{
    CDrawMethod* r1 = PlaceSpicePart(sheet, res, 100, 100, "R1", "R", "1k");
    SetField(r1, "$$SPICE_PROLOG", "* Делитель");
    // Compared against a UTF-8 literal, so the test depends on the locale the tests run under.
    EXPECT_NE(PlainDeck().find("* Делитель\n"), std::string::npos);  // the tests run under C.UTF-8
}

}  // namespace
