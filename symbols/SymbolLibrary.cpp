/*
 * Registers the pin, method and hierarchical-symbol object families with the given factory on each
 * call, and on the first call only installs the sheet services and the design options' symbol
 * table factory. The services object forwards sheets' requests to the placement and copy
 * functions, acting on a placed object only when it is a CDrawMethod.
 */
#include "symbols/SymbolLibrary.h"

#include "model/DesignOptions.h"
#include "objects/ObjectFactory.h"
#include "objects/SheetSymbolServices.h"
#include "symbols/DrawHierarchicalSymbol.h"
#include "symbols/DrawMethod.h"
#include "symbols/DrawPin.h"
#include "symbols/ListOfSymbols.h"
#include "symbols/MethodSheetServices.h"
#include "symbols/SymbolPlacement.h"

namespace {

// What sheets ask of this library.
class CSymbolLibrarySheetServices final : public CSheetSymbolServices {
public:
    std::unique_ptr<CDrawingObject> MakePlacementTool(CTavrinDoc& sheet, const CLibraryStoreName& name) override
    {
        return ::MakePlacementTool(sheet, name);
    }
    CTavrinDoc::ObjectVector CopyLibraryDrawing(CTavrinDoc& sheet, const CLibraryStoreName& name) override
    {
        return ::CopyLibraryDrawing(sheet, name);
    }
    CTavrinDoc::ObjectVector CopyPlacedDrawing(CTavrinDoc& sheet, CDrawingObject& placedSymbol) override
    {
        auto* symbol = dynamic_cast<CDrawMethod*>(&placedSymbol);
        // A placed object of another kind gives an empty vector rather than an error.
        return symbol ? ::CopyPlacedDrawing(sheet, *symbol) : CTavrinDoc::ObjectVector();
    }
    void ReplaceSymbolId(CDrawingObject& placedSymbol, short oldId, short newId, bool keepFields) override
    {
        if (auto* symbol = dynamic_cast<CDrawMethod*>(&placedSymbol))
            symbol->ChangeSymbol(oldId, newId, keepFields);
    }
};

}  // namespace

void RegisterSymbolLibrary(CObjectFactory& factory)
{
    // The factory refuses a second registration of a name, so the families
    // may be registered again harmlessly; the services are set once.
    RegisterPinObjects(factory);
    RegisterMethodObjects(factory);
    RegisterHierarchicalSymbolObjects(factory);
    // The static's initializer runs its lambda once, on the first call, so later calls skip
    // installation; the services object is a function-local static, so the installed pointer stays
    // valid for the program's life.
    static const bool installed = [] {
        static CSymbolLibrarySheetServices sheetServices;
        CDesignOptions::SetSymbolTableFactory(&ListOfSymbols::MakeTable);
        CSheetSymbolServices::Install(&sheetServices);
        return true;
    }();
    (void)installed;
}
