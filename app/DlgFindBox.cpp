/*
 * Builds a find dialog: a labelled text field limited to kMaxText characters, a default find
 * button with id wxID_OK and a cancel button. The field takes the focus at once, and GetText
 * returns what was typed.
 */
#include "app/DlgFindBox.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CDlgFindBox::CDlgFindBox(wxWindow* parent) : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Поиск"))
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Найти строку")), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 6);
    m_text = new wxTextCtrl(this, kTextId, wxString(), wxDefaultPosition, wxSize(260, -1));
    m_text->SetMaxLength(kMaxText);
    row->Add(m_text, 1, wxALIGN_CENTER_VERTICAL | wxALL, 6);
    auto* buttons = new wxStdDialogButtonSizer;
    auto* find = new wxButton(this, wxID_OK, wxString::FromUTF8("Найти"));
    // As the default button, it is pressed by Enter in the single-line field.
    find->SetDefault();
    buttons->AddButton(find);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("Отмена")));
    buttons->Realize();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 0, wxEXPAND | wxALL, 4);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 6);
    SetSizerAndFit(top);
    m_text->SetFocus();
}

// Left(kMaxText) applies the same limit to the result even if the value got past SetMaxLength, for
// example when set from code.
wxString CDlgFindBox::GetText() const { return m_text->GetValue().Left(kMaxText); }
