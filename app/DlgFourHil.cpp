/*
 * Builds and runs the analytic signal's two-page property sheet over a private copy of
 * CAnalysisParameters. SetValues copies the keys into m_values and fills both pages. Each page's
 * Take method reads its fields back, and Show writes them out with ChangeValue, which sends no
 * text event. Edits to the analysis time, size list and delay update the derived interval keys in
 * m_values as they happen. Leaving a page needs that page to read cleanly, and Accept reads and
 * checks both pages in turn before the dialog may close. GetValues hands the whole copy back.
 */
#include "app/DlgFourHil.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/AnalysisFields.h"
#include "app/NumberFields.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

// Shorthand for a string from the resource table.
wxString T(unsigned id) { return pelmar::LoadResourceString(id); }

// Table ids of the units.
constexpr unsigned kSeconds = 3511;
constexpr unsigned kHertz = 3512;
constexpr unsigned kDegrees = 3513;

// This sheet's fields are a digit wider than the other dialogs'.
const wxString kWidest = wxS("-1.23456789012345e-1234");

}  // namespace

// Returns the id of the first failing check, in the order written. For example, tstop 1e-3 with
// tz1 2e-3 passes the first three checks and returns 3295. Both window edges may equal tstop.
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

// Unlike the main check, tz must be strictly below tstop, so tz equal to tstop returns 3297.
// degree must lie in 1..7 and steps in 0..10.
unsigned CheckHilAdvanced(double tz, double tstop, int degree, int steps)
{
    if (tz < 0 || tz >= tstop)
        return 3297;
    if (degree < 1 || degree > 7)
        return 3298;
    if (steps < 0 || steps > 10)
        return 3299;
    return 0;
}

