// Pasting a block of objects onto a sheet and undoing it: the paste reads the
// copied bytes, adds and records every object and drops the block where it
// came from (the junction upkeep runs over it); the undo takes them all out
// again. Two block sizes on two sheet sizes: the cost should follow the block
// and stay flat in the size of the sheet it lands on.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "SymbolSheetSupport.h"

#include "model/StreamClipboard.h"
#include "objects/DrawEditItem.h"
#include "objects/ObjectFactory.h"
#include "objects/SheetClipboard.h"
#include "objects/SheetOwner.h"
#include "symbols/SymbolLibrary.h"

namespace {

class QuietOwner : public CSheetOwner {
public:
    void OnSheetUpdate(int, const doc_invalidrect*) override {}
    void MarkChangedBeside() override { modified = true; }
    void UpdateFrameTitles() override {}
    wxString GetDesignPath() const override { return {}; }
    bool modified = false;
};

// A fifth placed symbols, the rest wires, from the grid's first place on.
void Fill(CTavrinDoc& sheet, int objects, double x0)
{
    bench::Grid grid;
    grid.columns = 100;
    grid.x0 = x0;
    grid.y0 = 200;
    const int symbols = objects / 5;
    bench::PlaceSymbols(sheet, bench::AddDefinitions(sheet), symbols, grid);
    bench::Grid wires = grid;
    wires.dx = 75;
    wires.dy = 75;
    wires.columns = 200;
    bench::PlaceWires(sheet, objects - symbols, wires);
}

struct Target {
    explicit Target(int objects)
    {
        sheet.GetOptions().SetAutoJunc(1);
        sheet.SetGrid(CGridSettings(5, 1));
        Fill(sheet, objects, 0);
        sheet.SetNewUndoLevel();
    }
    QuietOwner owner;
    CTavrinDoc sheet{&owner};
};

Target& TargetOf(int objects)
{
    static std::map<int, std::unique_ptr<Target>> targets;
    auto& target = targets[objects];
    if (!target)
        target = std::make_unique<Target>(objects);
    return *target;
}

// The copied bytes of a block of objects, far to the right of every target's objects.
const std::string& Block(int objects)
{
    static std::map<int, std::string> blocks;
    std::string& bytes = blocks[objects];
    if (bytes.empty()) {
        QuietOwner owner;
        CTavrinDoc source(&owner);
        Fill(source, objects, 100000);
        source.SelectAll();
        CStreamClipboard stream;
        if (WriteSelectionXml(source, stream))
            bytes = std::string(stream.View());
    }
    return bytes;
}

bool PasteAndDrop(CTavrinDoc& sheet, const std::string& bytes)
{
    CStreamClipboard stream;
    stream.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    stream.SetPosition(0);
    if (!PasteSelectionXml(sheet, stream, nullptr) || !sheet.GetTool())
        return false;
    sheet.ToolLButtonDown({0, 0}, {0, 0});
    return true;
}

void Setup()
{
    static const bool registered = [] {
        RegisterSymbolLibrary(CObjectFactory::Get());
        return true;
    }();
    (void)registered;
}

void BM_Paste(benchmark::State& state)
{
    Setup();
    const std::string& bytes = Block(static_cast<int>(state.range(0)));
    CTavrinDoc& sheet = TargetOf(static_cast<int>(state.range(1))).sheet;
    const std::size_t before = sheet.GetObjectCount();
    for (auto _ : state) {
        if (!PasteAndDrop(sheet, bytes))
            state.SkipWithError("the paste failed");
        state.PauseTiming();
        sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
        sheet.Undo(true);
        if (sheet.GetObjectCount() != before)
            state.SkipWithError("the undo left objects behind");
        state.ResumeTiming();
    }
}

void BM_UndoPaste(benchmark::State& state)
{
    Setup();
    const std::string& bytes = Block(static_cast<int>(state.range(0)));
    CTavrinDoc& sheet = TargetOf(static_cast<int>(state.range(1))).sheet;
    const std::size_t before = sheet.GetObjectCount();
    for (auto _ : state) {
        state.PauseTiming();
        if (!PasteAndDrop(sheet, bytes))
            state.SkipWithError("the paste failed");
        sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
        state.ResumeTiming();
        sheet.Undo(true);
        state.PauseTiming();
        if (sheet.GetObjectCount() != before)
            state.SkipWithError("the undo left objects behind");
        state.ResumeTiming();
    }
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"pasted", "sheet"});
    for (int sheet : {5000, 50000})
        for (int pasted : {1000, 5000})
            b->Args({pasted, sheet});
    b->Unit(benchmark::kMillisecond);
    b->Iterations(3);
}

}  // namespace

BENCHMARK(BM_Paste)->Apply(Sizes);
BENCHMARK(BM_UndoPaste)->Apply(Sizes);
BENCHMARK_MAIN();
