#pragma once
// What a sheet needs of the symbol library: placed symbols and symbol
// definitions live above this library, so placing a library symbol, copying
// a library or placed drawing into a sheet and switching placed symbols to
// another definition go through this interface. The symbol library installs
// its implementation once, from RegisterSymbolLibrary; tests install fakes
// through the same setter for the length of a test.
//
// Until then the defaults answer: a sheet without the symbol library holds no
// placed symbols, so copying a placed drawing gives nothing and replacing a
// symbol id changes nothing. Library names only exist with the symbol
// library, so placing one or copying its drawing without it is a programming
// error (a debug build stops there) and otherwise gives nothing.
#include "objects/TavrinDoc.h"

#include <memory>

class CDrawingObject;
class CLibraryStoreName;

class CSheetSymbolServices {
public:
    virtual ~CSheetSymbolServices() = default;

    // The placement tool (a placed symbol) for a library name; its definition
    // is added to the sheet's symbol table. Null on failure.
    virtual std::unique_ptr<CDrawingObject> MakePlacementTool(CTavrinDoc& sheet, const CLibraryStoreName& name);
    // Copies, made for the sheet, of the drawing of the first part (without
    // hidden power pins) of the library name's symbol.
    virtual CTavrinDoc::ObjectVector CopyLibraryDrawing(CTavrinDoc& sheet, const CLibraryStoreName& name);
    // Copies of the drawing of the part a placed symbol (kind 50) shows, made
    // for the sheet and placed where the instance shows them; nothing for any
    // other object.
    virtual CTavrinDoc::ObjectVector CopyPlacedDrawing(CTavrinDoc& sheet, CDrawingObject& placedSymbol);
    // A placed symbol (kind 50) changes its symbol id (only instances of the
    // old id; keeping field values when asked); any other object stays.
    virtual void ReplaceSymbolId(CDrawingObject& placedSymbol, short oldId, short newId, bool keepFields);

    // The installed services (the defaults when none is).
    static CSheetSymbolServices& Get();
    // Installs services (not owned; null: the defaults); returns the previous.
    static CSheetSymbolServices* Install(CSheetSymbolServices* services);
};
