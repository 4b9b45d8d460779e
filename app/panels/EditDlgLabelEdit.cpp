/*
 * Shows and edits a net label's text, its direction (one of four) and its style (one of four), and
 * adds font and colour buttons. Fill copies the label into the controls. Every control's change
 * event calls OnChange, which writes all three values back in one SetLabel call. FocusName reloads
 * the text field from the label and puts the keyboard focus in it.
 */
#include "app/panels/EditDlgLabelEdit.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/panels/NamePanelControls.h"
#include "objects/DrawLabel.h"
#include "objects/NameProperties.h"
#include "platform/StringTable.h"

namespace {

// Table ids of the panel's labels.
constexpr unsigned kTextStyleText = 3723;
constexpr unsigned kInputStyleText = 3724;
constexpr unsigned kOutputStyleText = 3725;
constexpr unsigned kInOutStyleText = 3747;

}  // namespace

using namespace name_panel;
namespace np = name_properties;

CEditDlgLabelEdit::CEditDlgLabelEdit(CEditPanelHost* window, wxSize size) : CEditDlg(window, EditPanel::LabelEdit, size)
{
    const int gap = Dlu(2, 2).x;
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_text = NameField(this, ID_TEXT);
    top->Add(m_text, 0, wxEXPAND | wxALL, gap);
    auto* directions = new wxBoxSizer(wxHORIZONTAL);
    AddRadioRow(this, directions, m_direction, ID_UP,
                {direction_text::kPlainUp, direction_text::kPlainDown, direction_text::kPlainLeft,
                 direction_text::kPlainRight},
                gap);
    top->Add(directions, 0, wxLEFT | wxRIGHT, gap);
    auto* styles = new wxBoxSizer(wxHORIZONTAL);
    AddRadioRow(this, styles, m_style, ID_TEXT_STYLE, {kTextStyleText, kInputStyleText, kOutputStyleText, kInOutStyleText}, gap);
    top->Add(styles, 0, wxLEFT | wxRIGHT | wxTOP, gap);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The font and colour buttons get at the label through this callback, each time they act, by
    // casting the panel back to this class.
    AddFontAndColour<CDrawLabel>(this, buttons, gap,
                                 [](CEditDlg* p) { return static_cast<CEditDlgLabelEdit*>(p)->GetNetLabel(); });
    top->Add(buttons, 0, wxALL, gap);
    SetSizer(top);
    FitContents();
    // Handlers are bound only after the controls are built and laid out, so that building the
    // panel triggers no change.
    m_text->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChange(); });
    // Both rows hold four buttons, so one loop binds the direction and style buttons at the same
    // index.
    for (int i = 0; i < 4; ++i) {
        m_direction[i]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnChange(); });
        m_style[i]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnChange(); });
    }
}

CDrawLabel* CEditDlgLabelEdit::GetNetLabel() const { return dynamic_cast<CDrawLabel*>(GetObject()); }

void CEditDlgLabelEdit::Fill()
{
    CDrawLabel* label = GetNetLabel();
    if (!label)
        return;
    ShowText(m_text, label->GetText());
    // Masking with 3 keeps the index within the four buttons. For example, a direction value of 5
    // checks button 1.
    ShowChecked(m_direction[label->GetDirection() & 3]);
    ShowChecked(m_style[label->GetStyle() & 3]);
}

bool CEditDlgLabelEdit::FocusName()
{
    CDrawLabel* label = GetNetLabel();
    if (!label)
        return false;
    {
        // The guard covers only the value reload, so that this reload is not taken as the user's
        // edit. The focus moves after the guard ends.
        Loading loading(*this);
        m_text->ChangeValue(label->GetText());
    }
    FocusField(m_text);
    return true;
}

void CEditDlgLabelEdit::OnChange()
{
    // BeginChange refusing, or the selected object not being a net label, drops the event without
    // touching any object.
    if (!BeginChange() || !GetNetLabel())
        return;
    // Text, direction and style are written together on every change, so editing one also writes
    // the current state of the other two.
    np::SetLabel(*GetNetLabel(), m_text->GetValue(), CheckedIndex(m_direction, 4), CheckedIndex(m_style, 4));
}
