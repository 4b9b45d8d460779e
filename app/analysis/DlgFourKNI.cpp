/*
 * Builds the harmonic-distortion dialog and keeps its members, controls and checks in step.
 * SetValues loads the members through a member-to-parameter table and ShowValues writes them into
 * the controls. TakeValues reads them back, and Accept runs TakeValues, ShowValues and then
 * CheckKNIValues, whose first refusal is shown at its field. While typing, handlers recompute
 * dependent members: F1 sets the stop time, the stop time sets the step, and F1 or N set the
 * automatic maximum step.
 */
#include "app/analysis/DlgFourKNI.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/analysis/AnalysisFields.h"
#include "app/analysis/AnalysisKeyBindings.h"
#include "app/widgets/NumberFields.h"
#include "platform/NumberText.h"

#include <climits>
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

// String-table ids of the dialog's title, labels and refusal messages, all looked up through T.
enum : unsigned {
    kKNITitle = 3220,
    kExtraBox = 3221,
    kIntervalBox = 3222,
    kTablesBox = 3225,
    kStop = 3226,
    kStep = 3227,
    kF1 = 3228,
    kHarmonics = 3229,
    kDegreeText = 3230,
    kSamples = 3231,
    kTmaxAuto = 3232,
    kTmaxGiven = 3233,
    kIcAuto = 3234,
    kIcZero = 3235,
    kF1Range = 3236,
    kHarmonicsRange = 3237,
    kDegreeRange = 3238,
    kSamplesRange = 3239,
};

using pelmar::T;

// Table id of the refusal of an automatic Tmax.
constexpr unsigned kAutomaticTmaxRange = 4186;

// The fields' ids.
enum : int {
    // Control ids of the fields. CKNIRefusal::field holds one of them, and Accept finds the
    // control by it with FindWindow.
    kStopId = 1558,
    kTmaxId = 1559,
    kStepId = 1560,
    kF1Id = 1561,
    kHarmonicsId = 1577,
    kDegreeId = 1578,
    kSamplesId = 1579,
};

}  // namespace

// Returns only the first failing check, in a fixed order. Example: stop 0.1 with step 0.2 passes
// both range checks and is refused as a step above the stop time, at the step field.
CKNIRefusal CheckKNIValues(double stop, double step, double tmax, bool automaticTmax, double f1, int harmonics,
                           int degree, int samples)
{
    if (stop < 1e-20 || stop > 1e20)
        return {analysis_text::kStopRange, kStopId};
    if (step < 1e-22 || step > 1e20)
        return {analysis_text::kStepRange, kStepId};
    if (step > stop)
        return {analysis_text::kStepBelowStop, kStepId};
    // Both results are computed once because the order below differs by mode. An automatic Tmax is
    // made from F1 and N, so they are checked before it; a given Tmax is checked before F1.
    const bool f1Fails = f1 < 0 || f1 > 1e20;
    const bool samplesFail = samples < 8 || samples > 100000;
    if (automaticTmax) {
        if (f1Fails)
            return {kF1Range, kF1Id};
        if (samplesFail)
            return {kSamplesRange, kSamplesId};
        // An automatic Tmax out of range is refused at F1. For example, F1 = 1e-25 with N = 8
        // passes the F1 check but gives 1/(1e-25·5·8) = 2.5e23, above 1e20.
        if (tmax < 1e-22 || tmax > 1e20)
            return {kAutomaticTmaxRange, kF1Id};
        // Leads to the stop field, because the Tmax field is greyed while Tmax is automatic.
        if (tmax > stop)
            return {analysis_text::kMaxStepBelowStop, kStopId};
    } else {
        if (tmax < 1e-22 || tmax > 1e20)
            return {analysis_text::kMaxStepRange, kTmaxId};
        if (tmax > stop)
            return {analysis_text::kMaxStepBelowStop, kTmaxId};
        if (f1Fails)
            return {kF1Range, kF1Id};
    }
    if (samplesFail)
        return {kSamplesRange, kSamplesId};
    // M may be at most N / 2 in integer division, so N = 101 allows M up to 50.
    if (harmonics < 0 || harmonics > samples / 2)
        return {kHarmonicsRange, kHarmonicsId};
    if (degree < 1 || degree > 7)
        return {kDegreeRange, kDegreeId};
    return {};
}

