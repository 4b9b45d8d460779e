/*
 * Builds the three analysis dialogs on a shared base that owns the output edit and its buttons,
 * and implements the range checks they apply. Values move in three steps. SetValues loads the
 * options record into plain member fields and shows them in the controls. TakeValues reads the
 * controls back into those fields and refuses text that is no number. Accept runs TakeValues and
 * then the checks, and OK closes the dialog only when Accept holds. The transient and AC dialogs
 * copy fields through a static table of member pairs; the operating-point dialog copies its single
 * text by hand.
 */
#include "app/widgets/AnalysisDialogs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <cmath>
#include <initializer_list>

#include "app/widgets/AnalysisKeyBindings.h"
#include "app/widgets/NumberFields.h"
#include "platform/NumberText.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

// Converts a UTF-8 literal to wxString whatever the locale's encoding is.
wxString U(const char* text) { return wxString::FromUTF8(text); }

// The dialogs pass 15 digits when showing stored values and 6 or 12 for the values they derive
// themselves.
wxString Number(double value, int digits) { return wxString::FromAscii(pelmar::FormatGeneral(value, digits).c_str()); }

// A labelled field in a two-column grid.
wxTextCtrl* AddField(wxWindow* parent, wxFlexGridSizer* grid, int id, const wxString& label)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    // Width 140 sets the field's initial size; height -1 keeps the default height.
    auto* field = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(140, -1));
    grid->Add(field, 1, wxEXPAND);
    return field;
}

wxArrayString Items(std::initializer_list<wxString> texts)
{
    wxArrayString items;
    for (const wxString& text : texts)
        items.Add(text);
    return items;
}

wxFlexGridSizer* NewGrid()
{
    // Two columns with 8 px between columns and 4 px between rows; only the field column grows
    // when the dialog is resized.
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 4));
    grid->AddGrowableCol(1);
    return grid;
}

}  // namespace

wxString CheckTranTimes(double stop, double step, double tmax, double start)
{
    // Each test negates the accepted range, so a NaN fails it and yields its message. Step and
    // tmax may equal stop, but start must lie strictly below it: with stop 1e-3, step 1e-3 passes
    // while start 1e-3 is refused.
    if (!(stop >= 1e-20 && stop <= 1e20))
        return pelmar::LoadResourceString(3001);
    if (!(step >= 1e-22 && step <= 1e20))
        return pelmar::LoadResourceString(3002);
    if (!(step <= stop))
        return pelmar::LoadResourceString(3003);
    if (!(tmax >= 1e-22 && tmax <= 1e20))
        return pelmar::LoadResourceString(3004);
    if (!(tmax <= stop))
        return pelmar::LoadResourceString(3005);
    if (!(start >= 0 && start <= 1e20))
        return pelmar::LoadResourceString(3006);
    if (!(start < stop))
        return pelmar::LoadResourceString(3007);
    return wxString();
}

wxString CheckACSweep(double startHz, double stopHz, int points)
{
    // The tests use the same NaN-refusing form. Both frequencies must be positive and at most
    // 1e20, start may equal stop, and the point count must lie between 1 and 1e8.
    if (!(startHz > 0))
        return pelmar::LoadResourceString(3008);
    if (!(startHz <= 1e20))
        return pelmar::LoadResourceString(3009);
    if (!(stopHz > 0))
        return pelmar::LoadResourceString(3010);
    if (!(stopHz <= 1e20))
        return pelmar::LoadResourceString(3011);
    if (!(startHz <= stopHz))
        return pelmar::LoadResourceString(3012);
    if (!(points > 0))
        return pelmar::LoadResourceString(3013);
    if (!(points <= 1e8))
        return pelmar::LoadResourceString(3014);
    return wxString();
}

wxString SpreadOutputVariables(const wxString& text)
{
    wxString out;
    for (const wxString& line : SplitOutputLines(text)) {
        int position = 0;
        // Each name is followed by an offset that depends on its place on the line: the first gets
        // only a space, and the one at position 3 gets "+30 ".
        for (const wxString& name : SplitOutputVariables(line)) {
            out << name;
            if (position == 0)
                out << wxS(" ");
            else
                out << wxString::Format(wxS("+%d "), 10 * position);
            ++position;
        }
        // Every line returned by SplitOutputLines ends with CR LF, even a line that yields no
        // names.
        out << wxS("\r\n");
    }
    return out;
}

