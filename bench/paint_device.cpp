// Painting on the real device (a wxMemoryDC: cairo and pango), beside the same
// paints on the recording device: a sheet of 500 resistors with their fields fitted
// to 4000 x 3000 pixels, the sheet's frame and title block at that size, and a full
// repaint of a dense sheet (500 symbols, 1500 wires) at 100 % in a 1920 x 1080 window.
// With PELMAR_BENCH_PICTURES set to a folder, each real-device scene also saves what
// it drew there as NAME.png, so that a change of the device can be checked to draw
// the same (compare -metric AE before.png after.png).
#include <benchmark/benchmark.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cstdlib>

#include "DesignGenerator.h"
#include "SymbolSheetSupport.h"
#include "WxBenchMain.h"

#include "model/Context.h"
#include "model/RecordingDevice.h"
#include "model/WxDrawDevice.h"
#include "objects/ObjectFactory.h"
#include "symbols/SymbolLibrary.h"

namespace {

struct Sheets {
    Sheets()
    {
        RegisterSymbolLibrary(CObjectFactory::Get());
        bench::Grid grid = bench::DenseSheetGrid();
        grid.amplifierEvery = 0;
        bench::PlaceSymbols(resistors, bench::AddDefinitions(resistors), 500, grid);
        bench::FillDenseSheet(dense, bench::DesignSize{}, 1);
    }
    CTavrinDoc resistors{nullptr};
    CTavrinDoc dense{nullptr};
};

Sheets& TheSheets()
{
    static Sheets s;
    return s;
}

// The transform that fits the whole sheet into width x height with a 10-pixel margin.
CTransform Fitted(CTavrinDoc& sheet, int width, int height)
{
    const CSize size = sheet.GetDetails().GetSheetSize();
    const double zoom = std::min((width - 20.0) / size.cx, (height - 20.0) / size.cy);
    CTransform transform;
    transform.SetZoom(zoom);
    transform.SetOriginXY(-10 / zoom, -10 / zoom);
    return transform;
}

CTransform Actual()
{
    CTransform transform;
    transform.SetZoom(1.0);
    transform.SetOriginXY(-10, -10);
    return transform;
}

enum What { Objects = 1, Details = 2, Clear = 4 };

void PaintSheet(CDrawDevice& device, CTavrinDoc& sheet, const CTransform& transform, int what)
{
    CContext dc(&device, transform);
    if (what & Objects)
        for (CDrawingObject* o : sheet.GetObjects())
            o->Paint(dc, PAINT_NORMAL);
    if (what & Details)
        sheet.DrawDetails(dc);
}

void SavePicture(const wxBitmap& bitmap, const char* name)
{
    const char* folder = std::getenv("PELMAR_BENCH_PICTURES");
    if (folder && *folder)
        bitmap.SaveFile(wxString::Format("%s/%s.png", folder, name), wxBITMAP_TYPE_PNG);
}

void OnDevice(benchmark::State& state, CTavrinDoc& sheet, int width, int height, const CTransform& transform, int what,
              const char* name)
{
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    {
        // A repaint is timed: the first paint of a session also builds the fonts.
        CWxDrawDevice device(memory);
        PaintSheet(device, sheet, transform, what);
    }
    memory.SelectObject(wxNullBitmap);
    SavePicture(bitmap, name);
    memory.SelectObject(bitmap);
    for (auto _ : state) {
        if (what & Clear)
            memory.Clear();
        CWxDrawDevice device(memory);
        PaintSheet(device, sheet, transform, what);
    }
}

void OnRecording(benchmark::State& state, CTavrinDoc& sheet, const CTransform& transform, int what)
{
    for (auto _ : state) {
        CRecordingDevice device;
        PaintSheet(device, sheet, transform, what);
        benchmark::DoNotOptimize(device.Records().size());
    }
}

// Which sheet, in how large a picture, at which transform, drawing what.
struct Scene {
    const char* name;
    CTavrinDoc& (*sheet)();
    int width, height;
    bool fitted;   // otherwise at 100 %
    int what;
};

CTavrinDoc& Resistors() { return TheSheets().resistors; }
CTavrinDoc& Dense() { return TheSheets().dense; }

const Scene kResistors500{"Resistors500", Resistors, 4000, 3000, true, Objects};
const Scene kFrameAndTitleBlock{"FrameAndTitleBlock", Resistors, 4000, 3000, true, Details};
const Scene kDenseSheetRepaint{"DenseSheetRepaint", Dense, 1920, 1080, false, Objects | Details | Clear};

CTransform TransformOf(const Scene& scene)
{
    return scene.fitted ? Fitted(scene.sheet(), scene.width, scene.height) : Actual();
}

void BM_Device(benchmark::State& state, const Scene& scene)
{
    OnDevice(state, scene.sheet(), scene.width, scene.height, TransformOf(scene), scene.what, scene.name);
}

void BM_Recording(benchmark::State& state, const Scene& scene)
{
    OnRecording(state, scene.sheet(), TransformOf(scene), scene.what & ~Clear);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Device, Resistors500, kResistors500)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recording, Resistors500, kResistors500)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Device, FrameAndTitleBlock, kFrameAndTitleBlock)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recording, FrameAndTitleBlock, kFrameAndTitleBlock)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Device, DenseSheetRepaint, kDenseSheetRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recording, DenseSheetRepaint, kDenseSheetRepaint)->Unit(benchmark::kMillisecond);
PELMAR_WX_BENCHMARK_MAIN();
