/*
 * Builds the DC sweep dialog and moves its values between the parameter block, its public members
 * and the controls. SetValues loads the members through kDCKeys, fills both source lists from the
 * deck's sources, clamps the indices and shows them. Accept takes the fields, shows them again and
 * runs two checks in order: CheckDCSweep on the sources and increments, then CheckDCSweepRanges on
 * a parameter block built by GetValues. Each refusal moves the focus to the control that has to
 * change.
 */
#include "app/analysis/DlgDC.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/analysis/AnalysisFields.h"
#include "app/analysis/AnalysisKeyBindings.h"
#include "app/widgets/NumberFields.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

// Texts of the string table.
enum : unsigned {
    // These are string-table ids. CheckDCSweep returns three of them, so they also serve as its
    // fault codes.
    kOnlyOneSource = 3201,
    kSameSources = 3202,
    kSecondDelta = 3203,
    kFirstDelta = 3204,
    kDCTitle = 3205,
    kFirstSource = 3206,
    kSecondSource = 3207,
    kStartValue = 3208,
    kEndValue = 3209,
    kIncrement = 3210,
    kUseSecond = 3211,
    kAway = 4181,
    kTooLong = 4182,
    kTooManyCurves = 4183,
    kTooManyPoints = 4184,
};

using pelmar::T;

// One source's box: its list and its three values.
wxChoice* AddSourceBox(wxWindow* parent, wxSizer* sizer, unsigned title, int listId, const int (&ids)[3],
                       wxTextCtrl* (&edits)[3])
{
    // The list and edits are children of the box's frame, so they lie inside the box.
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, T(title));
    wxWindow* frame = box->GetStaticBox();
    auto* list = new wxChoice(frame, listId);
    box->Add(list, 0, wxEXPAND | wxALL, 4);
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 4));
    grid->AddGrowableCol(1);
    // The labels are in the same order as ids and edits, so index 0 is the start value, 1 the end
    // value and 2 the increment. The constructor relies on this order.
    const unsigned labels[] = {kStartValue, kEndValue, kIncrement};
    for (int i = 0; i < 3; ++i) {
        grid->Add(new wxStaticText(frame, wxID_ANY, T(labels[i])), 0, wxALIGN_CENTER_VERTICAL);
        edits[i] = new wxTextCtrl(frame, ids[i]);
        // Room for the longest number the field shows (15 significant digits).
        SetFieldWidth(edits[i]);
        grid->Add(edits[i], 1, wxEXPAND);
    }
    box->Add(grid, 0, wxEXPAND | wxALL, 4);
    sizer->Add(box, 1, wxEXPAND | wxALL, 6);
    return list;
}

}  // namespace

unsigned CheckDCSweep(bool useSecond, int firstIndex, int secondIndex, double firstDelta, double secondDelta)
{
    // The checks run in a fixed order. For example, a second source that is on and has the same
    // index as the first reports kSameSources even when both increments are 0. With the second
    // source off, only the first increment is checked, and exactly 0 is refused.
    if (useSecond && firstIndex == secondIndex)
        return kSameSources;
    if (useSecond && secondDelta == 0)
        return kSecondDelta;
    if (firstDelta == 0)
        return kFirstDelta;
    return 0;
}

CDlgDC::CDlgDC(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, T(kDCTitle), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* sources = new wxBoxSizer(wxHORIZONTAL);
    // AddSourceBox fills these with the start, end and increment edits.
    wxTextCtrl* first[3];
    wxTextCtrl* second[3];
    m_firstList = AddSourceBox(this, sources, kFirstSource, 1568, {1570, 1571, 1572}, first);
    m_secondList = AddSourceBox(this, sources, kSecondSource, 1569, {1573, 1562, 1563}, second);
    m_v1initEdit = first[0];
    m_v1finEdit = first[1];
    m_v1deltaEdit = first[2];
    m_v2initEdit = second[0];
    m_v2finEdit = second[1];
    m_v2deltaEdit = second[2];
    top->Add(sources, 0, wxEXPAND);
    m_useSecondBox = new wxCheckBox(this, 1553, T(kUseSecond));
    top->Add(m_useSecondBox, 0, wxLEFT | wxRIGHT, 10);
    m_outputs = std::make_unique<COutputVariables>(this, top, 1574, COutputVariables::Marks::Rows);

    AddRunButtons(this, top);
    SetSizerAndFit(top);

    // "Обновить метки" reads every field after setting the text; "Добавить
    // токи" reads them before it adds the currents.
    m_outputs->SetAfterUpdateLabels([this]() { TakeValues(); });
    // Unlike the label update, adding currents is given TakeValues' result.
    m_outputs->SetBeforeAddCurrents([this]() { return TakeValues(); });
    m_useSecondBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnUseSecond(); });
    BindAcceptButton(this, [this]() { return Accept(); });
}

