#include "symbols/SymbolPlacement.h"

#include <memory>

#include "objects/TavrinDoc.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/DrawMethod.h"
#include "symbols/LibraryStoreNameSet.h"
#include "symbols/ListOfSymbols.h"
#include "symbols/OpenLibraries.h"

namespace {

// A copy of the object for the sheet, not in any sheet's list.
std::unique_ptr<CDrawingObject> CopyForSheet(const CDrawingObject& object, CTavrinDoc& sheet)
{
    std::unique_ptr<CDrawingObject> copy = object.Copy();
    if (copy)
        copy->SetSheet(&sheet);
    return copy;
}

}  // namespace

std::unique_ptr<CDrawingObject> MakePlacementTool(CTavrinDoc& sheet, const CLibraryStoreName& name)
{
    std::unique_ptr<CDesignFileSymbol> definition = name.LoadSymbol(&sheet);
    if (!definition)
        return nullptr;
    // The table takes the definition; an equal one already there is reused. A
    // full table deletes it and has no id to give: nothing is placed then.
    const short id = ListOfSymbols::AddSymbol(sheet.GetOptions(), definition.release(), -1);
    if (id < 0)
        return nullptr;
    // Read after LoadSymbol, which may have given the set its stored orientation.
    return std::make_unique<CDrawMethod>(&sheet, id, name.GetOwner()->ORIENTATION);
}

CTavrinDoc::ObjectVector CopyLibraryDrawing(CTavrinDoc& sheet, const CLibraryStoreName& name)
{
    CTavrinDoc::ObjectVector copies;
    std::unique_ptr<CDesignFileSymbol> definition = name.LoadSymbol(&sheet);
    if (!definition)
        return copies;
    SymbolDrawingView drawing;
    definition->GetPartDrawing(0, false, drawing);
    for (CDrawingObject* object : drawing)
        if (auto copy = CopyForSheet(*object, sheet))
            copies.push_back(std::move(copy));
    return copies;
}

std::unique_ptr<CDesignFileSymbol> FindLibrarySymbol(CTavrinDoc* sheet, const wxString& libraryName)
{
    CLibraryStoreNameSet* element = FindNameSetInOpenLibraries(libraryName);
    if (!element)
        return nullptr;
    // The element's first name, which need not be the one searched for.
    return element->MakeDefinition(sheet, 0);
}

