/*
 * Builds the analytic signal's sheet and checks its values. The main page holds the analysis time,
 * a sample-size list, the carrier group, the output variables and a check box, and AddPages adds
 * the shared pages over keys of m_values. Every page works on the one m_values copy. Editing the
 * time, choosing a size or changing the delay recomputes the interval, step and frequency in
 * place. CheckMain and CheckAdvanced run the free check functions and return the message together
 * with the field to refuse.
 */
#include "app/analysis/DlgFourHilPropertySheet.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <iterator>

#include "app/analysis/AnalysisFields.h"
#include "app/widgets/NumberFields.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

using pelmar::T;

// This sheet's fields are a digit wider than the other dialogs'.
const wxString kWidest = wxS("-1.23456789012345e-1234");

}  // namespace

// Checks run in order and the first failure wins: a time of 0 returns 3300 before the carrier is
// looked at. Window ends equal to the analysis time pass here.
unsigned CheckHilMain(double tstop, double carrier, double phase, double tz1, double tz2)
{
    if (tstop < 1e-20 || tstop > 1e20)
        return 3300;
    if (carrier < 0 || carrier > 1e20)
        return 3293;
    if (phase < -1e20 || phase > 1e20)
        return 3294;
    if (tz1 < 0 || tz1 > tstop)
        return 3295;
    if (tz2 < 0 || tz2 > tstop)
        return 3296;
    return 0;
}

unsigned CheckHilAdvanced(double tz, double tstop, int degree, int steps)
{
    // Unlike the window ends, a delay equal to the analysis time is refused, because the interval
    // would be zero.
    if (tz < 0 || tz >= tstop)
        return 3297;
    // The degree must be 1 to 7 and the steps 0 to 10, both inclusive.
    if (degree < 1 || degree > 7)
        return 3298;
    if (steps < 0 || steps > 10)
        return 3299;
    return 0;
}

CDlgFourHilPropertySheet::CDlgFourHilPropertySheet(wxWindow* parent) : CAnalysisSheet(parent, T(3283), kWidest)
{
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* grid = NewUnitGrid();
    m_tstopEdit = AddUnitField(m_main, grid, 1558, T(3226), T(analysis_text::kSeconds), kWidest);
    grid->Add(new wxStaticText(m_main, wxID_ANY, T(3246)), 0, wxALIGN_CENTER_VERTICAL);
    m_sizeList = new wxChoice(m_main, 1567);
    // Entry i is 8<<i, so the 15 entries run from 8 to 131072. SetValues and OnSizeChosen use the
    // same shift to turn an index into a count.
    for (int i = 0; i < 15; ++i)
        m_sizeList->Append(wxString::Format(wxS("%d"), 8 << i));
    grid->Add(m_sizeList, 1, wxEXPAND);
    grid->AddSpacer(0);
    left->Add(grid, 0, wxEXPAND | wxALL, 6);
    auto* carrier = new wxStaticBoxSizer(wxVERTICAL, m_main, T(3292));
    grid = NewUnitGrid();
    m_carrierEdit = AddUnitField(carrier->GetStaticBox(), grid, 1581, T(3286), T(analysis_text::kHertz), kWidest);
    m_phaseEdit = AddUnitField(carrier->GetStaticBox(), grid, 1577, T(3287), T(analysis_text::kDegrees), kWidest);
    m_tz1Edit = AddUnitField(carrier->GetStaticBox(), grid, 1559, T(3288), T(analysis_text::kSeconds), kWidest);
    m_tz2Edit = AddUnitField(carrier->GetStaticBox(), grid, 1560, T(3289), T(analysis_text::kSeconds), kWidest);
    carrier->Add(grid, 0, wxEXPAND | wxALL, 4);
    left->Add(carrier, 0, wxEXPAND | wxALL, 6);
    AddOutputVariables(right, COutputVariables::Marks::Rows, T(3285));
    auto* more = new wxStaticBoxSizer(wxVERTICAL, m_main, T(3291));
    m_phaseBox = new wxCheckBox(more->GetStaticBox(), 1583, T(3290));
    more->Add(m_phaseBox, 0, wxALL, 4);
    right->Add(more, 0, wxEXPAND | wxALL, 6);
    columns->Add(left, 0, wxEXPAND);
    columns->Add(right, 1, wxEXPAND);
    m_main->SetSizer(columns);
    CAnalysisParameters& v = m_values;
    // The pages get pointers into m_values, so their edits change the same block as the main page.
    AddPages(T(3284), {3243, analysis_text::kHertz},
             {&v.mF_hil, &v.mT_hil, &v.mTd_hil, &v.mTz_hil, &v.mP_hil, &v.mnP_hil, &v.mRadio_TMAX_hil, &v.mTMAX_hil,
              &v.mRadio_IC_hil});

    // ChangeValue in ShowMain does not send wxEVT_TEXT, so only typing recomputes the interval.
    m_tstopEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnStopChanged(); });
    m_sizeList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSizeChosen(); });
}

void CDlgFourHilPropertySheet::SetValues(const CAnalysisParameters& values, const CAnalysisLists& lists)
{
    m_values = values;
    // The sample size is the one its list shows (the rules divide by it),
    // whatever count was stored beside the index.
    m_values.miCombo3_hil = ShownChoice(&CAnalysisParameters::miCombo3_hil, m_values.miCombo3_hil);
    m_values.mN_hil = 8 << m_values.miCombo3_hil;
    ShowPages(lists);
}

