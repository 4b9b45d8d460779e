// The analyses' lines after "** Commands" and the writer frame around the
// dialog: the label and current lists, the stored values, cancelling. The
// decks of the divider with each analysis run in ngspice.
#include "SpiceTestSupport.h"

using namespace netlist_test;

namespace {

// Converts the wide text that Lines returns to a narrow std::string, so each expectation below can
// be a plain literal that compares byte for byte.
std::string Lines(const CSpiceAnalysis& analysis, const CAnalysisParameters& values)
{
    return Str(analysis.Lines(values));
}


// With only the defaults, the fourth .tran field stays empty and no "uic" follows, so the line
// ends "0.000000e+00 " with its trailing space. The step comes first, then the stop: 5e-8, then
// 5e-6.
TEST(SpiceAnalysisLines, Transient)
{
    CAnalysisParameters v = Defaults();
    // Mixed "\r\n" and "\n" line ends plus an empty line: the expected output gives one plot line
    // per non-empty line, and "a b" stays on one plot line.
    v.mEDIT5tr = W("a b\r\n\r\nc\n");
    EXPECT_EQ(Lines(TranAnalysis(), v),
              ".tran 5.000000e-08 5.000000e-06 0.000000e+00 \n*#run\n*#plot a b\n*#plot c\n");
    // Turning on shift, the TMAX radio and the IC radio together: 1e-9 fills the fourth field,
    // "uic" follows it, and " shift" is added to every plot line.
    v.mCHECK_SHIFT = 1;
    v.mRadioTMAX = 1;
    v.mTMAX = 1e-9;
    v.mRadioIC = 1;
    EXPECT_EQ(Lines(TranAnalysis(), v), ".tran 5.000000e-08 5.000000e-06 0.000000e+00 1.000000e-09 uic\n*#run\n"
                                        "*#plot a b shift\n*#plot c shift\n");
}

// Each case changes a few fields of fresh defaults and checks the whole output. The traced results
// show how the fields interact: mCombo1 at 2 plots db(mag()); mCombo1 at 1 adds "ylog" on a lin
// sweep and "loglog" on an oct sweep. With all three checkboxes set, each text line gets its own
// phase, magnitude, polar and smith plots, plus the unwrapped phase of its last name.
TEST(SpiceAnalysisLines, AC)
{
    const struct {
        void (*change)(CAnalysisParameters&);
        const char* lines;
    } cases[] = {
        {[](CAnalysisParameters& v) {
             v.mCombo1 = 2;
             v.mEDIT5 = W("out");
         },
         ".ac dec 100 1.000000e+02 1.000000e+08 \n*#run\n*#plot ph(out) \n*#plot db(mag(out)) \n"},
        {[](CAnalysisParameters& v) {
             v.mCombo1 = 1;
             v.mCombo4 = 1;
             v.mEDIT5 = W("a b");
         },
         ".ac lin 100 1.000000e+02 1.000000e+08 \n*#run\n*#plot ph(a) ph(b) \n*#plot mag(a) mag(b) ylog \n"},
        {[](CAnalysisParameters& v) {
             v.mCombo1 = 1;
             v.mCombo4 = 2;
             v.mEDIT5 = W("a");
         },
         ".ac oct 100 1.000000e+02 1.000000e+08 \n*#run\n*#plot ph(a) \n*#plot mag(a) loglog \n"},
        {[](CAnalysisParameters& v) {
             v.mCHECK1ac = v.mCHECK2ac_Smith = v.mCHECK3ac_Phase = 1;
             // The double space in "a  b" gives no empty name: runs of spaces split names, so the
             // expected plot lines read ph(a) ph(b).
             v.mEDIT5 = W("a  b x\nc");
         },
         ".ac dec 100 1.000000e+02 1.000000e+08 \n*#run\n"
         "*#plot ph(a) ph(b) ph(x) \n*#plot mag(a) mag(b) mag(x) \n*#plot a b x polar\n*#plot a b x smith\n"
         "*#let phase=unwrap(ph(x))\n*#plot phase\n"
         "*#plot ph(c) \n*#plot mag(c) \n*#plot c polar\n*#plot c smith\n*#let phase=unwrap(ph(c))\n*#plot phase\n"},
        {[](CAnalysisParameters& v) {
             v.mCombo4 = 5;  // outside the list: its default, Dec
             v.mEDIT5 = W("");
         },
         ".ac dec 100 1.000000e+02 1.000000e+08 \n*#run\n"},
        {[](CAnalysisParameters& v) {
             // Trace: with mCombo2 at 3, mF1 of 1 is written as 1.000000e+09. With mCombo3 at 2,
             // mF2 of 500 is written as 5.000000e+08. mNF replaces the default count of 100
             // points.
             v.mF1 = 1;
             v.mCombo2 = 3;
             v.mF2 = 500;
             v.mCombo3 = 2;
             v.mNF = 7;
             // An empty name list leaves only the .ac line and "*#run", with no plot lines.
             v.mEDIT5 = W("");
         },
         ".ac dec 7 1.000000e+09 5.000000e+08 \n*#run\n"},
    };
    // Each case starts again from Defaults(), so no change made by one case carries into the next.
    for (const auto& c : cases) {
        CAnalysisParameters v = Defaults();
        c.change(v);
        EXPECT_EQ(Lines(ACAnalysis(), v), c.lines);
    }
}

// Unlike the AC names, each op line is printed as typed: "out  x" keeps its double space. The
// "\r\n" only ends the line.
TEST(SpiceAnalysisLines, OperatingPoint)
{
    CAnalysisParameters v = Defaults();
    v.mEDITop1 = W("in\r\nout  x");
    EXPECT_EQ(Lines(OPAnalysis(), v), ".op\n*#run\n*#print in\n*#print out  x\n");
    v.mEDITop1.clear();
    EXPECT_EQ(Lines(OPAnalysis(), v), ".op\n*#run\n");
}

// Each test gets the divider on the fixture's sheet with a "dc 5 ac 1" source, so the transient,
// AC and op decks all have a signal to simulate.
class SpiceAnalysisFrame : public NetlistSheetTest {
protected:
    void SetUp() override
    {
        PlaceDivider(sheet, res, "dc 5 ac 1", "C", "1u");
    }
    // Writes a fresh deck over the sheet into the named file of the test folder, keeps its path in
    // deck, and returns what RunAnalysis returns. In these tests that is 0 when the dialog
    // callback accepts and -1 when it declines.
    int Run(const CSpiceAnalysis& (*analysis)(), const char* name,
            const AnalysisDialog& dialog)
    {
        CSpiceDeckWriter nets(&sheet);
        deck = folder.File(W(name));
        return RunAnalysis(nets, analysis(), design, deck, dialog);
    }
    // Path of the deck that the last Run wrote. The tests read it back after Run returns.
    wxString deck;
};

// Each lone "\n", each lone "\r" and each "\r\n" becomes "\r\n". Text without a line end is
// unchanged, and a trailing line end is kept.
TEST(SpiceAnalysisOutputText, EveryLineEndIsKeptAsCarriageReturnAndLineFeed)
{
    const struct {
        const char *text, *kept;
    } cases[] = {
        {"out in ", "out in "},
        {"a\nb", "a\r\nb"},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\rb", "a\r\nb"},
        {"a\n\nb\r", "a\r\n\r\nb\r\n"},
        {"\r\n\n", "\r\n\r\n"},
    };
    // Streaming c.text names the failing input in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(Str(OutputTextWithCrLf(W(c.text))), c.kept) << c.text;
}

TEST_F(SpiceAnalysisFrame, EachAnalysisRunsInTheSimulator)
{
    // Returns true without touching the values, so the run uses exactly what the dialog was given.
    const auto accept = [](CAnalysisParameters&, const CAnalysisLists&) { return true; };
    ASSERT_EQ(Run(&TranAnalysis, "tran.cir", accept), 0);
    ExpectSimulatorTakes(deck);
    ASSERT_EQ(Run(&ACAnalysis, "ac.cir", [](CAnalysisParameters& v, const CAnalysisLists&) {
                  v.mCombo1 = 2;
                  v.mCHECK3ac_Phase = 1;
                  return true;
              }),
              0);
    // Both labelled nets are plotted because the label list replaced the stored AC name text
    // before the dialog opened.
    EXPECT_NE(ReadText(deck).find("*#plot ph(in) ph(out) \n*#plot db(mag(in)) db(mag(out)) \n"), std::string::npos);
    ExpectSimulatorTakes(deck);
    ASSERT_EQ(Run(&OPAnalysis, "op.cir", accept), 0);
    // The accepted op print list is the label list "in out " on one line, and ".end" closes the
    // deck right after it.
    EXPECT_NE(ReadText(deck).find(".op\n*#run\n*#print in out \n.end\n"), std::string::npos);
    ExpectSimulatorTakes(deck);
}

TEST_F(SpiceAnalysisFrame, TheDialogGetsTheListsAndItsAnswersAreStored)
{
    // The flag is cleared first, so the check at the end shows that storing the dialog's answers
    // does not mark the sheet modified.
    sheet.SetModifiedFlag(false);
    CAnalysisLists seen;
    ASSERT_EQ(Run(&TranAnalysis, "tran.cir",
                  [&](CAnalysisParameters& v, const CAnalysisLists& lists) {
                      seen = lists;
                      EXPECT_EQ(Str(v.mEDIT5tr), "in out ");  // "none" became the label list
                      v.mTSTOP = 1e-3;
                      v.mTSTEP = 1e-5;
                      v.mEDIT5tr = W("out");
                      return true;
                  }),
              0);
    EXPECT_EQ(Str(seen.labels), "in out ");
    // The current list starts with a line end, then the source's current in lower case with a
    // trailing space.
    EXPECT_EQ(Str(seen.currents), "\r\ni(v1) ");
    EXPECT_EQ(sheet.GetOptions().mTSTOP, 1e-3);
    EXPECT_EQ(Str(sheet.GetOptions().mEDIT5tr), "out");
    // Holds even though mTSTOP and mEDIT5tr changed in the stored options.
    EXPECT_FALSE(sheet.IsModified());
    EXPECT_NE(ReadText(deck).find(".tran 1.000000e-05 1.000000e-03 0.000000e+00 \n*#run\n*#plot out\n.end\n"),
              std::string::npos);
    ExpectSimulatorTakes(deck);
}

// The label list names each labelled net as the deck writes it, once, and
// leaves ground out: the simulator has no vector for it ("gnd" is its ground
// too), so a listed ground label would stop the print line.
TEST_F(SpiceAnalysisFrame, TheLabelListLeavesGroundOutAndNamesEachNetOnce)
{
    const struct {
        const char* groundName;   // the text of the divider's ground symbols
        const char* groundLabel;  // a label placed on the ground net
        const char* groundNode;   // the ground node in the deck
    } cases[] = {
        {"0", "GND", "0"},
        {"0", "gnd", "0"},
        {"GND", "ground", "GND"},
    };
    // Each case builds its own multi-document, so labels from an earlier case cannot reach the
    // next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.groundLabel);
        CTavrinMultiDoc grounded;
        CTavrinDoc& top = *grounded.GetSheet(0);
        PlaceDivider(top, Define(top, Definition{}), "dc 5 ac 1", "C", "1u");
        std::vector<CDoublePoint> grounds, outs;
        // Renames every ground symbol to the case's text and collects the ground points and the
        // "out" label's pin point.
        for (CDrawingObject* object : top.GetObjects()) {
            if (auto* power = dynamic_cast<CDrawPower*>(object)) {
                power->SetText(W(c.groundName));
                grounds.push_back(power->a);
            } else if (auto* label = dynamic_cast<CDrawLabel*>(object); label && label->GetText() == wxS("out")) {
                outs.push_back(label->GetPinPoint());
            }
        }
        // The divider has two ground symbols and one "out" label. These asserts guard the indices
        // used below.
        ASSERT_EQ(grounds.size(), 2u);
        ASSERT_EQ(outs.size(), 1u);
        // Labels go on both ground points, and a second "out" label goes on the existing one's
        // point. The expected list shows the ground labels left out and "out" named once.
        Label(top, grounds[0], c.groundLabel);
        Label(top, grounds[1], c.groundLabel);
        Label(top, outs[0], "out");

        CSpiceDeckWriter nets(&top);
        const wxString path = folder.File(W(c.groundLabel) + wxS(".cir"));
        CAnalysisLists seen;
        ASSERT_EQ(RunAnalysis(nets, OPAnalysis(), grounded, path,
                                       [&](CAnalysisParameters&, const CAnalysisLists& lists) {
                                           seen = lists;
                                           return true;
                                       }),
                  0);
        EXPECT_EQ(Str(seen.labels), "in out ");
        EXPECT_EQ(Str(top.GetOptions().mEDITop1), "in out ");
        const std::string text = ReadText(path);
        // The source line shows that the deck's ground node is the ground symbols' text, not the
        // label placed on that net.
        EXPECT_NE(text.find(std::string("V1 in ") + c.groundNode + " dc 5 ac 1\n"), std::string::npos) << text;
        EXPECT_NE(text.find(".op\n*#run\n*#print in out \n.end\n"), std::string::npos) << text;
        ExpectSimulatorTakes(path);
    }
}

