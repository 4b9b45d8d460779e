/*
 * Shows a design document as an MDI child frame holding a notebook with tabs at the bottom, one
 * CSheetCanvas page per sheet. OnCreate builds the frame and binds the notebook's events. OnUpdate
 * rebuilds every page through FillTabs on a sheet-list hint, on any other kind of hint or on an
 * empty notebook, and otherwise only repaints the current page. A tab the user picks is written
 * back as the design's current index; ShowSheet goes the other way, setting the index and then
 * selecting the matching tab.
 */
#include "app/DesignView.h"

#include <wx/docmdi.h>
#include <wx/notebook.h>

#include "app/MainFrame.h"
#include "app/SheetCanvas.h"
#include "objects/TavrinMultiDoc.h"
#include "res/Menus.h"

wxIMPLEMENT_DYNAMIC_CLASS(CDesignView, wxView);

// Null when the view has no document or its document is not a CDesignDocument, so every caller
// checks it.
CDesignDocument* CDesignView::Document() const { return wxDynamicCast(GetDocument(), CDesignDocument); }

bool CDesignView::OnCreate(wxDocument* doc, long flags)
{
    if (!wxView::OnCreate(doc, flags))
        return false;
    CMainFrame* main = GetMainFrame();
    // Without the main frame there is no MDI parent, so creation fails.
    if (!main)
        return false;
    auto* frame = new wxDocMDIChildFrame(doc, this, main, wxID_ANY, doc->GetUserReadableName());
    main->GiveMenuBar(frame, pelmar::res::kDesignMenu);
    m_tabs = new wxNotebook(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_BOTTOM);
    m_tabs->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) {
        if (CDesignDocument* document = Document())
            document->ShowSheetMenu(m_tabs);
    });
    m_tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        CDesignDocument* document = Document();
        // The range check keeps a selection of wxNOT_FOUND (-1), or one past the design's last
        // sheet, from reaching SetCurrentIndex.
        if (document && event.GetSelection() >= 0 && event.GetSelection() < document->GetDesign().GetSheetCount())
            document->GetDesign().SetCurrentIndex(event.GetSelection());
    });
    SetFrame(frame);
    frame->Show(true);
    return true;
}

void CDesignView::FillTabs()
{
    CDesignDocument* document = Document();
    if (!m_tabs || !document)
        return;
    CTavrinMultiDoc& design = document->GetDesign();
    // All pages go and each canvas is made anew for the sheet now at its index.
    m_tabs->DeleteAllPages();
    for (int i = 0; i < design.GetSheetCount(); ++i)
        m_tabs->AddPage(new CSheetCanvas(m_tabs, design.GetSheet(i)), design.GetSheetTitle(i));
    if (design.GetSheetCount() > 0)
        m_tabs->ChangeSelection(static_cast<size_t>(design.GetCurrentIndex()));
}

void CDesignView::OnUpdate(wxView*, wxObject* hint)
{
    auto* update = wxDynamicCast(hint, CSheetUpdateHint);
    // A null hint or one that is not a CSheetUpdateHint is treated as a full rebuild. So is an
    // empty notebook, which covers the first update after creation.
    if (!update || update->GetHint() == HINT_SHEETS_CHANGED || m_tabs->GetPageCount() == 0) {
        FillTabs();
        return;
    }
    if (wxWindow* page = m_tabs->GetCurrentPage())
        page->Refresh(false);
}

bool CDesignView::OnClose(bool deleteWindow)
{
    if (!wxView::OnClose(deleteWindow))
        return false;
    // The view is deactivated before its frame is destroyed, and SetFrame(nullptr) afterwards
    // leaves no pointer to the destroyed frame.
    Activate(false);
    if (deleteWindow && GetFrame()) {
        GetFrame()->Destroy();
        SetFrame(nullptr);
    }
    return true;
}

void CDesignView::ShowSheet(int index)
{
    CDesignDocument* document = Document();
    if (!document)
        return;
    document->GetDesign().SetCurrentIndex(index);
    // The index is read back rather than used as given, and a tab is selected only when that index
    // names an existing page.
    const int current = document->GetDesign().GetCurrentIndex();
    if (m_tabs && current >= 0 && static_cast<size_t>(current) < m_tabs->GetPageCount())
        m_tabs->ChangeSelection(static_cast<size_t>(current));
}

// The object is not used: showing a sheet at an object only selects that sheet's tab.
void CDesignView::ShowSheetAt(int index, CDrawingObject*) { ShowSheet(index); }
