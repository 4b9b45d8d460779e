// The PCB netlist and the parts list, each the whole command after its
// dialog: connectivity (for the netlist), the list, the text and the file
// (written beside, flushed to disk and renamed over the old one, so the
// wall time holds the disk's flush). Two designs of 5,000 parts: a ring of
// resistors joined by wires and labels (/ring), and the generated design of
// the SPICE deck benchmark (10 sheets of resistors and dual op amps with
// hidden supply pins, 1,500 wires a sheet; /generated).
//
// Then opening the generated design of 1,000 parts (two sheets) from its
// file, checking it and writing its PADS netlist, as the export command does
// after an open: /step:0 opens only, /step:1 opens and checks, /step:2 does
// all three.
#include <benchmark/benchmark.h>

#include <wx/filename.h>

#include "DesignGenerator.h"
#include "DesignState.h"
#include "RingDesign.h"
#include "netlist/NetList.h"
#include "netlist/PartsList.h"
#include "netlist/PcbNetlist.h"
#include "netlist/RulesCheck.h"

namespace {

wxString OutputPath(const char* name) { return wxFileName::GetTempDir() + wxS("/pelmar-bench-") + name; }

enum DesignKind : int { RING = 0, GENERATED = 1 };

std::unique_ptr<CTavrinMultiDoc> MakeDesign(benchmark::State& state)
{
    const int parts = static_cast<int>(state.range(1));
    if (state.range(0) == RING)
        return bench::MakeRing(parts, 10);
    RegisterSymbolLibrary(CObjectFactory::Get());
    auto design = std::make_unique<CTavrinMultiDoc>();
    bench::GenerateDesign(*design, bench::DesignSize{10, parts / 10, 1500});
    return design;
}

void DesignArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"design", "parts"});
    b->Args({RING, 5000});
    b->Args({GENERATED, 5000});
    b->Unit(benchmark::kMillisecond);
}

// Times write(design, path), the whole command, from a new state of the
// design each run; the file's size is the counter and the file is removed.
template <class Write>
void TimeWrittenFile(benchmark::State& state, const char* name, const char* failure, Write write)
{
    const auto design = MakeDesign(state);
    const wxString path = OutputPath(name);
    for (auto _ : state) {
        bench::NewDesignState(*design);
        if (!write(*design, path))
            state.SkipWithError(failure);
    }
    state.counters["file_kB"] = wxFileName(path).GetSize().ToDouble() / 1e3;
    wxRemoveFile(path);
}

void BM_PadsNetlist(benchmark::State& state)
{
    TimeWrittenFile(state, "board.net", "the netlist could not be written",
                    [](CTavrinMultiDoc& design, const wxString& path) {
                        CNetList netlist;
                        return netlist.WritePcbNetlist(PCB_FORMAT_PADS, design, path);
                    });
}
BENCHMARK(BM_PadsNetlist)->Apply(DesignArgs);

void BM_PartsList(benchmark::State& state)
{
    TimeWrittenFile(state, "parts.csv", "the parts list could not be written",
                    [](CTavrinMultiDoc& design, const wxString& path) {
                        CPartsList list;
                        list.Build(true, true, false, true, design, PARTS_LIST_CSV);
                        return list.WriteFile(PARTS_LIST_CSV, path);
                    });
}
BENCHMARK(BM_PartsList)->Apply(DesignArgs);

struct DesignFile {
    DesignFile()
    {
        RegisterSymbolLibrary(CObjectFactory::Get());
        path = OutputPath("design-1000.dsn");
        written = bench::WriteGeneratedDesign(path, bench::DesignSize{2, 500, 1500}, nullptr);
    }
    ~DesignFile() { wxRemoveFile(path); }
    wxString path;
    bool written = false;
};

void BM_OpenCheckNetlist(benchmark::State& state)
{
    static DesignFile file;
    const int step = static_cast<int>(state.range(0));
    const wxString board = OutputPath("open-check.net");
    for (auto _ : state) {
        auto design = std::make_unique<CTavrinMultiDoc>();
        if (!file.written || design->LoadDesignFile(file.path) != CTavrinMultiDoc::READ_OK) {
            state.SkipWithError("the generated design did not read cleanly");
            break;
        }
        if (step >= 1) {
            CRulesCheck check;
            benchmark::DoNotOptimize(check.Run(*design));
        }
        if (step >= 2) {
            CNetList netlist;
            if (!netlist.WritePcbNetlist(PCB_FORMAT_PADS, *design, board))
                state.SkipWithError("the netlist could not be written");
        }
        // Closing the design is left out of the time.
        state.PauseTiming();
        design.reset();
        state.ResumeTiming();
    }
    if (wxFileExists(board))
        wxRemoveFile(board);
}
BENCHMARK(BM_OpenCheckNetlist)->ArgName("step")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
