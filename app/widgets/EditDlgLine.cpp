/*
 * Builds the side panels that edit a drawing object's line and shape style, pick the line or
 * polygon drawing mode, and turn a block selection. CEditDlgStyleBase makes the shared row of
 * style list, width box with spin button and colour button. Its handlers edit the copy in m_line
 * and then call the panel's Apply. Fill loads the object's style into the controls, and Apply
 * writes it back only while no loading is under way and an object is set. The line panel stores
 * its two check boxes in the global tool settings, and the polygon panel copies m_line into
 * m_shape before applying; the mode and rotation panels act on the tool settings and the rotate
 * tool.
 */
#include "app/widgets/EditDlgLine.h"
#include "platform/StringTable.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/odcombo.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "app/widgets/AcceleratorFilter.h"
#include "app/widgets/PickColor.h"
#include "objects/DrawBlockTools.h"
#include "objects/DrawingObject.h"
#include "objects/DrawingToolSettings.h"

namespace sp = style_properties;

namespace {

wxString T(unsigned id) { return pelmar::LoadResourceString(id); }

// Table ids of the panels' labels.
constexpr unsigned kColourText = 3718;
constexpr unsigned kLineParametersText = 3738;
constexpr unsigned kWholeNetText = 3739;
constexpr unsigned kBuiltInText = 3740;
constexpr unsigned kLinePropertiesText = 3741;
constexpr unsigned kFilledText = 3742;
constexpr unsigned kFreeText = 3743;
constexpr unsigned kArcConcaveText = 3744;
constexpr unsigned kArcConvexText = 3745;
constexpr unsigned kTurnOverText = 3746;


// Upper end of the spin button's range only; a thickness above it stays in m_line and in the text
// box, while the spin shows 100.
constexpr int kMaxWidth = 100;

// How each entry's pen looks in the list.
wxPenStyle ListPenStyle(int penStyle)
{
    // Style 0 and any value not listed here draw as a solid pen.
    switch (penStyle) {
    case 1: return wxPENSTYLE_LONG_DASH;
    case 2: return wxPENSTYLE_DOT;
    case 3: return wxPENSTYLE_DOT_DASH;
    case 4: return wxPENSTYLE_SHORT_DASH;
    default: return wxPENSTYLE_SOLID;
    }
}

}  // namespace

// The style list: five entries drawn as lines of their pen styles.
class CStyleList : public wxOwnerDrawnComboBox {
public:
    CStyleList(wxWindow* parent, int id)
    {
        // These texts only give the list its items; OnDrawItem draws a line in place of any text.
        const wxString letters[] = {wxS("a"), wxS("b"), wxS("c"), wxS("d"), wxS("e")};
        // Width is 50 dialog units turned into pixels; the height of -1 leaves it to the control.
        Create(parent, id, wxString(), wxDefaultPosition, wxSize(parent->ConvertDialogToPixels(wxSize(50, 1)).x, -1),
               sp::kStyleEntries, letters, wxCB_READONLY);
        // No entry until a line's style picks one.
        SetSelection(wxNOT_FOUND);
    }

protected:
    // An entry is selected, and has the focus, when it is the current one of
    // the open list or the one the list shows while it has the keys. The entry
    // -1 (no style shown) gets only the focus rectangle.
    void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override
    {
        const bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0;
        // The background is painted only for a real entry; for -1 the area is left as the control
        // drew it.
        if (item >= 0) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_WINDOW)));
            dc.DrawRectangle(rect);
        }
        if (selected) {
            // Dotted focus rectangle: white over the highlight colour, black over the unpainted
            // area of entry -1.
            dc.SetPen(wxPen(item >= 0 ? *wxWHITE : *wxBLACK, 1, wxPENSTYLE_DOT));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(rect);
        }
    }
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override
    {
        if (item < 0)
            return;
        const bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0;
        // The entry's index goes to a pen style through sp::PenStyleOfEntry, then through
        // ListPenStyle to a wx pen.
        dc.SetPen(wxPen(selected ? *wxWHITE : *wxBLACK, 1, ListPenStyle(sp::PenStyleOfEntry(item))));
        const int y = rect.y + rect.height / 2;
        // Centred horizontal line inset 3 px on the left and 6 on the right, e.g. rect x 10, width
        // 80 gives a line from 13 to 84.
        dc.DrawLine(rect.x + 3, y, rect.x + rect.width - 6, y);
    }
    // Every entry has the same height of 18 device-independent pixels.
    wxCoord OnMeasureItem(size_t) const override { return FromDIP(18); }
};

