/*
 * Builds the power symbol panel: a net name field, a row of four direction buttons and a row of
 * five shape buttons. Fill copies the attached symbol into them. Any typed character or button
 * click calls OnChange, which writes the name, the checked direction and the checked shape
 * together through name_properties. FocusName only moves the keys to the name field.
 */
#include "app/panels/EditDlgPowerEdit.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/panels/NamePanelControls.h"
#include "objects/DrawPower.h"
#include "objects/NameProperties.h"
#include "platform/StringTable.h"

namespace {

// Table ids of the panel's labels.
constexpr unsigned kNodeNumberText = 3726;
constexpr unsigned kChassisText = 3727;
constexpr unsigned kCircleText = 3728;
constexpr unsigned kWaveText = 3729;
constexpr unsigned kArrowText = 3730;
constexpr unsigned kGroundText = 3731;

using pelmar::T;

}  // namespace

using namespace name_panel;
namespace np = name_properties;

CEditDlgPowerEdit::CEditDlgPowerEdit(CEditPanelHost* window, wxSize size) : CEditDlg(window, EditPanel::PowerEdit, size)
{
    const int gap = Dlu(2, 2).x;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    m_name = NameField(this, ID_NAME);
    // The label and the field share one row, and the field takes up the width that is left.
    nameRow->Add(new wxStaticText(this, wxID_ANY, T(kNodeNumberText)), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    nameRow->Add(m_name, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(nameRow, 0, wxEXPAND | wxALL, gap);
    auto* directions = new wxBoxSizer(wxHORIZONTAL);
    AddRadioRow(this, directions, m_direction, ID_UP,
                {direction_text::kUp, direction_text::kDown, direction_text::kLeft, direction_text::kRight}, gap);
    top->Add(directions, 0, wxLEFT | wxRIGHT, gap);
    auto* shapes = new wxBoxSizer(wxHORIZONTAL);
    AddRadioRow(this, shapes, m_shape, ID_SHAPE, {kChassisText, kCircleText, kWaveText, kArrowText, kGroundText}, gap);
    top->Add(shapes, 0, wxLEFT | wxRIGHT | wxTOP, gap);
    SetSizer(top);
    FitContents();
    m_name->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChange(); });
    for (wxRadioButton* b : m_direction)
        b->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnChange(); });
    for (wxRadioButton* b : m_shape)
        b->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnChange(); });
}

CDrawPower* CEditDlgPowerEdit::GetPower() const { return dynamic_cast<CDrawPower*>(GetObject()); }

void CEditDlgPowerEdit::Fill()
{
    CDrawPower* power = GetPower();
    if (!power)
        return;
    ShowText(m_name, power->GetText());
    // Masking with 3 keeps the direction in 0 to 3, so a stored 5 checks the second button (down).
    ShowChecked(m_direction[power->GetDirection() & 3]);
    const int shape = power->GetShape();
    // A shape outside 0 to 4 checks the first button.
    ShowChecked(m_shape[shape >= 0 && shape < 5 ? shape : 0]);
}

bool CEditDlgPowerEdit::FocusName()
{
    if (!GetPower())
        return false;
    // The name is not loaded again: the field already holds it.
    FocusField(m_name);
    return true;
}

void CEditDlgPowerEdit::OnChange()
{
    if (!BeginChange() || !GetPower())
        return;
    // The indexes follow the order of the buttons: directions up, down, left, right; shapes in
    // their row's order.
    np::SetPower(*GetPower(), m_name->GetValue(), CheckedIndex(m_direction, 4), CheckedIndex(m_shape, 5));
}
