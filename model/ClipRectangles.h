#pragma once
// The rectangles a graphics context draws into. On GTK a window's paint event
// reports only the box around what it must repaint, while the window's cairo
// context is clipped to the rectangles themselves: a rubber band that moved
// asks for two thin strips of a large box.
#include <wx/region.h>

class wxGraphicsContext;

// The context's clip as a region in its user units, or an empty region when
// it cannot tell (no cairo context, a clip that is not a set of rectangles).
wxRegion ClipRectangles(wxGraphicsContext* gc);
