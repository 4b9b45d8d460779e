#pragma once
// What the property panels of texts, bus names, net labels and power symbols
// write into their object. Each call is one change of the panel (a key
// stroke, a click): the old area repainted, the values written, then the
// object laid out again with its kind's default style (texts, labels) or its
// new area repainted (power), and the design counted as modified. Texts are
// taken as their first 253 characters.
#include <wx/string.h>

#include "platform/WinTypes.h"

class CDrawingObject;
class CDrawLabel;
class CDrawPower;
class CDrawText;

namespace name_properties {

// Text direction: right (3) when horizontal, else upwards (0).
void SetText(CDrawText& text, const wxString& value, bool horizontal);
// The direction the text panel shows: horizontal only for direction 3.
bool IsHorizontal(const CDrawText& text);

// Direction 0 to 3 (up, down, left, right); style 0 to 3 (text, input, output, I/O).
void SetLabel(CDrawLabel& label, const wxString& value, int direction, int style);

// The colour of a text or label (its own), then laid out with its kind's style.
void SetColour(CDrawText& text, COLORREF colour);
void SetColour(CDrawLabel& label, COLORREF colour);
// The object takes its kind's style again (after the kind's font was chosen).
void TakeKindStyle(CDrawingObject& object);

// Direction 0 to 3, shape 0 to 4.
void SetPower(CDrawPower& power, const wxString& netName, int direction, int shape);

}  // namespace name_properties