// ---- shared part ----------------------------------------------------------------

CAnalysisDialog::CAnalysisDialog(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    // OK goes through OnOK, which calls the derived dialog's Accept.
    Bind(wxEVT_BUTTON, &CAnalysisDialog::OnOK, this, wxID_OK);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // Replaces the edit's text with the label list, and TakeValues then copies it into
            // m_output.
            m_outputEdit->SetValue(m_lists.labels);
            TakeValues();
        },
        kUpdateLabels);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // TakeValues first pulls any typed output text into m_output so the currents are
            // appended after it; SetValue then puts the combined text back into the edit.
            TakeValues();
            m_output += m_lists.currents;
            m_outputEdit->SetValue(m_output);
        },
        kAddCurrents);
}

void CAnalysisDialog::AddOutputEdit(wxSizer* sizer, int id, const wxString& label)
{
    // The edit is a child of the static box, as wx expects for controls in a wxStaticBoxSizer;
    // proportion 1 lets it take the extra height when the dialog grows.
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, label);
    m_outputEdit = new wxTextCtrl(box->GetStaticBox(), id, wxString(), wxDefaultPosition, wxSize(360, 90),
                                  wxTE_MULTILINE);
    box->Add(m_outputEdit, 1, wxEXPAND | wxALL, 4);
    sizer->Add(box, 1, wxEXPAND | wxALL, 6);
}

void CAnalysisDialog::AddButtons(wxSizer* sizer, bool spreadButton)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // These ids match the Bind calls of the constructor. Only the transient dialog asks for the
    // spread button and binds kSpreadCurves.
    row->Add(new wxButton(this, kUpdateLabels, pelmar::LoadResourceString(3015)), 0, wxRIGHT, 4);
    row->Add(new wxButton(this, kAddCurrents, pelmar::LoadResourceString(3016)), 0, wxRIGHT, 4);
    if (spreadButton)
        row->Add(new wxButton(this, kSpreadCurves, U("m1+10 ...")), 0, wxRIGHT, 4);
    row->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, pelmar::LoadResourceString(3017));
    // The default button takes Enter, so Enter also goes through OnOK and the checks.
    ok->SetDefault();
    row->Add(ok, 0, wxRIGHT, 4);
    row->Add(new wxButton(this, wxID_CANCEL, pelmar::LoadResourceString(3018)));
    sizer->Add(row, 0, wxEXPAND | wxALL, 6);
}

void CAnalysisDialog::SetValues(const CAnalysisParameters& values, const CAnalysisLists& lists)
{
    // The lists are kept for the two list buttons. Load fills the member fields from the record,
    // and ShowValues then writes those fields into the controls, so this order is required.
    m_lists = lists;
    Load(values);
    ShowValues();
}

// Hands back only the member fields, as the last Load or TakeValues left them, not text still
// unread in the controls.
void CAnalysisDialog::GetValues(CAnalysisParameters& values) const { Store(values); }

bool CAnalysisDialog::TakeNumber(wxTextCtrl* field, double& value) { return TakeNumberField(field, value); }

bool CAnalysisDialog::TakeInteger(wxTextCtrl* field, int& value) { return TakeIntegerField(field, value); }

void CAnalysisDialog::OnOK(wxCommandEvent&)
{
    // This ends the same way as BindAcceptButton: a modal dialog ends with wxID_OK, while a
    // modeless one only records the code and stays open.
    if (Accept()) {
        if (IsModal())
            EndModal(wxID_OK);
        else
            SetReturnCode(wxID_OK);
    }
}

// ---- transient --------------------------------------------------------------------

