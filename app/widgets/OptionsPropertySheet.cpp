/*
 * Builds the editing options sheet with its three pages: grid, wiring and autosave. It also
 * defines those pages' constructors and transfer methods, using a local string loader and frame
 * helper. The wiring page gets a reference to the grid page so its range follows the unit the grid
 * page selects. It converts that range each time it is brought to the front. The sheet records in
 * m_opened which pages have ever been shown. On OK, Accept validates those pages in order and
 * brings the first refusing one forward; only when all of them pass does it transfer data from
 * each. Leaving the wiring page, by tab or through ShowPage, is blocked while its range is
 * refused.
 */
#include "app/widgets/OptionsPropertySheet.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/widgets/AcceptButton.h"
#include "app/widgets/NumberFields.h"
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

// String-table ids of the sheet's texts.
namespace text {
enum : unsigned {
    kSheetTitle = 3620,
    kGridPage = 3621,
    kWiringPage = 3622,
    kAutoSavePage = 3623,
    kShowGrid = 3624,
    kSnap = 3625,
    kStep = 3626,
    kDefaultStep = 3627,
    kFineStep = 3628,
    kTypedStep = 3629,
    kUnits = 3630,
    kMillimetres = 3631,
    kInches = 3632,
    kWiring = 3633,
    kAutoSnap = 3634,
    kAutoDrag = 3635,
    kAutoJunction = 3636,
    kNumbering = 3637,
    kAutoRef = 3638,
    kAutoSave = 3639,
    kPeriod = 3640,
    kMinutes = 3641,
    kBackupNote = 3642,
    kEnterInteger = 2738,
};
}  // namespace text

// Loads a string-table text by its id.
wxString T(unsigned id) { return pelmar::LoadResourceString(id); }

// A titled frame holding a column of rows.
wxStaticBoxSizer* Frame(wxWindow* page, unsigned title)
{
    return new wxStaticBoxSizer(wxVERTICAL, page, T(title));
}

}  // namespace

// ---- grid page ----------------------------------------------------------------------------------

COptionsGrid::COptionsGrid(wxWindow* book, CTavrinDoc& sheet) : wxPanel(book), m_sheet(sheet)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_showGrid = new wxCheckBox(this, kShowGrid, T(text::kShowGrid));
    m_snap = new wxCheckBox(this, kSnap, T(text::kSnap));
    top->Add(m_showGrid, 0, wxALL, 6);
    top->Add(m_snap, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);

    wxStaticBoxSizer* stepFrame = Frame(this, text::kStep);
    wxWindow* box = stepFrame->GetStaticBox();
    m_default = new wxRadioButton(box, kDefaultStep, T(text::kDefaultStep), wxDefaultPosition, wxDefaultSize,
                                  wxRB_GROUP);
    m_fine = new wxRadioButton(box, kFineStep, T(text::kFineStep));
    m_typed = new wxRadioButton(box, kTypedStep, T(text::kTypedStep));
    m_stepField = new wxTextCtrl(box, kStepField, wxString(), wxDefaultPosition, wxSize(FromDIP(90), -1));
    m_stepUnit = new wxStaticText(box, kStepUnit, wxS(".001\" "));
    stepFrame->Add(m_default, 0, wxALL, 4);
    stepFrame->Add(m_fine, 0, wxALL, 4);
    auto* typedRow = new wxBoxSizer(wxHORIZONTAL);
    typedRow->Add(m_typed, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    typedRow->Add(m_stepField, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    typedRow->Add(m_stepUnit, 0, wxALIGN_CENTER_VERTICAL);
    stepFrame->Add(typedRow, 0, wxALL, 4);
    top->Add(stepFrame, 0, wxEXPAND | wxALL, 6);

    wxStaticBoxSizer* unitsFrame = Frame(this, text::kUnits);
    box = unitsFrame->GetStaticBox();
    m_mm = new wxRadioButton(box, kMillimetres, T(text::kMillimetres), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_inch = new wxRadioButton(box, kInches, T(text::kInches));
    unitsFrame->Add(m_mm, 0, wxALL, 4);
    unitsFrame->Add(m_inch, 0, wxALL, 4);
    top->Add(unitsFrame, 0, wxEXPAND | wxALL, 6);
    SetSizer(top);

    // Default and fine set m_step at once. The unit buttons below only redisplay the current step
    // in the other unit.
    m_default->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        m_step = grid_units::kDefaultStep;
        ShowStep();
    });
    m_fine->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        m_step = grid_units::kFineStep;
        ShowStep();
    });
    // The step keeps its value and shows it in the other unit.
    for (wxRadioButton* unit : {m_mm, m_inch})
        unit->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ShowStep(); });
    TransferDataToWindow();
}

