// The sheet view's input path on a sheet of 5,000 placed symbols and 3,000
// wires, and on one of 50,000 objects (30,000 symbols, 20,000 wires): a mouse
// move over the sheet window (conversion, position bar, the tool's move) and
// the repaint of what it changed, with the wire tool drawing and with the
// select tool idle. The cost must not grow with the sheet. Run under a
// display (xvfb-run -a).
#include <benchmark/benchmark.h>

#include <wx/filename.h>
#include <wx/utils.h>

#include "DesignGenerator.h"
#include "WxBenchMain.h"
#include "app/windows/DesignDocument.h"
#include "app/Editor.h"
#include "app/windows/EditorRun.h"
#include "app/windows/TavrinDocManager.h"
#include "app/windows/TavrinView.h"
#include "res/CommandIds.h"

namespace {

struct OpenEditor {
    OpenEditor(int symbols, int wires)
    {
        path = wxFileName::CreateTempFileName(wxS("pelmar-bench")) + wxS(".dsn");
        bench::DesignSize size;
        size.sheets = 1;
        size.symbolsPerSheet = symbols;
        size.wiresPerSheet = wires;
        wxString error;
        if (!bench::WriteGeneratedDesign(path, size, &error))
            return;
        CStartOptions options;
        options.headless = true;
        options.design = path;
        if (!editor.Start(options))
            return;
        if (CEditorRun* run = CTavrinDocManager::RunOf(editor.GetDocManager()))
            run->SetStudyAdviceShown(true);
        for (int i = 0; i < 5; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
        }
        if (wxDocument* document = editor.GetDocManager()->GetCurrentDocument())
            view = dynamic_cast<CTavrinView*>(document->GetFirstView());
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
    ~OpenEditor()
    {
        if (wxDocument* document = editor.GetDocManager()->GetCurrentDocument())
            document->Modify(false);
        editor.Stop();
        wxRemoveFile(path);
    }

    void Move(wxPoint p, bool left)
    {
        wxWindow* window = view->GetWindow();
        wxMouseEvent event(wxEVT_MOTION);
        event.SetEventObject(window);
        event.SetPosition(p);
        event.m_leftDown = left;
        window->GetEventHandler()->ProcessEvent(event);
        window->Update();  // the repaint of what the move changed
    }

    wxString path;
    CEditor editor;
    CTavrinView* view = nullptr;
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
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetPosition(wxPoint(200, 200));
        press.SetEventObject(open.view->GetWindow());
        open.view->GetWindow()->GetEventHandler()->ProcessEvent(press);
        wxMouseEvent release(wxEVT_LEFT_UP);
        release.SetPosition(wxPoint(200, 200));
        release.SetEventObject(open.view->GetWindow());
        open.view->GetWindow()->GetEventHandler()->ProcessEvent(release);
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