// Left column: interval fields, then the extra integer fields. Right column: the Tmax and
// initial-condition radio groups, then the output-variable tables. The run buttons go below both
// columns.
CDlgFourKNI::CDlgFourKNI(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, T(kKNITitle), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* right = new wxBoxSizer(wxVERTICAL);

    auto* interval = new wxStaticBoxSizer(wxVERTICAL, this, T(kIntervalBox));
    auto* grid = NewUnitGrid();
    m_stopEdit = AddUnitField(interval->GetStaticBox(), grid, kStopId, T(kStop), T(analysis_text::kSeconds));
    m_stepEdit = AddUnitField(interval->GetStaticBox(), grid, kStepId, T(kStep), T(analysis_text::kSeconds));
    m_f1Edit = AddUnitField(interval->GetStaticBox(), grid, kF1Id, T(kF1), T(analysis_text::kHertz));
    interval->Add(grid, 0, wxEXPAND | wxALL, 4);
    left->Add(interval, 0, wxEXPAND | wxALL, 6);

    auto* extra = new wxStaticBoxSizer(wxVERTICAL, this, T(kExtraBox));
    grid = NewUnitGrid();
    m_harmonicsEdit = AddUnitField(extra->GetStaticBox(), grid, kHarmonicsId, T(kHarmonics), "");
    m_degreeEdit = AddUnitField(extra->GetStaticBox(), grid, kDegreeId, T(kDegreeText), "");
    m_samplesEdit = AddUnitField(extra->GetStaticBox(), grid, kSamplesId, T(kSamples), "");
    extra->Add(grid, 0, wxEXPAND | wxALL, 4);
    left->Add(extra, 0, wxEXPAND | wxALL, 6);

    auto* tmaxBox = new wxStaticBoxSizer(wxVERTICAL, this, T(analysis_text::kTmaxBox));
    wxWindow* frame = tmaxBox->GetStaticBox();
    m_tmaxAuto = new wxRadioButton(frame, 1032, T(kTmaxAuto), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    auto* given = NewGivenRow(frame, 1033, T(kTmaxGiven), kTmaxId, T(analysis_text::kSeconds), m_tmaxGiven, m_tmaxEdit);
    tmaxBox->Add(m_tmaxAuto, 0, wxALL, 2);
    tmaxBox->Add(given, 0, wxEXPAND | wxALL, 2);
    right->Add(tmaxBox, 0, wxEXPAND | wxALL, 6);

    auto* icBox = new wxStaticBoxSizer(wxVERTICAL, this, T(analysis_text::kIcBox));
    m_icAuto = new wxRadioButton(icBox->GetStaticBox(), 1562, T(kIcAuto), wxDefaultPosition, wxDefaultSize,
                                 wxRB_GROUP);
    m_icZero = new wxRadioButton(icBox->GetStaticBox(), 1563, T(kIcZero));
    icBox->Add(m_icAuto, 0, wxALL, 2);
    icBox->Add(m_icZero, 0, wxALL, 2);
    right->Add(icBox, 0, wxEXPAND | wxALL, 6);
    m_outputs = std::make_unique<COutputVariables>(this, right, 1564, COutputVariables::Marks::Bare, T(kTablesBox));

    columns->Add(left, 0, wxEXPAND);
    columns->Add(right, 1, wxEXPAND);
    top->Add(columns, 1, wxEXPAND);
    AddRunButtons(this, top);
    SetSizerAndFit(top);

    // Gives COutputVariables the result of TakeValues before it adds currents, so the members are
    // read from the fields at that moment.
    m_outputs->SetBeforeAddCurrents([this]() { return TakeValues(); });
    // Every change of the output text reads the other fields, so that an
    // unreadable number is reported at once.
    m_outputs->GetEdit()->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        // Skipped while ShowValues fills the controls, so loading values neither reads nor refuses
        // fields.
        if (!m_filling)
            TakeValues();
    });
    // Only stop, F1, N and the radio groups have typing rules. Step, M, degree and a given Tmax
    // are read only by TakeValues.
    m_stopEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnStopChanged(); });
    m_f1Edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnF1Changed(); });
    m_samplesEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnSamplesChanged(); });
    m_tmaxAuto->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnTmaxMode(0); });
    m_tmaxGiven->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnTmaxMode(1); });
    m_icAuto->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_icMode = 0; });
    m_icZero->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_icMode = 1; });
    BindAcceptButton(this, [this]() { return Accept(); });
}

