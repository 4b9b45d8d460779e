/*
 * Validates and edits the parameters of a spectrum analysis on a dialog sheet, in a plain variant
 * and a fast-transform variant. CSpectrumSheet builds the main page and loads its fields from
 * stored parameters through key bindings. As the user types, its handlers keep range, resolution,
 * sample size and the derived times consistent. The handlers write straight into m_fields;
 * ShowMain copies m_fields into the controls without raising events, and TakeMain reads the
 * controls back. CheckMain and CheckAdvanced run the free check functions and map a refusal
 * message to the control that should take focus. The shared focus value decides whether the range
 * rule or the resolution rule may run, so a field that one rule fills does not start its own rule
 * in turn.
 */
#include "app/widgets/SpectrumSheet.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <climits>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "app/widgets/AnalysisFields.h"
#include "app/widgets/NumberFields.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

using pelmar::T;

// The range and the resolution a spectrum takes, in hertz.
constexpr double kLowestHertz = 1e-6;
constexpr double kHighestHertz = 1e10;

// Both bounds are inclusive, so 1e-6 and 1e10 pass; NaN fails both comparisons and is refused.
bool IsSpectrumFrequency(double hertz) { return hertz >= kLowestHertz && hertz <= kHighestHertz; }

// Shows a value a rule computed (which may run that field's own rule).
void ShowComputed(wxTextCtrl* field, double value) { field->SetValue(FieldNumber(value, 12)); }

// The sizer's static box, not parent, is the window the controls inside the box are made on.
wxStaticBoxSizer* NewBox(wxWindow* parent, unsigned title)
{
    return new wxStaticBoxSizer(wxVERTICAL, parent, T(title));
}

}  // namespace

// Returns the message of the first rule that fails, or an empty string when all pass. The sample
// count is checked only on the plain sheet, because the fast sheet takes it from a list; for
// example n = 0 or n = 150001 gives 3270.
wxString CheckSpectrumMain(const CSpectrumFields& v, bool fast)
{
    if (!fast && (v.n <= 0 || v.n > 150000))
        return T(3270);
    const bool resolution = !IsSpectrumFrequency(v.f);
    // The resolution must lie below the range, so an f equal to d already fails.
    const bool order = v.f >= v.d;
    const bool range = !IsSpectrumFrequency(v.d);
    if (resolution)
        return T(3271);
    // The fast transform checks the range before the order of the two.
    if (fast && range)
        return T(3273);
    if (order)
        return T(3272);
    if (range)
        return T(3273);
    // fmin may be 0 and may equal d; fmax must be positive, at most d, and above fmin.
    if (v.fmin < 0 || v.fmin > v.d)
        return T(3274);
    if (v.fmax <= 0 || v.fmax > v.d)
        return T(3275);
    if (v.fmin >= v.fmax)
        return T(3276);
    // Only windows 2 and 5 use parameter a, the same two for which the sheet enables m_aEdit.
    if (v.window == 2 && (v.a < 1 || v.a > 10))
        return T(3277);
    if (v.window == 5 && (v.a < 0 || v.a > 100))
        return T(3278);
    return wxString();
}

// Works like CheckSpectrumMain and returns the first failure. tz may be up to 100 times t, tmax
// must lie within 1e-22..1e20 and not exceed tstop, p must be 1..7 and m must be 0..10.
wxString CheckSpectrumAdvanced(const CSpectrumFields& v)
{
    if (v.tz < 0 || v.tz > 100 * v.t)
        return T(3279);
    if (v.tmax < 1e-22 || v.tmax > 1e20)
        return T(analysis_text::kMaxStepRange);
    if (v.tmax > v.tstop)
        return T(analysis_text::kMaxStepBelowStop);
    if (v.p < 1 || v.p > 7)
        return T(3280);
    if (v.m < 0 || v.m > 10)
        return T(3281);
    return wxString();
}

