#pragma once
// Library elements for the symbol tests: names, a two-object drawing as a
// library stores it, and set-up of the symbol families the drawings need.
#include <string>
#include <vector>

#include "objects/ObjectFactory.h"
#include "objects/WiringTestSupport.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/DrawMethod.h"
#include "symbols/DrawPin.h"
#include "MemoryLibraryStore.h"
#include "symbols/LibraryStore.h"
#include "symbols/LibraryStoreNameSet.h"
#include "symbols/SymbolLibrary.h"

namespace library_test {

// The symbol families and the definitions' access to drawing objects, as the
// program sets them up at start.
inline void InstallSymbolFamilies()
{
    RegisterPinObjects(CObjectFactory::Get());
    RegisterMethodObjects(CObjectFactory::Get());
    RegisterSymbolLibrary(CObjectFactory::Get());
}

// A library drawing: a pin whose connection point is at (-50, -20) pointing
// right, and a rectangle from (-40, -40) to (0, 0) (points in millimetres,
// 5 design units each).
inline const std::string kPinAndRectDrawing =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Tavro>\n"
    "<PIN pos='-10.00000,-4.00000' which='0' elec='0' direction='3' part='0' number='1' show='3' length='10' "
    "number_pos='0' centre_name='0'>IN</PIN>\n"
    "<RECTANGLE a='-8.00000,-8.00000' b='0.00000,0.00000' style='0' fill='0'/>\n"
    "</Tavro>\n";

inline std::vector<BYTE> BytesOf(const std::string& text) { return std::vector<BYTE>(text.begin(), text.end()); }

inline CSymbolField Field(const char* name, const char* value, const char* def, int ft)
{
    CSymbolField field;
    field.NAME = wxString::FromUTF8(name);
    field.VALUE = wxString::FromUTF8(value);
    field.DEFAULT = wxString::FromUTF8(def);
    field.FT = ft;
    return field;
}

inline CLibraryStoreName Name(const char* name, const char* description, const char* reference = "U?",
                              std::vector<CSymbolField> attributes = {})
{
    CLibraryStoreName entry;
    entry.m_name = wxString::FromUTF8(name);
    entry.m_description = wxString::FromUTF8(description);
    entry.m_reference = wxString::FromUTF8(reference);
    entry.m_attributes = std::move(attributes);
    return entry;
}

// An element with the names, not in any store yet.
inline CLibraryStoreNameSet Element(std::vector<CLibraryStoreName> names, int ppp = 1, int orientation = 0)
{
    CLibraryStoreNameSet set;
    set.SetEntries(std::move(names));
    set.PPP = static_cast<BYTE>(ppp);
    set.ORIENTATION = orientation;
    return set;
}

using wiring_test::KindsOf;

}  // namespace library_test
