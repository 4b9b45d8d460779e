// The select-and-edit tool on sheets of placed symbols, driven through its
// mouse handlers as the view drives it, with the repaint of what each step
// marked stale painted as the view paints it (through the sheet's index):
//  - dragging one op amp with 8 wires attached, per mouse move: the drag
//    step, the junction upkeep and the repaint;
//  - a click that selects one symbol (press and release, the previous one
//    dropped);
//  - the press on that op amp and the first step of its move, which
//    collects what the move stretches and records it for undo;
//  - the drop of that op amp after a move of one grid step: the release and
//    the click on empty paper that ends the move (the moved wires tidied,
//    the junction upkeep with tidying);
//  - a rubber band over 5,000 symbols (the whole of the smaller sheet) and
//    a move of the selection by one grid step, with the repaint after it
//    (where the moved objects' boxes may be measured again);
//  - the undo of that move.
// Each runs on a sheet of 5,000 symbols and on one of 50,000 objects (30,000
// symbols, 20,000 wires beside them): the op amp and its neighbourhood, and
// the band's symbols, are the same on both, so the figures should match.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "SymbolSheetSupport.h"

#include "app/sheet/SheetPainter.h"
#include "model/Context.h"
#include "model/RecordingDevice.h"
#include "objects/DrawEditItem.h"
#include "objects/ObjectFactory.h"
#include "objects/SheetOwner.h"
#include "symbols/SymbolLibrary.h"

namespace {

// Collects the areas the sheet marks stale, as the view's region does.
class DirtyAreas : public CSheetOwner {
public:
    void OnSheetUpdate(int hint, const doc_invalidrect* object) override
    {
        if (hint == HINT_REPAINT_ALL) {
            all = true;
            return;
        }
        if (!object)
            return;
        CDoubleRect r = object->m_rect;
        r.Normalize();
        const double m = object->m_margin;
        areas.emplace_back(r.left - m, r.top - m, r.right + m, r.bottom + m);
    }
    void MarkChangedBeside() override { modified = true; }
    void UpdateFrameTitles() override {}
    wxString GetDesignPath() const override { return {}; }

    // Paints what meets the stale area as the view does (a repaint of
    // everything: the window's area at the sheet's top left), then forgets
    // it; the number of objects painted.
    int Repaint(CTavrinDoc& sheet)
    {
        int painted = 0;
        if (!areas.empty() || all) {
            CRecordingDevice device;
            CTransform transform;
            transform.SetZoom(0.9);
            CContext dc(&device, transform);
            const CDoubleRect window(0, 0, 1280 / 0.9, 1024 / 0.9);
            if (all) {
                painted = PaintSheetObjects(dc, sheet, window);
            } else if (areas.size() > kMaxAreas) {
                // The view's region merges that many rectangles into few.
                CDoubleRect merged = areas.front();
                for (const CDoubleRect& r : areas)
                    merged = merged.Union(r);
                painted = PaintSheetObjects(dc, sheet, merged);
            } else {
                painted = PaintSheetObjects(dc, sheet, areas);
            }
        }
        areas.clear();
        all = false;
        return painted;
    }

