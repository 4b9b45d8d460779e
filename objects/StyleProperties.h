#pragma once
// What the line-style and shape panels read and write. They write no style
// into the object: they add the chosen style to the sheet's style tables (an
// equal entry is reused), make it the default of the object's kind and let the
// object take its kind's default (ApplyDefaultStyle), so that new objects of
// the kind start with it too. Before a panel is attached the object has made
// its kind's default its own style, so the panel starts from the object's.
#include <wx/string.h>

#include "model/FillStyleRecord.h"
#include "model/LineStyleRecord.h"

class CDrawingObject;

namespace style_properties {

// The five entries of the style list stand for the pen styles 0 to 4.
constexpr int kStyleEntries = 5;
int PenStyleOfEntry(int entry);
// The first entry of the pen style; -1 when none is.
int EntryOfPenStyle(int penStyle);

// A typed width: the leading integer, at least 1 (0 or no number give 1).
int WidthFromText(const wxString& text);
// The text the width field shows for a width.
wxString WidthText(int width);

// The default line style of the object's kind.
LineStyleRecord KindLineStyle(CDrawingObject& object);
// Adds the style, makes it the kind's default and lets the object take it.
void ApplyLineStyle(CDrawingObject& object, const LineStyleRecord& style);

// The shape panel's values: line, fill and whether the shape is filled.
struct CShapeStyle {
    LineStyleRecord line;
    FillStyleRecord fill;  // pattern 0 to 6 (a missing pattern reads as 0)
    bool filled = false;
};
CShapeStyle KindShapeStyle(CDrawingObject& object);
// Unfilled, the kind's default fill becomes none (0); filled, the fill is
// added (an equal entry reused) and becomes the default; then the line style
// likewise, and the object takes them.
void ApplyShapeStyle(CDrawingObject& object, const CShapeStyle& style);

}  // namespace style_properties
