// The sheet view's clipboard commands: copy, cut, paste and duplicate, through
// the clipboard worker.
#include <memory>

#include "app/windows/EditorRun.h"
#include "app/windows/TavrinView.h"
#include "objects/DrawEditItem.h"
#include "objects/TavrinDoc.h"
#include "res/CommandIds.h"

void CTavrinView::OnClipboardCommand(wxCommandEvent& event)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet || !m_run)
        return;
    CClipboardWorker& clipboard = m_run->GetClipboard();
    switch (event.GetId()) {
    case ID_COPY: clipboard.Copy(*sheet); break;
    case ID_CUT: {
        auto* edit = dynamic_cast<CDrawEditItem*>(sheet->GetTool());
        if (!edit || !sheet->HasSelection())
            return;
        edit->CancelEdit();
        // Only what reached the clipboard is deleted.
        if (!clipboard.Copy(*sheet))
            return;
        sheet->SetNewUndoLevel();
        sheet->DeleteSelection();
        InvalidateAll();
        break;
    }
    case ID_DUPLICATE:
        // Nothing selected (the U key), nothing copied: what the clipboard
        // held before is no duplicate.
        if (!CClipboardWorker::IsSelectTool(*sheet) || !sheet->HasSelection() || !clipboard.Copy(*sheet))
            return;
        PasteClipboard(*sheet);
        break;
    case ID_PASTE: PasteClipboard(*sheet); break;
    default: event.Skip(); break;
    }
}

void CTavrinView::PasteClipboard(CTavrinDoc& sheet)
{
    if (m_run && m_run->GetClipboard().Paste(sheet))
        InvalidateAll();
}

void CTavrinView::OnUpdatePaste(wxUpdateUIEvent& event)
{
    event.Enable(GetCurrentSheet() && m_run && m_run->GetClipboard().CanPaste());
}
