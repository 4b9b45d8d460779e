// Paints a sheet of 10,000 wires (a grid of horizontal and vertical runs, some
// buses and graphic lines among them) through a drawing context on the
// recording device, as the view does for every repaint.
#include <benchmark/benchmark.h>

#include "RecordedPaint.h"
#include "objects/DrawLine.h"
#include "objects/TavrinDoc.h"

namespace {

void FillSheet(CTavrinDoc& sheet, int count)
{
    for (int i = 0; i < count; ++i) {
        const int kind = i % 50 == 0 ? KIND_BUS : (i % 97 == 0 ? KIND_LINE : KIND_WIRE);
        auto* line = new CDrawLine(&sheet, kind);
        const double x = (i % 100) * 15.0;
        const double y = (i / 100) * 10.0;
        line->a = CDoublePoint(x, y);
        line->b = i % 2 ? CDoublePoint(x + 10.0, y) : CDoublePoint(x, y + 8.0);
        sheet.Add(std::unique_ptr<CDrawingObject>(line));
    }
}

void BM_PaintWires(benchmark::State& state)
{
    CTavrinDoc sheet(nullptr);
    FillSheet(sheet, static_cast<int>(state.range(0)));
    CTransform transform;
    transform.SetZoom(0.9);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::RecordedPaint(sheet, transform));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_PaintWires)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