namespace {

// Pairs each of the 21 fields with its stored key, so Load in SetValues and Store in GetValues
// move every field in one pass.
CAnalysisKeyBindings<CSpectrumFields> BindingsOf(const CSpectrumKeys& k)
{
    using F = CSpectrumFields;
    return {
        {&F::d, k.d},         {&F::a, k.a},           {&F::fmin, k.fmin},   {&F::f, k.f},
        {&F::fmax, k.fmax},   {&F::n, k.n},           {&F::nIndex, k.nIndex}, {&F::output, k.output},
        {&F::bars, k.bars},   {&F::phase, k.phase},   {&F::window, k.window}, {&F::axis, k.axis},
        {&F::tstop, k.tstop}, {&F::t, k.t},           {&F::td, k.td},       {&F::tz, k.tz},
        {&F::p, k.p},         {&F::m, k.m},           {&F::tmaxMode, k.tmaxMode}, {&F::tmax, k.tmax},
        {&F::icMode, k.icMode},
    };
}

}  // namespace

CSpectrumSheet::CSpectrumSheet(wxWindow* parent, const wxString& title, const wxString& tab, bool fast,
                               const CSpectrumKeys& keys, SpectrumFocus& focus)
    : CAnalysisSheet(parent, title, kWidestFieldNumber),
      m_fast(fast),
      m_spectrumKeys(keys),
      m_keys(BindingsOf(keys)),
      m_focus(focus)
{
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* grid = NewUnitGrid();
    m_dEdit = AddUnitField(m_main, grid, 1558, T(3240), T(analysis_text::kHertz));
    m_fEdit = AddUnitField(m_main, grid, 1561, T(3243), T(analysis_text::kHertz));
    // The fast sheet offers 15 sizes, 8 << i for i = 0..14, that is 8, 16, up to 131072, and the
    // list position is nIndex. The plain sheet takes a typed count of digits only.
    if (fast) {
        grid->Add(new wxStaticText(m_main, wxID_ANY, T(3246)), 0, wxALIGN_CENTER_VERTICAL);
        m_nList = new wxChoice(m_main, 1567);
        for (int i = 0; i < 15; ++i)
            m_nList->Append(wxString::Format(wxS("%d"), 8 << i));
        grid->Add(m_nList, 1, wxEXPAND);
        grid->AddSpacer(0);
    } else {
        m_nEdit = AddUnitField(m_main, grid, 1577, T(3245), "");
        AcceptDigitsOnly(m_nEdit);
    }
    left->Add(grid, 0, wxEXPAND | wxALL, 6);

    auto* windowBox = NewBox(m_main, 3251);
    wxWindow* frame = windowBox->GetStaticBox();
    windowBox->Add(new wxStaticText(frame, wxID_ANY, T(3249)), 0, wxLEFT | wxTOP, 4);
    m_windowList = new wxChoice(frame, 1565);
    // Six window names and one more make seven entries, indices 0 to 6, the range ShowMain
    // accepts.
    for (unsigned name : {3519u, 3520u, 3521u, 3522u, 3523u, 3524u})
        m_windowList->Append(T(name));
    m_windowList->Append(T(3282));
    windowBox->Add(m_windowList, 0, wxEXPAND | wxALL, 4);
    grid = NewUnitGrid();
    m_aEdit = AddUnitField(frame, grid, 1559, T(3241), "");
    windowBox->Add(grid, 0, wxEXPAND | wxALL, 4);
    left->Add(windowBox, 0, wxEXPAND | wxALL, 6);

    auto* showBox = NewBox(m_main, 3252);
    frame = showBox->GetStaticBox();
    grid = NewUnitGrid();
    m_fminEdit = AddUnitField(frame, grid, 1560, T(3242), T(analysis_text::kHertz));
    m_fmaxEdit = AddUnitField(frame, grid, 1581, T(3244), T(analysis_text::kHertz));
    grid->Add(new wxStaticText(frame, wxID_ANY, T(3250)), 0, wxALIGN_CENTER_VERTICAL);
    m_axisList = new wxChoice(frame, 1566);
    for (unsigned name : {3516u, 3514u, 3515u})
        m_axisList->Append(T(name));
    grid->Add(m_axisList, 1, wxEXPAND);
    grid->AddSpacer(0);
    showBox->Add(grid, 0, wxEXPAND | wxALL, 4);
    m_barsBox = new wxCheckBox(frame, 1553, T(3247));
    m_phaseBox = new wxCheckBox(frame, 1582, T(3248));
    showBox->Add(m_barsBox, 0, wxALL, 4);
    showBox->Add(m_phaseBox, 0, wxALL, 4);
    right->Add(showBox, 0, wxEXPAND | wxALL, 6);
    AddOutputVariables(right, COutputVariables::Marks::Bare, T(3253));
    columns->Add(left, 0, wxEXPAND);
    columns->Add(right, 1, wxEXPAND);
    m_main->SetSizer(columns);
    // The advanced pages edit these members of m_fields in place.
    AddPages(tab, {3256, analysis_text::kSeconds},
             {&m_fields.tstop, &m_fields.t, &m_fields.td, &m_fields.tz, &m_fields.p, &m_fields.m,
              &m_fields.tmaxMode, &m_fields.tmax, &m_fields.icMode});

    // The rules.
    m_dEdit->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        m_focus = SpectrumFocus::Range;
        event.Skip();
    });
    m_fEdit->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        m_focus = SpectrumFocus::Resolution;
        event.Skip();
    });
    m_dEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnRangeChanged(); });
    m_fEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnResolutionChanged(); });
    // A zero or unreadable fmax is not stored, and the previous value stays.
    m_fmaxEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        if (const double fmax = LeadingNumber(m_fmaxEdit); fmax != 0)
            m_fields.fmax = fmax;
    });
    if (m_nEdit)
        m_nEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnSizeTyped(); });
    if (m_nList)
        m_nList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSizeChosen(); });
    // The selection index is stored as the window number; only windows 2 and 5 enable parameter a.
    m_windowList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        m_fields.window = m_windowList->GetSelection();
        m_aEdit->Enable(m_fields.window == 2 || m_fields.window == 5);
    });
}

