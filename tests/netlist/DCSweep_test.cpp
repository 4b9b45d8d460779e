// The DC sweep: its ".dc" line with one or two nested sources, the lines that
// cut each output vector into one curve per value of the second source and
// their names, the plot lines, a deck without sources, and ngspice's numbers
// for a two-source divider against the hand calculation.
#include "SpiceTestSupport.h"

#include <cmath>
#include <regex>

using namespace netlist_test;

namespace {

const std::string kSoftHyphen = "\xC2\xAD";

CAnalysisParameters Sweep(const char* output, bool nested)
{
    CAnalysisParameters v = Defaults();
    v.mV1init = 0;
    v.mV1fin = 10;
    v.mV1delta = 1;
    v.mV2init = 2;
    v.mV2fin = 8;
    v.mV2delta = 3;
    v.mCHECK1 = nested ? 1 : 0;
    v.miCombo1 = 0;
    v.miCombo2 = 1;
    v.msEDIT7 = W(output);
    return v;
}

const std::vector<wxString> kSources = {W("vin"), W("vg")};

TEST(DCSweepLines, TwoNestedSourcesCutEachVectorIntoOneCurvePerSecondValue)
{
    EXPECT_EQ(Str(DCSweepLines(Sweep("out", true), kSources)),
              ".dc vin 0.000000e+00 1.000000e+01 1.000000e+00 vg 2.000000e+00 8.000000e+00 3.000000e+00 \n"
              "*#run\n"
              "*#let vg:2 = out[0,10]\n"
              "*#let vg:5 = out[11,21]\n"
              "*#let vg:8 = out[22,32]\n"
              "*#plot vg:2 vg:5 vg:8  ylabel 'out' xlabel 'Вариация vin'\n");
    // Every name of every line gets its curves and its plot; line ends are blanks.
    const std::string two = Str(DCSweepLines(Sweep("a\r\nb ", true), kSources));
    EXPECT_NE(two.find("*#let vg:8 = a[22,32]\n*#plot vg:2 vg:5 vg:8  ylabel 'a' xlabel 'Вариация vin'\n"
                       "*#let vg:2 = b[0,10]\n"),
              std::string::npos)
        << two;
}

TEST(DCSweepLines, OneSourcePlotsEachLineAsItIs)
{
    CAnalysisParameters v = Sweep("out in \r\ni(vin) ", false);
    v.miCombo2 = 1;  // stored, but the second source is off
    EXPECT_EQ(Str(DCSweepLines(v, kSources)), ".dc vin 0.000000e+00 1.000000e+01 1.000000e+00 \n*#run\n"
                                              "*#plot out in  xlabel 'Вариация vin'\n"
                                              "*#plot i(vin)  xlabel 'Вариация vin'\n");
    // The first source by its index; an index outside the list takes the first.
    v.miCombo1 = 1;
    EXPECT_EQ(Str(DCSweepLines(v, kSources)).substr(0, 7), ".dc vg ");
    v.miCombo1 = 7;
    EXPECT_EQ(Str(DCSweepLines(v, kSources)).substr(0, 8), ".dc vin ");
}

TEST(DCSweepLines, CountOfSecondValuesFollowsTheTruncatedSteps)
{
    const struct {
        double init, fin, delta;
        int lets;
    } cases[] = {
        {8, 2, 3, 0},   // (2 - 8) / 3 = -2: K2 = -1, nothing to cut
        {2, 1, 3, 1},   // -1/3 truncates to 0: one curve
        {2, 8, 3, 3},
        {0, 1, 0.3, 4}, // 3.33 truncates to 3
    };
    for (const auto& c : cases) {
        CAnalysisParameters v = Sweep("out", true);
        v.mV2init = c.init;
        v.mV2fin = c.fin;
        v.mV2delta = c.delta;
        const std::string lines = Str(DCSweepLines(v, kSources));
        int lets = 0;
        for (std::size_t at = lines.find("*#let "); at != std::string::npos; at = lines.find("*#let ", at + 1))
            ++lets;
        EXPECT_EQ(lets, c.lets) << c.init << " " << c.fin << " " << c.delta;
        EXPECT_NE(lines.find("*#plot "), std::string::npos);
    }
    // The first sweep's length comes from its rounded step count: 0..1 by 0.3
    // is 3 steps (3.33 + 0.5 floored), 4 points per curve.
    CAnalysisParameters v = Sweep("out", true);
    v.mV1fin = 1;
    v.mV1delta = 0.3;
    EXPECT_NE(Str(DCSweepLines(v, kSources)).find("*#let vg:5 = out[4,7]\n"), std::string::npos);
}

// Ranges typed into the dialog or read from a design file that no simulator
// could plot (found by fuzzing the dialog's numbers): the check names what
// is wrong, and the lines stay bounded, with no curve cut from a sweep of
// that size.
TEST(DCSweepLines, RangesNoSimulatorCouldPlotAreRefusedAndWriteBoundedLines)
{
    const struct {
        const char* name;
        double v1init, v1fin, v1delta;
        bool nested;
        double v2init, v2fin, v2delta;
        DCSweepFault fault;
    } cases[] = {
        {"end voltage 1e300", 0, 1e300, 1, true, 2, 8, 3, DCSweepFault::FirstTooLong},
        {"end voltage 1e300, one source", 0, 1e300, 1, false, 2, 8, 3, DCSweepFault::FirstTooLong},
        {"0 to 5e18 V by 1", 0, 5e18, 1, true, 2, 8, 3, DCSweepFault::FirstTooLong},
        {"from -1e308 to 1e308", -1e308, 1e308, 1e-300, true, 2, 8, 3, DCSweepFault::FirstTooLong},
        {"second step 6e-4", 0, 10, 1, true, 2, 8, 6e-4, DCSweepFault::SecondTooMany},
        {"second step 6e-7", 0, 10, 1, true, 2, 8, 6e-7, DCSweepFault::SecondTooMany},
        {"second step 1e-8", 0, 10, 1, true, 2, 8, 1e-8, DCSweepFault::SecondTooMany},
        {"second end 1e300", 0, 10, 1, true, 2, 1e300, 3, DCSweepFault::SecondTooMany},
        {"second end -1e300", 0, 10, 1, true, 2, -1e300, 3, DCSweepFault::SecondAway},
        {"0 to 10 by -1", 0, 10, -1, false, 2, 8, 3, DCSweepFault::FirstAway},
        {"second 8 to 2 by 3", 0, 10, 1, true, 8, 2, 3, DCSweepFault::SecondAway},
        {"1000 curves of 10001 points", 0, 1e4, 1, true, 0, 999, 1, DCSweepFault::TooManyPoints},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CAnalysisParameters v = Sweep("out in", c.nested);
        v.mV1init = c.v1init;
        v.mV1fin = c.v1fin;
        v.mV1delta = c.v1delta;
        v.mV2init = c.v2init;
        v.mV2fin = c.v2fin;
        v.mV2delta = c.v2delta;
        EXPECT_EQ(CheckDCSweepRanges(v), c.fault);
        const std::string lines = Str(DCSweepLines(v, kSources));
        EXPECT_LT(lines.size(), 500u) << lines.substr(0, 500);
        if (c.fault != DCSweepFault::SecondAway) {
            EXPECT_EQ(lines.find("*#let "), std::string::npos) << lines.substr(0, 500);
        }
        EXPECT_EQ(lines.substr(0, 8), ".dc vin ");
    }
}

TEST(DCSweepLines, TheLimitsThemselvesPass)
{
    const struct {
        double v1fin, v1delta;
        bool nested;
        double v2fin, v2delta;
        DCSweepFault fault;
    } cases[] = {
        {1e7 - 1, 1, false, 8, 3, DCSweepFault::Plottable},         // 10,000,000 points
        {1e7, 1, false, 8, 3, DCSweepFault::FirstTooLong},
        {10, 1, true, 2 + 999 * 0.5, 0.5, DCSweepFault::Plottable},  // 1000 curves
        {10, 1, true, 2 + 1000 * 0.5, 0.5, DCSweepFault::SecondTooMany},
        {1e4 - 1, 1, true, 2 + 999, 1, DCSweepFault::Plottable},     // 10,000 points by 1000 curves
        {0, 1, true, 2, 3, DCSweepFault::Plottable},                 // one point, one curve
        {-0.0, -1, false, 2, 3, DCSweepFault::Plottable},            // no step at all is not away
    };
    for (const auto& c : cases) {
        CAnalysisParameters v = Sweep("out", c.nested);
        v.mV1init = 0;
        v.mV1fin = c.v1fin;
        v.mV1delta = c.v1delta;
        v.mV2init = 2;
        v.mV2fin = c.v2fin;
        v.mV2delta = c.v2delta;
        EXPECT_EQ(CheckDCSweepRanges(v), c.fault) << c.v1fin << " " << c.v2fin;
    }
    // At the limit the curves are cut as ever: the last one starts at 999 * 10.
    CAnalysisParameters v = Sweep("out", true);
    v.mV2init = 0;
    v.mV2fin = 999;
    v.mV2delta = 1;
    v.mV1fin = 9;
    EXPECT_NE(Str(DCSweepLines(v, kSources)).find("*#let vg:1e+03 = out[9990,9999]\n"), std::string::npos);
}

TEST(DCSweepLines, CurveNamesHaveTwoSignificantDigitsAndSoftHyphens)
{
    const struct {
        double value;
        std::string name;
    } cases[] = {
        {2, "vg:2 "},
        {1.11, "vg:1.1 "},
        {1.14, "vg:1.1 "},
        {1000, "vg:1e+03 "},
        {-1.5, "vg:" + kSoftHyphen + "1.5 "},
        {1e-5, "vg:1e" + kSoftHyphen + "05 "},
        {-2e-7, "vg:" + kSoftHyphen + "2e" + kSoftHyphen + "07 "},
        {0.25, "vg:0.25 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Str(DCCurveName(W("vg"), c.value)), c.name) << c.value;
}

// A source at each end of two equal resistors: out is the mean of v1 and v2.
class DCSweepRun : public NetlistSheetTest {
protected:
    wxString deck;

    void PlaceTwoSources()
    {
        CDrawMethod* v1 = PlaceSpicePart(sheet, res, 100, 300, "V1", "V", "dc 0");
        CDrawMethod* r1 = PlaceSpicePart(sheet, res, 300, 100, "R1", "R", "1k");
        CDrawMethod* r2 = PlaceSpicePart(sheet, res, 500, 100, "R2", "R", "1k");
        CDrawMethod* v2 = PlaceSpicePart(sheet, res, 700, 300, "V2", "V", "dc 0");
        Wire(sheet, Pins(v1)[0], Pins(r1)[0]);
        Label(sheet, Pins(r1)[0], "in");
        Wire(sheet, Pins(r1)[1], Pins(r2)[0]);
        Label(sheet, Pins(r2)[0], "out");
        Wire(sheet, Pins(r2)[1], Pins(v2)[0]);
        Label(sheet, Pins(v2)[0], "g");
        Power(sheet, Pins(v1)[1], "0");
        Power(sheet, Pins(v2)[1], "0");
    }
    int Run(const AnalysisDialog& dialog)
    {
        CSpiceDeckWriter writer(&sheet);
        deck = folder.File(wxS("dc.cir"));
        const int result = RunAnalysis(writer, DCAnalysis(), design, deck, dialog);
        findings = writer.GetFindings();
        return result;
    }
    std::vector<CDeckFinding> findings;
};

TEST_F(DCSweepRun, TheNestedSweepMatchesItsGoldenDeckAndNgspiceAgreesWithTheHandCalculation)
{
    PlaceTwoSources();
    CAnalysisLists offered;
    ASSERT_EQ(Run([&](CAnalysisParameters& v, const CAnalysisLists& lists) {
                  offered = lists;
                  EXPECT_EQ(Str(v.msEDIT7), "in out g ");  // "none" became the label list
                  v.mCHECK1 = 1;
                  v.miCombo1 = 0;
                  v.miCombo2 = 1;
                  v.msEDIT7 = W("out");
                  return true;
              }),
              0);
    EXPECT_EQ(offered.sources, (std::vector<wxString>{W("v1"), W("v2")}));
    EXPECT_EQ(sheet.GetOptions().mCHECK1, 1);
    EXPECT_EQ(Str(sheet.GetOptions().msEDIT7), "out");
    const std::string text = ReadText(deck);
    ExpectSpiceGolden(text, "two-sources.dc-nested.cir");
    ExpectSimulatorTakes(deck);

    // The curves printed: curve v2:<b> at point k of the first sweep is (k + b) / 2.
    std::string printing = text;
    printing.insert(printing.rfind(".end\n"), "*#print v2:2 v2:5 v2:8\n");
    WriteBytes(deck, printing);
    const SimulatorRun run = RunNgspice(deck);
    const std::regex row(R"(^\s*(\d+)\s+\S+\s+(\S+)\s+(\S+)\s+(\S+)\s*$)");
    int rows = 0;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, row))
            continue;
        const int k = std::stoi(m[1]);
        const double bases[] = {2, 5, 8};
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(std::stod(m[static_cast<std::size_t>(c) + 2]), (k + bases[c]) / 2, 1e-6) << line;
        ++rows;
    }
    EXPECT_EQ(rows, 11) << run.output;
}

