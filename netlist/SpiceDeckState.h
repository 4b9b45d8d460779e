#pragma once
// What one SPICE deck run (CSpiceDeckWriter) keeps: the deck and its check
// report (open between the deck writer and the deck's finish), the source
// names the deck check found, and the files the run wants shown.
#include "netlist/SimulatorPlace.h"
#include "platform/LocaleTextFile.h"

#include <wx/string.h>

#include <optional>
#include <vector>

struct CSpiceDeckState {
    wxString deckPath;
    pelmar::CLocaleTextFile deck;
    // The deck's text did not reach its file whole (a full disk): no simulator runs on it.
    bool deckFailed = false;

    wxString reportPath;
    pelmar::CLocaleTextFile report;
    int reportErrors = 0;

    // Where the simulator and its model files live; none: beside the
    // executable.
    std::optional<CSimulatorPlace> simulator;
    // Lower-case names of every independent source and of the voltage
    // sources, in deck order.
    std::vector<wxString> sources;
    std::vector<wxString> voltageSources;

    // The report and the deck to open in the text viewer, in that order.
    std::vector<wxString> filesToShow;
};
