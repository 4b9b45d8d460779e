/*
 * Builds the number field and the button row. The accept handler copies a valid number into
 * m_number, and SetNumber fills the field without a text event.
 */
#include "app/widgets/DlgPartsInPackage.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/widgets/DialogButtons.h"
#include "app/widgets/AcceptButton.h"
#include "app/widgets/NumberFields.h"
#include "platform/StringTable.h"
#include "symbols/TavrinMultiSymbolDoc.h"

CDlgPartsInPackage::CDlgPartsInPackage(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, pelmar::ResourceText(3876))
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, pelmar::ResourceText(3877)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_field = new wxTextCtrl(this, kNumberId, wxS("0"));
    // The field is wide enough for a ten-digit number.
    m_field->SetInitialSize(wxSize(m_field->GetSizeFromText(wxS("4294967295")).x, -1));
    row->Add(m_field, 1);
    top->Add(row, 0, wxEXPAND | wxALL, 10);
    top->Add(NewDialogButtonRow(this, 3878, 3869), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    // The field starts focused with its text selected, so typing replaces it.
    m_field->SetFocus();
    m_field->SelectAll();
    // A package holds 1 to kMaxParts parts: any other number is refused here
    // rather than left to change nothing.
    BindAcceptButton(this, [this] {
        int parts = 0;
        if (!TakeIntegerInRange(m_field, 1, CTavrinMultiSymbolDoc::kMaxParts, parts))
            return false;
        m_number = static_cast<unsigned>(parts);
        return true;
    });
}

void CDlgPartsInPackage::SetNumber(unsigned n)
{
    m_number = n;
    // The field is set without a text event and selected for overtyping.
    m_field->ChangeValue(wxString::Format("%u", n));
    m_field->SelectAll();
}
