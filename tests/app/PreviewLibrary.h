#pragma once
// Libraries for the window tests: elements drawn as one rectangle of a known
// size, for the tests that measure what a symbol preview drew (one design unit
// is one pixel at 100 %), elements drawn as a pin and a box, and an empty
// library of the older form.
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

// A database library at the path with one element for each name (with its
// description; reference "U?"), each drawn as one pin and a box, added to the
// open libraries; null when it could not be made.
CLibraryStore* OpenPinAndBoxLibrary(const wxString& path, const std::vector<std::pair<wxString, wxString>>& names);

// An empty legacy library (an index of only its header) at path + ".idx".
void WriteEmptyLegacyIndex(const wxString& path);