void CSpectrumSheet::SetValues(const CAnalysisParameters& values, const CAnalysisLists& lists)
{
    m_keys.Load(m_fields, values);
    // The rules compute with what the lists show: a stored index outside its
    // list is its default, and a chosen sample size is the size of its entry
    // whatever count was stored beside it.
    const CSpectrumKeys& k = m_spectrumKeys;
    m_fields.window = ShownChoice(k.window, m_fields.window);
    m_fields.axis = ShownChoice(k.axis, m_fields.axis);
    if (m_nList && k.nIndex) {
        m_fields.nIndex = ShownChoice(k.nIndex, m_fields.nIndex);
        // For example, nIndex 7 gives n = 1024.
        m_fields.n = 8 << m_fields.nIndex;
    }
    ShowPages(lists);
}

void CSpectrumSheet::GetValues(CAnalysisParameters& values) const { m_keys.Store(m_fields, values); }

void CSpectrumSheet::ShowMain()
{
    // ChangeValue sends no text event, so showing the stored values runs none of the rules, unlike
    // ShowComputed.
    m_dEdit->ChangeValue(FieldNumber(m_fields.d, 15));
    m_aEdit->ChangeValue(FieldNumber(m_fields.a, 15));
    m_fminEdit->ChangeValue(FieldNumber(m_fields.fmin, 15));
    m_fEdit->ChangeValue(FieldNumber(m_fields.f, 15));
    m_fmaxEdit->ChangeValue(FieldNumber(m_fields.fmax, 15));
    if (m_nEdit)
        m_nEdit->ChangeValue(wxString::Format(wxS("%d"), m_fields.n));
    // An index outside the 15 entries leaves the list's selection as it was.
    if (m_nList && m_fields.nIndex >= 0 && m_fields.nIndex < 15)
        m_nList->SetSelection(m_fields.nIndex);
    m_outputs->GetEdit()->ChangeValue(m_fields.output);
    m_barsBox->SetValue(m_fields.bars == 1);
    m_phaseBox->SetValue(m_fields.phase == 1);
    m_windowList->SetSelection(m_fields.window >= 0 && m_fields.window < 7 ? m_fields.window : wxNOT_FOUND);
    m_axisList->SetSelection(m_fields.axis >= 0 && m_fields.axis < 3 ? m_fields.axis : wxNOT_FOUND);
    m_aEdit->Enable(m_fields.window == 2 || m_fields.window == 5);
}

