/*
 * Builds the AC sweep dialog and moves its values between the parameter block, the dialog's public
 * members and the controls. Load and Store copy between the block and the members through one key
 * table. ShowValues puts the members into the controls, and TakeValues reads them back. Accept
 * first takes the values, then converts both ends of the sweep to hertz and checks them with
 * CheckACSweep. When the check fails, it moves the focus to the field that matches the message.
 */
#include "app/analysis/DlgAC.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

#include "app/analysis/AnalysisKeyBindings.h"
#include "app/widgets/NumberFields.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

CDlgAC::CDlgAC(wxWindow* parent) : CAnalysisDialog(parent, pelmar::LoadResourceString(3032))
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Three columns per row: label, edit, unit list. Rows with no unit list add an empty spacer in
    // the third column so that the next label starts a new row.
    auto* grid = new wxFlexGridSizer(3, wxSize(8, 4));
    grid->AddGrowableCol(1);
    // Both unit lists are filled from this one array, so the start and stop unit indices mean the
    // same thing when Accept passes them to FrequencyUnitHertz.
    const wxArrayString units = Items({pelmar::LoadResourceString(3079), pelmar::LoadResourceString(3080),
                                       pelmar::LoadResourceString(3081), pelmar::LoadResourceString(3082)});
    grid->Add(new wxStaticText(this, wxID_ANY, pelmar::LoadResourceString(3033)), 0, wxALIGN_CENTER_VERTICAL);
    m_startEdit = new wxTextCtrl(this, 1558, wxString(), wxDefaultPosition, wxSize(120, -1));
    grid->Add(m_startEdit, 1, wxEXPAND);
    m_startUnitList = new wxChoice(this, 1566, wxDefaultPosition, wxDefaultSize, units);
    grid->Add(m_startUnitList);
    grid->Add(new wxStaticText(this, wxID_ANY, pelmar::LoadResourceString(3034)), 0, wxALIGN_CENTER_VERTICAL);
    m_stopEdit = new wxTextCtrl(this, 1559, wxString(), wxDefaultPosition, wxSize(120, -1));
    grid->Add(m_stopEdit, 1, wxEXPAND);
    m_stopUnitList = new wxChoice(this, 1567, wxDefaultPosition, wxDefaultSize, units);
    grid->Add(m_stopUnitList);
    grid->Add(new wxStaticText(this, wxID_ANY, pelmar::LoadResourceString(3035)), 0, wxALIGN_CENTER_VERTICAL);
    m_pointsEdit = new wxTextCtrl(this, 1560, wxString(), wxDefaultPosition, wxSize(120, -1));
    grid->Add(m_pointsEdit, 1, wxEXPAND);
    // This fills the unit column of the points row.
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(this, wxID_ANY, pelmar::LoadResourceString(3036)), 0, wxALIGN_CENTER_VERTICAL);
    // Scales: 3514 "Lin", 3515 "Log", 3516 "dB", 3517 "Dec", 3518 "Oct".
    m_verticalList = new wxChoice(this, 1565, wxDefaultPosition, wxDefaultSize,
                                  Items({pelmar::LoadResourceString(3514), pelmar::LoadResourceString(3515),
                                         pelmar::LoadResourceString(3516)}));
    grid->Add(m_verticalList);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(this, wxID_ANY, pelmar::LoadResourceString(3037)), 0, wxALIGN_CENTER_VERTICAL);
    m_horizontalList = new wxChoice(this, 1568, wxDefaultPosition, wxDefaultSize,
                                    Items({pelmar::LoadResourceString(3517), pelmar::LoadResourceString(3514),
                                           pelmar::LoadResourceString(3518)}));
    grid->Add(m_horizontalList);
    grid->AddSpacer(0);
    top->Add(grid, 0, wxEXPAND | wxALL, 6);
    AddOutputEdit(top, 1564, pelmar::LoadResourceString(3029));
    m_polarBox = new wxCheckBox(this, 1585, pelmar::LoadResourceString(3038));
    m_smithBox = new wxCheckBox(this, 1587, pelmar::LoadResourceString(3039));
    m_phaseBox = new wxCheckBox(this, 1588, pelmar::LoadResourceString(3040));
    for (wxCheckBox* box : {m_polarBox, m_smithBox, m_phaseBox})
        top->Add(box, 0, wxLEFT | wxRIGHT | wxTOP, 6);
    AddButtons(top, false);
    // Sizes the dialog to fit the grid, output edit, check boxes and buttons.
    SetSizerAndFit(top);
}

