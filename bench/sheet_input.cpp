// The sheet view's input path on a sheet of 5,000 placed symbols and 3,000
// wires, and on one of 50,000 objects (30,000 symbols, 20,000 wires): a mouse
// move over the sheet window (conversion, position bar, the tool's move) and
// the repaint of what it changed, with the wire tool drawing and with the
// select tool idle. The cost must not grow with the sheet. Run under a
// display (xvfb-run -a).
#include <benchmark/benchmark.h>

#include <wx/utils.h>

#include "EditorOnDesign.h"
#include "WxBenchMain.h"
#include "app/Editor.h"
#include "app/windows/EditorRun.h"
#include "app/windows/TavrinDocManager.h"
#include "app/windows/TavrinView.h"
#include "res/CommandIds.h"

namespace {

struct OpenEditor : bench::EditorOnDesign {
    OpenEditor(int symbols, int wires) : EditorOnDesign(symbols, wires)
    {
        // Until the window is on the screen a move repaints nothing at all:
        // what is measured is a move with its repaint.
        for (int i = 0; view && i < 300 && !view->GetWindow()->IsShownOnScreen(); ++i) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
            wxMilliSleep(10);
        }
        if (view) {
            view->GetWindow()->Refresh();
            view->GetWindow()->Update();
        }
    }

    // A mouse event of that type at p in the sheet window, handled as the
    // window handles it.
    void Send(wxEventType type, wxPoint p, bool left)
    {
        wxWindow* window = view->GetWindow();
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetPosition(p);
        event.m_leftDown = left;
        window->GetEventHandler()->ProcessEvent(event);
    }
    void Move(wxPoint p, bool left)
    {
        Send(wxEVT_MOTION, p, left);
        view->GetWindow()->Update();  // the repaint of what the move changed
    }
};

void MoveAround(benchmark::State& state, int tool, int symbols, int wires)
{
    OpenEditor open(symbols, wires);
    if (!open.view) {
        state.SkipWithError("the design did not open");
        return;
    }
    open.view->SetZoom(1.0);
    open.view->CenterOn(700, 500);
    open.view->RunToolCommand(tool);
    if (tool == ID_TOOL_WIRE) {
        open.Send(wxEVT_LEFT_DOWN, wxPoint(200, 200), false);
        open.Send(wxEVT_LEFT_UP, wxPoint(200, 200), false);
    }
    int i = 0;
    for (auto _ : state) {
        ++i;
        open.Move(wxPoint(250 + (i % 40) * 7, 220 + (i % 23) * 9), false);
    }
}

void BM_MouseMoveDrawingAWire(benchmark::State& state, int symbols, int wires)
{
    MoveAround(state, ID_TOOL_WIRE, symbols, wires);
}
void BM_MouseMoveSelectTool(benchmark::State& state, int symbols, int wires)
{
    MoveAround(state, ID_TOOL_EDIT, symbols, wires);
}

}  // namespace

BENCHMARK_CAPTURE(BM_MouseMoveDrawingAWire, 8000_objects, 5000, 3000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MouseMoveSelectTool, 8000_objects, 5000, 3000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MouseMoveDrawingAWire, 50000_objects, 30000, 20000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MouseMoveSelectTool, 50000_objects, 30000, 20000)->Unit(benchmark::kMicrosecond);

PELMAR_WX_BENCHMARK_MAIN();
