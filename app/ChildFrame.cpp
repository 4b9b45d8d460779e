/*
 * An MDI child frame for a document view that numbers its title when a document has several
 * windows. A folder view also gets a CFolderFrame linked to it both ways. Titles combine the
 * document name, the window's number when more than one window is framed, and " *" when the
 * document is modified. UpdateFrameTitles refreshes every child frame of one document.
 */
#include "app/ChildFrame.h"

#include <wx/app.h>

#include "app/FolderFrame.h"

CChildFrame::CChildFrame(wxDocument* document, wxView* view, wxMDIParentFrame* parent)
    : wxDocMDIChildFrame(document, view, parent, wxID_ANY, document ? document->GetUserReadableName() : wxString())
{
    // Only folder views get the extra frame; the view and the frame each hold a pointer to the
    // other.
    if (auto* folderView = dynamic_cast<CFolderView*>(view)) {
        m_folder = new CFolderFrame(this);
        m_folder->SetView(folderView);
        folderView->SetFolderFrame(m_folder);
    }
}

wxMDIParentFrame* CChildFrame::FindMainFrame()
{
    return wxTheApp ? dynamic_cast<wxMDIParentFrame*>(wxTheApp->GetTopWindow()) : nullptr;
}

int CChildFrame::GetWindowNumber() const
{
    wxDocument* document = GetDocument();
    if (!document)
        return 0;
    int number = 0;
    int count = 0;
    // Views without a frame are not counted. With three framed views, the second view's frame gets
    // 2; a lone frame gets 0, so no number is shown.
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
    // For example, the second window of a modified design reads "name: 2 *".
    if (const int number = GetWindowNumber(); number > 0)
        title = wxString::Format(wxS("%s: %d"), title, number);
    if (document && document->IsModified())
        title += wxS(" *");
    // SetTitle is called only when the text changed, which avoids needless retitling on each
    // update.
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