bool CSpectrumSheet::TakeMain()
{
    CSpectrumFields& v = m_fields;
    // Reading stops at the first field that cannot be read, so the fields after it keep their
    // previous values in m_fields.
    if (!TakeNumberField(m_dEdit, v.d) || !TakeNumberField(m_aEdit, v.a) || !TakeNumberField(m_fminEdit, v.fmin) ||
        !TakeNumberField(m_fEdit, v.f) || !TakeNumberField(m_fmaxEdit, v.fmax))
        return false;
    if (m_nEdit && !TakeIntegerField(m_nEdit, v.n))
        return false;
    v.output = m_outputs->GetText();
    v.bars = m_barsBox->GetValue() ? 1 : 0;
    v.phase = m_phaseBox->GetValue() ? 1 : 0;
    // An empty selection keeps the stored index.
    if (m_windowList->GetSelection() != wxNOT_FOUND)
        v.window = m_windowList->GetSelection();
    if (m_axisList->GetSelection() != wxNOT_FOUND)
        v.axis = m_axisList->GetSelection();
    if (m_nList && m_nList->GetSelection() != wxNOT_FOUND) {
        v.nIndex = m_nList->GetSelection();
        v.n = 8 << v.nIndex;
    }
    return true;
}

void CSpectrumSheet::SetTmaxAutomatically()
{
    // Only automatic mode (0) recomputes tmax; a maximum step the user typed is kept.
    if (m_fields.tmaxMode == 0)
        m_fields.tmax = AutomaticTmax();
}

void CSpectrumSheet::OnRangeChanged()
{
    // Only typing in the range field runs this rule. When the resolution rule fills the field, the
    // focus is Resolution and the rule returns at once, which stops the two rules from feeding
    // each other.
    if (m_focus != SpectrumFocus::Range)
        return;
    // A range the sheet refuses computes nothing: OK then leads to it,
    // not to a resolution computed from it.
    const double d = LeadingNumber(m_dEdit);
    if (!IsSpectrumFrequency(d))
        return;
    CSpectrumFields& v = m_fields;
    v.d = d;
    // The shown maximum follows the range, and f = 2d/n. For example, d = 1000 and n = 1024 give f
    // ≈ 1.953 Hz, t = 0.512 s and td = 0.0005 s.
    v.fmax = v.d;
    ShowComputed(m_fmaxEdit, v.fmax);
    v.f = 2 * v.d / v.n;
    ShowComputed(m_fEdit, v.f);
    v.t = 1 / v.f;
    v.td = 1 / v.f / v.n;
    v.tstop = v.t + v.tz;
    SetTmaxAutomatically();
}

void CSpectrumSheet::OnResolutionChanged()
{
    if (m_focus != SpectrumFocus::Resolution)
        return;
    const double f = LeadingNumber(m_fEdit);
    if (!IsSpectrumFrequency(f))
        return;
    CSpectrumFields& v = m_fields;
    v.f = f;
    // This is the inverse of the range rule. For example, f = 2 and n = 1024 give d = 1024 = fmax,
    // t = 0.5 s and td ≈ 0.000488 s.
    v.d = v.n * v.f * 0.5;
    ShowComputed(m_dEdit, v.d);
    v.fmax = v.d;
    ShowComputed(m_fmaxEdit, v.fmax);
    v.t = 1 / v.f;
    v.td = v.t / v.n;
    v.tstop = v.t + v.tz;
    SetTmaxAutomatically();
}