bool COptionsGrid::TransferDataToWindow()
{
    m_step = m_sheet.GetGrid().GetSpacing();
    m_snap->SetValue(m_sheet.GetGrid().GetSnap() != 0);
    m_showGrid->SetValue(m_sheet.GetOptions().GetShowGrid());
    // Any stored unit other than inches is shown as millimetres.
    m_units = m_sheet.GetOptions().GetUnits() == grid_units::kInches ? grid_units::kInches : grid_units::kMillimetres;
    (m_units == grid_units::kMillimetres ? m_mm : m_inch)->SetValue(true);
    // The comparison is exact, so any other spacing selects the typed button.
    if (m_step == grid_units::kDefaultStep)
        m_default->SetValue(true);
    else if (m_step == grid_units::kFineStep)
        m_fine->SetValue(true);
    else
        m_typed->SetValue(true);
    ShowStep();
    return true;
}

void COptionsGrid::ShowStep()
{
    // The unit is taken from the buttons each time, which keeps GetUnits in step with what the
    // page shows.
    m_units = m_mm->GetValue() ? grid_units::kMillimetres : grid_units::kInches;
    m_stepUnit->SetLabel(grid_units::StepUnitText(m_units));
    m_stepField->ChangeValue(grid_units::FormatStep(m_step, m_units));
}

bool COptionsGrid::TransferDataFromWindow()
{
    // m_step stands if none of the three step buttons is set. A typed step is converted from the
    // shown unit.
    const int units = m_mm->GetValue() ? grid_units::kMillimetres : grid_units::kInches;
    double step = m_step;
    if (m_default->GetValue())
        step = grid_units::kDefaultStep;
    else if (m_fine->GetValue())
        step = grid_units::kFineStep;
    else if (m_typed->GetValue())
        step = grid_units::StepFromText(m_stepField->GetValue(), units);
    // The checked step becomes both m_step and the document's grid spacing.
    m_step = grid_units::CheckedStep(step);
    m_units = units;
    m_sheet.GetGrid().SetSpacing(m_step);
    m_sheet.GetGrid().SetSnap(m_snap->GetValue() ? 1 : 0);
    m_sheet.GetOptions().SetShowGrid(m_showGrid->GetValue() ? 1 : 0);
    m_sheet.GetOptions().SetUnits(units);
    // Only grid display and unit go to the registry; step and snap stay with the document.
    RegWriteInt(RegistryValue::ShowGrid, m_showGrid->GetValue() ? 1 : 0);
    RegWriteInt(RegistryValue::Units, units);
    return true;
}

// ---- wiring page --------------------------------------------------------------------------------

COptionsAutosnap::COptionsAutosnap(wxWindow* book, CTavrinDoc& sheet, const COptionsGrid& grid)
    : wxPanel(book), m_sheet(sheet), m_grid(grid)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* wiring = Frame(this, text::kWiring);
    wxWindow* box = wiring->GetStaticBox();
    m_autoSnap = new wxCheckBox(box, kAutoSnap, T(text::kAutoSnap));
    m_range = new wxTextCtrl(box, kRange, wxString(), wxDefaultPosition, wxSize(FromDIP(60), -1));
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

    wxStaticBoxSizer* numbering = Frame(this, text::kNumbering);
    m_autoRef = new wxCheckBox(numbering->GetStaticBox(), kAutoRef, T(text::kAutoRef));
    numbering->Add(m_autoRef, 0, wxALL, 4);
    top->Add(numbering, 0, wxEXPAND | wxALL, 6);
    SetSizer(top);

    m_autoSnap->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableRange(); });
    TransferDataToWindow();
}