const CAnalysisKeyBindings<CDlgAC>& CDlgAC::Keys()
{
    // This is a function-local static, so it is built once on the first call. Load and Store both
    // walk it, so a new field needs only one new pair here.
    static const CAnalysisKeyBindings<CDlgAC> keys = {
        {&CDlgAC::m_startFrequency, &CAnalysisParameters::mF1},
        {&CDlgAC::m_stopFrequency, &CAnalysisParameters::mF2},
        {&CDlgAC::m_points, &CAnalysisParameters::mNF},
        {&CDlgAC::m_output, &CAnalysisParameters::mEDIT5},
        {&CDlgAC::m_polar, &CAnalysisParameters::mCHECK1ac},
        {&CDlgAC::m_smith, &CAnalysisParameters::mCHECK2ac_Smith},
        {&CDlgAC::m_phase, &CAnalysisParameters::mCHECK3ac_Phase},
        {&CDlgAC::m_verticalScale, &CAnalysisParameters::mCombo1},
        {&CDlgAC::m_startUnit, &CAnalysisParameters::mCombo2},
        {&CDlgAC::m_stopUnit, &CAnalysisParameters::mCombo3},
        {&CDlgAC::m_horizontalScale, &CAnalysisParameters::mCombo4},
    };
    return keys;
}

void CDlgAC::Load(const CAnalysisParameters& v) { Keys().Load(*this, v); }

void CDlgAC::Store(CAnalysisParameters& v) const { Keys().Store(*this, v); }

void CDlgAC::ShowValues()
{
    m_startEdit->ChangeValue(Number(m_startFrequency, 15));
    m_stopEdit->ChangeValue(Number(m_stopFrequency, 15));
    // The point count is shown as a plain decimal integer.
    m_pointsEdit->ChangeValue(wxString::Format(wxS("%d"), m_points));
    m_outputEdit->ChangeValue(m_output);
    // Any nonzero stored flag shows as checked, and TakeValues writes back only 0 or 1.
    m_polarBox->SetValue(m_polar != 0);
    m_smithBox->SetValue(m_smith != 0);
    m_phaseBox->SetValue(m_phase != 0);
    // A stored choice outside its list shows the list's default entry, and
    // OK takes what is shown.
    using P = CAnalysisParameters;
    // Each list is passed with its own key, so ShownChoice can judge the index against that key's
    // list.
    m_verticalList->SetSelection(ShownChoice(&P::mCombo1, m_verticalScale));
    m_startUnitList->SetSelection(ShownChoice(&P::mCombo2, m_startUnit));
    m_stopUnitList->SetSelection(ShownChoice(&P::mCombo3, m_stopUnit));
    m_horizontalList->SetSelection(ShownChoice(&P::mCombo4, m_horizontalScale));
}

bool CDlgAC::TakeValues()
{
    // Fields are read in order and the first refusal stops the read, so later fields, the text,
    // the flags and the lists are not taken.
    if (!TakeNumber(m_startEdit, m_startFrequency) || !TakeNumber(m_stopEdit, m_stopFrequency) ||
        !TakeInteger(m_pointsEdit, m_points))
        return false;
    m_output = OutputTextWithCrLf(m_outputEdit->GetValue());
    m_polar = m_polarBox->GetValue() ? 1 : 0;
    m_smith = m_smithBox->GetValue() ? 1 : 0;
    m_phase = m_phaseBox->GetValue() ? 1 : 0;
    // A list with no selection leaves its member unchanged, so wxNOT_FOUND is never stored as an
    // index.
    auto take = [](wxChoice* list, int& value) {
        if (list->GetSelection() != wxNOT_FOUND)
            value = list->GetSelection();
    };
    take(m_verticalList, m_verticalScale);
    take(m_startUnitList, m_startUnit);
    take(m_stopUnitList, m_stopUnit);
    take(m_horizontalList, m_horizontalScale);
    return true;
}

bool CDlgAC::Accept()
{
    if (!TakeValues())
        return false;
    using P = CAnalysisParameters;
    // The typed number is multiplied by the factor of the unit that is shown. With a factor of
    // 1000, a start of 2.5 becomes 2500 Hz before the check.
    const double start = m_startFrequency * FrequencyUnitHertz(ShownChoice(&P::mCombo2, m_startUnit));
    const double stop = m_stopFrequency * FrequencyUnitHertz(ShownChoice(&P::mCombo3, m_stopUnit));
    // An empty message means the sweep passes.
    const wxString problem = CheckACSweep(start, stop, m_points);
    if (problem.empty())
        return true;
    // The refusal leads to the field that mends it.
    wxTextCtrl* field = m_pointsEdit;
    // Refusals are matched by their text against the string table: 3008 and 3009 point to the
    // start edit, and 3010 to 3012 to the stop edit. Any other message falls back to the points
    // edit.
    const std::pair<unsigned, wxTextCtrl*> fields[] = {{3008, m_startEdit}, {3009, m_startEdit}, {3010, m_stopEdit},
                                                       {3011, m_stopEdit},  {3012, m_stopEdit}};
    for (const auto& [text, edit] : fields)
        if (problem == pelmar::LoadResourceString(text))
            field = edit;
    RefuseField(field, problem, MB_ICONINFORMATION);
    return false;
}