void CSpectrumSheet::OnSizeTyped()
{
    // The count is truncated to whole samples. Zero, NaN and values beyond INT_MAX in magnitude
    // change nothing. The resolution is kept and the range follows it: n = 2000 and f = 1 give d =
    // 1000.
    const double n = std::trunc(LeadingNumber(m_nEdit));
    if (n == 0 || !(std::abs(n) <= INT_MAX))
        return;
    CSpectrumFields& v = m_fields;
    v.n = static_cast<int>(n);
    v.d = v.n * v.f * 0.5;
    ShowComputed(m_dEdit, v.d);
    v.fmax = v.d;
    ShowComputed(m_fmaxEdit, v.fmax);
    v.td = 1 / v.f / v.n;
    // 1/f is the period; v.t itself is not reassigned here.
    v.tstop = 1 / v.f + v.tz;
    SetTmaxAutomatically();
}

void CSpectrumSheet::OnSizeChosen()
{
    // Recomputes d and td from the chosen entry's size, keeping the resolution; for example, entry
    // 3 (n = 64) with f = 0.5 gives d = 16.
    CSpectrumFields& v = m_fields;
    v.nIndex = m_nList->GetSelection();
    v.n = 8 << v.nIndex;
    v.d = v.n * v.f * 0.5;
    ShowComputed(m_dEdit, v.d);
    v.td = 1 / v.f / v.n;
}

void CSpectrumSheet::OnDelayChanged()
{
    CSpectrumFields& v = m_fields;
    // For example, t = 0.5 s and tz = 0 give tstop = 0.5 s and, on the plain sheet in automatic
    // mode, tmax = 0.002 s.
    v.tstop = v.t + v.tz;
    ShowComputed(InformationEdit(), v.tstop);
    if (!m_fast && v.tmaxMode == 0) {
        v.tmax = v.tstop / 250;
        ShowComputed(TmaxEdit(), v.tmax);
    }
}

namespace {

// The field a check's message leads to, from its pairs of message and field.
wxTextCtrl* FieldOf(const wxString& message, std::initializer_list<std::pair<wxString, wxTextCtrl*>> fields)
{
    // Searches the pairs in order by message text; the first match wins, and a message not in the
    // list gives null.
    for (const auto& [text, field] : fields)
        if (text == message)
            return field;
    return nullptr;
}

}  // namespace

CAnalysisSheet::Refusal CSpectrumSheet::CheckMain() const
{
    const wxString failed = CheckSpectrumMain(m_fields, m_fast);
    if (failed.empty())
        return {};
    // Message 3270 leads to m_nEdit, which is null on the fast sheet, but CheckSpectrumMain
    // returns 3270 only when fast is false.
    wxTextCtrl* field = FieldOf(failed, {{T(3270), m_nEdit},
                                         {T(3271), m_fEdit},
                                         {T(3272), m_fEdit},
                                         {T(3273), m_dEdit},
                                         {T(3274), m_fminEdit},
                                         {T(3275), m_fmaxEdit},
                                         {T(3276), m_fminEdit},
                                         {T(3277), m_aEdit},
                                         {T(3278), m_aEdit}});
    // The message is shown with an information icon, and field, when not null, is the control that
    // receives focus.
    return {failed, MB_ICONINFORMATION, field};
}

CAnalysisSheet::Refusal CSpectrumSheet::CheckAdvanced() const
{
    const wxString failed = CheckSpectrumAdvanced(m_fields);
    if (failed.empty())
        return {};
    // An automatic maximum step is made from the resolution, which mends it.
    wxTextCtrl* const tmax = TmaxEdit()->IsThisEnabled() ? TmaxEdit() : m_fEdit;
    // Each advanced message leads to the page control that holds the rejected value.
    wxTextCtrl* field = FieldOf(failed, {{T(3279), DelayEdit()},
                                         {T(analysis_text::kMaxStepRange), tmax},
                                         {T(analysis_text::kMaxStepBelowStop), tmax},
                                         {T(3280), DegreeEdit()},
                                         {T(3281), PointsEdit()}});
    return {failed, MB_ICONINFORMATION, field};
}
