/*
 * Shows the line style of the selected wire, bus or line, together with two checkboxes kept in the
 * shared CDrawingToolSettings. Those are the whole-net switch and the built-in-look switch. Fill
 * loads the object's style and both flags, and Apply writes the style controls back to the object.
 * Each checkbox handler stores its flag and then calls Apply. Ticking built-in look greys out the
 * line controls.
 */
#include "app/panels/EditDlgLine.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "objects/DrawingObject.h"
#include "objects/DrawingToolSettings.h"
#include "platform/StringTable.h"

namespace sp = style_properties;

namespace {

// Table ids of the panel's labels.
constexpr unsigned kLineParametersText = 3738;
constexpr unsigned kWholeNetText = 3739;
constexpr unsigned kBuiltInText = 3740;

using pelmar::T;

}  // namespace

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
    // The flag goes into the shared tool settings, not into the object, and Apply then restyles
    // the object with the flag already in place.
    m_wholeNet->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        if (!BeginChange())
            return;
        CDrawingToolSettings::Current().wholeNet = m_wholeNet->GetValue();
        Apply();
    });
    m_builtIn->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        if (!BeginChange())
            return;
        CDrawingToolSettings::Current().builtInLook = m_builtIn->GetValue();
        // While the built-in look is on, the line style controls are disabled. Fill repeats this
        // so that the enabled state matches the flag after every reload.
        EnableLine(!m_builtIn->GetValue());
        Apply();
    });
}

void CEditDlgLine::Fill()
{
    if (!GetObject())
        return;
    const CDrawingToolSettings& settings = CDrawingToolSettings::Current();
    // The style shown is derived from the kind of the selected object.
    ShowLine(sp::KindLineStyle(*GetObject()));
    ShowChecked(m_wholeNet, settings.wholeNet);
    ShowChecked(m_builtIn, settings.builtInLook);
    EnableLine(!settings.builtInLook);
}

void CEditDlgLine::Apply()
{
    // Skipped while the panel is loading its controls, so that Fill's own control updates do not
    // write back to the object.
    if (IsLoading() || !GetObject())
        return;
    sp::ApplyLineStyle(*GetObject(), m_line);
}

// ---- shapes ------------------------------------------------------------------------------

// ---- drawing modes ------------------------------------------------------------------------

// ---- block rotation -------------------------------------------------------------------------
