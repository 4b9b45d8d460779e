#pragma once
// A session for the analysis commands: a copy of filter.dsn holding two
// sources at the ends of two equal resistors (their middle labelled "out")
// instead of the filter, and a stand-in simulator beside the program that
// records each run beside the deck it was given. The suites of this fixture
// run in one process (tests/CMakeLists.txt): the place beside the program is
// shared.
#include <string>

#include "EditorSession.h"
#include "StandInSimulator.h"

class AnalysisSessionTest : public EditorSessionTest {
protected:
    TempFolder folder;
    // After the folder: every run it started has ended before the folder goes.
    StandInSimulator simulator;

    void SetUp() override;
    void TearDown() override;

    // The simulator's recorded arguments (one a line) once it has run on the deck.
    std::string SimulatorArgument();
    wxString Design() const { return folder.File(wxS("sweep.dsn")); }
    wxString Deck() const { return folder.File(wxS("sweep.cir")); }
};
