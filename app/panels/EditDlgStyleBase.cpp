/*
 * Builds and runs the line controls shared by the style panels: a style list, a width field with
 * spin buttons, and a colour button. MakeLineControls creates and binds them; ShowLine loads a
 * line style into m_line and the controls; every control edits m_line and then calls the
 * subclass's Apply. The field and the spin are kept in step: the spin sets the field's text, and
 * that text's change event updates the thickness.
 */
#include "app/panels/EditDlgStyleBase.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "app/panels/StyleList.h"
#include "app/widgets/PickColor.h"
#include "objects/DrawingObject.h"
#include "platform/StringTable.h"

namespace sp = style_properties;

namespace {

// Table id of the colour button's label.

constexpr int kMaxWidth = 100;

using pelmar::T;

}  // namespace

CEditDlgStyleBase::CEditDlgStyleBase(CEditPanelHost* window, EditPanel which, wxSize size) : CEditDlg(window, which, size)
{
}

wxSizer* CEditDlgStyleBase::MakeLineControls(unsigned caption)
{
    const int gap = Dlu(2, 2).x;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, T(caption)), 0, wxBOTTOM, gap);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_styleList = new CStyleList(this, ID_STYLE_LIST);
    m_width = new wxTextCtrl(this, ID_WIDTH, wxS("1"), wxDefaultPosition, wxSize(Dlu(18, 1).x, -1), wxTE_PROCESS_ENTER);
    m_spin = new wxSpinButton(this, ID_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    m_spin->SetRange(1, kMaxWidth);
    m_lineColour = new wxButton(this, ID_LINE_COLOUR, T(colour_text::kColour));
    row->Add(m_styleList, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    row->Add(m_width, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(m_spin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    row->Add(m_lineColour, 0, wxALIGN_CENTER_VERTICAL);
    column->Add(row, 0, wxEXPAND);

    m_width->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnWidth(); });
    FollowTyping(m_width);
    m_spin->Bind(wxEVT_SPIN, [this](wxSpinEvent& event) {
        // The keys go to the panel's controls first once the spin has been used.
        SetAcceleratorsFirst(false);
        // SetValue, unlike ChangeValue, sends a text event, so OnWidth runs and applies the width:
        // spinning to 5 writes the text for 5, and that sets the thickness to 5.
        m_width->SetValue(sp::WidthText(event.GetPosition()));
    });
    m_styleList->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        if (!BeginChange() || !GetSheet())
            return;
        m_line.style = sp::PenStyleOfEntry(m_styleList->GetSelection());
        Apply();
    });
    m_lineColour->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (!BeginChange())
            return;
        if (PickColor(m_line.colour))
            Apply();
    });
    return column;
}

void CEditDlgStyleBase::ShowLine(const LineStyleRecord& line)
{
    m_line = line;
    const int entry = sp::EntryOfPenStyle(line.style);
    // A pen style with no list entry leaves the list as it was.
    if (entry >= 0)
        ShowSelection(*m_styleList, entry);
    // The field is compared by the width its text parses to, not by its exact text.
    ShowTypedText(m_width, sp::WidthText(line.thickness), sp::WidthFromText(m_width->GetValue()) == line.thickness);
    const int spin = std::clamp(line.thickness, 1, kMaxWidth);
    // The spin is only set when its value differs, so a matching spin is not set again.
    if (m_spin->GetValue() != spin)
        m_spin->SetValue(spin);
}

void CEditDlgStyleBase::EnableLine(bool enable)
{
    for (wxWindow* control : {static_cast<wxWindow*>(m_styleList), static_cast<wxWindow*>(m_width),
                              static_cast<wxWindow*>(m_spin), static_cast<wxWindow*>(m_lineColour)})
        control->Enable(enable);
}

void CEditDlgStyleBase::OnWidth()
{
    if (!BeginChange() || !GetSheet())
        return;
    const int width = sp::WidthFromText(m_width->GetValue());
    // A width that is no number or below 1 shows as what it became.
    if (m_width->GetValue() != sp::WidthText(width)) {
        m_width->ChangeValue(sp::WidthText(width));
        m_width->SetInsertionPointEnd();
    }
    // Only the spin is clamped: a typed 150 puts the spin at 100 but keeps a thickness of 150.
    m_spin->SetValue(std::clamp(width, 1, kMaxWidth));
    m_line.thickness = width;
    Apply();
}