CDlgFourHilPropertySheet::CDlgFourHilPropertySheet(wxWindow* parent)
{
    // Two-step creation: Create makes the dialog and its book control, which GetBookCtrl then
    // returns for the pages below.
    Create(parent, wxID_ANY, T(3283), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    wxBookCtrlBase* book = GetBookCtrl();

    // ---- main page
    m_main = new wxPanel(book);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* grid = NewUnitGrid();
    m_tstopEdit = AddUnitField(m_main, grid, 1558, T(3226), T(kSeconds), kWidest);
    grid->Add(new wxStaticText(m_main, wxID_ANY, T(3246)), 0, wxALIGN_CENTER_VERTICAL);
    m_sizeList = new wxChoice(m_main, 1567);
    // Entries are 8 << i for i 0..14, that is 8, 16, ... 131072. The selection index is what
    // miCombo3_hil stores, and OnSizeChosen turns it back into mN_hil.
    for (int i = 0; i < 15; ++i)
        m_sizeList->Append(wxString::Format(wxS("%d"), 8 << i));
    grid->Add(m_sizeList, 1, wxEXPAND);
    grid->AddSpacer(0);
    left->Add(grid, 0, wxEXPAND | wxALL, 6);
    auto* carrier = new wxStaticBoxSizer(wxVERTICAL, m_main, T(3292));
    grid = NewUnitGrid();
    m_carrierEdit = AddUnitField(carrier->GetStaticBox(), grid, 1581, T(3286), T(kHertz), kWidest);
    m_phaseEdit = AddUnitField(carrier->GetStaticBox(), grid, 1577, T(3287), T(kDegrees), kWidest);
    m_tz1Edit = AddUnitField(carrier->GetStaticBox(), grid, 1559, T(3288), T(kSeconds), kWidest);
    m_tz2Edit = AddUnitField(carrier->GetStaticBox(), grid, 1560, T(3289), T(kSeconds), kWidest);
    carrier->Add(grid, 0, wxEXPAND | wxALL, 4);
    left->Add(carrier, 0, wxEXPAND | wxALL, 6);
    m_outputs = std::make_unique<COutputVariables>(m_main, right, 1564, COutputVariables::Marks::Rows, T(3285));
    auto* more = new wxStaticBoxSizer(wxVERTICAL, m_main, T(3291));
    m_phaseBox = new wxCheckBox(more->GetStaticBox(), 1583, T(3290));
    more->Add(m_phaseBox, 0, wxALL, 4);
    right->Add(more, 0, wxEXPAND | wxALL, 6);
    columns->Add(left, 0, wxEXPAND);
    columns->Add(right, 1, wxEXPAND);
    m_main->SetSizer(columns);
    // Passing true selects this page, which is added first, so the advanced page added next is
    // index 1 (kAdvancedPage).
    book->AddPage(m_main, T(3284), true);

    // ---- advanced page
    m_advanced = new wxPanel(book);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    left = new wxBoxSizer(wxVERTICAL);
    right = new wxBoxSizer(wxVERTICAL);
    auto* info = new wxStaticBoxSizer(wxVERTICAL, m_advanced, T(3254));
    grid = NewUnitGrid();
    m_fEdit = AddUnitField(info->GetStaticBox(), grid, 1564, T(3243), T(kHertz), kWidest);
    m_tEdit = AddUnitField(info->GetStaticBox(), grid, 1578, T(3257), T(kSeconds), kWidest);
    m_tdEdit = AddUnitField(info->GetStaticBox(), grid, 1581, T(3258), T(kSeconds), kWidest);
    info->Add(grid, 0, wxEXPAND | wxALL, 4);
    left->Add(info, 0, wxEXPAND | wxALL, 6);
    auto* icBox = new wxStaticBoxSizer(wxVERTICAL, m_advanced, T(3224));
    grid = NewUnitGrid();
    m_tzEdit = AddUnitField(icBox->GetStaticBox(), grid, 1558, T(3259), T(kSeconds), kWidest);
    icBox->Add(grid, 0, wxEXPAND | wxALL, 4);
    m_icAuto = new wxRadioButton(icBox->GetStaticBox(), 1562, T(3234), wxDefaultPosition, wxDefaultSize,
                                 wxRB_GROUP);
    m_icZero = new wxRadioButton(icBox->GetStaticBox(), 1563, T(3235));
    icBox->Add(m_icAuto, 0, wxALL, 2);
    icBox->Add(m_icZero, 0, wxALL, 2);
    left->Add(icBox, 0, wxEXPAND | wxALL, 6);
    auto* tmaxBox = new wxStaticBoxSizer(wxVERTICAL, m_advanced, T(3223));
    wxWindow* frame = tmaxBox->GetStaticBox();
    m_tmaxAuto = new wxRadioButton(frame, 1032, T(3234), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    // m_tmaxGiven and m_tmaxEdit receive their controls through this call; nothing else assigns
    // them before they are used below.
    auto* given = NewGivenRow(frame, 1033, T(3233), 1559, T(kSeconds), m_tmaxGiven, m_tmaxEdit, kWidest);
    tmaxBox->Add(m_tmaxAuto, 0, wxALL, 2);
    tmaxBox->Add(given, 0, wxEXPAND | wxALL, 2);
    right->Add(tmaxBox, 0, wxEXPAND | wxALL, 6);
    auto* interpolation = new wxStaticBoxSizer(wxVERTICAL, m_advanced, T(3255));
    grid = NewUnitGrid();
    // The two interpolation fields hold integers and have no unit.
    m_pEdit = AddUnitField(interpolation->GetStaticBox(), grid, 1560, T(3260), "", kWidest);
    m_mEdit = AddUnitField(interpolation->GetStaticBox(), grid, 1561, T(3261), "", kWidest);
    interpolation->Add(grid, 0, wxEXPAND | wxALL, 4);
    right->Add(interpolation, 0, wxEXPAND | wxALL, 6);
    top->Add(left, 1, wxEXPAND);
    top->Add(right, 1, wxEXPAND);
    m_advanced->SetSizer(top);
    book->AddPage(m_advanced, T(3221));

    CreateButtons(wxOK | wxCANCEL);
    FindWindow(wxID_OK)->SetLabel(T(3215));  // "Расчет"
    FindWindow(wxID_CANCEL)->SetLabel(T(3216));
    LayoutDialog();

    // Typing in the analysis time updates the interval keys at once. The Show methods use
    // ChangeValue, which sends no wxEVT_TEXT, so filling the pages does not run these handlers.
    m_tstopEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnStopChanged(); });
    m_sizeList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSizeChosen(); });
    // Every edit of the outputs text reads the whole main page into m_values. The result is
    // dropped here but returned to the outputs helper before it adds currents.
    m_outputs->GetEdit()->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { TakeMain(); });
    m_outputs->SetBeforeAddCurrents([this]() { return TakeMain(); });
    m_tzEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnDelayChanged(); });
    m_tmaxAuto->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnTmaxMode(0); });
    m_tmaxGiven->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnTmaxMode(1); });
    // The initial-condition radios write their key directly; TakeAdvanced writes the same value
    // again from the radio state.
    m_icAuto->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_values.mRadio_IC_hil = 0; });
    m_icZero->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_values.mRadio_IC_hil = 1; });
    // Leaving a page reads its fields (an unreadable one keeps the page);
    // the page shown is filled from the fields.
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, [this](wxBookCtrlEvent& event) {
        // The page being left picks the reader: kAdvancedPage uses TakeAdvanced, any other page
        // TakeMain.
        if (!(event.GetOldSelection() == kAdvancedPage ? TakeAdvanced() : TakeMain()))
            event.Veto();
        else
            event.Skip();
    });
    // The advanced page's opening steps run the first time it is shown.
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        if (event.GetSelection() != kAdvancedPage) {
            ShowMain();
        } else {
            ShowAdvanced();
            if (!m_advancedOpened) {
                m_advancedOpened = true;
                // Unless a maximum step is given, it starts as a 250th of the interval. For
                // example, mT_hil 1e-3 gives 4e-6, shown with 12 digits.
                if (m_values.mRadio_TMAX_hil != 1) {
                    m_values.mTMAX_hil = m_values.mT_hil / 250;
                    m_tmaxEdit->ChangeValue(FieldNumber(m_values.mTMAX_hil, 12));
                }
                // Reads the just-shown page back into m_values; a refused field is not acted on
                // here.
                TakeAdvanced();
            }
        }
        event.Skip();
    });
    BindAcceptButton(this, [this]() { return Accept(); });
}

