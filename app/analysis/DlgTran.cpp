/*
 * Builds the transient dialog and keeps its members and fields in step. Load and Store go through
 * a static member-to-parameter table, ShowValues fills the controls, and TakeValues reads them
 * back before Accept checks the times with CheckTranTimes. Typing a stop time resets the print
 * step to a hundredth of it and, while Tmax is automatic, resets Tmax to stop / 250. The spread
 * button rewrites the output text from the members.
 */
#include "app/analysis/DlgTran.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

#include "app/analysis/AnalysisKeyBindings.h"
#include "app/widgets/NumberFields.h"
#include "platform/NumberText.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

// Top to bottom: the three time fields, the Tmax and initial-condition radio groups, the output
// text, the shift check box and the buttons.
CDlgTran::CDlgTran(wxWindow* parent) : CAnalysisDialog(parent, pelmar::LoadResourceString(3019))
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = NewGrid();
    m_stopEdit = AddField(this, grid, 1558, pelmar::LoadResourceString(3020));
    m_stepEdit = AddField(this, grid, 1560, pelmar::LoadResourceString(3021));
    m_startEdit = AddField(this, grid, 1561, pelmar::LoadResourceString(3022));
    top->Add(grid, 0, wxEXPAND | wxALL, 6);

    auto* tmaxBox = new wxStaticBoxSizer(wxVERTICAL, this, pelmar::LoadResourceString(3023));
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
    SetSizerAndFit(top);

    // Only the stop time and the Tmax choice have rules; the initial-condition choice is just
    // recorded.
    m_stopEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnStopChanged(); });
    m_tmaxAuto->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnTmaxChoice(0); });
    m_tmaxGiven->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnTmaxChoice(1); });
    m_icAuto->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_icChoice = 0; });
    m_icZero->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_icChoice = 1; });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // Reads every field first. A refused value leaves the output text untouched; otherwise
            // the text is replaced by the spread form of m_output.
            if (!TakeValues())
                return;
            m_output = SpreadOutputVariables(m_output);
            m_outputEdit->SetValue(m_output);
        },
        kSpreadCurves);
}

const CAnalysisKeyBindings<CDlgTran>& CDlgTran::Keys()
{
    // Built once, on first use. A member left out here is neither loaded nor stored.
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
    m_tmaxAuto->SetValue(m_tmaxChoice != 1);
    m_tmaxGiven->SetValue(m_tmaxChoice == 1);
    m_icAuto->SetValue(m_icChoice != 1);
    m_icZero->SetValue(m_icChoice == 1);
    m_shiftBox->SetValue(m_shift != 0);
    m_outputEdit->ChangeValue(m_output);
    // An automatic Tmax is recomputed from the stop time rather than shown as loaded, and its
    // field is greyed. For example, stop 1e-3 s gives 4e-6 s.
    if (m_tmaxChoice == 1) {
        m_tmaxEdit->ChangeValue(Number(m_tmax, 15));
        m_tmaxEdit->Enable();
    } else {
        m_tmax = m_stop / 250;
        m_tmaxEdit->ChangeValue(Number(m_tmax, 12));
        m_tmaxEdit->Disable();
    }
}

bool CDlgTran::TakeValues()
{
    // The Tmax field is read even when greyed, where it holds the computed value. The first
    // refused number stops reading and leaves the choices unchanged.
    if (!TakeNumber(m_stopEdit, m_stop) || !TakeNumber(m_tmaxEdit, m_tmax) || !TakeNumber(m_stepEdit, m_step) ||
        !TakeNumber(m_startEdit, m_start))
        return false;
    m_tmaxChoice = m_tmaxGiven->GetValue() ? 1 : 0;
    m_icChoice = m_icZero->GetValue() ? 1 : 0;
    m_shift = m_shiftBox->GetValue() ? 1 : 0;
    m_output = OutputTextWithCrLf(m_outputEdit->GetValue());
    return true;
}

void CDlgTran::OnStopChanged()
{
    const wxString entered = m_stopEdit->GetValue();
    const wxScopedCharBuffer text = entered.utf8_str();
    const auto stop = pelmar::ParseDouble(std::string_view(text.data(), text.length()));
    // A stop time that does not parse, or is zero, changes nothing.
    if (!stop || *stop == 0)
        return;
    m_stop = *stop;
    // The step is a hundredth of the stop time: stop 0.01 s gives step 1e-4 s and an automatic
    // Tmax of 4e-5 s. ChangeValue sends no text event, so nothing recurses.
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
        // Reads the typed stop time again so the automatic Tmax follows text not yet taken. If it
        // does not parse, the last member value is used.
        const wxString entered = m_stopEdit->GetValue();
        const wxScopedCharBuffer text = entered.utf8_str();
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
    // Recomputes an automatic Tmax from the full-precision stop time, not from the 6- or 12-digit
    // text the field shows.
    if (m_tmaxChoice == 0)
        m_tmax = m_stop / 250;
    // CheckTranTimes returns the message text, empty when the times pass.
    const wxString problem = CheckTranTimes(m_stop, m_step, m_tmax, m_start);
    if (problem.empty())
        return true;
    // The refusal leads to the field that mends it; an automatic maximum step
    // is mended through the stop time it is made from.
    wxTextCtrl* const tmax = m_tmaxChoice == 1 ? m_tmaxEdit : m_stopEdit;
    wxTextCtrl* field = m_stopEdit;
    // Maps each known message, matched by its loaded text, to the field that mends it. A message
    // not in the list leaves the focus at the stop field.
    const std::pair<unsigned, wxTextCtrl*> fields[] = {{3001, m_stopEdit}, {3002, m_stepEdit}, {3003, m_stepEdit},
                                                       {3004, tmax},       {3005, tmax},       {3006, m_startEdit},
                                                       {3007, m_startEdit}};
    for (const auto& [text, edit] : fields)
        if (problem == pelmar::LoadResourceString(text))
            field = edit;
    RefuseField(field, problem, MB_ICONINFORMATION);
    return false;
}
