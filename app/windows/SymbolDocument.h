#pragma once
// Symbol-editor windows: a library element opened as a CTavrinMultiSymbolDoc
// in a window of the design template (the design's child frame, sheet view
// and menu, OpenSymbolDocument), one tab per part. What the symbol document
// leaves to the editor is answered here: the properties dialog its Save asks ("Библиотечный
// элемент"), the question whether to copy the pins to another part (message
// 1012), the parts dialog and the refusal of a mode switch (message 1025).
#include <wx/string.h>

#include "symbols/TavrinMultiSymbolDoc.h"

class CLibraryStore;

// The properties dialog as the question a save asks: true on "Сохранить",
// with the element changed.
CTavrinMultiSymbolDoc::ElementQuestion ElementPropertiesQuestion(const CLibraryStore* store);

// Asks whether to store an element whose drawing was read with errors: what
// the readers met, then the question (No by default). True on Yes.
bool AskStoreReadWithErrors(const CTavrinMultiSymbolDoc& symbol);
// Saves the symbol through the properties dialog into its store (a drawing
// read with errors only after AskStoreReadWithErrors); what the store met is
// shown. True when it was stored.
bool SaveSymbolDocument(CTavrinMultiSymbolDoc& symbol);
// The commands of a symbol-editor window: the pin tool, the parts dialog and
// the two drawing modes; false for any other command.
bool RunSymbolCommand(CTavrinMultiSymbolDoc& symbol, int command);
// Whether such a command is enabled and checked now; false for another command.
bool SymbolCommandState(const CTavrinMultiSymbolDoc& symbol, int command, bool* enabled, bool* checked);
