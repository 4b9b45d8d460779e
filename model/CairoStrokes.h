#pragma once
// Solid lines stroked straight on a cairo graphics context. Stroking through wxDC
// builds a graphics path, pen and brush objects and a copy of the points for every
// line; a sheet strokes thousands of short lines, so here the points go to cairo as
// they are, with what wxGraphicsContext would set (round caps and joins, the half-pixel
// offset of odd widths), pixel for pixel.
#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <cstddef>

class wxGraphicsContext;

namespace cairo_strokes {

// Whether the context draws with cairo at one pixel per unit with no turn (so that a
// stroke here lands where wx would put it).
bool Supports(wxGraphicsContext* gc);
// Strokes the polyline (closed: back to its first point) width pixels wide.
void Stroke(wxGraphicsContext& gc, const wxPoint* points, size_t count, bool closed, int width, const wxColour& colour);

}   // namespace cairo_strokes
