#pragma once
// What the editor's commands remember for the program run: the re-annotate
// dialog's settings, the deck check's size advices given, and each spectrum
// family's frequency edit last gone into. The editor holds one and installs
// it at start with its other services; without one (window tests without
// the editor) a command keeps its own for its run.
#include "app/widgets/SpectrumFocus.h"
#include "netlist/AnnotateSettings.h"
#include "netlist/SpiceAdvice.h"

struct CCommandMemory {
    CAnnotateSettings annotate;
    CSpiceAdvice advice;
    SpectrumFocus dftFocus = SpectrumFocus::Unset;
    SpectrumFocus fftFocus = SpectrumFocus::Unset;

    // Installs memory (not owned; null: none); returns the previous.
    static CCommandMemory* Install(CCommandMemory* memory);
    static CCommandMemory* Installed();
};
