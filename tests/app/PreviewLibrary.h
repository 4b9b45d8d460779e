#pragma once
// Libraries for the window tests: elements drawn as one rectangle of a known
// size, for the tests that measure what a symbol preview drew (one design unit
// is one pixel at 100 %), elements drawn as a pin and a box, a drawing at
// each of the eight orientations, and an empty library of the older form.
#include <string>
#include <utility>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/image.h>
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

// A library element's drawing as a library file holds it (a "Tavro" element),
// under the element's name.
struct NamedDrawing {
    wxString name;
    std::string tavro;
};
// The starter library's drawing of the element with that name; empty when
// the file has none.
std::string StarterLibraryDrawing(const wxString& name);
// An L of two lines, 60 units wide and 40 high, its corner at the lower left:
// each of the eight orientations turns it differently.
extern const char* const kLDrawing;
// The orientations an element may be stored with: the four turns, then the
// same mirrored.
inline constexpr int kOrientationCount = 8;
// The library file a user writes, imported into a database library at the
// path and added to the open libraries: each drawing at each orientation,
// named after the drawing and the orientation ("R-3", OrientedName); null
// when it could not be made.
CLibraryStore* OpenOrientedLibrary(const wxString& path, const std::vector<NamedDrawing>& drawings);
wxString OrientedName(const wxString& name, int orientation);
// Expects the picture to show, inside the area, the oriented library's
// resistor ("R", the starter library's) or L ("L", kLDrawing) at the
// orientation: the box of its dark pixels centred in the area within a pixel
// and a half, wide or tall as the orientation turns it, and the L's corner
// where the orientation puts it. where names the case in the failures.
void ExpectCentredAndTurned(const wxImage& picture, const wxRect& area, const wxString& drawing, int orientation,
                            const wxString& where);

// An empty legacy library (an index of only its header) at path + ".idx".
void WriteEmptyLegacyIndex(const wxString& path);
