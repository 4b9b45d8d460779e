// The sheet view's commands that bring objects in from files: a design's
// objects (import) and a picture. Both leave what came in under the mouse,
// carried by the import tool until a click drops it; the file is asked for
// through the editor's services.
#include "app/windows/TavrinView.h"

#include <memory>

#include "objects/DrawEditItem.h"
#include "objects/DrawMetaFile.h"
#include "objects/EditorServices.h"
#include "objects/TavrinDoc.h"
#include "platform/StringTable.h"

bool CTavrinView::InsertPictureFile(const wxString& path)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet)
        return false;
    auto picture = std::make_unique<CDrawMetaFile>(sheet);
    if (!picture->ImportFile(path))
        return false;
    picture->FitToPicture();
    sheet->InsertPicture(std::move(picture));
    return true;
}

void CTavrinView::OnImport(wxCommandEvent&)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet)
        return;
    sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
    sheet->UnselectAll();
    sheet->ImportDesign(true);
}

void CTavrinView::OnInsertPicture(wxCommandEvent&)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet)
        return;
    sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
    CEditorServices::FileRequest request;
    request.wildcard = pelmar::LoadResourceString(3176);
    request.mustExist = true;
    const wxString path = CEditorServices::Get().ChooseFile(request);
    if (!path.empty())
        InsertPictureFile(path);
}

void CTavrinView::OnUpdateInsertCommand(wxUpdateUIEvent& event) { event.Enable(GetCurrentSheet() != nullptr); }