CDlgTran::CDlgTran(wxWindow* parent) : CAnalysisDialog(parent, pelmar::LoadResourceString(3019))
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = NewGrid();
    // The numbers are the dialog resource ids; the handlers use the stored pointers, not these
    // ids.
    m_stopEdit = AddField(this, grid, 1558, pelmar::LoadResourceString(3020));
    m_stepEdit = AddField(this, grid, 1560, pelmar::LoadResourceString(3021));
    m_startEdit = AddField(this, grid, 1561, pelmar::LoadResourceString(3022));
    top->Add(grid, 0, wxEXPAND | wxALL, 6);

    auto* tmaxBox = new wxStaticBoxSizer(wxVERTICAL, this, pelmar::LoadResourceString(3023));
    // wxRB_GROUP starts a new radio group, so the tmax pair and the initial-condition pair below
    // switch independently.
    m_tmaxAuto = new wxRadioButton(tmaxBox->GetStaticBox(), 1032, pelmar::LoadResourceString(3024),
                                   wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    auto* given = new wxBoxSizer(wxHORIZONTAL);
    m_tmaxGiven = new wxRadioButton(tmaxBox->GetStaticBox(), 1033, pelmar::LoadResourceString(3025));
    m_tmaxEdit = new wxTextCtrl(tmaxBox->GetStaticBox(), 1559, wxString(), wxDefaultPosition, wxSize(140, -1));
    given->Add(m_tmaxGiven, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    given->Add(m_tmaxEdit, 1);
    tmaxBox->Add(m_tmaxAuto, 0, wxALL, 2);
    tmaxBox->Add(given, 0, wxEXPAND | wxALL, 2);
    top->Add(tmaxBox, 0, wxEXPAND | wxALL, 6);

    auto* icBox = new wxStaticBoxSizer(wxVERTICAL, this, pelmar::LoadResourceString(3026));
    m_icAuto = new wxRadioButton(icBox->GetStaticBox(), 1562, pelmar::LoadResourceString(3027), wxDefaultPosition,
                                 wxDefaultSize, wxRB_GROUP);
    m_icZero = new wxRadioButton(icBox->GetStaticBox(), 1563, pelmar::LoadResourceString(3028));
    icBox->Add(m_icAuto, 0, wxALL, 2);
    icBox->Add(m_icZero, 0, wxALL, 2);
    top->Add(icBox, 0, wxEXPAND | wxALL, 6);

    AddOutputEdit(top, 1564, pelmar::LoadResourceString(3029));
    auto* resultBox = new wxStaticBoxSizer(wxVERTICAL, this, pelmar::LoadResourceString(3030));
    m_shiftBox = new wxCheckBox(resultBox->GetStaticBox(), 1586, pelmar::LoadResourceString(3031));
    resultBox->Add(m_shiftBox, 0, wxALL, 2);
    top->Add(resultBox, 0, wxEXPAND | wxALL, 6);
    AddButtons(top, true);
    // SetSizerAndFit sizes the dialog to its controls and makes that size the minimum.
    SetSizerAndFit(top);

    // wxEVT_TEXT also fires on SetValue, so the show methods use ChangeValue. Otherwise loading
    // stored values would run OnStopChanged and overwrite the stored step.
    m_stopEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnStopChanged(); });
    m_tmaxAuto->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnTmaxChoice(0); });
    m_tmaxGiven->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnTmaxChoice(1); });
    // The initial-condition choice is only recorded; nothing else in the dialog depends on it.
    m_icAuto->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_icChoice = 0; });
    m_icZero->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_icChoice = 1; });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // Spreading works on the taken text, so a refused number field leaves the output
            // untouched.
            if (!TakeValues())
                return;
            m_output = SpreadOutputVariables(m_output);
            m_outputEdit->SetValue(m_output);
        },
        kSpreadCurves);
}

const CAnalysisKeyBindings<CDlgTran>& CDlgTran::Keys()
{
    // Built once on first use. Each pair links a dialog field to its field in the options record,
    // and Load and Store walk the same pairs in opposite directions.
    static const CAnalysisKeyBindings<CDlgTran> keys = {
        {&CDlgTran::m_stop, &CAnalysisParameters::mTSTOP},
        {&CDlgTran::m_tmax, &CAnalysisParameters::mTMAX},
        {&CDlgTran::m_step, &CAnalysisParameters::mTSTEP},
        {&CDlgTran::m_start, &CAnalysisParameters::mTSTART},
        {&CDlgTran::m_tmaxChoice, &CAnalysisParameters::mRadioTMAX},
        {&CDlgTran::m_icChoice, &CAnalysisParameters::mRadioIC},
        {&CDlgTran::m_output, &CAnalysisParameters::mEDIT5tr},
        {&CDlgTran::m_shift, &CAnalysisParameters::mCHECK_SHIFT},
    };
    return keys;
}

void CDlgTran::Load(const CAnalysisParameters& v) { Keys().Load(*this, v); }

void CDlgTran::Store(CAnalysisParameters& v) const { Keys().Store(*this, v); }