// The range is shown in the unit the grid page reports at this moment.
bool COptionsAutosnap::TransferDataToWindow()
{
    const CDesignOptions& options = m_sheet.GetOptions();
    m_units = m_grid.GetUnits();
    m_autoDrag->SetValue(options.GetAutoDrag());
    m_autoSnap->SetValue(options.GetAutoSnap());
    m_autoJunction->SetValue(options.GetAutoJunc());
    m_autoRef->SetValue(options.GetAutoRef());
    m_range->ChangeValue(wxString::Format(wxS("%d"), grid_units::RangeToUnits(options.GetAutoDragRange(), m_units)));
    m_rangeUnit->SetLabel(grid_units::RangeUnitText(m_units));
    EnableRange();
    return true;
}

// A greyed range field follows an unchecked auto-snap box.
void COptionsAutosnap::EnableRange() { m_range->Enable(m_autoSnap->GetValue()); }

std::optional<long long> COptionsAutosnap::TypedRange() const
{
    // The whole field text is parsed as an integer; an empty result means the text is no whole
    // number.
    return pelmar::ParseInteger(m_range->GetValue().utf8_string());
}

bool COptionsAutosnap::TakeRange(int& range) const
{
    const auto number = TypedRange();
    if (!number || !grid_units::IsRangeAccepted(*number, m_units))
        return false;
    range = static_cast<int>(*number);
    return true;
}

// The range is checked whether or not the field is greyed, so a bad value blocks leaving the page
// even when auto-snap is off.
bool COptionsAutosnap::Validate()
{
    const auto number = TypedRange();
    if (number && grid_units::IsRangeAccepted(*number, m_units))
        return true;
    if (number) {
        RefuseOutsideRange(m_range, 0, grid_units::MaxRangeInUnits(m_units));
    } else {
        // A text that is no integer gets the resource message with an exclamation icon, and the
        // focus then moves to the field.
        pelmar::ShowMessageText(pelmar::ResourceText(text::kEnterInteger), MB_ICONEXCLAMATION);
        m_range->SetFocus();
    }
    return false;
}

void COptionsAutosnap::Activate()
{
    const int units = m_grid.GetUnits();
    if (units == m_units)
        return;
    int range = 0;
    if (!TakeRange(range))
        return;  // left as typed; leaving the page or OK refuses it
    // The range passes through its stored form using the old m_units before m_units takes the grid
    // page's unit.
    range = grid_units::RangeToUnits(grid_units::RangeFromUnits(range, m_units), units);
    m_units = units;
    m_range->ChangeValue(wxString::Format(wxS("%d"), range));
    m_rangeUnit->SetLabel(grid_units::RangeUnitText(m_units));
    Layout();
}

bool COptionsAutosnap::TransferDataFromWindow()
{
    // An unreadable range, even in a greyed field, stops the transfer before any option of this
    // page is written.
    int range = 0;
    if (!TakeRange(range))
        return false;
    range = grid_units::RangeFromUnits(range, m_units);
    CDesignOptions& options = m_sheet.GetOptions();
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

// ---- autosave page ------------------------------------------------------------------------------

COptionsAutoSave::COptionsAutoSave(wxWindow* book) : wxPanel(book)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* frame = Frame(this, text::kAutoSave);
    wxWindow* box = frame->GetStaticBox();
    m_on = new wxCheckBox(box, kOn, T(text::kPeriod));
    // The period spins from 1 to 60 minutes and starts at 10 until TransferDataToWindow sets it.
    m_minutes = new wxSpinCtrl(box, kMinutes, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 60, 10);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_on, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    row->Add(m_minutes, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(new wxStaticText(box, wxID_ANY, T(text::kMinutes)), 0, wxALIGN_CENTER_VERTICAL);
    frame->Add(row, 0, wxALL, 4);
    frame->Add(new wxStaticText(box, wxID_ANY, T(text::kBackupNote)),
               0, wxALL, 4);
    top->Add(frame, 0, wxEXPAND | wxALL, 6);
    SetSizer(top);
    m_on->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableMinutes(); });
    TransferDataToWindow();
}

