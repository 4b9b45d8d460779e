/*
 * Builds the panel for free text and bus names: a caption over the text field, right and up
 * buttons for the text's direction, and font and colour controls. Fill loads the attached text
 * object and sets the caption to match its kind. Typing or a click calls OnChange, which writes
 * the text and its direction through name_properties. FocusName reloads the text before putting
 * the keys on it.
 */
#include "app/panels/EditDlgTextEdit.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/panels/NamePanelControls.h"
#include "objects/DrawText.h"
#include "objects/NameProperties.h"
#include "platform/StringTable.h"

namespace {

// Table ids of the panel's labels.
// The caption above the text: free text, or a bus name.
constexpr unsigned kTextCaption = 3773;
constexpr unsigned kBusNameCaption = 3774;

using pelmar::T;

}  // namespace

using namespace name_panel;
namespace np = name_properties;

CEditDlgTextEdit::CEditDlgTextEdit(CEditPanelHost* window, wxSize size) : CEditDlg(window, EditPanel::TextEdit, size)
{
    const int gap = Dlu(2, 2).x;
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_caption = new wxStaticText(this, ID_CAPTION, T(kTextCaption));
    m_text = NameField(this, ID_TEXT);
    top->Add(m_caption, 0, wxLEFT | wxRIGHT | wxTOP, gap);
    top->Add(m_text, 0, wxEXPAND | wxLEFT | wxRIGHT, gap);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts the group, so the up button created next joins it and only one of the two
    // can be checked.
    m_right = new wxRadioButton(this, ID_RIGHT, T(direction_text::kPlainRight), wxDefaultPosition, wxDefaultSize,
                                wxRB_GROUP);
    m_up = new wxRadioButton(this, ID_UP, T(direction_text::kPlainUp));
    row->Add(m_right, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, gap);
    row->Add(m_up, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, gap);
    row->AddStretchSpacer();
    // The getter casts the panel back and fetches the attached text object, so the font and colour
    // controls act on whatever text is attached when they are used.
    AddFontAndColour<CDrawText>(this, row, gap, [](CEditDlg* p) { return static_cast<CEditDlgTextEdit*>(p)->GetText(); });
    top->Add(row, 0, wxEXPAND | wxALL, gap);
    SetSizer(top);
    FitContents();
    m_text->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChange(); });
    m_right->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnChange(); });
    m_up->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnChange(); });
}

CDrawText* CEditDlgTextEdit::GetText() const { return dynamic_cast<CDrawText*>(GetObject()); }

void CEditDlgTextEdit::Fill()
{
    CDrawText* text = GetText();
    if (!text)
        return;
    ShowText(m_text, text->GetText());
    const wxString caption = T(text->GetKind() == KIND_BUSNAME ? kBusNameCaption : kTextCaption);
    // The label is only set when it differs from the current one.
    if (m_caption->GetLabel() != caption)
        m_caption->SetLabel(caption);
    ShowChecked(np::IsHorizontal(*text) ? m_right : m_up);
}

bool CEditDlgTextEdit::FocusName()
{
    CDrawText* text = GetText();
    if (!text)
        return false;
    {
        // The guard keeps OnChange from writing the reloaded text back while it is being put into
        // the field.
        Loading loading(*this);
        m_text->ChangeValue(text->GetText());
    }
    FocusField(m_text);
    return true;
}

void CEditDlgTextEdit::OnChange()
{
    if (!BeginChange() || !GetText())
        return;
    // The right button being checked means the text runs horizontally; otherwise it runs up.
    np::SetText(*GetText(), m_text->GetValue(), m_right->GetValue());
}
