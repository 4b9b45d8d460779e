#include "symbols/SymbolLibrary.h"

#include "objects/ObjectFactory.h"
#include "symbols/DrawHierarchicalSymbol.h"
#include "symbols/DrawMethod.h"
#include "symbols/DrawPin.h"
#include "symbols/MethodSheetServices.h"
#include "symbols/SymbolDrawingSupport.h"
#include "symbols/SymbolPlacement.h"

void RegisterSymbolLibrary(CObjectFactory& factory)
{
    // The factory refuses a second registration of a name, so the families
    // may be registered again harmlessly; the services are set once.
    RegisterPinObjects(factory);
    RegisterMethodObjects(factory);
    RegisterHierarchicalSymbolObjects(factory);
    static const bool installed = [] {
        InstallSymbolDrawingSupport();
        InstallMethodSheetServices();
        InstallSymbolPlacementServices();
        return true;
    }();
    (void)installed;
}
