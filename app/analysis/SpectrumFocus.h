#pragma once
// Which of a spectrum sheet's two frequency edits the user last went into: a
// typed change of that one drives the others. Lasts for the program run, one
// per family (discrete, fast).
enum class SpectrumFocus { Unset, Range, Resolution };
