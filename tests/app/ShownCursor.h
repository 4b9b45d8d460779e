#pragma once
// The pointer's cursor as the display shows it now, read back from the X
// server: what a person sees, not what the program believes it asked for.
#include <wx/image.h>

#include <optional>
#include <vector>

struct ShownCursor {
    int width = 0, height = 0;
    int hotX = 0, hotY = 0;
    std::vector<unsigned char> alpha;  // row by row
};

// Nothing when the display cannot tell (no X server, no cursor read-back).
std::optional<ShownCursor> ReadShownCursor();

// Whether the display shows a cursor made from `image` now: its size, its
// hotspot (wxIMAGE_OPTION_CUR_HOTSPOT_X/Y) and its shape.
bool DisplayShowsCursor(const wxImage& image);
