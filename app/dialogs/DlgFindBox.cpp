/*
 * Builds a find dialog with a labelled text field above a button row and reads the entered text
 * back through GetText, cut to kMaxText characters.
 */
#include "app/dialogs/DlgFindBox.h"
#include "app/widgets/DialogButtons.h"
#include "platform/StringTable.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CDlgFindBox::CDlgFindBox(wxWindow* parent) : wxDialog(parent, wxID_ANY, pelmar::LoadResourceString(3066))
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, pelmar::LoadResourceString(3067)), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 6);
    m_text = new wxTextCtrl(this, kTextId, wxString(), wxDefaultPosition, wxSize(260, -1));
    // The limit only stops typing; GetText cuts again because text can still reach the field in
    // other ways.
    m_text->SetMaxLength(kMaxText);
    row->Add(m_text, 1, wxALIGN_CENTER_VERTICAL | wxALL, 6);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 0, wxEXPAND | wxALL, 4);
    top->Add(NewDialogButtonRow(this, 3068, 3018), 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);
    // Focus goes to the field so the user can type at once.
    m_text->SetFocus();
}

wxString CDlgFindBox::GetText() const { return m_text->GetValue().Left(kMaxText); }
