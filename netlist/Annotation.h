#pragma once
// Reference annotation: numbering the '?' of placed and hierarchical symbols
// (U? becomes U12) after the highest number in use for the prefix, filling
// the free parts of multi-part packages first, or removing numbers again.
// Symbols are taken sheet by sheet, top to bottom and left to right. Each
// change is recorded for undo, a step of its own on each sheet. A run is worked
// out on the references before anything changes: when some symbol would find
// no number up to the largest, nothing is numbered, so no two parts ever
// share a number. The dialogs, the click-to-number tool and the messages
// belong to the editor.
#include "netlist/AnnotateSettings.h"
#include "netlist/AnnotationOutcome.h"

class CDrawingObject;
class CTavrinMultiDoc;

// a comes before b in the numbering order: by the centre of its box, smaller
// y first, then smaller x.
bool CompareSymbolPositions(const CDrawingObject* a, const CDrawingObject* b);

// "Символ отсутствует в библиотеке": shown once after a run that met a
// symbol without definition.
inline constexpr unsigned kMissingSymbolMessage = 1014;
// The prefix and the largest number: a run that found no free number for a
// symbol (it changed nothing).
inline constexpr unsigned kNoFreeNumberMessage = 4252;

// The two passes with the dialog's settings over every sheet (allSheets) or
// the design's current sheet, undoable.
CAnnotationOutcome Annotate(CTavrinMultiDoc& design, const CAnnotateSettings& settings);
// Numbers every unnumbered symbol of the design, undoably.
CAnnotationOutcome NumberElements(CTavrinMultiDoc& design);
// The same, the texts of unnumbered symbols first reset to their prefix
// (the automatic numbering before a simulation).
CAnnotationOutcome NumberSymbols(CTavrinMultiDoc& design);

// What Annotate with these settings would meet, changing nothing.
CAnnotationOutcome PlanAnnotation(CTavrinMultiDoc& design, const CAnnotateSettings& settings);
// The largest start number from which numbering with these settings (from a
// start number) gives every symbol a number, changing nothing; -1 when even
// 0 does not.
int LargestStartNumber(CTavrinMultiDoc& design, const CAnnotateSettings& settings);