void CDlgFourHilPropertySheet::ShowMain()
{
    const CAnalysisParameters& v = m_values;
    m_tstopEdit->ChangeValue(FieldNumber(v.mTfull_hil, 15));
    m_outputs->GetEdit()->ChangeValue(v.mEDIT5_hil);
    m_carrierEdit->ChangeValue(FieldNumber(v.mFC_hil, 15));
    m_phaseEdit->ChangeValue(FieldNumber(v.mPC_hil, 15));
    m_tz1Edit->ChangeValue(FieldNumber(v.mtz1_hil, 15));
    m_tz2Edit->ChangeValue(FieldNumber(v.mtz2_hil, 15));
    m_phaseBox->SetValue(v.mCHECK3_hil == 1);
    // An index outside the list shows no selection.
    m_sizeList->SetSelection(v.miCombo3_hil >= 0 && v.miCombo3_hil < 15 ? v.miCombo3_hil : wxNOT_FOUND);
}

bool CDlgFourHilPropertySheet::TakeMain()
{
    CAnalysisParameters& v = m_values;
    // The first refused field stops the read, and the later fields are not taken.
    if (!TakeNumberField(m_tstopEdit, v.mTfull_hil) || !TakeNumberField(m_carrierEdit, v.mFC_hil) ||
        !TakeNumberField(m_phaseEdit, v.mPC_hil) || !TakeNumberField(m_tz1Edit, v.mtz1_hil) ||
        !TakeNumberField(m_tz2Edit, v.mtz2_hil))
        return false;
    v.mEDIT5_hil = m_outputs->GetText();
    v.mCHECK3_hil = m_phaseBox->GetValue() ? 1 : 0;
    // With no selection, the index is kept as it was; the count was already set by SetValues or
    // OnSizeChosen.
    if (m_sizeList->GetSelection() != wxNOT_FOUND)
        v.miCombo3_hil = m_sizeList->GetSelection();
    return true;
}

void CDlgFourHilPropertySheet::FollowInterval()
{
    CAnalysisParameters& v = m_values;
    // For example, a time of 1e-3, a delay of 2e-4 and a size of 64 give an interval of 8e-4, a
    // step of 1.25e-5 and a frequency of 1250.
    v.mTd_hil = (v.mTfull_hil - v.mTz_hil) / v.mN_hil;
    v.mT_hil = v.mTfull_hil - v.mTz_hil;
    v.mF_hil = 1 / v.mT_hil;
}

void CDlgFourHilPropertySheet::OnStopChanged()
{
    const double tstop = LeadingNumber(m_tstopEdit);
    // A leading number of 0 leaves all the values as they were.
    if (tstop == 0)
        return;
    m_values.mTfull_hil = tstop;
    FollowInterval();
    // An automatic maximum step follows the new interval as in AutomaticTmax: an interval of 8e-4
    // gives 3.2e-6.
    if (m_values.mRadio_TMAX_hil == 0)
        m_values.mTMAX_hil = m_values.mT_hil / 250;
}

void CDlgFourHilPropertySheet::OnSizeChosen()
{
    m_values.miCombo3_hil = m_sizeList->GetSelection();
    m_values.mN_hil = 8 << m_values.miCombo3_hil;
    FollowInterval();  // the maximum step stays
}

void CDlgFourHilPropertySheet::OnDelayChanged()
{
    // The interval stays; the analysis time follows it (seen when the main
    // page is shown again), and what the interval gives is computed as the
    // main page's rules compute it, whichever page changed, and shown at once.
    CAnalysisParameters& v = m_values;
    // For example, an interval of 8e-4 and a new delay of 3e-4 give an analysis time of 1.1e-3.
    v.mTfull_hil = v.mT_hil + v.mTz_hil;
    v.mTd_hil = v.mT_hil / v.mN_hil;
    v.mF_hil = 1 / v.mT_hil;
    ShowInformation();
}

CAnalysisSheet::Refusal CDlgFourHilPropertySheet::CheckMain() const
{
    const CAnalysisParameters& v = m_values;
    const unsigned failed = CheckHilMain(v.mTfull_hil, v.mFC_hil, v.mPC_hil, v.mtz1_hil, v.mtz2_hil);
    if (failed == 0)
        return {};
    // The fields and check ids are parallel arrays, in the order CheckHilMain tests them.
    wxTextCtrl* const fields[] = {m_tstopEdit, m_carrierEdit, m_phaseEdit, m_tz1Edit, m_tz2Edit};
    const unsigned checks[] = {3300, 3293, 3294, 3295, 3296};
    wxTextCtrl* field = nullptr;
    for (size_t i = 0; i < std::size(checks); ++i)
        if (checks[i] == failed)
            field = fields[i];
    // Main-page refusals use the error icon, while advanced-page refusals use the information
    // icon.
    return {T(failed), MB_ICONERROR, field};
}

CAnalysisSheet::Refusal CDlgFourHilPropertySheet::CheckAdvanced() const
{
    const CAnalysisParameters& v = m_values;
    const unsigned failed = CheckHilAdvanced(v.mTz_hil, v.mTfull_hil, v.mP_hil, v.mnP_hil);
    if (failed == 0)
        return {};
    // 3297 leads to the delay, 3298 to the degree, and anything else (3299) to the points edit.
    wxTextCtrl* const field = failed == 3297 ? DelayEdit() : failed == 3298 ? DegreeEdit() : PointsEdit();
    return {T(failed), MB_ICONINFORMATION, field};
}
