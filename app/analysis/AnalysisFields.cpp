/*
 * Builds the number fields of the analysis dialogs. A field's width comes from the widest number
 * the fields show, and the helpers make grids and rows of label, field and unit. Also provided are
 * a filter that lets only digits into a field and the row of run and cancel buttons.
 */
#include "app/analysis/AnalysisFields.h"

#include <utility>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/widgets/DialogButtons.h"
#include "platform/NumberText.h"
#include "platform/StringTable.h"

const wxChar* const kWidestFieldNumber = wxS("-1.23456789012345e-123");

wxString FieldNumber(double value, int digits)
{
    return wxString::FromAscii(pelmar::FormatGeneral(value, digits).c_str());
}

void SetFieldWidth(wxTextCtrl* field, const wxString& widest)
{
    // Only the minimum width is set, from the pixel width of widest; -1 keeps the default height.
    field->SetMinSize(wxSize(field->GetSizeFromText(widest).x, -1));
}

namespace {

// An empty text counts as all digits.
bool AllDigits(const wxString& text)
{
    for (const wxUniChar c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace

void AcceptDigitsOnly(wxTextCtrl* field)
{
    field->Bind(wxEVT_CHAR, [](wxKeyEvent& event) {
        // Not calling Skip drops the key, so only the listed cases reach the field. Codes below
        // space cover backspace, tab, enter and Ctrl shortcuts.
        const wxChar typed = event.GetUnicodeKey();
        // Control characters (editing keys, shortcuts) and keys without a
        // character (arrows, Delete) go on to the field.
        if (typed == WXK_NONE || typed < WXK_SPACE || typed == WXK_DELETE || AllDigits(wxString(typed)))
            event.Skip();
    });
    field->Bind(wxEVT_TEXT_PASTE, [](wxClipboardTextEvent& event) {
        wxString pasted;
        // The clipboard text is read ahead of the paste to decide on it; Skip then lets the
        // default paste go on.
        if (wxTheClipboard->Open()) {
            wxTextDataObject data;
            if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
                pasted = data.GetText();
            wxTheClipboard->Close();
        }
        if (AllDigits(pasted))
            event.Skip();
    });
}

void AddRunButtons(wxWindow* dialog, wxSizer* sizer)
{
    sizer->Add(NewDialogButtonRow(dialog, 3215, 3216), 0, wxEXPAND | wxALL, 6);  // "Расчет", "Отмена"
}

wxFlexGridSizer* NewUnitGrid()
{
    // Three columns, filled left to right by AddUnitField's three cells per row; column 1, the
    // field, grows.
    auto* grid = new wxFlexGridSizer(3, wxSize(8, 4));
    grid->AddGrowableCol(1);
    return grid;
}

wxTextCtrl* AddUnitField(wxWindow* parent, wxFlexGridSizer* grid, int id, const wxString& label,
                         const wxString& unit, const wxString& widest)
{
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
    // The radio button and field go back through the reference arguments, so the caller can keep
    // them.
    choice = new wxRadioButton(frame, choiceId, label);
    field = new wxTextCtrl(frame, fieldId);
    SetFieldWidth(field, widest);
    row->Add(choice, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(field, 1);
    row->Add(new wxStaticText(frame, wxID_ANY, unit), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    return row;
}