bool COptionsAutoSave::TransferDataToWindow()
{
    // The check box mirrors whether autosave is on, and the minutes control is greyed when it is
    // not.
    m_on->SetValue(IsAutoSaveOn());
    // A period of 0 (off) shows the control's lowest value.
    m_minutes->SetValue(GetAutoSaveMinutes());
    EnableMinutes();
    return true;
}

void COptionsAutoSave::EnableMinutes() { m_minutes->Enable(m_on->GetValue()); }

bool COptionsAutoSave::TransferDataFromWindow()
{
    // The period is passed even when autosave is off, together with the on flag.
    ApplyAutoSaveSettings(m_minutes->GetValue(), m_on->GetValue());
    return true;
}

// ---- the sheet ----------------------------------------------------------------------------------

COptionsPropertySheet::COptionsPropertySheet(wxWindow* parent, CTavrinDoc& sheet)
{
    // Create builds the dialog and its book control, so the pages, which need the book as their
    // parent, come after it.
    Create(parent, wxID_ANY, T(text::kSheetTitle));
    wxBookCtrlBase* book = GetBookCtrl();
    m_grid = new COptionsGrid(book, sheet);
    // The wiring page holds a reference to the grid page, so the grid page must be built first.
    m_wiring = new COptionsAutosnap(book, sheet, *m_grid);
    m_autoSave = new COptionsAutoSave(book);
    // The grid page is added selected, so it is marked opened at once: no changed event reports
    // that first selection.
    book->AddPage(m_grid, T(text::kGridPage), true);
    book->AddPage(m_wiring, T(text::kWiringPage));
    book->AddPage(m_autoSave, T(text::kAutoSavePage));
    m_opened[kGridPage] = true;
    CreateButtons(wxOK | wxCANCEL);
    LayoutDialog();

    // Leaving a page whose values it refuses keeps it in front.
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, [this](wxBookCtrlEvent& event) {
        // Only the wiring page is checked on leaving. The grid page's typed step is checked when
        // OK is pressed.
        if (event.GetOldSelection() == kWiringPage && !m_wiring->Validate())
            event.Veto();
    });
    // Each page that comes to the front is recorded, and the wiring page is converted to the
    // current unit.
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [this](wxBookCtrlEvent& event) { Opened(event.GetSelection()); });
    // OK is routed through Accept.
    BindAcceptButton(this, [this] { return Accept(); });
}

wxPanel* COptionsPropertySheet::PageAt(int page) const
{
    // Any index other than grid or wiring, out-of-range ones included, gives the autosave page.
    switch (page) {
    case kGridPage: return m_grid;
    case kWiringPage: return m_wiring;
    default: return m_autoSave;
    }
}

// Marks a page as opened so Accept validates and transfers it. Bringing the wiring page forward
// converts its range to the grid page's current unit.
void COptionsPropertySheet::Opened(int page)
{
    if (page < 0 || page >= kPageCount)
        return;
    m_opened[static_cast<std::size_t>(page)] = true;
    if (page == kWiringPage)
        m_wiring->Activate();
}

void COptionsPropertySheet::ShowPage(int page)
{
    const int old = GetBookCtrl()->GetSelection();
    // ChangeSelection sends no page-changing event, so the wiring page's check on leaving is
    // repeated here. It sends no changed event either, hence the explicit Opened call.
    if (old == page || (old == kWiringPage && !m_wiring->Validate()))
        return;
    GetBookCtrl()->ChangeSelection(static_cast<std::size_t>(page));
    Opened(page);
}

bool COptionsPropertySheet::Accept()
{
    // Every opened page is validated before anything is written, so a refusal leaves the document
    // unchanged. The refusing page is brought to the front and the dialog stays open.
    for (int page = 0; page < kPageCount; ++page) {
        if (m_opened[static_cast<std::size_t>(page)] && !PageAt(page)->Validate()) {
            GetBookCtrl()->ChangeSelection(static_cast<std::size_t>(page));
            return false;
        }
    }
    // Pages never opened are not transferred, so the document keeps their stored values.
    for (int page = 0; page < kPageCount; ++page)
        if (m_opened[static_cast<std::size_t>(page)])
            PageAt(page)->TransferDataFromWindow();
    return true;
}
