#include "objects/MultiSheetDoc.h"

#include "objects/LegacyDesignReader.h"
#include "objects/TavrinDoc.h"

CMultiSheetDoc::CMultiSheetDoc()
{
    // Every sheet of a multi-sheet document may meet the older binary form
    // (design files, imports, the clipboard).
    InstallLegacyDesignReader();
}

CMultiSheetDoc::~CMultiSheetDoc() = default;

bool CMultiSheetDoc::IsModified() const
{
    if (wxDocument::IsModified())
        return true;
    const int count = GetSheetCount();
    for (int i = 0; i < count; ++i) {
        if (const CTavrinDoc* sheet = GetSheet(i); sheet && sheet->IsModified())
            return true;
    }
    return false;
}

bool CMultiSheetDoc::AutoSave() { return true; }

bool CMultiSheetDoc::UsesLibraryStore(CLibraryStore*) const { return false; }

int CMultiSheetDoc::GetSheetCount() const { return 0; }

void CMultiSheetDoc::ShowSheet(int index)
{
    for (wxView* view : GetViewsVector()) {
        if (auto* sink = dynamic_cast<CSheetViewSink*>(view))
            sink->ShowSheet(index);
    }
}

void CMultiSheetDoc::ShowSheetAt(int index, CDrawingObject* object)
{
    for (wxView* view : GetViewsVector()) {
        if (auto* sink = dynamic_cast<CSheetViewSink*>(view))
            sink->ShowSheetAt(index, object);
    }
}

void CMultiSheetDoc::SetCurrentIndex(int) {}

int CMultiSheetDoc::GetCurrentIndex() const { return 0; }

wxString CMultiSheetDoc::GetSheetTitle(int) { return wxS("error"); }

CTavrinDoc* CMultiSheetDoc::GetSheet(int) const { return nullptr; }

CTavrinDoc* CMultiSheetDoc::GetCurrentSheet() const { return GetSheet(GetCurrentIndex()); }

void CMultiSheetDoc::ShowContextMenu() {}

wxString CMultiSheetDoc::GetDesignPath() const { return GetFilename(); }

void CMultiSheetDoc::DelayUpdateFrameTitles()
{
    // The views put the modified mark into their frame titles when told the
    // name may have changed.
    for (wxView* view : GetViewsVector())
        view->OnChangeFilename();
}

void CMultiSheetDoc::OnSheetUpdate(int hint, const doc_invalidrect* object)
{
    if (GetViewsVector().empty())
        return;
    CSheetUpdateHint update(hint, object);
    UpdateAllViews(nullptr, &update);
}

bool CMultiSheetDoc::GetDocModifiedFlag() const { return wxDocument::IsModified(); }

void CMultiSheetDoc::SetDocModifiedFlag(bool modified) { Modify(modified); }

void CMultiSheetDoc::UpdateFrameTitles() { DelayUpdateFrameTitles(); }

void CMultiSheetDoc::OnChangedViewList()
{
    if (m_keepWithoutViews)
        return;
    wxDocument::OnChangedViewList();
}
