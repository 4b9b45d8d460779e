#include "app/windows/ChildFrame.h"

#include <wx/app.h>
#include <wx/weakref.h>

#include "app/sheet/FolderFrame.h"
#include "app/widgets/MenuBuilder.h"
#include "app/windows/DocumentWindowHost.h"

namespace {

// The size of the page a new window will fill in the main window. Made at that
// size from the start, a window lays its contents out at their size: at the
// toolkit's default of 20 x 20 scroll bars and text fields do not fit, and
// the toolkit complains before the page is first laid out.
wxSize PageSize(wxMDIParentFrame* parent)
{
    const wxWindow* client = parent ? parent->GetClientWindow() : nullptr;
    const wxSize size = client ? client->GetClientSize() : wxSize();
    return size.x > 0 && size.y > 0 ? size : wxDefaultSize;
}

}  // namespace

CChildFrame::CChildFrame(wxDocument* document, wxView* view, wxMDIParentFrame* parent)
    : wxDocMDIChildFrame(document, view, parent, wxID_ANY, document ? document->GetUserReadableName() : wxString(),
                         wxDefaultPosition, PageSize(parent))
{
    if (auto* folderView = dynamic_cast<CFolderView*>(view)) {
        m_folder = new CFolderFrame(this);
        m_folder->SetView(folderView);
        folderView->SetFolderFrame(m_folder);
    }
    // The document's keys belong to its window, not to the whole main window,
    // whose bars' text fields keep the keys they need (CAcceleratorFilter).
    SetAcceleratorTable(BuildAcceleratorTable());
    Bind(wxEVT_ACTIVATE, &CChildFrame::OnActivated, this);
    // (Unbound by the toolkit when this window goes.)
    if (parent)
        parent->Bind(wxEVT_ACTIVATE, &CChildFrame::OnMainActivated, this);
}

void CChildFrame::OnActivated(wxActivateEvent& event)
{
    event.Skip();
    m_wantsKeyboard = event.GetActive();
    // The toolkit tells of the new window in front before it shows it, and a
    // new window before its view has made its controls.
    if (m_wantsKeyboard)
        CallAfter(&CChildFrame::TakeKeyboard);
}

void CChildFrame::OnMainActivated(wxActivateEvent& event)
{
    event.Skip();
    if (event.GetActive() && m_wantsKeyboard)
        CallAfter(&CChildFrame::TakeKeyboard);
}

void CChildFrame::TakeKeyboard()
{
    wxMDIParentFrame* main = GetMDIParent();
    if (!m_wantsKeyboard || !m_keyboard || !main || main->GetActiveChild() != this)
        return;
    // A control of a main window that is not the active one would bring it in
    // front of the dialog or window the user is in: the keyboard waits until
    // the main window is active again.
    if (!main->IsActive())
        return;
    m_wantsKeyboard = false;
    // Otherwise the keyboard stays nowhere once the control that had it closed
    // with its window, and keys only the main window's menus show reach no
    // window; or it stays in the window behind.
    for (const wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent())
        if (focus == this)
            return;
    m_keyboard->SetFocus();
}

wxMDIParentFrame* CChildFrame::FindMainFrame()
{
    return wxTheApp ? dynamic_cast<wxMDIParentFrame*>(wxTheApp->GetTopWindow()) : nullptr;
}

CChildFrame* CChildFrame::Open(wxDocument* document, wxView* view, int menuId)
{
    wxMDIParentFrame* main = FindMainFrame();
    if (!main || !view)
        return nullptr;
    auto* frame = new CChildFrame(document, view, main);
    view->SetFrame(frame);
    if (CDocumentWindowHost* host = CDocumentWindowHost::Of(main))
        host->GiveMenuBar(frame, menuId);
    return frame;
}

void CChildFrame::CloseView(wxView* view, bool deleteWindow)
{
    // The other windows of the document are numbered again once this view is gone.
    wxWeakRef<wxDocument> document(view->GetDocument());
    wxTheApp->CallAfter([document] {
        if (document)
            UpdateFrameTitles(document.get());
    });
    view->Activate(false);
    if (deleteWindow && view->GetFrame()) {
        view->GetFrame()->Destroy();
        view->SetFrame(nullptr);
    }
}

int CChildFrame::GetWindowNumber() const
{
    wxDocument* document = GetDocument();
    if (!document)
        return 0;
    int number = 0;
    int count = 0;
    for (wxView* view : document->GetViewsVector()) {
        if (!view->GetFrame())
            continue;
        ++count;
        if (view->GetFrame() == this)
            number = count;
    }
    return count > 1 ? number : 0;
}

void CChildFrame::OnUpdateFrameTitle()
{
    wxDocument* document = GetDocument();
    wxString title = document ? document->GetUserReadableName() : GetTitle();
    if (const int number = GetWindowNumber(); number > 0)
        title = wxString::Format(wxS("%s: %d"), title, number);
    if (document && document->IsModified())
        title += wxS(" *");
    if (title != GetTitle())
        SetTitle(title);
}

void CChildFrame::UpdateFrameTitles(wxDocument* document)
{
    if (!document)
        return;
    for (wxView* view : document->GetViewsVector())
        if (auto* frame = dynamic_cast<CChildFrame*>(view->GetFrame()))
            frame->OnUpdateFrameTitle();
}
