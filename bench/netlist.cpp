// Connectivity and rules check of a generated design: a ring of resistors
// spread over sheets, joined by wires on a sheet and by labels from sheet to
// sheet. The time per part should stay flat as the design grows.
#include <benchmark/benchmark.h>

#include "RingDesign.h"
#include "netlist/NetList.h"
#include "netlist/RulesCheck.h"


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
        CRulesCheck check;
        findings = check.Run(*design);
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = findings;
}
BENCHMARK(BM_RulesCheck)->Args({5000, 10})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
