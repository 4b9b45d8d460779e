#pragma once
// Binds library names to sheets: a library name made into a placement tool or
// into loose copies of its drawing, and a name looked up in the open libraries
// (the legacy records' binding).
#include "objects/TavrinDoc.h"

#include <memory>

#include <wx/string.h>

class CDesignFileSymbol;
class CDrawingObject;
class CLibraryStoreName;

// The placement tool (a placed symbol) for a library name; its definition
// joins the sheet's symbol table. Null when the symbol cannot be read or the
// table is full.
std::unique_ptr<CDrawingObject> MakePlacementTool(CTavrinDoc& sheet, const CLibraryStoreName& name);
// Copies, bound to the sheet and not in its list, of the drawing of the first
// part (without hidden power pins) of the name's symbol.
CTavrinDoc::ObjectVector CopyLibraryDrawing(CTavrinDoc& sheet, const CLibraryStoreName& name);
// A definition built for the sheet from the first open library holding the
// name (compared without regard to case; the definition takes the element's
// first name), or null.
std::unique_ptr<CDesignFileSymbol> FindLibrarySymbol(CTavrinDoc* sheet, const wxString& libraryName);
