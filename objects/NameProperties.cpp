/*
 * Each setter opens a CPropertyChange on the object for the scope of the call and writes its
 * values inside it. Texts and labels also ask the change to end with their kind's default style;
 * power symbols do not. Directions and label styles are masked to their low two bits before being
 * stored.
 */
#include "objects/NameProperties.h"

#include "objects/DrawLabel.h"
#include "objects/DrawPower.h"
#include "objects/DrawText.h"
#include "objects/PropertyChange.h"

namespace name_properties {

namespace {
constexpr int kRight = 3;
constexpr int kUp = 0;
}  // namespace

void SetText(CDrawText& text, const wxString& value, bool horizontal)
{
    CPropertyChange change(text);
    change.EndWithDefaultStyle();
    text.SetText(LimitPanelText(value));
    text.SetDirection(horizontal ? kRight : kUp);
}

bool IsHorizontal(const CDrawText& text) { return text.GetDirection() == kRight; }

void SetLabel(CDrawLabel& label, const wxString& value, int direction, int style)
{
    CPropertyChange change(label);
    change.EndWithDefaultStyle();
    label.SetText(LimitPanelText(value));
    // Masking keeps 0 to 3 whatever the panel sends: a direction of 5 is stored as 1 (down).
    label.SetDirection(direction & 3);
    label.SetStyle(style & 3);
}

void SetColour(CDrawText& text, COLORREF colour)
{
    CPropertyChange change(text);
    change.EndWithDefaultStyle();
    text.SetColour(colour);
}

void SetColour(CDrawLabel& label, COLORREF colour)
{
    CPropertyChange change(label);
    change.EndWithDefaultStyle();
    label.SetColour(colour);
}

void TakeKindStyle(CDrawingObject& object)
{
    CPropertyChange change(object);
    change.EndWithDefaultStyle();
}

void SetPower(CDrawPower& power, const wxString& netName, int direction, int shape)
{
    CPropertyChange change(power);
    power.SetText(LimitPanelText(netName));
    power.SetDirection(direction & 3);
    // The shape is stored as given, without the masking applied to direction.
    power.SetShape(shape);
}

}  // namespace name_properties
