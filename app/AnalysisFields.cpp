/*
 * Builds the labelled numeric entry fields of analysis dialogs out of wxWidgets sizers.
 * NewUnitGrid makes a three-column grid that AddUnitField fills one row per call with a label, a
 * text field and a unit. NewGivenRow builds one horizontal row with a radio button in place of the
 * label, and hands back the controls it made through its reference parameters. Both set each
 * field's minimum width from a sample text, and FieldNumber formats a value for such a field.
 */
#include "app/AnalysisFields.h"

#include <utility>

#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/NumberText.h"

const wxChar* const kWidestFieldNumber = wxS("-1.23456789012345e-123");

wxString FieldNumber(double value, int digits)
{
    // The formatted C string is converted from ASCII bytes into a wxString.
    return wxString::FromAscii(pelmar::FormatGeneral(value, digits).c_str());
}

void SetFieldWidth(wxTextCtrl* field, const wxString& widest)
{
    // Only the width comes from the sample text; -1 leaves the height at the control's default.
    field->SetMinSize(wxSize(field->GetSizeFromText(widest).x, -1));
}

wxFlexGridSizer* NewUnitGrid()
{
    // Three columns (label, field, unit), with an 8-pixel horizontal gap and a 4-pixel vertical
    // gap.
    auto* grid = new wxFlexGridSizer(3, wxSize(8, 4));
    // Column 1 holds the fields, so any extra width goes to them and not to the labels or units.
    grid->AddGrowableCol(1);
    return grid;
}

wxTextCtrl* AddUnitField(wxWindow* parent, wxFlexGridSizer* grid, int id, const wxString& label,
                         const wxString& unit, const wxString& widest)
{
    // The three Add calls must stay in this order: the grid fills its columns left to right, so
    // each call makes exactly one full row.
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* field = new wxTextCtrl(parent, id);
    SetFieldWidth(field, widest);
    grid->Add(field, 1, wxEXPAND);
    grid->Add(new wxStaticText(parent, wxID_ANY, unit), 0, wxALIGN_CENTER_VERTICAL);
    return field;
}

wxBoxSizer* NewGivenRow(wxWindow* frame, int choiceId, const wxString& label, int fieldId, const wxString& unit,
                        wxRadioButton*& choice, wxTextCtrl*& field, const wxString& widest)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The caller's references are set here, before the row is laid out, so the caller gets the
    // controls back even though the sizer is the return value.
    choice = new wxRadioButton(frame, choiceId, label);
    field = new wxTextCtrl(frame, fieldId);
    SetFieldWidth(field, widest);
    row->Add(choice, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(field, 1);
    row->Add(new wxStaticText(frame, wxID_ANY, unit), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    return row;
}

