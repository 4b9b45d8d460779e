/*
 * Builds the two pages of the drawing details sheet and moves values between their controls and
 * the current sheet's CDesignDetails. Page one is driven by the kTextFields table: each row pairs
 * a control id and a label with the getter and setter that the page calls through member pointers,
 * so adding a text means adding a row. Page two keeps direct pointers to its controls and leaves
 * the reading of the zone counts to CDesignDetails. The sheet dialog records which pages were ever
 * shown, and on OK it applies only those, in page order.
 */
#include "app/widgets/DetailsPropertySheet.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/widgets/AcceptButton.h"
#include "model/DesignDetails.h"
#include "objects/SheetOwner.h"
#include "objects/TavrinDoc.h"
#include "platform/StringTable.h"

namespace {

// String-table ids of the sheet's texts.
namespace text {
enum : unsigned {
    kSheetTitle = 3601,
    kTextsPage = 3602,
    kFramePage = 3603,
    kTitle = 3604,
    kAuthor = 3605,
    kOrganisation = 3606,
    kRevision = 3607,
    kDocNumber = 3608,
    kSheets = 3609,
    kDate = 3610,
    kShow = 3611,
    kFrame = 3612,
    kZones = 3613,
    kHorizontal = 3614,
    kVertical = 3615,
};
}  // namespace text

wxString T(unsigned id) { return pelmar::LoadResourceString(id); }

// One row of page one: the window id the page later finds its field by, the label's string-table
// id, and the pair of CDesignDetails members that read and write that text.
struct TextField {
    int id;
    unsigned label;  // string-table id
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

// ---- the title block's texts ----------------------------------------------------------------------

CDetailsPropertyPage1::CDetailsPropertyPage1(wxWindow* book, CTavrinDoc& sheet) : wxPanel(book), m_sheet(sheet)
{
    // Two columns, label then field, with column 1 growable so the fields widen with the page.
    auto* grid = new wxFlexGridSizer(2, wxSize(FromDIP(8), FromDIP(4)));
    grid->AddGrowableCol(1);
    for (const TextField& field : kTextFields) {
        grid->Add(new wxStaticText(this, wxID_ANY, T(field.label)), 0, wxALIGN_CENTER_VERTICAL);
        // The field's window id is the table's id, which is how both transfer methods find it
        // again through FindWindow.
        grid->Add(new wxTextCtrl(this, field.id, wxString(), wxDefaultPosition, wxSize(FromDIP(260), -1)), 1,
                  wxEXPAND);
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 8);
    top->Add(new wxCheckBox(this, kShow, T(text::kShow)), 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(top);
    // The controls start empty, so they are filled from the sheet's details straight away.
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
    details.SetShowTitleBlock(static_cast<wxCheckBox*>(FindWindow(kShow))->GetValue());
    for (const TextField& field : kTextFields)
        (details.*field.set)(static_cast<wxTextCtrl*>(FindWindow(field.id))->GetValue());
    // Not a step of the history, but a change to save.
    if (CSheetOwner* design = m_sheet.GetDesignDocument())
        design->SetDocModifiedFlag(true);
    // The sheet itself is marked changed whether or not it belongs to a design document.
    m_sheet.SetModifiedFlag(true);
    return true;
}

// ---- the zone frame ---------------------------------------------------------------------------------

CDetailsPropertyPage2::CDetailsPropertyPage2(wxWindow* book, CTavrinDoc& sheet) : wxPanel(book), m_sheet(sheet)
{
    auto* frame = new wxStaticBoxSizer(wxVERTICAL, this, T(text::kFrame));
    // The controls are made as children of the static box rather than the panel, as
    // wxStaticBoxSizer expects of its contents.
    wxWindow* box = frame->GetStaticBox();
    m_zones = new wxCheckBox(box, kZones, T(text::kZones));
    frame->Add(m_zones, 0, wxALL, 4);
    auto* grid = new wxFlexGridSizer(2, wxSize(FromDIP(8), FromDIP(4)));
    m_horizontal = new wxTextCtrl(box, kHorizontal, wxString(), wxDefaultPosition, wxSize(FromDIP(50), -1));
    m_vertical = new wxTextCtrl(box, kVertical, wxString(), wxDefaultPosition, wxSize(FromDIP(50), -1));
    // A single character, because the vertical count is given as one letter.
    m_vertical->SetMaxLength(1);
    grid->Add(new wxStaticText(box, wxID_ANY, T(text::kHorizontal)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_horizontal);
    grid->Add(new wxStaticText(box, wxID_ANY, T(text::kVertical)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_vertical);
    frame->Add(grid, 0, wxALL, 4);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(frame, 0, wxEXPAND | wxALL, 8);
    SetSizer(top);
    m_zones->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableCounts(); });
    // The letter field takes capitals only: what is typed shows upper-cased.
    m_vertical->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        // The text is rewritten only when it holds a lower-case letter, and ChangeValue raises no
        // text event, so this handler does not loop. The caret is put back where it was: typing
        // 'b' into an empty field gives 'B' with the caret at 1.
        const wxString text = m_vertical->GetValue();
        if (text != text.Upper()) {
            const long at = m_vertical->GetInsertionPoint();
            m_vertical->ChangeValue(text.Upper());
            m_vertical->SetInsertionPoint(at);
        }
    });
    TransferDataToWindow();
}

bool CDetailsPropertyPage2::TransferDataToWindow()
{
    const CDesignDetails& details = m_sheet.GetDetails();
    m_zones->SetValue(details.GetShowRulers());
    m_horizontal->ChangeValue(CDesignDetails::FormatHorizZones(details.GetHorizZones()));
    m_vertical->ChangeValue(CDesignDetails::FormatVertZones(details.GetVertZones()));
    // This runs after loading because SetValue on a check box sends no event, so the fields'
    // enabled state would not follow the stored switch otherwise.
    EnableCounts();
    return true;
}

void CDetailsPropertyPage2::EnableCounts()
{
    m_horizontal->Enable(m_zones->GetValue());
    m_vertical->Enable(m_zones->GetValue());
}

bool CDetailsPropertyPage2::TransferDataFromWindow()
{
    // The three texts go to CDesignDetails just as typed, and it is left to interpret them.
    m_sheet.GetDetails().SetRulersFromTexts(m_zones->GetValue(), m_horizontal->GetValue(), m_vertical->GetValue());
    return true;
}

// ---- the sheet ---------------------------------------------------------------------------------------

CDetailsPropertySheet::CDetailsPropertySheet(wxWindow* parent, CTavrinDoc& sheet)
{
    Create(parent, wxID_ANY, T(text::kSheetTitle));
    wxBookCtrlBase* book = GetBookCtrl();
    // The pages are kept by index so that Accept walks them in the same order as the tabs.
    m_pages[kTextsPage] = new CDetailsPropertyPage1(book, sheet);
    m_pages[kFramePage] = new CDetailsPropertyPage2(book, sheet);
    // The first page is selected at start, so it is marked as opened from the outset.
    book->AddPage(m_pages[kTextsPage], T(text::kTextsPage), true);
    book->AddPage(m_pages[kFramePage], T(text::kFramePage));
    m_opened[kTextsPage] = true;
    CreateButtons(wxOK | wxCANCEL);
    LayoutDialog();
    // Each tab the user visits is marked, and selections outside the two pages, such as -1, are
    // ignored.
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        if (event.GetSelection() >= 0 && event.GetSelection() < kPageCount)
            m_opened[static_cast<std::size_t>(event.GetSelection())] = true;
    });
    // OK runs Accept through the shared accept-button binding.
    BindAcceptButton(this, [this] { return Accept(); });
}

void CDetailsPropertySheet::ShowPage(int page)
{
    // ChangeSelection raises no page-changed event, so the page is marked opened here and not by
    // the handler above; page must lie in 0..kPageCount-1.
    GetBookCtrl()->ChangeSelection(static_cast<std::size_t>(page));
    m_opened[static_cast<std::size_t>(page)] = true;
}

bool CDetailsPropertySheet::Accept()
{
    // A page never shown is not read, so its stored values stay untouched; each page's transfer
    // returns true, and so does Accept.
    for (int page = 0; page < kPageCount; ++page)
        if (m_opened[static_cast<std::size_t>(page)])
            m_pages[static_cast<std::size_t>(page)]->TransferDataFromWindow();
    return true;
}