void CDlgFourHilPropertySheet::SetValues(const CAnalysisParameters& values, const CAnalysisLists& lists)
{
    // A full copy, and GetValues returns it whole, so keys this sheet never touches pass through
    // unchanged.
    m_values = values;
    m_outputs->SetLists(lists);
    ShowMain();
    ShowAdvanced();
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
    // An index outside the list's 15 entries clears the selection instead of selecting out of
    // range.
    m_sizeList->SetSelection(v.miCombo3_hil >= 0 && v.miCombo3_hil < 15 ? v.miCombo3_hil : wxNOT_FOUND);
}

void CDlgFourHilPropertySheet::ShowAdvanced()
{
    const CAnalysisParameters& v = m_values;
    m_fEdit->ChangeValue(FieldNumber(v.mF_hil, 15));
    m_tEdit->ChangeValue(FieldNumber(v.mT_hil, 15));
    m_tdEdit->ChangeValue(FieldNumber(v.mTd_hil, 15));
    m_tzEdit->ChangeValue(FieldNumber(v.mTz_hil, 15));
    m_pEdit->ChangeValue(wxString::Format(wxS("%d"), v.mP_hil));
    m_mEdit->ChangeValue(wxString::Format(wxS("%d"), v.mnP_hil));
    m_tmaxEdit->ChangeValue(FieldNumber(v.mTMAX_hil, 15));
    m_tmaxAuto->SetValue(v.mRadio_TMAX_hil != 1);
    m_tmaxGiven->SetValue(v.mRadio_TMAX_hil == 1);
    m_icAuto->SetValue(v.mRadio_IC_hil != 1);
    m_icZero->SetValue(v.mRadio_IC_hil == 1);
    // The resolution, interval and sampling period are always disabled; the user does not type
    // them, and their values come from FollowInterval.
    for (wxTextCtrl* information : {m_fEdit, m_tEdit, m_tdEdit})
        information->Disable();
    m_tmaxEdit->Enable(v.mRadio_TMAX_hil == 1);
}

bool CDlgFourHilPropertySheet::TakeMain()
{
    CAnalysisParameters& v = m_values;
    // Short-circuits: reading stops at the first field TakeNumberField refuses, and the fields
    // after it stay unread.
    if (!TakeNumberField(m_tstopEdit, v.mTfull_hil) || !TakeNumberField(m_carrierEdit, v.mFC_hil) ||
        !TakeNumberField(m_phaseEdit, v.mPC_hil) || !TakeNumberField(m_tz1Edit, v.mtz1_hil) ||
        !TakeNumberField(m_tz2Edit, v.mtz2_hil))
        return false;
    v.mEDIT5_hil = m_outputs->GetText();
    v.mCHECK3_hil = m_phaseBox->GetValue() ? 1 : 0;
    // With nothing selected, the stored index stays.
    if (m_sizeList->GetSelection() != wxNOT_FOUND)
        v.miCombo3_hil = m_sizeList->GetSelection();
    return true;
}

