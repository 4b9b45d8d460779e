#include "symbols/SymbolLibrary.h"

#include "model/DesignOptions.h"
#include "objects/ObjectFactory.h"
#include "symbols/DrawHierarchicalSymbol.h"
#include "symbols/DrawMethod.h"
#include "symbols/DrawPin.h"
#include "symbols/ListOfSymbols.h"
#include "symbols/MethodSheetServices.h"
#include "symbols/SymbolPlacement.h"

void RegisterSymbolLibrary(CObjectFactory& factory)
{
    // The factory refuses a second registration of a name, so the families
    // may be registered again harmlessly; the services are set once.
    RegisterPinObjects(factory);
    RegisterMethodObjects(factory);
    RegisterHierarchicalSymbolObjects(factory);
    static const bool installed = [] {
        CDesignOptions::SetSymbolTableFactory(&ListOfSymbols::MakeTable);
        InstallMethodSheetServices();
        InstallSymbolPlacementServices();
        return true;
    }();
    (void)installed;
}
