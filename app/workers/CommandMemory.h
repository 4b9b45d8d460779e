#pragma once
// What the editor's commands remember for the program run: the re-annotate
// dialog's settings, the deck check's size advices given, and each spectrum
// family's frequency edit last gone into. The editor's run (CEditorRun) holds
// one, which the design windows hand to their commands; a window of another
// document manager has none, and a command keeps its own for its use.
#include "app/analysis/SpectrumFocus.h"
#include "netlist/AnnotateSettings.h"
#include "netlist/SpiceAdvice.h"

struct CCommandMemory {
    CAnnotateSettings annotate;
    CSpiceAdvice advice;
    SpectrumFocus dftFocus = SpectrumFocus::Unset;
    SpectrumFocus fftFocus = SpectrumFocus::Unset;
};
