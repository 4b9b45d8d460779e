#pragma once
// A small design with symbols for the tests that save, load and paint whole
// sheets: a non-inverting amplifier built from a dual op amp (both parts
// placed, one showing its power pins), resistors, a capacitor, a
// hierarchical symbol standing for an RC filter drawn in a second design
// file, and a sine source at the input; for the tests that need them, a row
// of resistors in every orientation connected to nothing. Every part carries
// its deck template (the op amp its behavioural model as a prolog), so the
// designs' SPICE decks simulate.
#include <wx/string.h>

class CTavrinMultiDoc;
class CTavrinDoc;

// The sub-circuit design: a sheet with the RC filter, whose labels IN and OUT
// and ground supply GND meet the pins of the same names on the
// hierarchical-symbol sheet (its outline and the pins IN, OUT and GND).
void BuildFilterDesign(CTavrinMultiDoc& design);
// The main design; the hierarchical symbol refers to filterPath. With
// orientationRow, a row of eight resistors connected to nothing, one in each
// orientation with the value hidden on every other one, lies along the
// bottom (numbered R4 to R11).
void BuildAmplifierWithSymbols(CTavrinMultiDoc& design, const wxString& filterPath, bool orientationRow = false);
// The two-sheet design of examples/amplifier.dsn: a common-emitter
// transistor stage with its supply and input source on the first sheet, the
// emitter follower it drives through the label OUT, with its load, on the
// second; both with names and title blocks.
void BuildAmplifierStage(CTavrinMultiDoc& design);
// Writes amplifier.dsn, filter.dsn and opamp.dsn into the folder; returns
// the path of opamp.dsn, empty on failure.
wxString WriteSymbolDesigns(const wxString& folder);
// The op amp design with the orientation row, as tests/data/designs holds it
// beside filter.dsn for the tests that need parts in every orientation or a
// part with no wire.
inline constexpr const char* kOrientationDesignName = "opamp_orientations.dsn";
// Writes filter.dsn and opamp_orientations.dsn into the folder; returns the
// path of the latter, empty on failure.
wxString WriteOrientationDesign(const wxString& folder);
// Registers the symbol library with the program-wide factory (once).
void RegisterSymbolsForTests();