    static constexpr std::size_t kMaxAreas = 64;
    std::vector<CDoubleRect> areas;
    bool all = false;
    bool modified = false;
};

constexpr double kPitch = 150.0;
constexpr int kColumns = 50;
// The rubber band takes the first this many symbols.
constexpr int kBandSymbols = 5000;

struct EditSheet {
    // symbols in rows of 50 from (200, 200); wires in rows of their own to
    // the right of them, well apart.
    EditSheet(int symbols, int wires) : symbolCount(symbols)
    {
        RegisterSymbolLibrary(CObjectFactory::Get());
        sheet.GetOptions().SetAutoJunc(1);
        sheet.GetOptions().SetAutoDrag(1);
        sheet.GetViewTransform().SetZoom(0.9);
        sheet.SetGrid(CGridSettings(50, 1));
        bench::Grid grid;
        grid.columns = kColumns;
        grid.x0 = 200;
        grid.y0 = 200;
        bench::PlaceSymbols(sheet, bench::AddDefinitions(sheet), symbols, grid);
        bench::Grid wireGrid;
        wireGrid.columns = 100;
        wireGrid.dx = 60;
        wireGrid.dy = 60;
        wireGrid.x0 = 200 + (kColumns + 10) * kPitch;
        wireGrid.y0 = 200;
        bench::PlaceWires(sheet, wires, wireGrid);
        // The symbol with the most connection points among 100 near the end
        // of the list (far from its front) gets 8 wires, shared out over its
        // points; another symbol two places before it is the second one a
        // click picks. Kinds and turns repeat every 600 symbols (12 rows):
        // the 100 start at a multiple of that, so that every sheet drags the
        // same op amp among the same neighbours.
        constexpr int kRepeat = 600;
        const int from = std::max(0, (symbols / kRepeat - 1) * kRepeat);
        std::vector<CDoublePoint> points;
        int seen = 0;
        std::vector<CDrawingObject*> symbolsOnList;
        for (CDrawingObject* o : sheet.GetObjects())
            if (o->GetKind() == KIND_SYMBOL)
                symbolsOnList.push_back(o);
        for (CDrawingObject* o : symbolsOnList) {
            if (++seen <= from || seen > from + 100)
                continue;
            std::vector<CDoublePoint> mine;
            o->ForEachConnectionPoint([&](const CDoublePoint& p) { mine.push_back(p); });
            if (mine.size() > points.size()) {
                points = mine;
                dragged = o;
            }
        }
        for (int k = 0; dragged && !points.empty() && k < 8; ++k) {
            const CDoublePoint p = points[k % points.size()];
            auto wire = std::make_unique<CDrawLine>(&sheet, KIND_WIRE);
            wire->a = p;
            wire->b = p + CDoublePoint(k % 2 ? -60.0 : 0.0, k % 2 ? 0.0 : 70.0 + k * 5);
            sheet.Add(std::move(wire));
        }
        std::size_t k = 0;
        for (CDrawingObject* o : sheet.GetObjects()) {
            if (o == dragged)
                draggedIndex = k;
            ++k;
        }
        otherIndex = draggedIndex >= 2 ? draggedIndex - 2 : draggedIndex + 2;
        // The band's symbol to press on: the op amp's twin among the first
        // 5,000 (the op amp itself on the smaller sheet).
        bandIndex = draggedIndex - static_cast<std::size_t>(from) +
                    static_cast<std::size_t>(std::min(from, (kBandSymbols / kRepeat - 1) * kRepeat));
        sheet.SetNewUndoLevel();
        areas.all = true;
        areas.Repaint(sheet);
    }

    CDoublePoint Inside(const CDrawingObject* o) const
    {
        // A point of the symbol's body: the middle of its box.
        return CDoublePoint((o->a.x + o->b.x) / 2, (o->a.y + o->b.y) / 2);
    }
    // A point where the tool picks the symbol: its fields and the wires on
    // its pins lie within picking reach of much of its box, and nearer ones win.
    CDoublePoint PickPoint(const CDrawEditItem& tool, CDrawingObject* o) const
    {
        const CDoublePoint middle = Inside(o);
        for (double r = 0; r <= 40; r += 2)
            for (double dx = -r; dx <= r; dx += 2)
                for (double dy : {-r, r})
                    for (const CDoublePoint p : {middle + CDoublePoint(dx, dy), middle + CDoublePoint(dy, dx)})
                        if (tool.HitTest(p) == o)
                            return p;
        return middle;
    }

    DirtyAreas areas;
    CTavrinDoc sheet{&areas};
    // The objects by their place on the list: an undo exchanges every object
    // it restores for its recorded copy, so a pointer would not last.
    CDrawingObject* At(std::size_t index) const
    {
        std::size_t k = 0;
        for (CDrawingObject* o : sheet.GetObjects())
            if (k++ == index)
                return o;
        return nullptr;
    }
    CDrawingObject* Dragged() const { return At(draggedIndex); }