namespace {

// This namespace-scope table is used by SetValues to load the members and by GetValues to store
// them.
const CAnalysisKeyBindings<CDlgDC> kDCKeys = {
    {&CDlgDC::m_v1init, &CAnalysisParameters::mV1init},   {&CDlgDC::m_v1fin, &CAnalysisParameters::mV1fin},
    {&CDlgDC::m_v1delta, &CAnalysisParameters::mV1delta}, {&CDlgDC::m_v2init, &CAnalysisParameters::mV2init},
    {&CDlgDC::m_v2fin, &CAnalysisParameters::mV2fin},     {&CDlgDC::m_v2delta, &CAnalysisParameters::mV2delta},
    {&CDlgDC::m_useSecond, &CAnalysisParameters::mCHECK1}, {&CDlgDC::m_first, &CAnalysisParameters::miCombo1},
    {&CDlgDC::m_second, &CAnalysisParameters::miCombo2},  {&CDlgDC::m_output, &CAnalysisParameters::msEDIT7},
};

}  // namespace

void CDlgDC::SetValues(const CAnalysisParameters& v, const CAnalysisLists& lists)
{
    kDCKeys.Load(*this, v);
    m_outputs->SetLists(lists);
    // The names are kept so that ShowValues can skip selecting in empty lists and OnUseSecond can
    // count the sources.
    m_sources = lists.sources;
    m_firstList->Clear();
    m_secondList->Clear();
    for (const wxString& name : m_sources) {
        m_firstList->Append(name);
        m_secondList->Append(name);
    }
    const int count = static_cast<int>(m_sources.size());
    // With zero or one source, there is no second source to sweep, so it is switched off and both
    // indices reset.
    if (count <= 1) {
        m_useSecond = 0;
        m_first = m_second = 0;
    }
    // An index outside 0 to count-1 falls back to 0, not to the last entry. With 3 sources, a
    // stored 5 becomes 0.
    if (m_first > count - 1 || m_first < 0)
        m_first = 0;
    if (m_second > count - 1 || m_second < 0)
        m_second = 0;
    ShowValues();
}

void CDlgDC::GetValues(CAnalysisParameters& v) const { kDCKeys.Store(*this, v); }

void CDlgDC::ShowValues()
{
    m_v1initEdit->ChangeValue(FieldNumber(m_v1init, 15));
    m_v1finEdit->ChangeValue(FieldNumber(m_v1fin, 15));
    m_v1deltaEdit->ChangeValue(FieldNumber(m_v1delta, 15));
    m_v2initEdit->ChangeValue(FieldNumber(m_v2init, 15));
    m_v2finEdit->ChangeValue(FieldNumber(m_v2fin, 15));
    m_v2deltaEdit->ChangeValue(FieldNumber(m_v2delta, 15));
    m_useSecondBox->SetValue(m_useSecond == 1);
    // With no sources the lists are empty, so selecting index 0 is skipped.
    if (!m_sources.empty()) {
        m_firstList->SetSelection(m_first);
        m_secondList->SetSelection(m_second);
    }
    m_outputs->SetText(m_output);
    EnableSecond();
}

