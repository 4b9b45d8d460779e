/*
 * Builds the panel for closed shapes on top of CEditDlgStyleBase's line controls, adding the
 * filled box, the fill pattern list and the fill colour button. Fill loads the kind's shape style
 * into m_shape and the line part into the base's m_line. Each control then changes one field of
 * m_shape and calls Apply, which copies m_line back in, enables the fill controls to match and
 * writes the whole style.
 */
#include "app/panels/EditDlgPolygon.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>

#include "app/widgets/PickColor.h"
#include "objects/DrawingObject.h"
#include "platform/StringTable.h"

namespace sp = style_properties;

namespace {

// Table ids of the panel's labels.
constexpr unsigned kLinePropertiesText = 3741;
constexpr unsigned kFilledText = 3742;
// The fill list's entries, in the order of the drawing context's fill styles.
constexpr unsigned kFillPatternTexts[] = {3750, 3751, 3752, 3753, 3754, 3755, 3756};

using pelmar::T;

}  // namespace

CEditDlgPolygon::CEditDlgPolygon(CEditPanelHost* window, wxSize size) : CEditDlgStyleBase(window, EditPanel::Polygon, size)
{
    const int gap = Dlu(2, 2).x;
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(MakeLineControls(kLinePropertiesText), 0, wxEXPAND | wxALL, gap);
    wxArrayString patterns;
    for (unsigned id : kFillPatternTexts)
        patterns.Add(T(id));
    auto* fill = new wxBoxSizer(wxHORIZONTAL);
    m_filled = new wxCheckBox(this, ID_FILLED, T(kFilledText));
    m_fillList = new wxChoice(this, ID_FILL_LIST, wxDefaultPosition, wxDefaultSize, patterns);
    m_fillColour = new wxButton(this, ID_FILL_COLOUR, T(colour_text::kColour));
    fill->Add(m_filled, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    fill->Add(m_fillList, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    fill->Add(m_fillColour, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(fill, 0, wxEXPAND | wxALL, gap);
    SetSizer(top);
    FitContents();
    m_filled->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        if (!BeginChange())
            return;
        // A box left in the third, undetermined state counts as filled, like a checked one.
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
        // Apply runs only when PickColor returns true; when it returns false nothing is written.
        if (PickColor(m_shape.fill.colour))
            Apply();
    });
}

void CEditDlgPolygon::EnableFill()
{
    m_fillList->Enable(m_shape.filled);
    m_fillColour->Enable(m_shape.filled);
}

void CEditDlgPolygon::Fill()
{
    if (!GetObject())
        return;
    m_shape = sp::KindShapeStyle(*GetObject());
    ShowLine(m_shape.line);
    // A pattern outside 0 to 6 shows the first entry rather than no selection.
    ShowSelection(*m_fillList, m_shape.fill.pattern >= 0 && m_shape.fill.pattern < 7 ? m_shape.fill.pattern : 0);
    ShowChecked(m_filled, m_shape.filled);
    EnableFill();
}

void CEditDlgPolygon::Apply()
{
    if (IsLoading() || !GetObject())
        return;
    // m_line is kept current by the base class's width, list and colour controls, so it is copied
    // in here just before the write.
    m_shape.line = m_line;
    EnableFill();
    sp::ApplyShapeStyle(*GetObject(), m_shape);
}
