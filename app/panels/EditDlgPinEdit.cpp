/*
 * Builds and runs the pin panel. The constructor lays out the name and number rows, the direction
 * buttons and a grid of length, shape, offset and electrical type, then binds them. Fill copies
 * the attached pin into the controls; FocusName reloads the name and number before putting the
 * keys there. The text fields, check boxes and direction buttons all lead to OnChange, which reads
 * every control again and applies the whole set through pin_properties, while the two lists write
 * their one value each.
 */
#include "app/panels/EditDlgPinEdit.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/panels/NamePanelControls.h"
#include "platform/StringTable.h"
#include "symbols/DrawPin.h"
#include "symbols/PinProperties.h"

namespace {

// Table ids of the panel's labels.
constexpr unsigned kNameText = 3732;
constexpr unsigned kCentredText = 3733;
constexpr unsigned kLengthText = 3734;
constexpr unsigned kShapeText = 3735;
constexpr unsigned kOffsetText = 3736;
constexpr unsigned kFunctionText = 3737;
// The shape and electrical-type lists' entries, in the order of the pin's codes.
constexpr unsigned kShapeTexts[] = {3757, 3758, 3759, 3760, 3761, 3762, 3763};
constexpr unsigned kTypeTexts[] = {3764, 3765, 3766, 3767, 3768, 3769, 3770};

using pelmar::T;

}  // namespace

using namespace name_panel;
namespace pp = pin_properties;

CEditDlgPinEdit::CEditDlgPinEdit(CEditPanelHost* window, wxSize size) : CEditDlg(window, EditPanel::PinEdit, size)
{
    const int gap = Dlu(2, 2).x;
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Two rows of three: show-name, name, centred; then show-number, number and an empty cell,
    // with only the field column growing.
    auto* names = new wxFlexGridSizer(2, 3, gap, gap);
    names->AddGrowableCol(1);
    m_showName = new wxCheckBox(this, ID_SHOW_NAME, T(kNameText));
    m_name = NameField(this, ID_NAME);
    m_centred = new wxCheckBox(this, ID_CENTRED, T(kCentredText));
    m_showNumber = new wxCheckBox(this, ID_SHOW_NUMBER, T(direction_text::kReference));
    m_number = NameField(this, ID_NUMBER);
    names->Add(m_showName, 0, wxALIGN_CENTER_VERTICAL);
    names->Add(m_name, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    names->Add(m_centred, 0, wxALIGN_CENTER_VERTICAL);
    names->Add(m_showNumber, 0, wxALIGN_CENTER_VERTICAL);
    names->Add(m_number, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    names->AddSpacer(0);
    top->Add(names, 0, wxEXPAND | wxALL, gap);
    auto* directions = new wxBoxSizer(wxHORIZONTAL);
    AddRadioRow(this, directions, m_direction, ID_UP,
                {direction_text::kUp, direction_text::kDown, direction_text::kLeft, direction_text::kRight}, gap);
    top->Add(directions, 0, wxLEFT | wxRIGHT, gap);

    wxArrayString shapes;
    for (unsigned id : kShapeTexts)
        shapes.Add(T(id));
    wxArrayString types;
    for (unsigned id : kTypeTexts)
        types.Add(T(id));
    m_shape = new wxChoice(this, ID_SHAPE, wxDefaultPosition, wxDefaultSize, shapes);
    m_type = new wxChoice(this, ID_TYPE, wxDefaultPosition, wxDefaultSize, types);
    // Both numeric fields are 22 dialog units wide, at the default height.
    const wxSize number(Dlu(22, 1).x, -1);
    m_length = new wxTextCtrl(this, ID_LENGTH, wxString(), wxDefaultPosition, number, wxTE_PROCESS_ENTER);
    m_numberPos = new wxTextCtrl(this, ID_NUMBER_POS, wxString(), wxDefaultPosition, number, wxTE_PROCESS_ENTER);
    // Two rows of four (label, field, label, list), with only the lists' column growing.
    auto* values = new wxFlexGridSizer(2, 4, gap, gap);
    values->AddGrowableCol(3);
    values->Add(new wxStaticText(this, wxID_ANY, T(kLengthText)), 0, wxALIGN_CENTER_VERTICAL);
    values->Add(m_length, 0, wxALIGN_CENTER_VERTICAL);
    values->Add(new wxStaticText(this, wxID_ANY, T(kShapeText)), 0, wxALIGN_CENTER_VERTICAL);
    values->Add(m_shape, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    values->Add(new wxStaticText(this, wxID_ANY, T(kOffsetText)), 0, wxALIGN_CENTER_VERTICAL);
    values->Add(m_numberPos, 0, wxALIGN_CENTER_VERTICAL);
    values->Add(new wxStaticText(this, wxID_ANY, T(kFunctionText)), 0, wxALIGN_CENTER_VERTICAL);
    values->Add(m_type, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    top->Add(values, 0, wxEXPAND | wxALL, gap);
    SetSizer(top);
    FitContents();

    for (wxTextCtrl* field : {m_name, m_number, m_length, m_numberPos})
        field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChange(); });
    FollowTyping(m_length);
    FollowTyping(m_numberPos);
    for (wxCheckBox* box : {m_showName, m_showNumber, m_centred})
        box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnChange(); });
    for (wxRadioButton* b : m_direction)
        b->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnChange(); });
    // Choosing from the program does not notify: these need no loading guard.
    m_shape->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        if (CDrawPin* pin = GetPin())
            ChangeAsOneStep([this, pin] { pp::SetShape(*pin, m_shape->GetSelection()); });
    });
    m_type->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        if (CDrawPin* pin = GetPin())
            ChangeAsOneStep([this, pin] { pp::SetElectricalType(*pin, m_type->GetSelection()); });
    });
}

