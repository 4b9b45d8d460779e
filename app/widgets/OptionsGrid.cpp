/*
 * Builds the grid page of the editing options sheet: show-grid and snap boxes, a step chosen as
 * default, fine or typed, and a millimetre or inch unit choice. m_step holds the step in the
 * sheet's own form, and m_units holds the unit the buttons show. ShowStep redraws the step field
 * and its unit label from those two, so switching the unit redisplays the same step. Validate
 * checks the field only when the typed step is chosen. TransferDataFromWindow stores the step,
 * snap, grid display and unit in the document, and the grid display and unit in the registry. The
 * wiring page reads GetUnits to show its range in the same unit.
 */
#include "app/widgets/OptionsGrid.h"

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
    kShowGrid = 3624,
    kSnap = 3625,
    kStep = 3626,
    kDefaultStep = 3627,
    kFineStep = 3628,
    kTypedStep = 3629,
    kUnits = 3630,
    kMillimetres = 3631,
    kInches = 3632,
};
}  // namespace text

using pelmar::T;

}  // namespace

// Creates the controls, binds the step and unit buttons, then fills everything from the document.
COptionsGrid::COptionsGrid(wxWindow* book, CTavrinDoc& sheet) : wxPanel(book), m_sheet(sheet)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_showGrid = new wxCheckBox(this, kShowGrid, T(text::kShowGrid));
    m_snap = new wxCheckBox(this, kSnap, T(text::kSnap));
    top->Add(m_showGrid, 0, wxALL, 6);
    top->Add(m_snap, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);

    wxStaticBoxSizer* stepFrame = NewOptionsFrame(this, text::kStep);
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

    wxStaticBoxSizer* unitsFrame = NewOptionsFrame(this, text::kUnits);
    box = unitsFrame->GetStaticBox();
    m_mm = new wxRadioButton(box, kMillimetres, T(text::kMillimetres), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_inch = new wxRadioButton(box, kInches, T(text::kInches));
    unitsFrame->Add(m_mm, 0, wxALL, 4);
    unitsFrame->Add(m_inch, 0, wxALL, 4);
    top->Add(unitsFrame, 0, wxEXPAND | wxALL, 6);
    SetSizer(top);

    // Choosing default or fine sets m_step at once so the field shows that step. Choosing typed
    // binds nothing, so m_step and the field stay as they are.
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
    // The comparison is exact: a spacing equal to neither constant selects the typed button, with
    // its value shown in the field.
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
    // m_units follows the unit buttons here, so GetUnits reports a unit switch before OK is
    // pressed.
    m_units = m_mm->GetValue() ? grid_units::kMillimetres : grid_units::kInches;
    m_stepUnit->SetLabel(grid_units::StepUnitText(m_units));
    m_stepField->ChangeValue(grid_units::FormatStep(m_step, m_units));
}

bool COptionsGrid::Validate()
{
    // Only a typed step is read, because default and fine come from constants.
    if (!m_typed->GetValue())
        return true;
    const int units = m_mm->GetValue() ? grid_units::kMillimetres : grid_units::kInches;
    NoteNumberField(m_stepField);
    // The text is judged in the unit the buttons show now, and a refusal names that unit's lowest
    // and highest typed step.
    if (grid_units::IsTypedStepAccepted(m_stepField->GetValue(), units))
        return true;
    RefuseNumberOutsideRange(m_stepField, grid_units::MinTypedStep(units), grid_units::MaxTypedStep(units));
    return false;
}

bool COptionsGrid::TransferDataFromWindow()
{
    const int units = m_mm->GetValue() ? grid_units::kMillimetres : grid_units::kInches;
    // m_step stands when no step button is set.
    double step = m_step;
    if (m_default->GetValue())
        step = grid_units::kDefaultStep;
    else if (m_fine->GetValue())
        step = grid_units::kFineStep;
    else if (m_typed->GetValue())
        step = grid_units::StepFromText(m_stepField->GetValue(), units);
    // Validate refused a typed step outside the sheet's steps; one kept from
    // before they were bounded is bounded here.
    m_step = CGridSettings::BoundedSpacing(grid_units::CheckedStep(step), grid_units::kFineStep);
    m_units = units;
    // Step, snap, grid display and unit go into the document; only grid display and unit go to the
    // registry.
    m_sheet.GetGrid().SetSpacing(m_step);
    m_sheet.GetGrid().SetSnap(m_snap->GetValue() ? 1 : 0);
    m_sheet.GetOptions().SetShowGrid(m_showGrid->GetValue() ? 1 : 0);
    m_sheet.GetOptions().SetUnits(units);
    RegWriteInt(RegistryValue::ShowGrid, m_showGrid->GetValue() ? 1 : 0);
    RegWriteInt(RegistryValue::Units, units);
    return true;
}