// ---- the style panels' common controls ---------------------------------------------

CEditDlgStyleBase::CEditDlgStyleBase(CEditPanelHost* window, EditPanel which, wxSize size) : CEditDlg(window, which, size)
{
}

// Must run once before ShowLine, EnableLine or OnWidth, since it creates the controls they use;
// the returned column belongs to whatever sizer the caller adds it to.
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
    m_lineColour = new wxButton(this, ID_LINE_COLOUR, T(kColourText));
    row->Add(m_styleList, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    row->Add(m_width, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(m_spin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    row->Add(m_lineColour, 0, wxALIGN_CENTER_VERTICAL);
    column->Add(row, 0, wxEXPAND);

    m_width->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnWidth(); });
    FollowTyping(m_width);
    // The spin changes the text with SetValue, which raises wxEVT_TEXT, so OnWidth does the
    // applying; the spin never applies by itself.
    m_spin->Bind(wxEVT_SPIN, [this](wxSpinEvent& event) {
        SetAcceleratorsFirst(false);
        m_width->SetValue(sp::WidthText(event.GetPosition()));
    });
    m_styleList->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        // Nothing changes unless BeginChange allows it and a sheet is present.
        if (!BeginChange() || !GetSheet())
            return;
        m_line.style = sp::PenStyleOfEntry(m_styleList->GetSelection());
        Apply();
    });
    m_lineColour->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (!BeginChange())
            return;
        // Apply runs only when PickColor reports a chosen colour.
        if (PickColor(m_line.colour))
            Apply();
    });
    return column;
}

void CEditDlgStyleBase::ShowLine(const LineStyleRecord& line)
{
    // Keeping the whole record lets each handler change one field and still apply the rest
    // unchanged.
    m_line = line;
    const int entry = sp::EntryOfPenStyle(line.style);
    // A style with no list entry leaves the list showing what it showed before.
    if (entry >= 0)
        ShowSelection(*m_styleList, entry);
    // The last argument tells whether the box's current text already parses to this thickness.
    ShowTypedText(m_width, sp::WidthText(line.thickness), sp::WidthFromText(m_width->GetValue()) == line.thickness);
    // A thickness of 0 shows the spin at 1, one of 250 at 100; the spin is set only when its value
    // differs.
    const int spin = std::clamp(line.thickness, 1, kMaxWidth);
    if (m_spin->GetValue() != spin)
        m_spin->SetValue(spin);
}

void CEditDlgStyleBase::EnableLine(bool enable)
{
    // The casts give the braced list one element type, wxWindow*.
    for (wxWindow* control : {static_cast<wxWindow*>(m_styleList), static_cast<wxWindow*>(m_width),
                              static_cast<wxWindow*>(m_spin), static_cast<wxWindow*>(m_lineColour)})
        control->Enable(enable);
}

void CEditDlgStyleBase::OnWidth()
{
    if (!BeginChange() || !GetSheet())
        return;
    // Reading the box again is needed because the text, not the spin, holds the width.
    const int width = sp::WidthFromText(m_width->GetValue());
    // A width that is no number or below 1 shows as what it became.
    if (m_width->GetValue() != sp::WidthText(width)) {
        // ChangeValue, unlike SetValue, raises no wxEVT_TEXT, so this rewrite does not call
        // OnWidth again; the caret goes back to the end of the text.
        m_width->ChangeValue(sp::WidthText(width));
        m_width->SetInsertionPointEnd();
    }
    // E.g. a typed 150 sets the spin to 100 while m_line.thickness becomes 150.
    m_spin->SetValue(std::clamp(width, 1, kMaxWidth));
    m_line.thickness = width;
    Apply();
}

// ---- line style ------------------------------------------------------------------------

