/*
 * Carries out the attach and detach protocol common to all property panels. Attach records the
 * sheet, object and caption name, then shows the panel and fills it inside a Loading scope.
 * FinishAttach then gives the keyboard to the name field, ahead of the accelerators. BeginChange
 * is the gate a change handler passes: it hands the keys back to the accelerators and refuses
 * while loading or with nothing attached. Detach undoes Attach and shows the empty panel.
 * FocusField and FitContents are helpers for the panels' fields and layout.
 */
#include "app/EditDlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>

#include "app/AcceleratorFilter.h"
#include "app/EditToolbar.h"
#include "app/ObjectCaptionName.h"
#include "objects/DrawingObject.h"
#include "platform/StringTable.h"

CEditDlg::CEditDlg(CEditToolbar* window, EditPanel which, wxSize size)
    : wxPanel(window, wxID_ANY), m_window(window), m_which(which)
{
    // Hidden until Attach has the window show it.
    Hide();
    SetSize(window->ConvertDialogToPixels(size));
    // Enter never closes or hides a panel; a panel that edits in place ends the edit.
    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnEnter(); });
}

void CEditDlg::Attach(CTavrinDoc* sheet, CDrawingObject* object)
{
    // Accelerators go back to their usual priority while the panel is switched and filled.
    SetAcceleratorsFirst(false);
    m_sheet = sheet;
    m_object = object;
    // Cleared first, so attaching a null object leaves no stale name for GetCaption.
    m_objectName.clear();
    if (object)
        m_objectName = ObjectCaptionName(*object);
    {
        // Fill runs within the Loading scope; BeginChange refuses while IsLoading is true, so
        // handlers that filling sets off make no change.
        Loading loading(*this);
        m_window->ShowPanel(this);
        if (object)
            Fill();
    }
    FinishAttach();
}

void CEditDlg::FinishAttach()
{
    // Keys go to the panel ahead of the accelerators only when an object is attached and FocusName
    // reports success.
    if (m_object && FocusName())
        SetAcceleratorsFirst(true);
}

void CEditDlg::Refill()
{
    if (!m_object)
        return;
    Loading loading(*this);
    Fill();
}

bool CEditDlg::BeginChange()
{
    SetAcceleratorsFirst(false);
    // Each change first hands the keys back to the accelerators, and it proceeds only outside
    // loading with an object attached.
    return !IsLoading() && m_object;
}

void CEditDlg::FocusField(wxTextCtrl* field)
{
    field->SetFocus();
    field->SelectAll();
    // The keys reach a field only in the active window. After a click on the
    // sheet that placed an object the main window takes the focus once the
    // click is handled: the property window takes it back after that.
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(field));
    // A hidden or missing top-level window has no keys to take back, so the deferred step is
    // skipped.
    if (!top || !top->IsShown())
        return;
    CallAfter([this, field, top] {
        // By the time the call runs the panel may have been detached or the window hidden; either
        // stops it.
        if (!m_object || !top->IsShown())
            return;
        if (!top->IsActive())
            m_window->TakeKeyboard();
        if (wxWindow::FindFocus() != field) {
            field->SetFocus();
            field->SelectAll();
        }
    });
}

void CEditDlg::FitContents()
{
    Layout();
    if (wxSizer* sizer = GetSizer()) {
        const wxSize need = sizer->GetMinSize();
        const wxSize have = GetSize();
        // The panel only grows to fit its sizer's minimum; it never shrinks below its current
        // size.
        SetSize(wxSize(std::max(need.x, have.x), std::max(need.y, have.y)));
        Layout();
    }
}

// Converts through the property window, the same way the constructor converts the panel's size.
wxSize CEditDlg::Dlu(int x, int y) const { return m_window->ConvertDialogToPixels(wxSize(x, y)); }

void CEditDlg::Detach()
{
    SetAcceleratorsFirst(false);
    m_window->ShowNoTool();
    Hide();
    m_object = nullptr;
    m_sheet = nullptr;
    m_objectName.clear();
}

wxString CEditDlg::GetCaption() const
{
    // With nothing attached the caption is the fixed resource string; otherwise the name taken at
    // Attach is placed into string 2699.
    if (!m_object)
        return pelmar::LoadResourceString(110);
    return pelmar::ResourceText(2699, {m_objectName});
}

CEditDlgNoTool::CEditDlgNoTool(CEditToolbar* window) : CEditDlg(window, EditPanel::NoTool, wxSize(94, 18))
{
    auto* text = new wxStaticText(this, wxID_ANY, pelmar::LoadResourceString(3151));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // A margin of four dialog units, converted to pixels; only the x value is used, on every side.
    sizer->Add(text, 0, wxALL, window->ConvertDialogToPixels(wxSize(4, 4)).x);
    SetSizer(sizer);
}
