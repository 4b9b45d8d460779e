// The sheet view's editing commands over the sheet's selection: select all
// and drawing order (undo, redo and the turns are in SheetViewEditCommands).
// Select all ends the running tool with a fresh select tool first.
#include <memory>

#include "app/windows/TavrinView.h"
#include "objects/DrawEditItem.h"
#include "objects/TavrinDoc.h"
#include "res/CommandIds.h"

namespace {

void InstallSelectTool(CTavrinDoc& sheet) { sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet)); }

}  // namespace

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