TEST_F(DCSweepRun, OneSourceSweepRunsInNgspice)
{
    PlaceTwoSources();
    ASSERT_EQ(Run([](CAnalysisParameters& v, const CAnalysisLists&) {
                  v.mCHECK1 = 0;
                  v.miCombo1 = 1;
                  v.msEDIT7 = W("out in\r\ni(v1)");
                  return true;
              }),
              0);
    const std::string text = ReadText(deck);
    EXPECT_NE(text.find("** Commands\n.dc v2 0.000000e+00 1.000000e+01 1.000000e+00 \n*#run\n"
                        "*#plot out in xlabel 'Вариация v2'\n*#plot i(v1) xlabel 'Вариация v2'\n.end\n"),
              std::string::npos)
        << text;
    ExpectSimulatorTakes(deck);
}

TEST_F(DCSweepRun, ADeckWithoutSourcesIsRefusedBeforeTheDialog)
{
    CDrawMethod* r1 = PlaceSpicePart(sheet, res, 300, 100, "R1", "R", "1k");
    Power(sheet, Pins(r1)[1], "0");
    bool asked = false;
    EXPECT_EQ(Run([&](CAnalysisParameters&, const CAnalysisLists&) { return asked = true; }), -1);
    EXPECT_FALSE(asked);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(Str(findings[0].text), "В схеме нет независимых источников: варьировать нечего.");
    EXPECT_TRUE(messages.Messages().empty());
    const std::string text = ReadText(deck);
    EXPECT_EQ(text.substr(text.size() - 17), "** Commands\n.end\n");
}

TEST_F(DCSweepRun, ACancelledDialogLeavesTheEndRightAfterTheCommandsLine)
{
    PlaceTwoSources();
    sheet.GetOptions().mV1fin = 4;
    EXPECT_EQ(Run([](CAnalysisParameters& v, const CAnalysisLists&) {
                  v.mV1fin = 99;
                  return false;
              }),
              -1);
    EXPECT_EQ(sheet.GetOptions().mV1fin, 4);
    const std::string text = ReadText(deck);
    EXPECT_EQ(text.substr(text.size() - 17), "** Commands\n.end\n");
}

}  // namespace
