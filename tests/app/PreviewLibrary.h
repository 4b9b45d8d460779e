#pragma once
// Library elements drawn as one rectangle of a known size, for the tests that
// measure what a symbol preview drew (one design unit is one pixel at 100 %).
#include <utility>
#include <vector>

#include <wx/string.h>

class CLibraryStore;

struct RectangleElement {
    std::vector<std::pair<wxString, wxString>> names;  // each name with its description
    int width = 0;   // of the rectangle, in design units
    int height = 0;
    int orientation = 0;
};

// A database library at the path holding the elements, added to the open
// libraries.
CLibraryStore* OpenRectangleLibrary(const wxString& path, const std::vector<RectangleElement>& elements);
