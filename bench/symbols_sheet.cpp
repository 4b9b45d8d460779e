// A sheet of placed symbols (a two-pin resistor and a dual op amp with hidden
// power pins, in all eight orientations): painted as the view paints it, its
// connection points gathered as the netlist and the junction upkeep gather
// them, and read back from its XML form as opening a design does.
#include <benchmark/benchmark.h>

#include <vector>

#include "model/Context.h"
#include "model/RecordingDevice.h"
#include "model/StreamMemory.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/DrawPolygon.h"
#include "objects/DrawSquare.h"
#include "objects/ObjectFactory.h"
#include "objects/TavrinDoc.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/DrawMethod.h"
#include "symbols/DrawPin.h"
#include "symbols/ListOfSymbols.h"
#include "symbols/SymbolLibrary.h"

namespace {

CDrawPin* Pin(CTavrinDoc& sheet, double x, double y, int direction, int part, int shape)
{
    auto* pin = new CDrawPin(&sheet);
    pin->a = CDoublePoint(x, y);
    pin->SetDirection(direction);
    pin->SetPart(part);
    pin->SetShape(shape);
    pin->SetNumber(wxString::Format(wxS("%d"), part * 3 + 1));
    pin->placing = 0;
    pin->UpdateBox();
    return pin;
}

short AddDefinition(CTavrinDoc& sheet, const wxString& name, int ppp, SymbolDrawing drawing)
{
    auto* symbol = new CDesignFileSymbol;
    symbol->m_name = name;
    symbol->m_reference = wxS("U?");
    symbol->SetPartsPerPackage(static_cast<BYTE>(ppp));
    symbol->SetSheet(&sheet);
    std::vector<SymbolDrawing> drawings;
    drawings.push_back(std::move(drawing));
    symbol->SetPartDrawings(std::move(drawings), false);
    return ListOfSymbols::AddSymbol(sheet.GetOptions(), symbol, -1);
}

void FillSheet(CTavrinDoc& sheet, int count)
{
    auto* body = new CDrawSquare(&sheet, KIND_RECTANGLE);
    body->a = CDoublePoint(-40, -5);
    body->b = CDoublePoint(-10, 5);
    const short resistor = AddDefinition(
        sheet, wxS("RES"), 1,
        {body, Pin(sheet, -50, 0, CDrawPin::DIR_RIGHT, 0, 0), Pin(sheet, 0, 0, CDrawPin::DIR_LEFT, 0, 0)});
    auto* triangle = new CDrawPolygon(&sheet);
    triangle->a = CDoublePoint(-80, -80);
    triangle->SetVertices({{0, 0, 0, 0}, {0, 80, 0, 0}, {60, 40, 0, 0}, {0, 0, 0, 0}});
    SymbolDrawing opamp{triangle};
    for (int part = 0; part < 2; ++part) {
        opamp.push_back(Pin(sheet, -100, -60, CDrawPin::DIR_RIGHT, part, 0));
        opamp.push_back(Pin(sheet, -100, -20, CDrawPin::DIR_RIGHT, part, 0));
        opamp.push_back(Pin(sheet, 0, -40, CDrawPin::DIR_LEFT, part, 0));
    }
    opamp.push_back(Pin(sheet, -60, -90, CDrawPin::DIR_DOWN, 0, CDrawPin::SHAPE_POWER));
    opamp.push_back(Pin(sheet, -60, 10, CDrawPin::DIR_UP, 0, CDrawPin::SHAPE_POWER));
    const short amplifier = AddDefinition(sheet, wxS("LM358"), 2, std::move(opamp));

    for (int i = 0; i < count; ++i) {
        auto* symbol = new CDrawMethod(&sheet, i % 3 == 0 ? amplifier : resistor, i % 8);
        symbol->placing = 0;
        symbol->Offset((i % 50) * 150.0, (i / 50) * 150.0);
        symbol->SetReferenceNumber(i + 1);
        sheet.Add(std::unique_ptr<CDrawingObject>(symbol));
    }
}

struct SymbolSheet {
    SymbolSheet()
    {
        RegisterSymbolLibrary(CObjectFactory::Get());
        FillSheet(sheet, kSymbols);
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
    for (auto _ : state) {
        CRecordingDevice device;
        CContext dc(&device, transform);
        for (CDrawingObject* o : sheet.GetObjects())
            o->Paint(dc, PAINT_NORMAL);
        benchmark::DoNotOptimize(device.Records().size());
    }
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
