// The select-and-edit tool on a sheet of 5,000 placed symbols, driven through
// its mouse handlers as the view drives it:
//  - dragging one op amp with 8 wires attached, per mouse move: the drag
//    step, the junction upkeep and the repaint of the area it marked stale
//    (every object meeting that area painted onto a recording device);
//  - a rubber band over the whole sheet (5,000 symbols and their wires) and
//    a move of the selection by one grid step;
//  - the undo of that move.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "SymbolSheetSupport.h"

#include "model/Context.h"
#include "model/RecordingDevice.h"
#include "objects/DrawEditItem.h"
#include "objects/ObjectFactory.h"
#include "objects/SheetOwner.h"
#include "symbols/SymbolLibrary.h"

namespace {

// Collects the areas the sheet marks stale, as the view's back buffer does.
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
        r = CDoubleRect(r.left - m, r.top - m, r.right + m, r.bottom + m);
        if (!any)
            area = r;
        else
            area = CDoubleRect(std::min(area.left, r.left), std::min(area.top, r.top), std::max(area.right, r.right),
                               std::max(area.bottom, r.bottom));
        any = true;
    }
    bool GetDocModifiedFlag() const override { return modified; }
    void SetDocModifiedFlag(bool m) override { modified = m; }
    void UpdateFrameTitles() override {}
    wxString GetDesignPath() const override { return {}; }

    // Paints what meets the stale area, then forgets it; the number of objects painted.
    int Repaint(CTavrinDoc& sheet)
    {
        int painted = 0;
        if (any || all) {
            CRecordingDevice device;
            CTransform transform;
            transform.SetZoom(0.9);
            CContext dc(&device, transform);
            for (CDrawingObject* o : sheet.GetObjects()) {
                if (!all && !o->IntersectsRect(area.left, area.right, area.top, area.bottom))
                    continue;
                o->Paint(dc, sheet.IsSelected(o) ? PAINT_SELECTED : PAINT_NORMAL);
                ++painted;
            }
            if (CDrawingObject* tool = sheet.GetTool())
                tool->Paint(dc, PAINT_NORMAL);
        }
        any = all = false;
        return painted;
    }

    CDoubleRect area;
    bool any = false;
    bool all = false;
    bool modified = false;
};

constexpr int kSymbols = 5000;
constexpr double kPitch = 150.0;

struct EditSheet {
    EditSheet()
    {
        RegisterSymbolLibrary(CObjectFactory::Get());
        sheet.GetOptions().SetAutoJunc(1);
        sheet.GetOptions().SetAutoDrag(1);
        sheet.GetViewTransform().SetZoom(0.9);
        sheet.SetGrid(CGridSettings(50, 1));
        bench::Grid grid;
        grid.x0 = 200;
        grid.y0 = 200;
        bench::PlaceSymbols(sheet, bench::AddDefinitions(sheet), kSymbols, grid);
        // The symbol with the most connection points among the first rows
        // gets 8 wires, shared out over its points.
        std::vector<CDoublePoint> points;
        int seen = 0;
        for (CDrawingObject* o : sheet.GetObjects()) {
            if (o->GetKind() != KIND_SYMBOL || ++seen > 100)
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
        sheet.SetNewUndoLevel();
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
    // The op amp to drag, by its place on the list: an undo exchanges every
    // object it restores for its recorded copy, so a pointer would not last.
    CDrawingObject* Dragged() const
    {
        std::size_t k = 0;
        for (CDrawingObject* o : sheet.GetObjects())
            if (k++ == draggedIndex)
                return o;
        return nullptr;
    }

    CDrawingObject* dragged = nullptr;  // while building only
    std::size_t draggedIndex = 0;
};

EditSheet& Sheet()
{
    static EditSheet s;
    return s;
}

void BM_DragSymbolWithEightWires(benchmark::State& state)
{
    EditSheet& e = Sheet();
    CTavrinDoc& sheet = e.sheet;
    if (!e.dragged) {
        state.SkipWithError("no symbol with connection points");
        return;
    }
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
    sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
    sheet.Undo(true);
    e.areas.Repaint(sheet);
}

// Band from above left of everything to below right, then a press on a
// selected symbol and a move of one grid step.
void BandAndMove(CTavrinDoc& sheet, const EditSheet& e)
{
    const CDoublePoint from(0, 0);
    const CDoublePoint to(200 + 51 * kPitch, 200 + (kSymbols / 50 + 1) * kPitch);
    sheet.ToolLButtonDown(from, from);
    sheet.ToolMouseMove(to, to);
    sheet.ToolLButtonUp(to, to);
    const CDoublePoint inside = e.Inside(e.Dragged());
    const CDoublePoint on = sheet.GetGrid().SnapPoint(inside);
    sheet.ToolLButtonDown(on, inside);
    const CDoublePoint next = on + CDoublePoint(sheet.GetGrid().GetStep(), 0);
    sheet.ToolMouseMove(next, next);
    sheet.ToolLButtonUp(next, next);
}

void BM_BandSelectAndMoveOneStep(benchmark::State& state)
{
    EditSheet& e = Sheet();
    CTavrinDoc& sheet = e.sheet;
    if (!e.dragged) {
        state.SkipWithError("no symbol with connection points");
        return;
    }
    std::size_t selected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
        e.areas.Repaint(sheet);
        state.ResumeTiming();
        BandAndMove(sheet, e);
        state.PauseTiming();
        selected = sheet.GetSelection().size();
        sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
        sheet.Undo(true);
        e.areas.Repaint(sheet);
        state.ResumeTiming();
    }
    state.counters["selected"] = static_cast<double>(selected);
}

void BM_UndoMoveOfTheBand(benchmark::State& state)
{
    EditSheet& e = Sheet();
    CTavrinDoc& sheet = e.sheet;
    if (!e.dragged) {
        state.SkipWithError("no symbol with connection points");
        return;
    }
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
}

}  // namespace

BENCHMARK(BM_DragSymbolWithEightWires)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BandSelectAndMoveOneStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoMoveOfTheBand)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
