#pragma once
#include <wx/string.h>

// The re-annotate dialog's settings; the editor keeps one copy for its run.
struct CAnnotateSettings {
    enum { ACTION_NUMBER = 0, ACTION_REMOVE = 1 };
    enum { SCOPE_ALL = 0, SCOPE_UNNUMBERED = 1, SCOPE_PREFIX = 2 };
    enum { NUMBERING_DEFAULT = 0, NUMBERING_FROM_START = 1 };

    int action = ACTION_NUMBER;
    int scope = SCOPE_ALL;
    int numbering = NUMBERING_DEFAULT;
    wxString designator = wxS("U?");  // the prefix of SCOPE_PREFIX
    int startNumber = 1;
    bool allSheets = false;
};