void CDlgTran::ShowValues()
{
    m_stopEdit->ChangeValue(Number(m_stop, 15));
    m_stepEdit->ChangeValue(Number(m_step, 15));
    m_startEdit->ChangeValue(Number(m_start, 15));
    // A tmax choice other than 1 shows as automatic, and the same holds for the initial
    // conditions; the stored choice itself is not changed here.
    m_tmaxAuto->SetValue(m_tmaxChoice != 1);
    m_tmaxGiven->SetValue(m_tmaxChoice == 1);
    m_icAuto->SetValue(m_icChoice != 1);
    m_icZero->SetValue(m_icChoice == 1);
    m_shiftBox->SetValue(m_shift != 0);
    m_outputEdit->ChangeValue(m_output);
    if (m_tmaxChoice == 1) {
        m_tmaxEdit->ChangeValue(Number(m_tmax, 15));
        m_tmaxEdit->Enable();
    } else {
        // With automatic tmax, m_tmax becomes stop / 250 and the field is disabled: stop 1e-3
        // gives tmax 4e-6, shown with 12 digits.
        m_tmax = m_stop / 250;
        m_tmaxEdit->ChangeValue(Number(m_tmax, 12));
        m_tmaxEdit->Disable();
    }
}

bool CDlgTran::TakeValues()
{
    // Fields are read in this order, and the first refused one stops the rest; fields read before
    // it keep their new values. The tmax field is read even when disabled, so it must hold a
    // number in either mode.
    if (!TakeNumber(m_stopEdit, m_stop) || !TakeNumber(m_tmaxEdit, m_tmax) || !TakeNumber(m_stepEdit, m_step) ||
        !TakeNumber(m_startEdit, m_start))
        return false;
    m_tmaxChoice = m_tmaxGiven->GetValue() ? 1 : 0;
    m_icChoice = m_icZero->GetValue() ? 1 : 0;
    m_shift = m_shiftBox->GetValue() ? 1 : 0;
    // The output text is stored with CR LF line ends, whatever the edit control returns.
    m_output = OutputTextWithCrLf(m_outputEdit->GetValue());
    return true;
}

void CDlgTran::OnStopChanged()
{
    // Runs on each change of the stop field's text; text that does not parse, or a stop of zero,
    // changes nothing.
    const wxString entered = m_stopEdit->GetValue();
    const wxScopedCharBuffer text = entered.utf8_str();
    const auto stop = pelmar::ParseDouble(std::string_view(text.data(), text.length()));
    if (!stop || *stop == 0)
        return;
    m_stop = *stop;
    // The step follows as stop / 100 and, with automatic tmax, tmax as stop / 250: typing 2 gives
    // step 0.02 and tmax 0.008, shown with 6 digits.
    m_step = m_stop / 100;
    m_stepEdit->ChangeValue(Number(m_step, 6));
    if (!m_tmaxGiven->GetValue()) {
        m_tmax = m_stop / 250;
        m_tmaxEdit->ChangeValue(Number(m_tmax, 6));
    }
}

void CDlgTran::OnTmaxChoice(int choice)
{
    m_tmaxChoice = choice;
    m_tmaxEdit->Enable(choice == 1);
    if (choice == 0) {
        const wxString entered = m_stopEdit->GetValue();
        const wxScopedCharBuffer text = entered.utf8_str();
        // Switching to automatic re-reads the stop field; when its text does not parse, the last
        // m_stop is used for stop / 250.
        if (const auto stop = pelmar::ParseDouble(std::string_view(text.data(), text.length())))
            m_stop = *stop;
        m_tmax = m_stop / 250;
        m_tmaxEdit->ChangeValue(Number(m_tmax, 6));
    }
}

