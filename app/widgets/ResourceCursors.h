#pragma once
// The program's own cursors (res/Cursors.h) made into wx cursors: each
// drawing is rendered once a run at the size this display's cursors have.
#include <wx/cursor.h>
#include <wx/image.h>

namespace pelmar {

// The side in pixels of this display's cursors.
int CursorPixelSize();

// A cursor resource's drawing at `size` pixels with its hotspot set
// (wxIMAGE_OPTION_CUR_HOTSPOT_X/Y); an invalid image when there is no such
// drawing or it renders to nothing.
wxImage ResourceCursorImage(int resource, int size);

// The cursor of a resource, made at the first call and kept for the run;
// the stock `fallback` stands in when its image cannot be made.
const wxCursor& ResourceCursor(int resource, wxStockCursor fallback);

}  // namespace pelmar
