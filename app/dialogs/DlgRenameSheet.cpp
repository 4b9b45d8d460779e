#include "app/dialogs/DlgRenameSheet.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "app/widgets/DialogButtons.h"
#include "app/widgets/DialogParent.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

// String-table ids of the dialog's texts.
enum : unsigned {
    kRenameTitle = 3650,
    kNameLabel = 3651,
    kTooLongName = 3652,  // filled with the most characters a name may have
};

}  // namespace

CDlgRenameSheet::CDlgRenameSheet(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, pelmar::LoadResourceString(kRenameTitle))
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, pelmar::LoadResourceString(kNameLabel)), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 6);
    m_field = new wxTextCtrl(this, kNameId, wxString(), wxDefaultPosition, wxSize(FromDIP(240), -1));
    m_field->SetMaxLength(kMaxName);
    row->Add(m_field, 1, wxALIGN_CENTER_VERTICAL | wxALL, 6);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 0, wxEXPAND | wxALL, 4);
    top->Add(NewDialogButtonRow(this, dialog_text::kOk, dialog_text::kCancel), 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);
    m_field->SetFocus();
}

void CDlgRenameSheet::SetName(const wxString& name)
{
    m_name = name;
    // Typing stops at the limit; a longer name (from an older file) is shown
    // whole, since the field would drop it, and OK asks for a shorter one.
    m_field->SetMaxLength(name.length() > kMaxName ? 0 : kMaxName);
    m_field->ChangeValue(name);
    m_field->SelectAll();
}

bool CDlgRenameSheet::Validate()
{
    // The field takes no more by typing; a longer text can still arrive
    // from elsewhere.
    if (m_field->GetValue().length() <= kMaxName)
        return true;
    const wxString limit(std::to_string(kMaxName));
    pelmar::ShowMessageText(pelmar::ResourceText(kTooLongName, {limit}), MB_ICONEXCLAMATION);
    m_field->SetFocus();
    return false;
}

bool CDlgRenameSheet::TransferDataFromWindow()
{
    m_name = m_field->GetValue();
    return true;
}

wxString AskSheetName(const wxString& current)
{
    CDlgRenameSheet dialog(DialogParent());
    dialog.SetName(current);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    return dialog.GetName();
}