bool CDlgTran::Accept()
{
    if (!TakeValues())
        return false;
    // With automatic tmax, the number read from the disabled field is replaced by stop / 250
    // before the checks, so an old value there cannot fail them.
    if (m_tmaxChoice == 0)
        m_tmax = m_stop / 250;
    const wxString problem = CheckTranTimes(m_stop, m_step, m_tmax, m_start);
    if (!problem.empty()) {
        // The message is shown here; the caller of Accept only sees false.
        pelmar::ShowMessageText(problem, MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// ---- AC ---------------------------------------------------------------------------

CDlgAC::CDlgAC(wxWindow* parent) : CAnalysisDialog(parent, pelmar::LoadResourceString(3032))
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Three columns hold the label, the field and a unit list; rows without a unit list get a
    // spacer in the third cell to keep the grid aligned.
    auto* grid = new wxFlexGridSizer(3, wxSize(8, 4));
    grid->AddGrowableCol(1);
    // One list of units serves both frequencies; its four entries give the index range 0 to 3 that
    // ShowValues checks.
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
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(this, wxID_ANY, pelmar::LoadResourceString(3036)), 0, wxALIGN_CENTER_VERTICAL);
    // Both scale lists have three entries, matching the bound of 3 in ShowValues.
    m_verticalList = new wxChoice(this, 1565, wxDefaultPosition, wxDefaultSize, Items({"Lin", "Log", "dB"}));
    grid->Add(m_verticalList);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(this, wxID_ANY, pelmar::LoadResourceString(3037)), 0, wxALIGN_CENTER_VERTICAL);
    m_horizontalList = new wxChoice(this, 1568, wxDefaultPosition, wxDefaultSize, Items({"Dec", "Lin", "Oct"}));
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
    SetSizerAndFit(top);
}

const CAnalysisKeyBindings<CDlgAC>& CDlgAC::Keys()
{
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
    m_pointsEdit->ChangeValue(wxString::Format(wxS("%d"), m_points));
    m_outputEdit->ChangeValue(m_output);
    m_polarBox->SetValue(m_polar != 0);
    m_smithBox->SetValue(m_smith != 0);
    m_phaseBox->SetValue(m_phase != 0);
    // A stored choice outside its list shows no selection and stays as it is.
    m_verticalList->SetSelection(m_verticalScale >= 0 && m_verticalScale < 3 ? m_verticalScale : wxNOT_FOUND);
    m_startUnitList->SetSelection(m_startUnit >= 0 && m_startUnit < 4 ? m_startUnit : wxNOT_FOUND);
    m_stopUnitList->SetSelection(m_stopUnit >= 0 && m_stopUnit < 4 ? m_stopUnit : wxNOT_FOUND);
    m_horizontalList->SetSelection(m_horizontalScale >= 0 && m_horizontalScale < 3 ? m_horizontalScale : wxNOT_FOUND);
}

bool CDlgAC::TakeValues()
{
    // As in the transient dialog, a refused field stops the rest, and the check boxes and lists
    // are read only after all three number fields are taken.
    if (!TakeNumber(m_startEdit, m_startFrequency) || !TakeNumber(m_stopEdit, m_stopFrequency) ||
        !TakeInteger(m_pointsEdit, m_points))
        return false;
    m_output = OutputTextWithCrLf(m_outputEdit->GetValue());
    m_polar = m_polarBox->GetValue() ? 1 : 0;
    m_smith = m_smithBox->GetValue() ? 1 : 0;
    m_phase = m_phaseBox->GetValue() ? 1 : 0;
    // A list with no selection keeps the field's previous value, so a stored choice outside the
    // list survives a round trip.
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
    // Each unit index multiplies by 1000: 5 with unit 2 is checked as 5e6. The stored fields keep
    // number and unit apart; only the values checked here are scaled.
    const double start = m_startFrequency * std::pow(10.0, 3 * m_startUnit);
    const double stop = m_stopFrequency * std::pow(10.0, 3 * m_stopUnit);
    const wxString problem = CheckACSweep(start, stop, m_points);
    if (!problem.empty()) {
        pelmar::ShowMessageText(problem, MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// ---- operating point ------------------------------------------------------------------

CDlgOP::CDlgOP(wxWindow* parent) : CAnalysisDialog(parent, pelmar::LoadResourceString(3041))
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The operating-point dialog has only the output edit and the shared buttons.
    AddOutputEdit(top, 1567, pelmar::LoadResourceString(3042));
    AddButtons(top, false);
    SetSizerAndFit(top);
}

// Only the output text travels to and from the record, so no key table is needed.
void CDlgOP::Load(const CAnalysisParameters& v) { m_output = v.mEDITop1; }

void CDlgOP::Store(CAnalysisParameters& v) const { v.mEDITop1 = m_output; }

void CDlgOP::ShowValues() { m_outputEdit->ChangeValue(m_output); }

// Nothing here can be refused, so Accept always returns true.
bool CDlgOP::TakeValues()
{
    m_output = OutputTextWithCrLf(m_outputEdit->GetValue());
    return true;
}

bool CDlgOP::Accept() { return TakeValues(); }