    int symbolCount = 0;
    CDrawingObject* dragged = nullptr;  // while building only
    std::size_t draggedIndex = 0;
    std::size_t otherIndex = 0;
    std::size_t bandIndex = 0;
};

// The sheets, made when first asked for and kept (the larger one takes a
// while to build).
EditSheet& Sheet(int objects)
{
    if (objects >= 50000) {
        static EditSheet large(30000, 20000);
        return large;
    }
    static EditSheet small(5000, 0);
    return small;
}

// Empty paper: above and left of every symbol.
const CDoublePoint kPaper(-500, -500);

// Runs body(e, sheet) on the sheet of that size; the benchmark is skipped
// when the sheet has no symbol to drag.
template <class Body>
void OnReadySheet(benchmark::State& state, int objects, Body body)
{
    EditSheet& e = Sheet(objects);
    if (!e.dragged) {
        state.SkipWithError("no symbol with connection points");
        return;
    }
    body(e, e.sheet);
}

// Where a press picks the op amp (the raw point), that point snapped, and one
// grid step to the right of it; the select tool is put in place to find it.
struct OneStepMove {
    CDoublePoint inside, start, next;
};

OneStepMove MoveOfDragged(EditSheet& e)
{
    CTavrinDoc& sheet = e.sheet;
    auto* tool = sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
    OneStepMove m;
    m.inside = e.PickPoint(*tool, e.Dragged());
    m.start = sheet.GetGrid().SnapPoint(m.inside);
    m.next = m.start + CDoublePoint(sheet.GetGrid().GetStep(), 0);
    return m;
}

// The release at the end of a move and the click on empty paper that drops
// what was moved.
void ReleaseAndDrop(CTavrinDoc& sheet, const CDoublePoint& at)
{
    sheet.ToolLButtonUp(at, at);
    sheet.ToolLButtonDown(kPaper, kPaper);
    sheet.ToolLButtonUp(kPaper, kPaper);
}

// Back to the state before the last edit, the select tool in place and the
// views repainted.
void UndoBack(EditSheet& e)
{
    e.sheet.SelectTool(std::make_unique<CDrawEditItem>(&e.sheet));
    e.sheet.Undo(true);
    e.areas.Repaint(e.sheet);
}

void BM_DragSymbolWithEightWires(benchmark::State& state, int objects)
{
    OnReadySheet(state, objects, [&](EditSheet& e, CTavrinDoc& sheet) {
        auto* tool = sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
        // A press on the symbol's body picks it and starts the move, as in the
        // editor: the tool picks by the raw point, the drag steps by the snapped
        // one. (A Ctrl press beside it would toggle whatever lies there: with
        // symbols every 150 units a neighbour is always within picking reach.)
        CDrawingObject* dragged = e.Dragged();
        const CDoublePoint inside = e.PickPoint(*tool, dragged);
        const CDoublePoint start = sheet.GetGrid().SnapPoint(inside);
        sheet.ToolLButtonDown(start, inside);
        if (sheet.GetSingleSelection() != dragged) {
            state.SkipWithError("the press did not pick the op amp");
            return;
        }
        // The first move collects the drag records; then step to and fro.
        CDoublePoint p = start + CDoublePoint(5, 0);
        sheet.ToolMouseMove(p, p);
        e.areas.Repaint(sheet);
        int step = 0;
        int painted = 0;
        for (auto _ : state) {
            p = start + CDoublePoint(step % 2 ? 5.0 : 10.0, step % 4 < 2 ? 5.0 : 0.0);
            ++step;
            sheet.ToolMouseMove(p, p);
            painted = e.areas.Repaint(sheet);
        }
        state.counters["painted"] = painted;
        sheet.ToolLButtonUp(p, p);
        UndoBack(e);
    });
}

// Clicks two symbols in turn: each press drops the other one and picks this
// one (a step of its own for its panel), the release ends the click.
void BM_ClickSelectsOneSymbol(benchmark::State& state, int objects)
{
    OnReadySheet(state, objects, [&](EditSheet& e, CTavrinDoc& sheet) {
        auto* tool = sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
        const std::size_t indices[2] = {e.draggedIndex, e.otherIndex};
        CDoublePoint raw[2];
        CDoublePoint snapped[2];
        for (int k = 0; k < 2; ++k) {
            raw[k] = e.PickPoint(*tool, e.At(indices[k]));
            snapped[k] = sheet.GetGrid().SnapPoint(raw[k]);
        }
        e.areas.Repaint(sheet);
        int k = 0;
        int painted = 0;
        for (auto _ : state) {
            sheet.ToolLButtonDown(snapped[k], raw[k]);
            sheet.ToolLButtonUp(snapped[k], raw[k]);
            painted = e.areas.Repaint(sheet);
            k = 1 - k;
        }
        state.counters["painted"] = painted;
        const bool picked = sheet.GetSingleSelection() == e.At(indices[1 - k]);
        sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
        e.areas.Repaint(sheet);
        if (!picked)
            state.SkipWithError("the click did not pick the symbol");
    });
}

// The op amp is picked and moved one grid step (not timed); timed are the
// release and the click on empty paper that drops it, with their repaint;
// the move is undone again (not timed).
void BM_DropOfMovedSymbol(benchmark::State& state, int objects)
{
    OnReadySheet(state, objects, [&](EditSheet& e, CTavrinDoc& sheet) {
        std::size_t records = 0;
        for (auto _ : state) {
            state.PauseTiming();
            const OneStepMove m = MoveOfDragged(e);
            sheet.ToolLButtonDown(m.start, m.inside);
            sheet.ToolMouseMove(m.next, m.next);
            e.areas.Repaint(sheet);
            const std::size_t level = sheet.GetCurrentUndoLevel();
            state.ResumeTiming();
            ReleaseAndDrop(sheet, m.next);
            e.areas.Repaint(sheet);
            state.PauseTiming();
            records = sheet.GetUndoLevel(level).m_records.size();
            UndoBack(e);
            state.ResumeTiming();
        }
        state.counters["records"] = static_cast<double>(records);
    });
}

// Timed: the press that picks the op amp and the first move step with their
// repaint. Not timed: the release, the drop and the undo of the move.
void BM_PressAndFirstStep(benchmark::State& state, int objects)
{
    OnReadySheet(state, objects, [&](EditSheet& e, CTavrinDoc& sheet) {
        std::size_t records = 0;
        for (auto _ : state) {
            state.PauseTiming();
            const OneStepMove m = MoveOfDragged(e);
            e.areas.Repaint(sheet);
            const std::size_t level = sheet.GetCurrentUndoLevel() + 1;
            state.ResumeTiming();
            sheet.ToolLButtonDown(m.start, m.inside);
            sheet.ToolMouseMove(m.next, m.next);
            e.areas.Repaint(sheet);
            state.PauseTiming();
            records = sheet.GetUndoLevel(level).m_records.size();
            ReleaseAndDrop(sheet, m.next);
            UndoBack(e);
            state.ResumeTiming();
        }
        state.counters["records"] = static_cast<double>(records);
    });
}

// Band from above left of the first 5,000 symbols to below right of them,
// then a press on a selected symbol and a move of one grid step.
void BandAndMove(CTavrinDoc& sheet, const EditSheet& e)
{
    const CDoublePoint from(0, 0);
    const CDoublePoint to(200 + (kColumns + 1) * kPitch, 200 + (kBandSymbols / kColumns - 1) * kPitch + 40);
    sheet.ToolLButtonDown(from, from);
    sheet.ToolMouseMove(to, to);
    sheet.ToolLButtonUp(to, to);
    const CDoublePoint inside = e.Inside(e.At(e.bandIndex));
    const CDoublePoint on = sheet.GetGrid().SnapPoint(inside);
    sheet.ToolLButtonDown(on, inside);
    const CDoublePoint next = on + CDoublePoint(sheet.GetGrid().GetStep(), 0);
    sheet.ToolMouseMove(next, next);
    sheet.ToolLButtonUp(next, next);
}

void BM_BandSelectAndMoveOneStep(benchmark::State& state, int objects)
{
    OnReadySheet(state, objects, [&](EditSheet& e, CTavrinDoc& sheet) {
        std::size_t selected = 0;
        for (auto _ : state) {
            state.PauseTiming();
            sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
            e.areas.Repaint(sheet);
            state.ResumeTiming();
            BandAndMove(sheet, e);
            e.areas.Repaint(sheet);
            state.PauseTiming();
            selected = sheet.GetSelection().size();
            UndoBack(e);
            state.ResumeTiming();
        }
        state.counters["selected"] = static_cast<double>(selected);
    });
}

void BM_UndoMoveOfTheBand(benchmark::State& state, int objects)
{
    OnReadySheet(state, objects, [&](EditSheet& e, CTavrinDoc& sheet) {
        for (auto _ : state) {
            state.PauseTiming();
            sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
            BandAndMove(sheet, e);
            sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
            e.areas.Repaint(sheet);
            state.ResumeTiming();
            sheet.Undo(true);
            state.PauseTiming();
            e.areas.Repaint(sheet);
            state.ResumeTiming();
        }
    });
}

}  // namespace

BENCHMARK_CAPTURE(BM_DragSymbolWithEightWires, 5000_symbols, 5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DragSymbolWithEightWires, 50000_objects, 50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ClickSelectsOneSymbol, 5000_symbols, 5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ClickSelectsOneSymbol, 50000_objects, 50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PressAndFirstStep, 5000_symbols, 5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PressAndFirstStep, 50000_objects, 50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DropOfMovedSymbol, 5000_symbols, 5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DropOfMovedSymbol, 50000_objects, 50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BandSelectAndMoveOneStep, 5000_symbols, 5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BandSelectAndMoveOneStep, 50000_objects, 50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UndoMoveOfTheBand, 5000_symbols, 5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UndoMoveOfTheBand, 50000_objects, 50000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
