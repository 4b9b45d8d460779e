#pragma once
// Where the simulator lives: the program an analysis run starts on its deck,
// and its folder, which is the program's working folder and where the deck's
// included model files are looked for. Decided here and nowhere else.
#include <wx/string.h>

struct CSimulatorPlace {
    wxString folder;
    wxString program;

    // The program "Mirx1" in the folder "Mirx1" beside the editor's executable.
    static CSimulatorPlace BesideProgram();
    // The program "Mirx1" in the folder given (no "/" at its end).
    static CSimulatorPlace In(const wxString& folder);
};
