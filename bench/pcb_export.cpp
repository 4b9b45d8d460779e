// The PCB netlist and the parts list of the generated 5,000-part design, each
// the whole command after its dialog: connectivity (for the netlist), the
// list, the text and the file.
#include <benchmark/benchmark.h>

#include <wx/filename.h>

#include "RingDesign.h"
#include "netlist/NetList.h"
#include "netlist/PartsList.h"
#include "netlist/PcbNetlist.h"

namespace {

wxString OutputPath(const char* name) { return wxFileName::GetTempDir() + wxS("/pelmar-bench-") + name; }

void BM_PadsNetlist(benchmark::State& state)
{
    const auto design = bench::MakeRing(static_cast<int>(state.range(0)), 10);
    const wxString path = OutputPath("board.net");
    for (auto _ : state) {
        CNetList netlist;
        if (!netlist.WritePcbNetlist(PCB_FORMAT_PADS, *design, path))
            state.SkipWithError("the netlist could not be written");
    }
    wxRemoveFile(path);
}
BENCHMARK(BM_PadsNetlist)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_PartsList(benchmark::State& state)
{
    const auto design = bench::MakeRing(static_cast<int>(state.range(0)), 10);
    const wxString path = OutputPath("parts.csv");
    for (auto _ : state) {
        CPartsList list;
        list.Build(true, true, false, true, *design, PARTS_LIST_CSV);
        if (!list.WriteFile(PARTS_LIST_CSV, path))
            state.SkipWithError("the parts list could not be written");
    }
    wxRemoveFile(path);
}
BENCHMARK(BM_PartsList)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