CEditDlgLine::CEditDlgLine(CEditPanelHost* window, wxSize size) : CEditDlgStyleBase(window, EditPanel::Line, size)
{
    const int gap = Dlu(2, 2).x;
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(MakeLineControls(kLineParametersText), 0, wxEXPAND | wxALL, gap);
    m_wholeNet = new wxCheckBox(this, ID_WHOLE_NET, T(kWholeNetText));
    m_builtIn = new wxCheckBox(this, ID_BUILT_IN, T(kBuiltInText));
    top->Add(m_wholeNet, 0, wxLEFT | wxRIGHT | wxTOP, gap);
    top->Add(m_builtIn, 0, wxALL, gap);
    SetSizer(top);
    FitContents();
    m_wholeNet->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        if (!BeginChange())
            return;
        // The setting lives in the shared tool settings, not in m_line; Apply then writes m_line
        // again.
        CDrawingToolSettings::Current().wholeNet = m_wholeNet->GetValue();
        Apply();
    });
    m_builtIn->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        if (!BeginChange())
            return;
        CDrawingToolSettings::Current().builtInLook = m_builtIn->GetValue();
        // A built-in look greys out the style, width and colour controls.
        EnableLine(!m_builtIn->GetValue());
        Apply();
    });
}

void CEditDlgLine::Fill()
{
    if (!GetObject())
        return;
    const CDrawingToolSettings& settings = CDrawingToolSettings::Current();
    // The object's line style fills m_line and the controls through ShowLine.
    ShowLine(sp::KindLineStyle(*GetObject()));
    ShowChecked(m_wholeNet, settings.wholeNet);
    ShowChecked(m_builtIn, settings.builtInLook);
    EnableLine(!settings.builtInLook);
}

void CEditDlgLine::Apply()
{
    // IsLoading keeps values shown by Fill from being written straight back.
    if (IsLoading() || !GetObject())
        return;
    sp::ApplyLineStyle(*GetObject(), m_line);
}

// ---- shapes ------------------------------------------------------------------------------

CEditDlgPolygon::CEditDlgPolygon(CEditPanelHost* window, wxSize size) : CEditDlgStyleBase(window, EditPanel::Polygon, size)
{
    const int gap = Dlu(2, 2).x;
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(MakeLineControls(kLinePropertiesText), 0, wxEXPAND | wxALL, gap);
    const wxString patterns[] = {wxS("Solid"),    wxS("Horizontal"), wxS("Vertical"),           wxS("Downwards"),
                                 wxS("Upwards"), wxS("Crosshatch"), wxS("Diagonal Crosshatch")};
    auto* fill = new wxBoxSizer(wxHORIZONTAL);
    m_filled = new wxCheckBox(this, ID_FILLED, T(kFilledText));
    // The chosen index is stored as fill.pattern, so it must match these seven names in order.
    m_fillList = new wxChoice(this, ID_FILL_LIST, wxDefaultPosition, wxDefaultSize, 7, patterns);
    m_fillColour = new wxButton(this, ID_FILL_COLOUR, T(kColourText));
    fill->Add(m_filled, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    fill->Add(m_fillList, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    fill->Add(m_fillColour, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(fill, 0, wxEXPAND | wxALL, gap);
    SetSizer(top);
    FitContents();
    m_filled->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        if (!BeginChange())
            return;
        // Any state but unchecked, including the third state, counts as filled.
        m_shape.filled = m_filled->Get3StateValue() != wxCHK_UNCHECKED;
        Apply();
    });
    m_fillList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        if (!BeginChange() || !GetSheet())
            return;
        m_shape.fill.pattern = m_fillList->GetSelection();
        Apply();
    });
    m_fillColour->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (!BeginChange())
            return;
        if (PickColor(m_shape.fill.colour))
            Apply();
    });
}

void CEditDlgPolygon::EnableFill()
{
    // Pattern and fill colour can be changed only while the shape is filled.
    m_fillList->Enable(m_shape.filled);
    m_fillColour->Enable(m_shape.filled);
}

void CEditDlgPolygon::Fill()
{
    if (!GetObject())
        return;
    m_shape = sp::KindShapeStyle(*GetObject());
    ShowLine(m_shape.line);
    // A pattern outside 0 to 6 shows as Solid, but m_shape keeps the old value until a pattern is
    // picked.
    ShowSelection(*m_fillList, m_shape.fill.pattern >= 0 && m_shape.fill.pattern < 7 ? m_shape.fill.pattern : 0);
    ShowChecked(m_filled, m_shape.filled);
    EnableFill();
}

