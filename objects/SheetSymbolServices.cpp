/*
 * Reaches the symbol services installed through the generic installed-service holder, and gives
 * default answers that need no symbol library: placing a library symbol or copying its drawing
 * stops a debug build through the assert and otherwise yields nothing, a placed drawing copies as
 * empty, and replacing a symbol id does nothing.
 */
#include "objects/SheetSymbolServices.h"

#include "platform/InstalledService.h"

#include "objects/DrawingObject.h"

#include <cassert>

namespace {
using InstalledSymbolServices = CInstalledService<CSheetSymbolServices>;
}

CSheetSymbolServices& CSheetSymbolServices::Get() { return InstalledSymbolServices::Get(); }

CSheetSymbolServices* CSheetSymbolServices::Install(CSheetSymbolServices* services)
{
    return InstalledSymbolServices::Install(services);
}

std::unique_ptr<CDrawingObject> CSheetSymbolServices::MakePlacementTool(CTavrinDoc&, const CLibraryStoreName&)
{
    // The negated string literal is always false, so this assert always fires when asserts are
    // enabled; release builds return null.
    assert(!"placing a library symbol needs the symbol library");
    return nullptr;
}

CTavrinDoc::ObjectVector CSheetSymbolServices::CopyLibraryDrawing(CTavrinDoc&, const CLibraryStoreName&)
{
    assert(!"copying a library drawing needs the symbol library");
    return {};
}

CTavrinDoc::ObjectVector CSheetSymbolServices::CopyPlacedDrawing(CTavrinDoc&, CDrawingObject&) { return {}; }

void CSheetSymbolServices::ReplaceSymbolId(CDrawingObject&, short, short, bool) {}