CDrawPin* CEditDlgPinEdit::GetPin() const { return dynamic_cast<CDrawPin*>(GetObject()); }

void CEditDlgPinEdit::Fill()
{
    CDrawPin* pin = GetPin();
    if (!pin)
        return;
    const CPinPanelValues v = pp::Read(*pin);
    // A pin whose number cannot be edited gets both its number field and its show-number box
    // greyed out.
    const bool numbered = pp::IsNumberEditable(*pin);
    m_number->Enable(numbered);
    m_showNumber->Enable(numbered);
    ShowText(m_name, v.name);
    ShowText(m_number, v.number);
    // The third argument is whether the field's present text already stands for the pin's length,
    // so the field is compared by meaning rather than by its exact text.
    ShowTypedText(m_length, v.length, pp::LengthStandsFor(*pin, m_length->GetValue()));
    ShowTypedText(m_numberPos, v.numberPos, pp::NumberPosStandsFor(*pin, m_numberPos->GetValue()));
    ShowChecked(m_direction[v.direction]);
    // Codes 0 to 6 select the matching entry; any other code leaves both lists with no selection
    // (wxNOT_FOUND), not a wrong entry.
    ShowSelection(*m_shape, pin->GetShape() < 7 ? pin->GetShape() : wxNOT_FOUND);
    ShowSelection(*m_type, pin->GetElectricalType() < 7 ? pin->GetElectricalType() : wxNOT_FOUND);
    ShowChecked(m_showName, v.showName);
    ShowChecked(m_showNumber, v.showNumber);
    ShowChecked(m_centred, v.centredName);
}

bool CEditDlgPinEdit::FocusName()
{
    CDrawPin* pin = GetPin();
    if (!pin)
        return false;
    {
        // The pin tool has advanced the name and number.
        Loading loading(*this);
        m_name->ChangeValue(pin->GetPinName());
        m_number->ChangeValue(pin->GetNumber());
    }
    // Focusing only after the guard's scope has ended means later typing is treated as an edit
    // again.
    FocusField(m_name);
    return true;
}

void CEditDlgPinEdit::OnChange()
{
    // Every control is read again on each change, so one edited field rewrites the pin with all
    // the panel's values at once.
    if (!BeginChange() || !GetPin())
        return;
    CPinPanelValues v;
    v.name = m_name->GetValue();
    v.number = m_number->GetValue();
    v.showName = m_showName->GetValue();
    v.showNumber = m_showNumber->GetValue();
    v.centredName = m_centred->GetValue();
    // The index of the checked direction button among the four, in the order up, down, left,
    // right.
    v.direction = CheckedIndex(m_direction, 4);
    v.length = m_length->GetValue();
    v.numberPos = m_numberPos->GetValue();
    pp::Apply(*GetPin(), v);
}
