// The sheet view's settings dialogs: the editing options, the colours, the
// page size and the drawing details of the current sheet. After each the view
// shows what changed (the rulers follow the units, the page its new size).
#include "app/windows/TavrinView.h"

#include <memory>
#include <string>

#include "app/dialogs/DetailsPropertySheet.h"
#include "app/dialogs/DlgColours.h"
#include "app/dialogs/OptionsPropertySheet.h"
#include "app/printing/DlgPageSizeBox.h"
#include "app/sheet/Ruler.h"
#include "app/widgets/DialogParent.h"
#include "model/DesignDetails.h"
#include "model/DesignOptions.h"
#include "objects/DrawEditItem.h"
#include "objects/SheetOwner.h"
#include "objects/TavrinDoc.h"
#include "res/CommandIds.h"

namespace {

constexpr int kSettingsDialogCommands[] = {ID_EDIT_OPTIONS, ID_COLOURS, ID_PAGE_SIZE, ID_DRAWING_DETAILS};

}  // namespace

void CTavrinView::BindSettingsDialogs()
{
    for (int command : kSettingsDialogCommands) {
        Bind(wxEVT_MENU, &CTavrinView::OnSettingsDialog, this, command);
        Bind(wxEVT_UPDATE_UI, &CTavrinView::OnUpdateSettingsDialog, this, command);
    }
}

void CTavrinView::OnSettingsDialog(wxCommandEvent& event)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet)
        return;
    switch (event.GetId()) {
    case ID_EDIT_OPTIONS: {
        // The units and the grid shown are saved with the sheet: a change is
        // a step of its own.
        const std::string before = sheet->BeginOptionsChange();
        COptionsPropertySheet options(DialogParent(), *sheet);
        options.ShowModal();
        sheet->RecordOptionsChange(before);
        // Whatever the answer: the rulers may count in other units now.
        RefreshRulers();
        for (Ruler* ruler : {m_verticalRuler, m_horizontalRuler})
            if (ruler)
                ruler->Update();
        InvalidateAll();
        break;
    }
    case ID_COLOURS: {
        // The colours are saved with the sheet: a change is a step of its own.
        const std::string before = sheet->BeginOptionsChange();
        CDlgColours colours(DialogParent(), sheet->GetOptions().GetColorTable());
        colours.ShowModal();
        sheet->RecordOptionsChange(before);
        InvalidateAll();
        if (m_window)
            m_window->Update();
        break;
    }
    case ID_PAGE_SIZE: {
        sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
        const CSize size = sheet->GetDetails().GetSheetSize();
        CDlgPageSizeBox dialog(DialogParent(), size.cx, size.cy);
        if (dialog.ShowModal() != wxID_OK)
            break;
        sheet->GetDetails().SetSheetSize(dialog.GetSize().x, dialog.GetSize().y);
        // Not a step of the history, as the title block's fields are not, but
        // a change to save, so that closing asks.
        if (sheet->GetDetails().GetSheetSize() != size) {
            if (CSheetOwner* design = sheet->GetDesignDocument())
                design->MarkChangedBeside();
            sheet->SetModifiedFlag(true);
        }
        // The scroll range follows the page.
        SetScrollPosition(GetActiveTransform()->GetOrigin().x, GetActiveTransform()->GetOrigin().y, true);
        InvalidateAll();
        break;
    }
    case ID_DRAWING_DETAILS: {
        CDetailsPropertySheet details(DialogParent(), *sheet);
        if (details.ShowModal() != wxID_OK)
            break;
        sheet->SetModifiedFlag(true);
        sheet->RedrawAllViews();
        if (wxDocument* document = GetDocument())
            document->UpdateAllViews();
        break;
    }
    default:
        break;
    }
}

void CTavrinView::OnUpdateSettingsDialog(wxUpdateUIEvent& event) { event.Enable(GetCurrentSheet() != nullptr); }
