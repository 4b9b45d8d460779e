/*
 * Builds the wiring page of the editing options sheet: an auto-snap check box with its capture
 * range field, auto-drag and auto-junction boxes, and a reference numbering box, all read from and
 * written back to the sheet's design options. The range is shown in the unit the grid page selects
 * (m_grid.GetUnits()), kept in m_units, and Activate converts the typed range when that unit has
 * changed since the field was filled. Validate refuses an unreadable or out-of-range value only
 * while the field is enabled. TransferDataFromWindow stores every option in the document and the
 * registry.
 */
#include "app/widgets/OptionsAutosnap.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/widgets/NumberFields.h"
#include "app/widgets/OptionsPage.h"
#include "app/widgets/OptionsGrid.h"
#include "model/DesignOptions.h"
#include "model/GridSettings.h"
#include "model/GridUnits.h"
#include "model/TavrinRegistry.h"
#include "objects/AutoSave.h"
#include "objects/TavrinDoc.h"
#include "platform/NumberText.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

// String-table ids of the texts.
namespace text {
enum : unsigned {
    kWiring = 3633,
    kAutoSnap = 3634,
    kAutoDrag = 3635,
    kAutoJunction = 3636,
    kNumbering = 3637,
    kAutoRef = 3638,
    kEnterInteger = 2738,
};
}  // namespace text

using pelmar::T;

}  // namespace

// The grid page must already be built, because the final TransferDataToWindow reads its unit to
// convert and label the range.
COptionsAutosnap::COptionsAutosnap(wxWindow* book, CTavrinDoc& sheet, const COptionsGrid& grid)
    : wxPanel(book), m_sheet(sheet), m_grid(grid)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* wiring = NewOptionsFrame(this, text::kWiring);
    wxWindow* box = wiring->GetStaticBox();
    m_autoSnap = new wxCheckBox(box, kAutoSnap, T(text::kAutoSnap));
    m_range = new wxTextCtrl(box, kRange, wxString(), wxDefaultPosition, wxSize(FromDIP(60), -1));
    // The placeholder label is replaced by TransferDataToWindow with the unit text for m_units.
    m_rangeUnit = new wxStaticText(box, kRangeUnit, wxS(".001\" "));
    auto* snapRow = new wxBoxSizer(wxHORIZONTAL);
    snapRow->Add(m_autoSnap, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    snapRow->Add(m_range, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    snapRow->Add(m_rangeUnit, 0, wxALIGN_CENTER_VERTICAL);
    wiring->Add(snapRow, 0, wxALL, 4);
    m_autoDrag = new wxCheckBox(box, kAutoDrag, T(text::kAutoDrag));
    m_autoJunction = new wxCheckBox(box, kAutoJunction, T(text::kAutoJunction));
    wiring->Add(m_autoDrag, 0, wxALL, 4);
    wiring->Add(m_autoJunction, 0, wxALL, 4);
    top->Add(wiring, 0, wxEXPAND | wxALL, 6);

    wxStaticBoxSizer* numbering = NewOptionsFrame(this, text::kNumbering);
    m_autoRef = new wxCheckBox(numbering->GetStaticBox(), kAutoRef, T(text::kAutoRef));
    numbering->Add(m_autoRef, 0, wxALL, 4);
    top->Add(numbering, 0, wxEXPAND | wxALL, 6);
    SetSizer(top);

    // Toggling auto-snap greys or enables the range, and that enabled state decides whether
    // Validate reads the field at all.
    m_autoSnap->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableRange(); });
    TransferDataToWindow();
}

bool COptionsAutosnap::TransferDataToWindow()
{
    const CDesignOptions& options = m_sheet.GetOptions();
    m_units = m_grid.GetUnits();
    m_autoDrag->SetValue(options.GetAutoDrag());
    m_autoSnap->SetValue(options.GetAutoSnap());
    m_autoJunction->SetValue(options.GetAutoJunc());
    m_autoRef->SetValue(options.GetAutoRef());
    // The stored range is converted into the displayed unit before it is formatted as a whole
    // number.
    m_range->ChangeValue(wxString::Format(wxS("%d"), grid_units::RangeToUnits(options.GetAutoDragRange(), m_units)));
    m_rangeUnit->SetLabel(grid_units::RangeUnitText(m_units));
    // This runs after the check box is set, so the field's enabled state matches the loaded
    // auto-snap flag.
    EnableRange();
    return true;
}

