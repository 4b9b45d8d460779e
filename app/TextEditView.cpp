/*
 * Shows a CTextEditDoc in a child frame as one multi-line text control, read-only when the
 * document is, and keeps the control's text and the frame titles in step with the document.
 */
#include "app/TextEditView.h"

#include <wx/textctrl.h>

#include "app/ChildFrame.h"
#include "res/Menus.h"
#include "app/TextEditDoc.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTextEditView, wxView);

namespace {
// Id of the text control inside its frame.
constexpr int kEditId = 1000;
}  // namespace

bool CTextEditView::OnCreate(wxDocument* doc, long flags)
{
    // The base call ties the view to the document before a frame is opened for it.
    if (!wxView::OnCreate(doc, flags))
        return false;
    CChildFrame* frame = CChildFrame::Open(doc, this, pelmar::res::kTextMenu);
    if (!frame)
        return false;
    auto* text = dynamic_cast<CTextEditDoc*>(doc);
    long style = wxTE_MULTILINE | wxTE_DONTWRAP | wxHSCROLL | wxTE_NOHIDESEL;
    if (text && text->IsReadOnly())
        style |= wxTE_READONLY;
    m_edit = new wxTextCtrl(frame, kEditId, wxString(), wxDefaultPosition, wxDefaultSize, style);
    m_edit->SetFont(wxFont(wxFontInfo(wxSize(0, 14)).Family(wxFONTFAMILY_TELETYPE)));
    if (text)
        m_edit->ChangeValue(text->GetText());
    CChildFrame::UpdateFrameTitles(doc);
    frame->Show(true);
    return true;
}

void CTextEditView::OnUpdate(wxView*, wxObject*)
{
    auto* text = dynamic_cast<CTextEditDoc*>(GetDocument());
    // Comparing first avoids resetting the text, and with it the caret and scroll position, when
    // nothing changed; ChangeValue sends no text-changed event.
    if (m_edit && text && m_edit->GetValue() != text->GetText())
        m_edit->ChangeValue(text->GetText());
}

void CTextEditView::OnChangeFilename() { CChildFrame::UpdateFrameTitles(GetDocument()); }

bool CTextEditView::OnClose(bool deleteWindow)
{
    // The base class may veto the close, and then the frame is left untouched.
    if (!wxView::OnClose(deleteWindow))
        return false;
    CChildFrame::CloseView(this, deleteWindow);
    return true;
}
