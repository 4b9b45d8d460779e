// The sheet view's editing commands: undo and redo, the turns and mirror,
// select all and the drawing order. Undo and redo first give the sheet a
// fresh select tool, so that no tool holds on to objects the history
// exchanges; select all ends the running tool with a fresh select tool too.
// What a turn acts on depends on the current tool (objects/RotateOrFlip): the
// selection, the block a block tool carries, or the object a placement tool
// is about to drop.
#include <memory>

#include "app/widgets/EditDlgMethodEdit.h"
#include "app/widgets/EditToolbar.h"
#include "app/windows/DocumentWindowHost.h"
#include "app/windows/TavrinView.h"
#include "objects/DrawEditItem.h"
#include "objects/RotateOrFlip.h"
#include "objects/TavrinDoc.h"
#include "res/CommandIds.h"
namespace {

constexpr int kEditCommands[] = {ID_UNDO, ID_REDO, ID_ROTATE_LEFT, ID_ROTATE_RIGHT, ID_FLIP};

int TransformMode(int command)
{
    switch (command) {
    case ID_ROTATE_LEFT: return TRANSFORM_ROTATE_CCW;
    case ID_ROTATE_RIGHT: return TRANSFORM_ROTATE_CW;
    default: return TRANSFORM_MIRROR;
    }
}

// The symbol panel of the view's main window while it holds a symbol (the
// vertical flip acts on it).
CEditDlgMethodEdit* AttachedSymbolPanel(wxWindow* viewFrame)
{
    CDocumentWindowHost* host = CDocumentWindowHost::Of(viewFrame);
    CEditToolbar* window = host ? host->GetPropertyWindow() : nullptr;
    auto* panel = window ? dynamic_cast<CEditDlgMethodEdit*>(window->FindPanel(EditPanel::MethodEdit)) : nullptr;
    return panel && panel->GetObject() ? panel : nullptr;
}

void InstallSelectTool(CTavrinDoc& sheet) { sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet)); }

}  // namespace

void CTavrinView::BindEditCommands()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        if (CEditDlgMethodEdit* panel = AttachedSymbolPanel(GetFrame()))
            panel->FlipVertical();
    }, ID_SYMBOL_FLIP_VERTICAL);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(AttachedSymbolPanel(GetFrame()) != nullptr); },
         ID_SYMBOL_FLIP_VERTICAL);
    for (int command : kEditCommands) {
        Bind(wxEVT_MENU, &CTavrinView::OnEditCommand, this, command);
        Bind(wxEVT_UPDATE_UI, &CTavrinView::OnUpdateEditCommand, this, command);
    }
}

void CTavrinView::OnEditCommand(wxCommandEvent& event)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet)
        return;
    // A key comes here however the menu shows the command: with nothing to
    // take back or bring back, the selection and the tool stay as they are.
    if ((event.GetId() == ID_UNDO && !sheet->CanUndo()) || (event.GetId() == ID_REDO && !sheet->CanRedo()))
        return;
    switch (event.GetId()) {
    case ID_UNDO: {
        // A carry the tool's end takes back (a paste not yet dropped, a
        // block being moved) is the step this undo was for.
        const unsigned before = sheet->GetCurrentUndoLevel();
        sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
        if (sheet->GetCurrentUndoLevel() >= before)
            sheet->Undo(false);
        sheet->RedrawAllViews();
        break;
    }
    case ID_REDO:
        sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
        sheet->Redo();
        sheet->RedrawAllViews();
        break;
    default: RotateOrFlip(*sheet, TransformMode(event.GetId())); break;
    }
}

void CTavrinView::OnUpdateEditCommand(wxUpdateUIEvent& event)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    switch (event.GetId()) {
    case ID_UNDO: event.Enable(sheet && sheet->CanUndo()); break;
    case ID_REDO: event.Enable(sheet && sheet->CanRedo()); break;
    default: event.Enable(sheet && CanRotateOrFlip(*sheet)); break;
    }
}

void CTavrinView::OnSelectAll(wxCommandEvent&)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet)
        return;
    InstallSelectTool(*sheet);
    sheet->UnselectAll();
    sheet->SelectAll();
    sheet->NotifySelectionChanged();
}

void CTavrinView::OnDrawingOrder(wxCommandEvent& event)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet || !sheet->HasSelection())
        return;
    // The new order is one step of the history.
    sheet->SetNewUndoLevel();
    if (event.GetId() == ID_BRING_TO_FRONT)
        sheet->BringToFront();
    else
        sheet->SendToBack();
    sheet->NotifyContentChanged();
}

void CTavrinView::OnUpdateSelectionCommand(wxUpdateUIEvent& event)
{
    const CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet) {
        event.Enable(false);
        return;
    }
    switch (event.GetId()) {
    case ID_SELECT_ALL:
        // Always offered: on an empty sheet it still ends the tool in hand.
        event.Enable(true);
        break;
    default:
        event.Enable(sheet->HasSelection());
        break;
    }
}
