// The sheet view's picture export and printing commands (CSheetOutputCommands).
#include "app/windows/TavrinView.h"
#include "app/workers/SheetOutputCommands.h"
#include "objects/MultiSheetDoc.h"

void CTavrinView::OnExportPicture(wxCommandEvent&)
{
    CMultiSheetDoc* sheets = GetSheets();
    if (!sheets)
        return;
    wxDocument* document = GetDocument();
    // With no document the export is given an empty file name instead of the document's.
    CSheetOutputCommands(*sheets, GetFrame()).ExportPicture(document ? document->GetFilename() : wxString());
}

// The command's own id goes through, so one handler serves every print command and Print tells
// them apart.
void CTavrinView::OnPrintCommand(wxCommandEvent& event) { PrintSheets(event.GetId()); }

void CTavrinView::OnUpdateSheetCommand(wxUpdateUIEvent& event) { event.Enable(GetCurrentSheet() != nullptr); }

// False when the view has no sheets; otherwise whatever Print returns.
bool CTavrinView::PrintSheets(int command)
{
    CMultiSheetDoc* sheets = GetSheets();
    if (!sheets)
        return false;
    // The title is the document's readable name, or empty when the view has no document.
    const wxString title = GetDocument() ? GetDocument()->GetUserReadableName() : wxString();
    return CSheetOutputCommands(*sheets, GetFrame()).Print(command, title, GetWindow());
}
