#pragma once
// The find command's search over a whole design: every object of every sheet
// whose text contains the pattern, whatever the letter case, becomes a line
// of the findings list and a numbered error marker on its own sheet (shown or
// not), so that the findings window leads to each hit.
#include <wx/string.h>

class CFindingsList;
class CTavrinMultiDoc;

// The longest line a hit gives; longer ones are cut.
constexpr size_t kFindLineLimit = 255;

// Closes the findings list (removing the markers of an earlier check or find),
// opens it again for the design as a find list and fills it with one line
// "<object name>: <found text>" per hit. With no hit the list is closed again.
// The pattern is compared case-insensitively in the user's locale. Returns
// the number of hits.
int FindTextInDesign(CFindingsList& list, CTavrinMultiDoc& design, const wxString& pattern);
