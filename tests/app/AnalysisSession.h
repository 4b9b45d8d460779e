#pragma once
// A session for the analysis commands: a copy of filter.dsn holding two
// sources at the ends of two equal resistors (their middle labelled "out")
// instead of the filter, and a stand-in simulator beside the program that
// records its arguments into the test's folder.
#include <string>

#include "EditorSession.h"

class AnalysisSessionTest : public EditorSessionTest {
protected:
    TempFolder folder;

    void SetUp() override;
    void TearDown() override;

    // The simulator's recorded argument once it has run.
    std::string SimulatorArgument();
    wxString Design() const { return folder.File(wxS("sweep.dsn")); }
    wxString Deck() const { return folder.File(wxS("sweep.cir")); }
    wxString ArgsFile() const { return folder.File(wxS("simulator.args")); }
};