void CEditDlgPolygon::Apply()
{
    if (IsLoading() || !GetObject())
        return;
    // The shared line controls edit only m_line, so it has to be copied in before the shape is
    // written.
    m_shape.line = m_line;
    // Refreshing here makes a toggle of the filled box enable or disable the fill controls at
    // once.
    EnableFill();
    sp::ApplyShapeStyle(*GetObject(), m_shape);
}

// ---- drawing modes ------------------------------------------------------------------------

CEditDlgDrawLineEdit::CEditDlgDrawLineEdit(CEditPanelHost* window, EditPanel which, wxSize size)
    : CEditDlg(window, which, size)
{
    const int gap = Dlu(2, 2).x;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* straight = new wxBoxSizer(wxHORIZONTAL);
    const struct {
        int id;
        wxString text;
    } modes[] = {{ID_FREE, T(kFreeText)},
                 {ID_45, wxString::FromUTF8("&45°")},
                 {ID_90, wxString::FromUTF8("&90°")},
                 {ID_ARC_CONCAVE, T(kArcConcaveText)},
                 {ID_ARC_CONVEX, T(kArcConvexText)}};
    // The polygon panel gets all five modes; the line panel only free, 45° and 90°.
    const int count = IsPolygonPanel() ? 5 : 3;
    auto* arcs = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < count; ++i) {
        // Only the first button starts a group, so all of them form one radio group.
        auto* button = new wxRadioButton(this, modes[i].id, modes[i].text, wxDefaultPosition, wxDefaultSize,
                                         i == 0 ? wxRB_GROUP : 0);
        (i < 3 ? straight : arcs)->Add(button, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, gap);
        m_modes.push_back(button);
        const int id = modes[i].id;
        // Each handler keeps its own button id and stores it as the mode in the tool settings.
        button->Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) {
            SetAcceleratorsFirst(false);
            CDrawingToolSettings& settings = CDrawingToolSettings::Current();
            if (IsPolygonPanel())
                settings.SetPolygonMode(id);
            else
                settings.SetLineMode(id);
        });
    }
    top->Add(straight, 0, wxALL, gap);
    if (count > 3)
        top->Add(arcs, 0, wxLEFT | wxRIGHT | wxBOTTOM, gap);
    else
        delete arcs;  // the line panel has no arc modes: nothing owns the row
    SetSizer(top);
    FitContents();
}

void CEditDlgDrawLineEdit::Fill()
{
    const CDrawingToolSettings& settings = CDrawingToolSettings::Current();
    const int mode = IsPolygonPanel() ? settings.GetPolygonMode() : settings.GetLineMode();
    // Only a button whose id equals the stored mode is checked; if none does, this loop checks
    // nothing.
    for (wxRadioButton* button : m_modes)
        if (button->GetId() == mode)
            ShowChecked(button);
}

// ---- block rotation -------------------------------------------------------------------------

CEditDlgRotateBox::CEditDlgRotateBox(CEditPanelHost* window, wxSize size) : CEditDlg(window, EditPanel::RotateBox, size)
{
    const int gap = Dlu(2, 2).x;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The turn of the rotate-right command, of rotate-left, and the mirror.
    const struct {
        int id;
        wxString text;
        int mode;
    } buttons[] = {{ID_TURN_LEFT, wxS("((("), TRANSFORM_ROTATE_CW},
                   {ID_TURN_RIGHT, wxS(")))"), TRANSFORM_ROTATE_CCW},
                   {ID_MIRROR, T(kTurnOverText), TRANSFORM_MIRROR}};
    for (const auto& b : buttons) {
        auto* button = new wxButton(this, b.id, b.text);
        row->Add(button, 0, wxALL, gap);
        const int mode = b.mode;
        button->Bind(wxEVT_BUTTON, [this, mode](wxCommandEvent&) {
            // The buttons do nothing unless the panel's object is a CDrawBlockRotate.
            auto* tool = dynamic_cast<CDrawBlockRotate*>(GetObject());
            if (!tool)
                return;
            // The call is made both before and after RotateSelection, so it sees the selection in
            // its old place and in its new one.
            tool->Invalidate(1);
            tool->RotateSelection(mode);
            tool->Invalidate(1);
        });
    }
    SetSizer(row);
    FitContents();
}
