// A sheet of placed symbols (a two-pin resistor and a dual op amp with hidden
// power pins, in all eight orientations): painted as the view paints it, its
// connection points gathered as the netlist and the junction upkeep gather
// them, and read back from its XML form as opening a design does.
#include <benchmark/benchmark.h>

#include <vector>

#include "RecordedPaint.h"
#include "SymbolSheetSupport.h"

#include "model/StreamMemory.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/ObjectFactory.h"
#include "symbols/SymbolLibrary.h"

namespace {

struct SymbolSheet {
    SymbolSheet()
    {
        RegisterSymbolLibrary(CObjectFactory::Get());
        bench::PlaceSymbols(sheet, bench::AddDefinitions(sheet), kSymbols, bench::Grid{});
    }
    static constexpr int kSymbols = 5000;
    CTavrinDoc sheet{nullptr};
};

SymbolSheet& Sheet()
{
    static SymbolSheet s;
    return s;
}

void BM_PaintSymbols(benchmark::State& state)
{
    CTavrinDoc& sheet = Sheet().sheet;
    CTransform transform;
    transform.SetZoom(0.9);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::RecordedPaint(sheet, transform));
    state.SetItemsProcessed(state.iterations() * SymbolSheet::kSymbols);
}

void BM_ConnectionPoints(benchmark::State& state)
{
    CTavrinDoc& sheet = Sheet().sheet;
    for (auto _ : state) {
        double sum = 0;
        for (CDrawingObject* o : sheet.GetObjects()) {
            o->Offset(0, 0);  // empties the instance's cache: every point is worked out again
            o->ForEachConnectionPoint([&](const CDoublePoint& p) { sum += p.x; });
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * SymbolSheet::kSymbols);
}

void BM_LoadSymbolSheet(benchmark::State& state)
{
    CStreamMemory written;
    {
        CXMLWriter writer(&written);
        Sheet().sheet.WriteXmlAll(writer, true, false);
    }
    CStreamMemory s;
    s.GetData() = written.GetData();
    for (auto _ : state) {
        s.SetPosition(0);
        CTavrinDoc loaded(nullptr);
        CXMLReader reader(&s);
        benchmark::DoNotOptimize(loaded.LoadXml(reader, false));
    }
    state.SetItemsProcessed(state.iterations() * SymbolSheet::kSymbols);
    state.counters["doc_MB"] = static_cast<double>(written.GetData().size()) / 1e6;
}

}  // namespace

BENCHMARK(BM_PaintSymbols)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectionPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSymbolSheet)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
