/*
 * Holds the range checks of the analysis dialogs, the spreading of output variable names, and the
 * base dialog that the transient, AC and operating-point dialogs derive from. The base binds OK to
 * the derived Accept and the two output buttons to the derived TakeValues. It fills a dialog in a
 * fixed order: the lists first, then Load, then ShowValues. Its static helpers build the
 * two-column grids and fields that the derived dialogs lay out.
 */
#include "app/analysis/AnalysisDialog.h"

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

#include "app/analysis/AnalysisKeyBindings.h"
#include "app/widgets/DialogButtons.h"
#include "app/widgets/NumberFields.h"
#include "platform/NumberText.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

wxString CheckTranTimes(double stop, double step, double tmax, double start)
{
    // Each test is a negated range, so a NaN, which fails every comparison, is refused too.
    // Example: stop 1e-3, step 1e-6, tmax 1e-5 and start 0 pass; start 1e-3 fails only at the last
    // test.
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
    // points is compared as a double against 1e8; equal start and stop frequencies pass.
    if (!(points <= 1e8))
        return pelmar::LoadResourceString(3014);
    return wxString();
}

wxString SpreadOutputVariables(const wxString& text)
{
    wxString out;
    for (const wxString& line : SplitOutputLines(text)) {
        int position = 0;
        for (const wxString& name : SplitOutputVariables(line)) {
            out << name;
            // Position restarts at 0 on each line. So "v1 v2 v3" gives "v1 v2+10 v3+20 ", each
            // later name offset ten more than the one before.
            if (position == 0)
                out << wxS(" ");
            else
                out << wxString::Format(wxS("+%d "), 10 * position);
            ++position;
        }
        out << wxS("\r\n");
    }
    return out;
}

// ---- shared part ----------------------------------------------------------------

CAnalysisDialog::CAnalysisDialog(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    Bind(wxEVT_BUTTON, &CAnalysisDialog::OnOK, this, wxID_OK);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // The output text is replaced by the label list, and then TakeValues reads the dialog
            // with that text in place.
            m_outputEdit->SetValue(m_lists.labels);
            TakeValues();
        },
        kUpdateLabels);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // A refused number keeps what was typed in the output box.
            if (!TakeValues())
                return;
            // The current list is appended to m_output as TakeValues left it, and the whole is
            // shown again.
            m_output += m_lists.currents;
            m_outputEdit->SetValue(m_output);
        },
        kAddCurrents);
}

wxString CAnalysisDialog::Number(double value, int digits)
{
    return wxString::FromAscii(pelmar::FormatGeneral(value, digits).c_str());
}

wxTextCtrl* CAnalysisDialog::AddField(wxWindow* parent, wxFlexGridSizer* grid, int id, const wxString& label)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* field = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(140, -1));
    grid->Add(field, 1, wxEXPAND);
    return field;
}

wxArrayString CAnalysisDialog::Items(std::initializer_list<wxString> texts)
{
    wxArrayString items;
    for (const wxString& text : texts)
        items.Add(text);
    return items;
}

wxFlexGridSizer* CAnalysisDialog::NewGrid()
{
    // Two columns, with 8 pixels between columns and 4 between rows; only the field column grows.
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 4));
    grid->AddGrowableCol(1);
    return grid;
}

void CAnalysisDialog::AddOutputEdit(wxSizer* sizer, int id, const wxString& label)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, label);
    // The edit is made a child of the static box, as controls inside a wxStaticBoxSizer are
    // parented.
    m_outputEdit = new wxTextCtrl(box->GetStaticBox(), id, wxString(), wxDefaultPosition, wxSize(360, 90),
                                  wxTE_MULTILINE);
    box->Add(m_outputEdit, 1, wxEXPAND | wxALL, 4);
    sizer->Add(box, 1, wxEXPAND | wxALL, 6);
}

void CAnalysisDialog::AddButtons(wxSizer* sizer, bool spreadButton)
{
    // The output text's buttons keep to the left, before the row's stretch.
    wxBoxSizer* row = NewDialogButtonRow(this, 3017, 3018);
    // These ids reach the handlers bound in the constructor.
    row->Insert(0, new wxButton(this, kUpdateLabels, pelmar::LoadResourceString(3015)), 0, wxRIGHT, 4);
    row->Insert(1, new wxButton(this, kAddCurrents, pelmar::LoadResourceString(3016)), 0, wxRIGHT, 4);
    if (spreadButton)
        row->Insert(2, new wxButton(this, kSpreadCurves, wxS("m1+10 ...")), 0, wxRIGHT, 4);
    sizer->Add(row, 0, wxEXPAND | wxALL, 6);
}

void CAnalysisDialog::SetValues(const CAnalysisParameters& values, const CAnalysisLists& lists)
{
    // The lists are kept before Load and ShowValues run, so the derived dialog can use them while
    // it fills its controls.
    m_lists = lists;
    Load(values);
    ShowValues();
}

void CAnalysisDialog::GetValues(CAnalysisParameters& values) const { Store(values); }

bool CAnalysisDialog::TakeNumber(wxTextCtrl* field, double& value) { return TakeNumberField(field, value); }

bool CAnalysisDialog::TakeInteger(wxTextCtrl* field, int& value) { return TakeIntegerField(field, value); }

void CAnalysisDialog::OnOK(wxCommandEvent&)
{
    // Handling wxID_OK here replaces the default close. A refused Accept leaves the dialog open,
    // and a modeless dialog only records its return code.
    if (Accept()) {
        if (IsModal())
            EndModal(wxID_OK);
        else
            SetReturnCode(wxID_OK);
    }
}
