// Connectivity and rules check of a generated design: a ring of resistors
// spread over sheets, joined by wires on a sheet and by labels from sheet to
// sheet. The time per part should stay flat as the design grows.
//
// Then the outputs that start from the connectivity, on the generated design
// of the deck benchmarks (sheets of 500 resistors and dual op amps, 1,500
// wires each; 5,000 and 50,000 parts): the rules check, the PADS netlist and
// the SPICE deck each alone on a new design state, and the three one after
// the other on one state (/step:3), as the editor runs them on an unchanged
// design. With /kept:1 the connectivity was built before the runs: what is
// timed is each output's own work.
#include <benchmark/benchmark.h>

#include <wx/filename.h>

#include "DeckDesign.h"
#include "DesignState.h"
#include "RingDesign.h"
#include "netlist/NetList.h"
#include "netlist/PcbNetlist.h"
#include "netlist/RulesCheck.h"
#include "netlist/SpiceDeckWriter.h"

namespace {

using bench::MakeRing;

void BM_Connectivity(benchmark::State& state)
{
    const int parts = static_cast<int>(state.range(0));
    const auto design = MakeRing(parts, static_cast<int>(state.range(1)));
    std::size_t nets = 0;
    for (auto _ : state) {
        CNetList netlist;
        netlist.Build(*design);
        nets = netlist.GetNets().size();
        benchmark::DoNotOptimize(nets);
    }
    state.counters["nets"] = static_cast<double>(nets);
    state.counters["per_part"] =
        benchmark::Counter(static_cast<double>(parts), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_Connectivity)->Args({5000, 10})->Args({50000, 10})->Args({5000, 100})->Args({50000, 100})->Unit(benchmark::kMillisecond);

void BM_RulesCheck(benchmark::State& state)
{
    const int parts = static_cast<int>(state.range(0));
    const auto design = MakeRing(parts, static_cast<int>(state.range(1)));
    int findings = 0;
    for (auto _ : state) {
        bench::NewDesignState(*design);
        CRulesCheck check;
        findings = check.Run(*design);
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = findings;
}
BENCHMARK(BM_RulesCheck)->Args({5000, 10})->Unit(benchmark::kMillisecond);

enum Step : int { STEP_CHECK = 0, STEP_PADS = 1, STEP_DECK = 2, STEP_ALL = 3 };

void BM_Outputs(benchmark::State& state)
{
    const int step = static_cast<int>(state.range(0));
    const bool kept = state.range(2) != 0;
    const auto design = bench::MakeDeckDesign(static_cast<int>(state.range(1)) / 500);
    const wxString stem = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + wxS("/pelmar-outputs"));
    const wxString board = stem + wxS(".net"), deck = stem + wxS(".cir");
    int findings = 0;
    if (kept) {
        CNetList nets;
        nets.BuildOrReuse(*design);
    }
    for (auto _ : state) {
        if (!kept)
            bench::NewDesignState(*design);
        if (step == STEP_CHECK || step == STEP_ALL) {
            CRulesCheck check;
            findings = check.Run(*design);
        }
        if (step == STEP_PADS || step == STEP_ALL) {
            CNetList netlist;
            if (!netlist.WritePcbNetlist(PCB_FORMAT_PADS, *design, board))
                state.SkipWithError("the netlist could not be written");
        }
        if (step == STEP_DECK || step == STEP_ALL) {
            CSpiceDeckWriter writer(design->GetSheet(0));
            if (!writer.WriteSpiceDeck(*design, deck))
                state.SkipWithError("the deck could not be written");
            writer.FinishSpiceDeck(false);
        }
        // The check's markers go, so that every run meets the same sheets.
        state.PauseTiming();
        for (CTavrinDoc* sheet : design->GetSheets())
            sheet->RemoveErrorMarkers();
        state.ResumeTiming();
    }
    state.counters["findings"] = findings;
    for (const wxString& file : {board, deck, stem + wxS(".tst"), stem})
        if (wxFileExists(file))
            wxRemoveFile(file);
}
BENCHMARK(BM_Outputs)
    ->ArgNames({"step", "parts", "kept"})
    ->ArgsProduct({{STEP_CHECK, STEP_PADS, STEP_DECK, STEP_ALL}, {5000, 50000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