void COptionsAutosnap::EnableRange() { m_range->Enable(m_autoSnap->GetValue()); }

std::optional<long long> COptionsAutosnap::TypedRange() const
{
    // The text is parsed here by ParseInteger rather than by TakeNumberField, so the field is
    // noted the way those readers note theirs.
    NoteNumberField(m_range);
    return pelmar::ParseInteger(m_range->GetValue().utf8_string());
}

bool COptionsAutosnap::TakeRange(int& range) const
{
    const auto number = TypedRange();
    // A parse failure and a value that grid_units rejects for the current unit both give false and
    // leave range untouched.
    if (!number || !grid_units::IsRangeAccepted(*number, m_units))
        return false;
    range = static_cast<int>(*number);
    return true;
}

bool COptionsAutosnap::Validate()
{
    // Greyed, the range is not in use and is not read.
    if (!m_range->IsThisEnabled())
        return true;
    // An integer outside the range gets a message naming 0 to MaxRangeInUnits for the shown unit.
    // Text that is no integer gets the plain whole-number message.
    const auto number = TypedRange();
    if (number && grid_units::IsRangeAccepted(*number, m_units))
        return true;
    if (number) {
        RefuseOutsideRange(m_range, 0, grid_units::MaxRangeInUnits(m_units));
    } else {
        RefuseNotInteger(m_range);
    }
    return false;
}

// This runs whenever the wiring page comes to the front. It does nothing when the grid page's unit
// still equals the unit the field was filled in.
void COptionsAutosnap::Activate()
{
    const int units = m_grid.GetUnits();
    if (units == m_units)
        return;
    int range = 0;
    if (!TakeRange(range))
        return;  // left as typed; OK refuses it
    // The range passes through its stored form using the old m_units, which is why m_units is
    // overwritten only afterwards.
    range = grid_units::RangeToUnits(grid_units::RangeFromUnits(range, m_units), units);
    m_units = units;
    m_range->ChangeValue(wxString::Format(wxS("%d"), range));
    m_rangeUnit->SetLabel(grid_units::RangeUnitText(m_units));
    Layout();
}

bool COptionsAutosnap::TransferDataFromWindow()
{
    // A greyed range is not read: the one in use stays.
    int range = m_sheet.GetOptions().GetAutoDragRange();
    // A readable range is taken even from a greyed field. The transfer stops only when an enabled
    // field holds an unacceptable range.
    if (int typed = 0; TakeRange(typed))
        range = grid_units::RangeFromUnits(typed, m_units);
    else if (m_range->IsThisEnabled())
        return false;
    CDesignOptions& options = m_sheet.GetOptions();
    // Each flag is written both to the document's options and to the registry, and the range is
    // written in its stored form.
    options.SetAutoDrag(m_autoDrag->GetValue() ? 1 : 0);
    options.SetAutoSnap(m_autoSnap->GetValue() ? 1 : 0);
    options.SetAutoJunc(m_autoJunction->GetValue() ? 1 : 0);
    options.SetAutoRef(m_autoRef->GetValue() ? 1 : 0);
    options.SetAutoDragRange(range);
    RegWriteInt(RegistryValue::AutoDrag, m_autoDrag->GetValue() ? 1 : 0);
    RegWriteInt(RegistryValue::AutoSnap, m_autoSnap->GetValue() ? 1 : 0);
    RegWriteInt(RegistryValue::AutoRef, m_autoRef->GetValue() ? 1 : 0);
    RegWriteInt(RegistryValue::AutoJunc, m_autoJunction->GetValue() ? 1 : 0);
    RegWriteInt(RegistryValue::AutoDragRange, range);
    return true;
}