namespace {

// Pairs each member with its CAnalysisParameters member. SetValues loads through this table and
// GetValues stores through it, so a member left out is never loaded or saved.
const CAnalysisKeyBindings<CDlgFourKNI> kKNIKeys = {
    {&CDlgFourKNI::m_stop, &CAnalysisParameters::mTSTOPkni},
    {&CDlgFourKNI::m_tmax, &CAnalysisParameters::mTMAXkni},
    {&CDlgFourKNI::m_step, &CAnalysisParameters::mTSTEPkni},
    {&CDlgFourKNI::m_f1, &CAnalysisParameters::mF1kni},
    {&CDlgFourKNI::m_harmonics, &CAnalysisParameters::mMkni},
    {&CDlgFourKNI::m_degree, &CAnalysisParameters::mPkni},
    {&CDlgFourKNI::m_samples, &CAnalysisParameters::mNkni},
    {&CDlgFourKNI::m_tmaxMode, &CAnalysisParameters::mRadioTMAXkni},
    {&CDlgFourKNI::m_icMode, &CAnalysisParameters::mRadioICkni},
    {&CDlgFourKNI::m_output, &CAnalysisParameters::mEDIT5kni},
};

}  // namespace

void CDlgFourKNI::SetValues(const CAnalysisParameters& v, const CAnalysisLists& lists)
{
    kKNIKeys.Load(*this, v);
    m_outputs->SetLists(lists);
    ShowValues();
}

void CDlgFourKNI::GetValues(CAnalysisParameters& v) const { kKNIKeys.Store(*this, v); }

void CDlgFourKNI::ShowValues()
{
    m_filling = true;
    m_stopEdit->ChangeValue(FieldNumber(m_stop, 15));
    m_tmaxEdit->ChangeValue(FieldNumber(m_tmax, 15));
    m_stepEdit->ChangeValue(FieldNumber(m_step, 15));
    m_f1Edit->ChangeValue(FieldNumber(m_f1, 15));
    m_harmonicsEdit->ChangeValue(wxString::Format(wxS("%d"), m_harmonics));
    m_degreeEdit->ChangeValue(wxString::Format(wxS("%d"), m_degree));
    m_samplesEdit->ChangeValue(wxString::Format(wxS("%d"), m_samples));
    m_tmaxAuto->SetValue(m_tmaxMode != 1);
    m_tmaxGiven->SetValue(m_tmaxMode == 1);
    m_icAuto->SetValue(m_icMode != 1);
    m_icZero->SetValue(m_icMode == 1);
    m_tmaxEdit->Enable(m_tmaxMode == 1);
    m_outputs->SetText(m_output);
    m_filling = false;
}

