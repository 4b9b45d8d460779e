// Whole decks byte for byte against golden files: each example design with
// each analysis on its stored parameters, and the divider with the analyses'
// parameter variants and simulator options, which also run in ngspice.
// PELMAR_UPDATE_GOLDEN=1 rewrites the files (review the diff).
#include "SpiceTestSupport.h"

using namespace netlist_test;

namespace {

// Pairs the name that goes into a deck's file name, as in "amplifier.tran.cir", with the function
// that gives the analysis to run.
struct Analysis {
    const char* name;
    const CSpiceAnalysis& (*analysis)();
};

// The divider cases pick entries by index, so the order tran, ac, op must stay as it is.
const Analysis kAnalyses[] = {
    {"tran", &TranAnalysis},
    {"ac", &ACAnalysis},
    {"op", &OPAnalysis},
};

class SpiceGolden : public NetlistTest {
protected:
    TempFolder folder;


    // Writes the deck of the analysis with the dialog answering change (the
    // stored values as they are when change is empty); its text.
    std::string Write(CTavrinMultiDoc& design, CTavrinDoc& sheet, const Analysis& analysis, const char* deckName,
                      const std::function<void(CAnalysisParameters&)>& change = {})
    {
        CSpiceDeckWriter nets(&sheet);
        // Kept in deckPath so a caller can hand the same file to ngspice after Write returns; it
        // names the last deck written.
        deckPath = folder.File(W(deckName));
        const int result =
            RunAnalysis(nets, analysis.analysis(), design, deckPath, [&](CAnalysisParameters& values, const CAnalysisLists&) {
                if (change)
                    change(values);
                return true;
            });
        // A nonzero result fails the case, yet the deck is still read and compared.
        EXPECT_EQ(result, 0) << deckName;
        return ReadText(deckPath);
    }
    wxString deckPath;
};

TEST_F(SpiceGolden, EachExampleWithEachAnalysisMatchesItsGoldenDeck)
{
    // Three examples times three analyses gives nine golden files, named like "filter.ac.cir".
    for (const char* example : {"amplifier", "filter", "opamp"}) {
        for (const Analysis& analysis : kAnalyses) {
            const std::string name = std::string(example) + "." + analysis.name + ".cir";
            SCOPED_TRACE(name);
            // A fresh design per file, so nothing one analysis does carries into the next.
            CTavrinMultiDoc design;
            // Only READ_CANNOT_OPEN stops the case; any other load result goes on to writing.
            ASSERT_NE(design.LoadDesignFile(W(PELMAR_SOURCE_DIR) + wxS("/examples/") + W(example) + wxS(".dsn")),
                      CTavrinMultiDoc::READ_CANNOT_OPEN);
            ExpectSpiceGolden(Write(design, *design.GetSheet(0), analysis, name.c_str()), name);
        }
    }
}

TEST_F(SpiceGolden, TheDividerWithEachAnalysisVariantMatchesItsGoldenDeckAndRuns)
{
    // options is applied to the sheet's simulator options before writing, change to the dialog's
    // values during it; the empty lambdas keep the stored values.
    const struct {
        const char* name;
        const Analysis& analysis;
        void (*options)(CAnalysisParameters&);
        void (*change)(CAnalysisParameters&);
    } cases[] = {
        {"divider.tran.cir", kAnalyses[0], [](CAnalysisParameters&) {}, [](CAnalysisParameters&) {}},
        {"divider.tran-tmax-uic.cir", kAnalyses[0],
         [](CAnalysisParameters& o) {
             o.t_TEMP = 50;
             o.t_METHOD = 2;
             o.t_NOOPAC = 1;
             o.t_ITL4 = 100;
         },
         [](CAnalysisParameters& v) {
             v.mTSTOP = 1e-3;
             v.mTSTEP = 1e-5;
             v.mRadioTMAX = 1;
             v.mTMAX = 1e-6;
             v.mRadioIC = 1;
             // The lines are split by "\r\n" as an edit field holds them.
             v.mEDIT5tr = W("in\r\nout i(v1)");
         }},
        {"divider.ac-db-phase.cir", kAnalyses[1], [](CAnalysisParameters&) {},
         [](CAnalysisParameters& v) {
             v.mCombo1 = 2;
             v.mCHECK3ac_Phase = 1;
         }},
        {"divider.ac-log-lin.cir", kAnalyses[1], [](CAnalysisParameters& o) { o.t_RELTOL = 1e-4; },
         [](CAnalysisParameters& v) {
             v.mCombo1 = 1;
             v.mCombo4 = 1;
             v.mF1 = 1;
             v.mCombo2 = 1;
             v.mF2 = 2;
             v.mCombo3 = 2;
             v.mNF = 50;
             v.mEDIT5 = W("out\r\nin out");
         }},
        {"divider.op.cir", kAnalyses[2], [](CAnalysisParameters&) {},
         [](CAnalysisParameters& v) { v.mEDITop1 = W("in out\r\ni(v1)"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTavrinMultiDoc design;
        CTavrinDoc& sheet = *design.GetSheet(0);
        // The divider with source "dc 5 ac 1" and a 1u part as its lower element, which the letter
        // "C" names C1.
        PlaceDivider(sheet, Define(sheet, Definition{}), "dc 5 ac 1", "C", "1u");
        c.options(sheet.GetOptions());
        ExpectSpiceGolden(Write(design, sheet, c.analysis, c.name, c.change), c.name);
        // Relies on deckPath as set by the Write just above.
        ExpectSimulatorTakes(deckPath);
    }
}

}  // namespace
