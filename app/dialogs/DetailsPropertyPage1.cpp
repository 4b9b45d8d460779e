/*
 * Edits the title-block texts of the sheet's CDesignDetails, driven by the kTextFields table,
 * which pairs each control id and label with the details' getter and setter. Building, loading and
 * storing all walk that one table, so a row added there is laid out, filled and saved. The
 * constructor fills the controls once. TransferDataFromWindow writes every text and the show
 * switch back without any check, then marks the sheet modified and tells its design document of
 * the change. Controls are found by id, so each id in the table must be unique on the page.
 */
#include "app/dialogs/DetailsPropertyPage1.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/DesignDetails.h"
#include "objects/SheetOwner.h"
#include "objects/TavrinDoc.h"
#include "platform/StringTable.h"

namespace {

// String-table ids of the texts.
namespace text {
enum : unsigned {
    kTitle = 3604,
    kAuthor = 3605,
    kOrganisation = 3606,
    kRevision = 3607,
    kDocNumber = 3608,
    kSheets = 3609,
    kDate = 3610,
    kShow = 3611,
};
}  // namespace text

using pelmar::T;

struct TextField {
    int id;
    unsigned label;  // string-table id
    // Member-function pointers, called on a details object as (details.*get)() and
    // (details.*set)(text).
    wxString (CDesignDetails::*get)() const;
    void (CDesignDetails::*set)(const wxString&);
};

// In the order of the page, top to bottom.
const TextField kTextFields[] = {
    {CDetailsPropertyPage1::kTitle, text::kTitle, &CDesignDetails::GetTitle, &CDesignDetails::SetTitle},
    {CDetailsPropertyPage1::kAuthor, text::kAuthor, &CDesignDetails::GetAuthor, &CDesignDetails::SetAuthor},
    {CDetailsPropertyPage1::kOrganisation, text::kOrganisation, &CDesignDetails::GetOrganisation,
     &CDesignDetails::SetOrganisation},
    {CDetailsPropertyPage1::kRevision, text::kRevision, &CDesignDetails::GetRevision, &CDesignDetails::SetRevision},
    {CDetailsPropertyPage1::kDocNumber, text::kDocNumber, &CDesignDetails::GetDocNumber, &CDesignDetails::SetDocNumber},
    {CDetailsPropertyPage1::kSheets, text::kSheets, &CDesignDetails::GetSheets, &CDesignDetails::SetSheets},
    {CDetailsPropertyPage1::kDate, text::kDate, &CDesignDetails::GetDate, &CDesignDetails::SetDate},
};

}  // namespace

CDetailsPropertyPage1::CDetailsPropertyPage1(wxWindow* book, CTavrinDoc& sheet) : wxPanel(book), m_sheet(sheet)
{
    // Two columns, a label and then its edit; column 1 grows so the edits widen with the page.
    auto* grid = new wxFlexGridSizer(2, wxSize(FromDIP(8), FromDIP(4)));
    grid->AddGrowableCol(1);
    for (const TextField& field : kTextFields) {
        grid->Add(new wxStaticText(this, wxID_ANY, T(field.label)), 0, wxALIGN_CENTER_VERTICAL);
        // A width of 260 DIP with -1 keeping the default height.
        grid->Add(new wxTextCtrl(this, field.id, wxString(), wxDefaultPosition, wxSize(FromDIP(260), -1)), 1,
                  wxEXPAND);
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 8);
    top->Add(new wxCheckBox(this, kShow, T(text::kShow)), 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(top);
    // The controls are filled from the details as soon as they exist.
    TransferDataToWindow();
}

bool CDetailsPropertyPage1::TransferDataToWindow()
{
    const CDesignDetails& details = m_sheet.GetDetails();
    for (const TextField& field : kTextFields)
        static_cast<wxTextCtrl*>(FindWindow(field.id))->ChangeValue((details.*field.get)());
    static_cast<wxCheckBox*>(FindWindow(kShow))->SetValue(details.GetShowTitleBlock());
    return true;
}

bool CDetailsPropertyPage1::TransferDataFromWindow()
{
    CDesignDetails& details = m_sheet.GetDetails();
    // Nothing is refused here, so the method always returns true.
    details.SetShowTitleBlock(static_cast<wxCheckBox*>(FindWindow(kShow))->GetValue());
    for (const TextField& field : kTextFields)
        (details.*field.set)(static_cast<wxTextCtrl*>(FindWindow(field.id))->GetValue());
    // Not a step of the history, but a change to save.
    if (CSheetOwner* design = m_sheet.GetDesignDocument())
        design->MarkChangedBeside();
    // The sheet is marked modified whether or not it has a design document.
    m_sheet.SetModifiedFlag(true);
    return true;
}
