/*
 * The text viewer's window over a CTextEditDoc. OnCreate opens a child frame with the text menu,
 * fills it with a multi-line text control and copies the document's text in. OnUpdate copies the
 * text again when it differs, as after LoadFile reads a shown file anew. The print, direct print
 * and preview commands share one handler that calls PrintText, and their menu items are enabled
 * only while the document has text. Closing passes the frame to CChildFrame::CloseView once the
 * base class agrees.
 */
#include "app/windows/TextEditView.h"

#include <wx/textctrl.h>

#include "app/printing/PrintSetup.h"
#include "app/printing/TextPrintout.h"
#include "app/windows/ChildFrame.h"
#include "app/windows/TextEditDoc.h"
#include "res/CommandIds.h"
#include "res/Menus.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTextEditView, wxView);

wxBEGIN_EVENT_TABLE(CTextEditView, wxView)
    EVT_MENU(ID_FILE_PRINT, CTextEditView::OnPrintCommand)
    EVT_MENU(ID_FILE_PRINT_DIRECT, CTextEditView::OnPrintCommand)
    EVT_MENU(ID_FILE_PRINT_PREVIEW, CTextEditView::OnPrintCommand)
    EVT_UPDATE_UI(ID_FILE_PRINT, CTextEditView::OnUpdatePrintCommand)
    EVT_UPDATE_UI(ID_FILE_PRINT_DIRECT, CTextEditView::OnUpdatePrintCommand)
    EVT_UPDATE_UI(ID_FILE_PRINT_PREVIEW, CTextEditView::OnUpdatePrintCommand)
wxEND_EVENT_TABLE()

namespace {
// Id of the text control inside its frame.
constexpr int kEditId = 1000;
}  // namespace

bool CTextEditView::OnCreate(wxDocument* doc, long flags)
{
    if (!wxView::OnCreate(doc, flags))
        return false;
    CChildFrame* frame = CChildFrame::Open(doc, this, pelmar::res::kTextMenu);
    // Without a frame the view's creation fails, and OpenInViewer then deletes the document's
    // views, taking the document with them.
    if (!frame)
        return false;
    auto* text = dynamic_cast<CTextEditDoc*>(doc);
    // With wxTE_DONTWRAP and wxHSCROLL each line of the file stays one line and the control
    // scrolls sideways; wxTE_NOHIDESEL keeps the selection shown while the control lacks focus.
    long style = wxTE_MULTILINE | wxTE_DONTWRAP | wxHSCROLL | wxTE_NOHIDESEL;
    if (text && text->IsReadOnly())
        style |= wxTE_READONLY;
    // Made at the size of the window it fills: at a text field's own default
    // size its scroll bars do not fit, and the toolkit says so.
    m_edit = new wxTextCtrl(frame, kEditId, wxString(), wxDefaultPosition, frame->GetClientSize(), style);
    frame->SetKeyboardWindow(m_edit);
    // A 14-pixel height with the width left to the font; the teletype family gives every character
    // the same width, so columns in the file stay aligned.
    m_edit->SetFont(wxFont(wxFontInfo(wxSize(0, 14)).Family(wxFONTFAMILY_TELETYPE)));
    // ChangeValue, unlike SetValue, raises no text-changed event.
    if (text)
        m_edit->ChangeValue(text->GetText());
    CChildFrame::UpdateFrameTitles(doc);
    frame->Show(true);
    return true;
}

void CTextEditView::OnUpdate(wxView*, wxObject*)
{
    auto* text = dynamic_cast<CTextEditDoc*>(GetDocument());
    // The comparison leaves the control untouched when its text is already current, as when
    // OpenInViewer updates a view that OnCreate has just filled.
    if (m_edit && text && m_edit->GetValue() != text->GetText())
        m_edit->ChangeValue(text->GetText());
}

void CTextEditView::OnChangeFilename() { CChildFrame::UpdateFrameTitles(GetDocument()); }

bool CTextEditView::OnClose(bool deleteWindow)
{
    // The frame is closed only after the base class has agreed to close the view.
    if (!wxView::OnClose(deleteWindow))
        return false;
    CChildFrame::CloseView(this, deleteWindow);
    return true;
}

// ---- printing -----------------------------------------------------------------------

void CTextEditView::OnPrintCommand(wxCommandEvent& event) { PrintText(event.GetId()); }

void CTextEditView::OnUpdatePrintCommand(wxUpdateUIEvent& event)
{
    auto* text = dynamic_cast<CTextEditDoc*>(GetDocument());
    // An empty text disables all three commands, matching PrintText's refusal.
    event.Enable(text && !text->GetText().empty());
}

bool CTextEditView::PrintText(int command)
{
    auto* document = dynamic_cast<CTextEditDoc*>(GetDocument());
    if (!document || document->GetText().empty())
        return false;
    const wxString& text = document->GetText();
    const wxString title = document->GetUserReadableName();
    // The preview gets two printouts, as wxPrintPreview takes one to show and one to print from
    // the preview window.
    if (command == ID_FILE_PRINT_PREVIEW)
        return ShowPrintPreview(new CTextPrintout(text, title), new CTextPrintout(text, title), GetFrame());
    CTextPrintout printout(text, title);
    // ID_FILE_PRINT passes true, so the system's print dialog comes first; ID_FILE_PRINT_DIRECT
    // prints at once.
    return RunPrintJob(printout, command == ID_FILE_PRINT);
}