// A label inside a sub-design is listed under the node the deck writes: the
// top net's name when the label's net joins one through the symbol's pin,
// the net's prefixed name (the symbol's reference, not its instance
// number) when it stays inside.
TEST_F(SpiceAnalysisFrame, ASubDesignLabelIsListedUnderTheWrittenNode)
{
    // Inside the sub-design, R1 runs from the IN port to MID and R2 from MID to ground "0". Only
    // MID stays inside the sub-design.
    const wxString sub = folder.File(wxS("stage.dsn"));
    ASSERT_TRUE(WriteSubDesign(sub, {"IN"}, [](CTavrinDoc& inner) {
        const short id = Define(inner, Definition{});
        CDrawMethod* upper = PlaceSpicePart(inner, id, 300, 100, "R1", "R", "10k");
        CDrawMethod* lower = PlaceSpicePart(inner, id, 500, 100, "R2", "R", "10k");
        Label(inner, Pins(upper)[0], "IN");
        Wire(inner, Pins(upper)[1], Pins(lower)[0]);
        Label(inner, Pins(lower)[0], "MID");
        Power(inner, Pins(lower)[1], "0");
    }));
    // The sub-design is placed under reference X7. The expected deck suffixes inner element names
    // with "_X7" and prefixes the inner net as "X7_MID".
    CDrawHierarchicalSymbol* stage = PlaceSubDesign(sheet, sub, 700, 300, "X7");
    CDoublePoint out;
    for (CDrawingObject* object : sheet.GetObjects())
        if (auto* label = dynamic_cast<CDrawLabel*>(object); label && label->GetText() == wxS("out"))
            out = label->GetPinPoint();
    // Joins the top net "out" to the stage's IN pin, so the inner IN net is written as "out" and
    // is not listed a second time.
    Wire(sheet, out, Pins(stage)[0]);

    CAnalysisLists seen;
    ASSERT_EQ(Run(&TranAnalysis, "stage.cir",
                  [&](CAnalysisParameters& v, const CAnalysisLists& lists) {
                      seen = lists;
                      v.mTSTOP = 1e-3;
                      v.mTSTEP = 1e-5;
                      return true;
                  }),
              0);
    EXPECT_EQ(Str(seen.labels), "in out X7_MID ");
    const std::string text = ReadText(deck);
    // Trace: inner R1 is written as RR1_X7 between the joined top net out and the inner node
    // X7_MID.
    EXPECT_NE(text.find("RR1_X7 out X7_MID 10k\n"), std::string::npos) << text;
    EXPECT_NE(text.find("RR2_X7 X7_MID 0 10k\n"), std::string::npos) << text;
    EXPECT_NE(text.find("*#run\n*#plot in out X7_MID \n.end\n"), std::string::npos) << text;
    ExpectSimulatorTakes(deck);
}

// A dialog that returns false makes Run return -1.
TEST_F(SpiceAnalysisFrame, CancelKeepsTheStoredValuesAndEndsTheDeck)
{
    sheet.GetOptions().mF1 = 10;
    EXPECT_EQ(Run(&ACAnalysis, "ac.cir",
                  [](CAnalysisParameters& v, const CAnalysisLists&) {
                      // This change is dropped: the stored mF1 stays 10.
                      v.mF1 = 99;
                      return false;
                  }),
              -1);
    EXPECT_EQ(sheet.GetOptions().mF1, 10);
    EXPECT_EQ(Str(sheet.GetOptions().mEDIT5), "in out ");  // replaced before the dialog opened
    const std::string text = ReadText(deck);
    // "** Commands\n" is 12 characters and ".end\n" is 5, so the last 17 bytes show that no
    // analysis lines were written before the deck was ended.
    EXPECT_EQ(text.substr(text.size() - 17), "** Commands\n.end\n");
}

}  // namespace
