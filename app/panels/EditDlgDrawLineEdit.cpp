/*
 * Builds and drives the drawing-mode radio buttons for the line and polygon tools. The constructor
 * makes one radio group from a fixed table of modes. The line panel gets the first three modes in
 * one row, and the polygon panel adds the two arc modes in a second row. A click only writes the
 * button's id into the shared CDrawingToolSettings, as the polygon or the line mode depending on
 * the panel. Fill reads that stored mode back and checks the button whose id equals it.
 */
#include "app/panels/EditDlgDrawLineEdit.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "objects/DrawingToolSettings.h"
#include "platform/StringTable.h"

namespace {

// Table ids of the panel's labels.
constexpr unsigned kFreeText = 3743;
constexpr unsigned kArcConcaveText = 3744;
constexpr unsigned kArcConvexText = 3745;

using pelmar::T;

}  // namespace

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
    // The first three table entries are the straight modes and the last two the arcs, so count 3
    // leaves the arcs out, and count 5 takes them in.
    const int count = IsPolygonPanel() ? 5 : 3;
    auto* arcs = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < count; ++i) {
        // wxRB_GROUP on the first button only makes all of them a single group, across both rows,
        // in which one is checked at a time.
        auto* button = new wxRadioButton(this, modes[i].id, modes[i].text, wxDefaultPosition, wxDefaultSize,
                                         i == 0 ? wxRB_GROUP : 0);
        (i < 3 ? straight : arcs)->Add(button, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, gap);
        m_modes.push_back(button);
        const int id = modes[i].id;
        // The id is captured by value per button, so each handler stores its own mode id.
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
    // Modes are stored as the button ids themselves. If the stored value matches no button, for
    // example an arc mode read on the line panel, no button's check is changed.
    const int mode = IsPolygonPanel() ? settings.GetPolygonMode() : settings.GetLineMode();
    for (wxRadioButton* button : m_modes)
        if (button->GetId() == mode)
            ShowChecked(button);
}
