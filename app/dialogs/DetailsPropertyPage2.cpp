/*
 * Edits the zone frame of the sheet's details: a switch for the frame, a horizontal count, and a
 * one-letter vertical count. EnableCounts greys both fields whenever the switch is off, both after
 * loading and on every click. TakeCounts serves both Validate and TransferDataFromWindow. It
 * starts from the stored counts and reads the fields only while the frame is on, so switching the
 * frame off stores the old counts again together with the flag. The letter field is upper-cased as
 * it is typed.
 */
#include "app/dialogs/DetailsPropertyPage2.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/widgets/NumberFields.h"
#include "model/DesignDetails.h"
#include "objects/SheetOwner.h"
#include "objects/TavrinDoc.h"
#include "platform/StringTable.h"

namespace {

// String-table ids of the texts.
namespace text {
enum : unsigned {
    kFrame = 3612,
    kZones = 3613,
    kHorizontal = 3614,
    kVertical = 3615,
};
}  // namespace text

using pelmar::T;

}  // namespace

CDetailsPropertyPage2::CDetailsPropertyPage2(wxWindow* book, CTavrinDoc& sheet) : wxPanel(book), m_sheet(sheet)
{
    // The frame's controls are created on its static box so that they sit inside it.
    auto* frame = new wxStaticBoxSizer(wxVERTICAL, this, T(text::kFrame));
    wxWindow* box = frame->GetStaticBox();
    m_zones = new wxCheckBox(box, kZones, T(text::kZones));
    frame->Add(m_zones, 0, wxALL, 4);
    auto* grid = new wxFlexGridSizer(2, wxSize(FromDIP(8), FromDIP(4)));
    // Each label made before its field: a refusal names the field by the
    // label before it, and Tab goes in this order.
    grid->Add(new wxStaticText(box, wxID_ANY, T(text::kHorizontal)), 0, wxALIGN_CENTER_VERTICAL);
    m_horizontal = new wxTextCtrl(box, kHorizontal, wxString(), wxDefaultPosition, wxSize(FromDIP(50), -1));
    grid->Add(m_horizontal);
    grid->Add(new wxStaticText(box, wxID_ANY, T(text::kVertical)), 0, wxALIGN_CENTER_VERTICAL);
    m_vertical = new wxTextCtrl(box, kVertical, wxString(), wxDefaultPosition, wxSize(FromDIP(50), -1));
    // The vertical count is a single letter.
    m_vertical->SetMaxLength(1);
    grid->Add(m_vertical);
    frame->Add(grid, 0, wxALL, 4);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(frame, 0, wxEXPAND | wxALL, 8);
    SetSizer(top);
    m_zones->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableCounts(); });
    // The letter field takes capitals only: what is typed shows upper-cased.
    m_vertical->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        // The text is rewritten only when it differs from its upper case; ChangeValue sends no
        // text event, so the handler does not run again.
        const wxString text = m_vertical->GetValue();
        if (text != text.Upper()) {
            // ChangeValue moves the caret, so it is put back: typing "c" gives "C" with the caret
            // still after it.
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
    // Called directly, because setting the check box from code does not fire the click handler
    // that would grey the fields.
    EnableCounts();
    return true;
}

void CDetailsPropertyPage2::EnableCounts()
{
    m_horizontal->Enable(m_zones->GetValue());
    m_vertical->Enable(m_zones->GetValue());
}

bool CDetailsPropertyPage2::TakeCounts(int& horizontal, int& vertical)
{
    const CDesignDetails& details = m_sheet.GetDetails();
    // The stored counts are the answer when the frame is off or a field is refused.
    horizontal = details.GetHorizZones();
    vertical = details.GetVertZones();
    if (!m_zones->GetValue())
        return true;
    // Short-circuit: a refused horizontal count stops before the letter is read. The letter range
    // ends at 'A' plus kMaxZones minus 1, so with 26 zones it is 'A' to 'Z'.
    return TakeIntegerInRange(m_horizontal, 1, CDesignDetails::kMaxZones, horizontal) &&
           TakeLetterInRange(m_vertical, 'A', static_cast<char>('A' + CDesignDetails::kMaxZones - 1), vertical);
}

bool CDetailsPropertyPage2::Validate()
{
    // Validate only checks the fields; the counts it reads are thrown away.
    int horizontal = 0;
    int vertical = 0;
    return TakeCounts(horizontal, vertical);
}

bool CDetailsPropertyPage2::TransferDataFromWindow()
{
    int horizontal = 0;
    int vertical = 0;
    // Checked again, because a transfer can be asked for without Validate having run first.
    if (!TakeCounts(horizontal, vertical))
        return false;
    // SetRulers takes the vertical count before the horizontal one.
    m_sheet.GetDetails().SetRulers(m_zones->GetValue(), vertical, horizontal);
    return true;
}
