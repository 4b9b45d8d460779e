// The SPICE deck of the generated design of 5,000 placed symbols (10 sheets
// of resistors and dual op amps with hidden supply pins, wires between):
// connectivity, template expansion of every part and writing the file; then
// the whole run of each analysis (body, check, the values as stored, lines).
// Every run starts on a new state of the design (nothing built before counts),
// except the deck of an unchanged design.
#include <benchmark/benchmark.h>

#include <wx/filename.h>

#include <cstdio>
#include <memory>

#include "DeckDesign.h"
#include "DesignState.h"
#include "netlist/SpiceAnalysisRun.h"
#include "netlist/SpiceDeckWriter.h"

namespace {

std::unique_ptr<CTavrinMultiDoc> MakeDesign() { return bench::MakeDeckDesign(); }

// /fresh:1 starts every run on a new design state; /fresh:0 writes the deck
// of an unchanged design, whose connectivity is kept (as after the rules
// check or an earlier deck).
void BM_SpiceDeck(benchmark::State& state)
{
    const bool fresh = state.range(0) != 0;
    const auto design = MakeDesign();
    const wxString stem = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + wxS("/pelmar-deck"));
    const wxString path = stem + wxS(".cir");
    double bytes = 0;
    int reportLines = 0;
    for (auto _ : state) {
        if (fresh)
            bench::NewDesignState(*design);
        CSpiceDeckWriter nets(design->GetSheet(0));
        if (!nets.WriteSpiceDeck(*design, path)) {
            state.SkipWithError("the deck could not be written");
            break;
        }
        nets.FinishSpiceDeck(false);
        reportLines = nets.GetReportErrorCount();
    }
    bytes = wxFileName(path).GetSize().ToDouble();
    wxRemoveFile(path);
    wxRemoveFile(path.BeforeLast('.') + wxS(".tst"));
    wxRemoveFile(stem);
    state.counters["deck_kB"] = bytes / 1e3;
    // A design without faults: the check report lists nothing.
    state.counters["report_lines"] = reportLines;
}
BENCHMARK(BM_SpiceDeck)->ArgName("fresh")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

const CSpiceAnalysis& (*const kAnalyses[])() = {&TranAnalysis, &ACAnalysis,  &OPAnalysis,  &DCAnalysis,
                                                &KNIAnalysis,  &DFTAnalysis, &FFTAnalysis, &HilAnalysis};

void BM_AnalysisDeck(benchmark::State& state)
{
    const auto design = MakeDesign();
    const wxString stem = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + wxS("/pelmar-analysis"));
    const wxString path = stem + wxS(".cir");
    // The simulator's folder with the sub-circuit the op amps include.
    const wxString folder = stem + wxS("-sim");
    wxFileName::Mkdir(folder);
    if (FILE* model = std::fopen((folder + wxS("/opamp.sc")).fn_str(), "w")) {
        std::fputs(".subckt opamp 1 2 3 4 5\nR1 1 2 1meg\n.ends\n", model);
        std::fclose(model);
    }
    const CSpiceAnalysis& analysis = kAnalyses[state.range(0)]();
    // The values as stored; nothing is started.
    CSpiceAnalysisRun::Answers answers;
    answers.values = [](CAnalysisParameters&, const CAnalysisLists&) { return true; };
    for (auto _ : state) {
        bench::NewDesignState(*design);
        CSpiceDeckWriter nets(design->GetSheet(0));
        nets.SetSimulator(CSimulatorPlace::In(folder));
        if (CSpiceAnalysisRun(nets, answers).Run(*design, {path}, analysis) != 0) {
            state.SkipWithError("the analysis deck was not completed");
            break;
        }
    }
    wxRemoveFile(path);
    wxRemoveFile(path.BeforeLast('.') + wxS(".tst"));
    wxRemoveFile(folder + wxS("/opamp.sc"));
    wxRmdir(folder);
    wxRemoveFile(stem);
}
BENCHMARK(BM_AnalysisDeck)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
