#pragma once
// Reference annotation: numbering the '?' of placed and hierarchical symbols
// (U? becomes U12) after the highest number in use for the prefix, filling
// the free parts of multi-part packages first, or removing numbers again.
// Symbols are taken sheet by sheet, top to bottom and left to right. Each
// change is recorded for undo where the command is undoable. The dialogs, the
// click-to-number tool and the messages belong to the editor.
#include <wx/string.h>

class CDrawingObject;
class CTavrinMultiDoc;

// The re-annotate dialog's settings; the program keeps one copy.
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

    // The program's copy.
    static CAnnotateSettings& Global();
};

// a comes before b in the numbering order: by the centre of its box, smaller
// y first, then smaller x.
bool CompareSymbolPositions(const CDrawingObject* a, const CDrawingObject* b);

// "Символ отсутствует в библиотеке": shown once after a run that met a
// symbol without definition.
inline constexpr unsigned kMissingSymbolMessage = 1014;

// The two passes with the dialog's settings over every sheet (allSheets) or
// the design's current sheet, undoable. True when a symbol had no definition.
bool Annotate(CTavrinMultiDoc& design, const CAnnotateSettings& settings);
// Numbers every unnumbered symbol of the design, undoably.
bool NumberElements(CTavrinMultiDoc& design);
// The same without undo records, the texts of unnumbered symbols first
// reset to their prefix (the automatic numbering before a simulation).
bool NumberSymbols(CTavrinMultiDoc& design);
