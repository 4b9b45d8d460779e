#include "objects/SheetSymbolServices.h"

#include "objects/DrawingObject.h"

#include <cassert>

namespace {

CSheetSymbolServices*& Installed()
{
    static CSheetSymbolServices* services = nullptr;
    return services;
}

}  // namespace

CSheetSymbolServices& CSheetSymbolServices::Get()
{
    static CSheetSymbolServices defaults;
    CSheetSymbolServices* services = Installed();
    return services ? *services : defaults;
}

CSheetSymbolServices* CSheetSymbolServices::Install(CSheetSymbolServices* services)
{
    CSheetSymbolServices* previous = Installed();
    Installed() = services;
    return previous;
}

std::unique_ptr<CDrawingObject> CSheetSymbolServices::MakePlacementTool(CTavrinDoc&, const CLibraryStoreName&)
{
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