bool CDlgDC::TakeValues()
{
    // A refusal names the field: the same labels stand in both boxes.
    const struct {
        wxTextCtrl* edit;
        double& value;
        unsigned box, label;
    } fields[] = {
        {m_v1initEdit, m_v1init, kFirstSource, kStartValue},  {m_v1finEdit, m_v1fin, kFirstSource, kEndValue},
        {m_v1deltaEdit, m_v1delta, kFirstSource, kIncrement}, {m_v2initEdit, m_v2init, kSecondSource, kStartValue},
        {m_v2finEdit, m_v2fin, kSecondSource, kEndValue},     {m_v2deltaEdit, m_v2delta, kSecondSource, kIncrement},
    };
    for (const auto& field : fields)
        if (!TakeNumberField(field.edit, field.value, FieldName(T(field.box), T(field.label))))
            return false;
    m_output = m_outputs->GetText();
    m_useSecond = m_useSecondBox->GetValue() ? 1 : 0;
    // A list with no selection (wxNOT_FOUND) is taken as index 0.
    m_first = std::max(0, m_firstList->GetSelection());
    m_second = std::max(0, m_secondList->GetSelection());
    return true;
}

void CDlgDC::EnableSecond()
{
    // Only the value 1 turns the second source on, matching the check box in ShowValues.
    const bool on = m_useSecond == 1;
    for (wxWindow* control : {static_cast<wxWindow*>(m_secondList), static_cast<wxWindow*>(m_v2initEdit),
                              static_cast<wxWindow*>(m_v2finEdit), static_cast<wxWindow*>(m_v2deltaEdit)})
        control->Enable(on);
}

void CDlgDC::OnUseSecond()
{
    // With more than one source, the check box is simply followed. Otherwise it is forced off, the
    // second index is reset, and a message explains why.
    if (m_sources.size() > 1) {
        m_useSecond = m_useSecondBox->GetValue() ? 1 : 0;
        EnableSecond();
        return;
    }
    m_second = 0;
    m_useSecond = 0;
    m_useSecondBox->SetValue(false);
    EnableSecond();
    pelmar::ShowMessageText(T(kOnlyOneSource), MB_ICONINFORMATION);
}

bool CDlgDC::Accept()
{
    if (!TakeValues())
        return false;
    // Redisplays the taken numbers in the fields' own format before the checks.
    ShowValues();
    if (const unsigned failed = CheckDCSweep(m_useSecond == 1, m_first, m_second, m_v1delta, m_v2delta)) {
        // The refusal leads to what mends it: an increment, or the second source's list.
        if (failed == kSameSources) {
            pelmar::ShowMessageText(T(failed), MB_ICONINFORMATION);
            m_secondList->SetFocus();
        } else {
            // Any failure other than kSecondDelta is kFirstDelta and leads to the first increment.
            RefuseField(failed == kSecondDelta ? m_v2deltaEdit : m_v1deltaEdit, T(failed), MB_ICONINFORMATION);
        }
        return false;
    }
    // Nothing is written for a range that steps away from its end or counts
    // no simulator could plot; the message names the increment to change.
    CAnalysisParameters values;
    GetValues(values);
    const DCSweepFault fault = CheckDCSweepRanges(values);
    if (fault == DCSweepFault::Plottable)
        return true;
    // Only the second source's fault kinds point at the second increment; the others name the
    // first.
    const bool second = fault == DCSweepFault::SecondAway || fault == DCSweepFault::SecondTooMany;
    const wxString name = FieldName(T(second ? kSecondSource : kFirstSource), T(kIncrement));
    // The limits are formatted as decimal integers for the message arguments.
    const wxString points = wxString::Format(wxS("%lld"), static_cast<long long>(kMaxDCSweepPoints));
    const wxString curves = wxString::Format(wxS("%lld"), static_cast<long long>(kMaxDCSweepCurves));
    wxString message;
    switch (fault) {
    case DCSweepFault::FirstAway:
    case DCSweepFault::SecondAway:
        message = pelmar::ResourceText(kAway, {name});
        break;
    case DCSweepFault::FirstTooLong:
        message = pelmar::ResourceText(kTooLong, {name, points});
        break;
    case DCSweepFault::SecondTooMany:
        message = pelmar::ResourceText(kTooManyCurves, {name, curves});
        break;
    case DCSweepFault::TooManyPoints:
    // Plottable has already returned above; it shares this case.
    case DCSweepFault::Plottable:
        message = pelmar::ResourceText(kTooManyPoints, {name, points});
        break;
    }
    RefuseField(second ? m_v2deltaEdit : m_v1deltaEdit, message, MB_ICONINFORMATION);
    return false;
}
