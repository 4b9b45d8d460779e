#include "app/panels/EditDlg.h"

#include <wx/checkbox.h>
#include <wx/ctrlsub.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <string>

#include "app/panels/EditPanelHost.h"
#include "app/panels/ObjectCaptionName.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"
#include "platform/StringTable.h"

CEditDlg::CEditDlg(CEditPanelHost* window, EditPanel which, wxSize size)
    : wxPanel(window, wxID_ANY), m_window(window), m_which(which)
{
    Hide();
    SetSize(window->ConvertDialogToPixels(size));
    // Enter never closes or hides a panel; a panel that edits in place ends the
    // edit; a typed number shows what it became.
    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
        OnEnter();
        ShowStoredForms();
    });
}

void CEditDlg::Attach(CTavrinDoc* sheet, CDrawingObject* object)
{
    // Attached again to another object: what was typed belongs to the old one.
    if (m_object)
        FinishEditsWhileAttached();
    m_step.End();
    SetAcceleratorsFirst(false);
    m_sheet = sheet;
    m_object = object;
    m_objectName.clear();
    if (object)
        m_objectName = ObjectCaptionName(*object);
    {
        Loading loading(*this);
        m_window->ShowPanel(this);
        if (object)
            Fill();
    }
    FinishAttach();
}

void CEditDlg::FinishAttach()
{
    if (m_object && FocusName())
        SetAcceleratorsFirst(true);
}

void CEditDlg::Refill()
{
    if (!m_object)
        return;
    Loading loading(*this);
    m_refilling = true;
    Fill();
    m_refilling = false;
}

void CEditDlg::ShowStoredForms()
{
    m_showStoredForms = true;
    Refill();
    m_showStoredForms = false;
}

void CEditDlg::ShowText(wxTextCtrl* field, const wxString& stored)
{
    if (field->GetValue() == stored)
        return;
    // A field being typed in keeps its caret where it was.
    const bool typing = wxWindow::FindFocus() == field;
    const long at = field->GetInsertionPoint();
    field->ChangeValue(stored);
    if (typing)
        field->SetInsertionPoint(std::min<long>(at, static_cast<long>(stored.length())));
}

void CEditDlg::ShowTypedText(wxTextCtrl* field, const wxString& stored, bool standsForStored)
{
    // Only a refill leaves the user's text; an attach shows the new object's.
    if (standsForStored && m_refilling && !m_showStoredForms && wxWindow::FindFocus() == field)
        return;
    ShowText(field, stored);
}

void CEditDlg::ShowChecked(wxCheckBox* box, bool checked)
{
    if (box->GetValue() != checked)
        box->SetValue(checked);
}

void CEditDlg::ShowChecked(wxRadioButton* button)
{
    if (!button->GetValue())
        button->SetValue(true);
}

void CEditDlg::ShowSelection(wxItemContainerImmutable& list, int selection)
{
    if (list.GetSelection() != selection)
        list.SetSelection(selection);
}

void CEditDlg::FollowTyping(wxTextCtrl* field)
{
    field->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        // Once the focus has moved: the field no longer counts as typed in.
        CallAfter([this] { ShowStoredForms(); });
    });
}

bool CEditDlg::BeginChange() { return StartChange(false); }

bool CEditDlg::BeginOwnChange() { return StartChange(true); }

bool CEditDlg::BeginCommandChange()
{
    if (IsLoading() || !m_object)
        return false;
    m_step.Begin(*m_object, nullptr);
    return true;
}

bool CEditDlg::StartChange(bool ownStep)
{
    SetAcceleratorsFirst(false);
    if (IsLoading() || !m_object)
        return false;
    // Typing on in one field is one edit; a switch or a list is one each click.
    wxWindow* focus = wxWindow::FindFocus();
    const bool typing = !ownStep && dynamic_cast<wxTextCtrl*>(focus) && IsDescendant(focus);
    m_step.Begin(*m_object, typing ? focus : nullptr);
    return true;
}

void CEditDlg::ChangeAsOneStep(const std::function<void()>& change)
{
    if (IsLoading() || !m_object)
        return;
    CTavrinDoc* sheet = m_object->GetSheet();
    if (!sheet)
        return;
    sheet->BeginGesture();
    m_step.Begin(*m_object, nullptr);
    // What it changes beside the object (the font of a kind) is the step's too.
    const std::string options = sheet->OptionsXml();
    change();
    sheet->MarkOptionsForUndo(options);
    sheet->EndGesture();
}

void CEditDlg::FinishEditsWhileAttached()
{
    // The command that detaches the panel (a delete, a click elsewhere) may
    // have asked for a new undo level already: the finished edit takes one
    // of its own, and the command still gets a new one after it.
    const bool levelPending = m_sheet && (m_sheet->GetUndoLevelSerial() & 1) != 0;
    const auto serial = m_sheet ? m_sheet->GetUndoLevelSerial() : 0;
    FinishEdits();
    // An edit finished by a press or a command is no part of its gesture
    // (nor is a gesture split where there was none: a turn while moving).
    if (m_sheet && m_sheet->GetUndoLevelSerial() != serial)
        m_sheet->SplitGesture();
    if (levelPending && m_sheet)
        m_sheet->SetNewUndoLevel();
}

void CEditDlg::FocusField(wxTextCtrl* field)
{
    field->SetFocus();
    field->SelectAll();
    // The keys reach a field only in the active window. After a click on the
    // sheet that placed an object the main window takes the focus once the
    // click is handled: the property window takes it back after that. It
    // takes the keyboard even when the field's focus has activated it
    // already: activated without taking it, it hands the keys back to the
    // main window.
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(field));
    if (!top || !top->IsShown())
        return;
    CallAfter([this, field, top] {
        if (!m_object || !top->IsShown())
            return;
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
        SetSize(wxSize(std::max(need.x, have.x), std::max(need.y, have.y)));
        Layout();
    }
}

void CEditDlg::SetAcceleratorsFirst(bool first) { m_window->SetAcceleratorsFirst(first); }

void CEditDlg::SetEditInProgress(wxWindow* field) { m_window->SetEditInProgress(field ? this : nullptr, field); }

wxSize CEditDlg::Dlu(int x, int y) const { return m_window->ConvertDialogToPixels(wxSize(x, y)); }

void CEditDlg::Detach()
{
    if (m_object)
        FinishEditsWhileAttached();
    m_step.End();
    SetAcceleratorsFirst(false);
    m_window->ShowNoTool();
    Hide();
    m_object = nullptr;
    m_sheet = nullptr;
    m_objectName.clear();
}

wxString CEditDlg::GetCaption() const
{
    if (!m_object)
        return pelmar::LoadResourceString(110);
    return pelmar::ResourceText(2699, {m_objectName});
}
