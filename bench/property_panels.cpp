// The property panels on a sheet of 5,000 placed symbols and 3,000 wires:
// attaching the symbol panel to a symbol with 50 parameters (the list rebuilt),
// and one key stroke in the text panel (the text written, the object laid out
// again and what changed repainted). Run under a display (xvfb-run -a).
#include <benchmark/benchmark.h>

#include <wx/textctrl.h>

#include "EditorOnDesign.h"
#include "WxBenchMain.h"
#include "app/Editor.h"
#include "app/panels/EditDlgTextEdit.h"
#include "app/panels/EditToolbar.h"
#include "app/windows/EditorRun.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinDocManager.h"
#include "app/windows/TavrinView.h"
#include "objects/DrawText.h"
#include "objects/EditorServices.h"
#include "objects/TavrinDoc.h"
#include "symbols/DrawMethod.h"
#include "symbols/MethodProperties.h"

namespace {

// The editor on a sheet of 5,000 symbols and 3,000 wires, with its property window.
struct OpenEditor : bench::EditorOnDesign {
    OpenEditor() : EditorOnDesign(5000, 3000) {}
    CTavrinDoc* Sheet() { return view ? view->GetCurrentSheet() : nullptr; }
    CEditToolbar* Window() { return editor.GetMainFrame() ? editor.GetMainFrame()->GetPropertyWindow() : nullptr; }
};

void BM_AttachSymbolPanelFiftyParameters(benchmark::State& state)
{
    OpenEditor open;
    CTavrinDoc* sheet = open.Sheet();
    CDrawMethod* symbol = nullptr;
    if (sheet)
        for (CDrawingObject* o : sheet->GetObjects())
            if ((symbol = dynamic_cast<CDrawMethod*>(o)))
                break;
    if (!symbol || !open.Window()) {
        state.SkipWithError("the design did not open");
        return;
    }
    while (method_properties::ListParameters(*symbol).size() < 50)
        method_properties::AddOwnParameter(*symbol);
    CEditDlg* panel = open.Window()->GetPanel(EditPanel::MethodEdit);
    for (auto _ : state) {
        CEditorServices::Get().AttachPanel(sheet, *symbol, CEditorServices::Panel::Properties);
        panel->Update();
    }
    CEditorServices::Get().DetachPanel(*symbol);
}

void BM_KeyStrokeInTheTextPanel(benchmark::State& state)
{
    OpenEditor open;
    CTavrinDoc* sheet = open.Sheet();
    if (!sheet || !open.Window()) {
        state.SkipWithError("the design did not open");
        return;
    }
    open.view->SetZoom(1.0);
    open.view->CenterOn(700, 500);
    auto owned = std::make_unique<CDrawText>(sheet, KIND_TEXT);
    CDrawText* text = owned.get();
    text->a = CDoublePoint(700, 500);
    text->placing = 0;
    text->SetText(wxS("Note"));
    sheet->Add(std::move(owned));
    CEditorServices::Get().AttachPanel(sheet, *text, CEditorServices::Panel::Properties);
    auto* panel = dynamic_cast<CEditDlgTextEdit*>(open.Window()->GetPanel(EditPanel::TextEdit));
    OpenEditor::Settle();
    int i = 0;
    for (auto _ : state) {
        // A letter typed at the end, then taken back: one change each.
        panel->GetNameField()->SetValue(++i % 2 ? wxS("Notes") : wxS("Note"));
        open.view->GetWindow()->Update();
    }
    CEditorServices::Get().DetachPanel(*text);
}

}  // namespace

BENCHMARK(BM_AttachSymbolPanelFiftyParameters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyStrokeInTheTextPanel)->Unit(benchmark::kMicrosecond);

PELMAR_WX_BENCHMARK_MAIN();
