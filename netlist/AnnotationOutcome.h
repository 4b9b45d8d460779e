#pragma once
// What a numbering run met: symbols without definition (skipped and left for
// the caller to report once), or a prefix for which some symbol found no
// number up to the largest a reference is given. A run that found no number
// changes nothing.
#include <wx/string.h>

class CAnnotationOutcome {
public:
    bool missing = false;
    // The reference prefix ("R?") that ran out of numbers; empty when every
    // symbol got its number.
    wxString exhausted;

    bool Done() const { return exhausted.empty(); }
};