bool CDlgFourHilPropertySheet::TakeAdvanced()
{
    CAnalysisParameters& v = m_values;
    if (!TakeNumberField(m_fEdit, v.mF_hil) || !TakeNumberField(m_tEdit, v.mT_hil) ||
        !TakeNumberField(m_tdEdit, v.mTd_hil) || !TakeNumberField(m_tzEdit, v.mTz_hil) ||
        !TakeIntegerField(m_pEdit, v.mP_hil) || !TakeIntegerField(m_mEdit, v.mnP_hil) ||
        !TakeNumberField(m_tmaxEdit, v.mTMAX_hil))
        return false;
    // The radio states are stored only after every field has been read.
    v.mRadio_TMAX_hil = m_tmaxGiven->GetValue() ? 1 : 0;
    v.mRadio_IC_hil = m_icZero->GetValue() ? 1 : 0;
    return true;
}

void CDlgFourHilPropertySheet::FollowInterval()
{
    CAnalysisParameters& v = m_values;
    // For example, analysis time 1e-3, delay 2e-4 and 256 samples give interval 8e-4, sampling
    // period 3.125e-6 and resolution 1250 Hz.
    v.mTd_hil = (v.mTfull_hil - v.mTz_hil) / v.mN_hil;
    v.mT_hil = v.mTfull_hil - v.mTz_hil;
    v.mF_hil = 1 / v.mT_hil;
}

void CDlgFourHilPropertySheet::OnStopChanged()
{
    // A reading of 0 leaves every key as it is, so the interval is never worked out from a zero
    // analysis time.
    const double tstop = LeadingNumber(m_tstopEdit);
    if (tstop == 0)
        return;
    m_values.mTfull_hil = tstop;
    FollowInterval();
    // Only in automatic mode (0) does the maximum step follow the new interval; a given step is
    // kept.
    if (m_values.mRadio_TMAX_hil == 0)
        m_values.mTMAX_hil = m_values.mT_hil / 250;
}

void CDlgFourHilPropertySheet::OnSizeChosen()
{
    m_values.miCombo3_hil = m_sizeList->GetSelection();
    // For example, index 5 gives 8 << 5 = 256 samples.
    m_values.mN_hil = 8 << m_values.miCombo3_hil;
    FollowInterval();  // the maximum step stays
}

void CDlgFourHilPropertySheet::OnDelayChanged()
{
    // The delay moves the analysis time, not the interval. Interval 8e-4 with a new delay of 1e-4
    // gives an analysis time of 9e-4.
    m_values.mTz_hil = LeadingNumber(m_tzEdit);
    m_values.mTfull_hil = m_values.mT_hil + m_values.mTz_hil;  // seen when the main page is shown again
}

void CDlgFourHilPropertySheet::OnTmaxMode(int mode)
{
    m_values.mRadio_TMAX_hil = mode;
    m_tmaxEdit->Enable(mode == 1);
    // Returning to automatic mode recomputes the step from the interval; choosing a given step
    // keeps the field's text for the user to edit.
    if (mode == 0) {
        m_values.mTMAX_hil = m_values.mT_hil / 250;
        m_tmaxEdit->SetValue(FieldNumber(m_values.mTMAX_hil, 12));
    }
}

bool CDlgFourHilPropertySheet::Accept()
{
    if (!TakeMain())
        return false;
    // Rewrites the main page from m_values in the sheet's own number format before checking it.
    ShowMain();
    const CAnalysisParameters& v = m_values;
    // A failed check shows the message for its id and keeps the dialog open.
    if (const unsigned failed = CheckHilMain(v.mTfull_hil, v.mFC_hil, v.mPC_hil, v.mtz1_hil, v.mtz2_hil)) {
        pelmar::ShowMessageText(T(failed), MB_ICONERROR);
        return false;
    }
    // SetSelection sends the page-change events when the page actually changes. The changing
    // handler then reads the main page again, and on the first showing the advanced page's opening
    // steps run before TakeAdvanced. The page is also left on screen if its reading or check
    // fails.
    GetBookCtrl()->SetSelection(kAdvancedPage);
    if (!TakeAdvanced())
        return false;
    ShowAdvanced();
    if (const unsigned failed = CheckHilAdvanced(v.mTz_hil, v.mTfull_hil, v.mP_hil, v.mnP_hil)) {
        pelmar::ShowMessageText(T(failed), MB_ICONINFORMATION);
        return false;
    }
    return true;
}
