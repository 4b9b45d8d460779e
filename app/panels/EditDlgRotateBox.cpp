/*
 * Builds the three buttons of the block rotation tool. Each button keeps its transform mode and,
 * when clicked, applies that mode to the attached rotate tool's selection, with the tool repainted
 * around the change.
 */
#include "app/panels/EditDlgRotateBox.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "objects/DrawBlockRotate.h"
#include "objects/DrawingObject.h"
#include "platform/StringTable.h"

namespace {

// Table id of the mirror button's label.
constexpr unsigned kTurnOverText = 3746;

using pelmar::T;

}  // namespace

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
        // Copied out so that each lambda captures its own mode by value.
        const int mode = b.mode;
        button->Bind(wxEVT_BUTTON, [this, mode](wxCommandEvent&) {
            // The tool is looked up on every click, so a click when no rotate tool is attached
            // does nothing.
            auto* tool = dynamic_cast<CDrawBlockRotate*>(GetObject());
            if (!tool)
                return;
            // Invalidating both before and after the turn marks the area of the old position and
            // of the new one.
            tool->Invalidate(1);
            tool->RotateSelection(mode);
            tool->Invalidate(1);
        });
    }
    SetSizer(row);
    FitContents();
}
