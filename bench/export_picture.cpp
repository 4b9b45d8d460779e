// Picture export of a sheet of 5,000 placed symbols (resistors and op amps in
// every orientation) on an A2 sheet at 300 dpi (236 %, 7009 x 4956 pixels): as a
// 24-bit PNG through wx's encoder, as an 8-bit palette PNG and as a BMP
// through ours, painting and encoding included. The BMP (100 MB here) is
// written in one buffer of its known size, so it costs about the painting.
#include <benchmark/benchmark.h>

#include <wx/filename.h>
#include <wx/image.h>

#include "SymbolSheetSupport.h"
#include "WxBenchMain.h"

#include "objects/ObjectFactory.h"
#include "objects/SheetPicture.h"
#include "symbols/SymbolLibrary.h"

namespace {

// A design unit is 1/127 inch.
constexpr int k300DpiPercent = 300 * 100 / 127;

struct ExportSheet {
    ExportSheet()
    {
        RegisterSymbolLibrary(CObjectFactory::Get());
        sheet.GetDetails().SetSheetSize(2970, 2100);
        bench::Grid grid;
        grid.columns = 100;
        grid.dx = 29;
        grid.dy = 41;
        grid.x0 = 20;
        grid.y0 = 20;
        bench::PlaceSymbols(sheet, bench::AddDefinitions(sheet), 5000, grid);
    }
    CTavrinDoc sheet{nullptr};
};

ExportSheet& Sheet()
{
    static ExportSheet s;
    return s;
}

void BM_ExportPng300Dpi(benchmark::State& state)
{
    const wxString path = wxFileName::GetTempDir() + "/pelmar_bench_export.png";
    for (auto _ : state)
        benchmark::DoNotOptimize(Sheet().sheet.ExportPicture(path, k300DpiPercent, false));
    wxRemoveFile(path);
    state.SetItemsProcessed(state.iterations() * 5000);
}

void BM_ExportPalettePng300Dpi(benchmark::State& state)
{
    const wxString path = wxFileName::GetTempDir() + "/pelmar_bench_export8.png";
    for (auto _ : state)
        benchmark::DoNotOptimize(Sheet().sheet.ExportPalettePng(path, k300DpiPercent, false, false));
    wxRemoveFile(path);
    state.SetItemsProcessed(state.iterations() * 5000);
}

void BM_ExportBmp300Dpi(benchmark::State& state)
{
    const wxString path = wxFileName::GetTempDir() + "/pelmar_bench_export.bmp";
    for (auto _ : state)
        benchmark::DoNotOptimize(Sheet().sheet.ExportPicture(path, k300DpiPercent, false));
    wxRemoveFile(path);
    state.SetItemsProcessed(state.iterations() * 5000);
}

void BM_RenderOnly300Dpi(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CSheetPicture(Sheet().sheet).Render(k300DpiPercent, false, CSheetPicture::kMargin));
    state.SetItemsProcessed(state.iterations() * 5000);
}

}  // namespace

BENCHMARK(BM_RenderOnly300Dpi)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportPng300Dpi)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ExportPalettePng300Dpi)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ExportBmp300Dpi)->Unit(benchmark::kMillisecond)->Iterations(2);

PELMAR_WX_BENCHMARK_MAIN();