// Reads stop, then Tmax (when given), step, F1, M, degree and N. The first refused field ends it
// with false, leaving later members, the modes and the output text as they were.
bool CDlgFourKNI::TakeValues()
{
    if (!TakeNumberField(m_stopEdit, m_stop))
        return false;
    // The greyed automatic step is no field to correct and is not read: the
    // value it was made as stays (the check then leads to what it is made
    // from).
    if (m_tmaxGiven->GetValue() && !TakeNumberField(m_tmaxEdit, m_tmax))
        return false;
    if (!TakeNumberField(m_stepEdit, m_step) || !TakeNumberField(m_f1Edit, m_f1) ||
        !TakeIntegerField(m_harmonicsEdit, m_harmonics) || !TakeIntegerField(m_degreeEdit, m_degree) ||
        !TakeIntegerField(m_samplesEdit, m_samples))
        return false;
    m_tmaxMode = m_tmaxGiven->GetValue() ? 1 : 0;
    m_icMode = m_icZero->GetValue() ? 1 : 0;
    m_output = m_outputs->GetText();
    return true;
}

void CDlgFourKNI::OnStopChanged()
{
    // A zero result, whatever its cause, leaves the step alone. Otherwise the step becomes a
    // thousandth of the stop time: 0.1 s gives 1e-4 s.
    const double stop = LeadingNumber(m_stopEdit);
    if (stop == 0)
        return;
    m_stop = stop;
    m_step = m_stop / 1000;
    m_stepEdit->SetValue(FieldNumber(m_step, 12));
}

void CDlgFourKNI::OnF1Changed()
{
    const double f1 = LeadingNumber(m_f1Edit);
    if (f1 == 0)
        return;
    m_f1 = f1;
    // Five periods of F1. F1 = 50 Hz gives stop 0.1 s and step 1e-4 s. With N = 1000 and an
    // automatic Tmax, it also gives 1/(50·5·1000) = 4e-6 s.
    m_stop = 5 / m_f1;
    // SetValue, unlike ChangeValue, sends a text event, so this also runs OnStopChanged, which
    // sets the same step again.
    m_stopEdit->SetValue(FieldNumber(m_stop, 12));
    m_step = m_stop / 1000;
    m_stepEdit->SetValue(FieldNumber(m_step, 12));
    if (m_tmaxMode == 0) {
        m_tmax = AutomaticTmax();
        m_tmaxEdit->SetValue(FieldNumber(m_tmax, 12));
    }
}

void CDlgFourKNI::OnSamplesChanged()
{
    const wxString entered = m_samplesEdit->GetValue();
    const wxScopedCharBuffer text = entered.utf8_str();
    const long long samples = pelmar::ParseIntegerPrefix(std::string_view(text.data(), text.length()), INT_MIN,
                                                         INT_MAX);
    if (samples == 0)
        return;
    m_samples = static_cast<int>(samples);
    if (m_tmaxMode == 0) {
        m_tmax = AutomaticTmax();
        m_tmaxEdit->SetValue(FieldNumber(m_tmax, 12));
    }
}

// Switching to automatic recomputes Tmax from the current members and shows it with 6 digits.
// Switching to given keeps the shown value for editing.
void CDlgFourKNI::OnTmaxMode(int mode)
{
    m_tmaxMode = mode;
    m_tmaxEdit->Enable(mode == 1);
    if (mode == 0) {
        m_tmax = AutomaticTmax();
        m_tmaxEdit->SetValue(FieldNumber(m_tmax, 6));
    }
}

bool CDlgFourKNI::Accept()
{
    if (!TakeValues())
        return false;
    // Rewrites every field in its standard format before checking, so a refusal points at the
    // value as it will be kept.
    ShowValues();
    const CKNIRefusal failed =
        CheckKNIValues(m_stop, m_step, m_tmax, m_tmaxMode == 0, m_f1, m_harmonics, m_degree, m_samples);
    if (failed.message == 0)
        return true;
    // If no text control has the refusal's id, the message is shown on its own.
    if (auto* field = dynamic_cast<wxTextCtrl*>(FindWindow(failed.field)))
        RefuseField(field, T(failed.message), MB_ICONINFORMATION);
    else
        pelmar::ShowMessageText(T(failed.message), MB_ICONINFORMATION);
    return false;
}
