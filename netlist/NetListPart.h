#pragma once
// One part handed to the template queries of a built net list: the placed
// symbol, where it stands, its designator and its pins. Pin numbers and names
// are found ignoring letter case (pin 1A as 1a, VCC as Vcc).
#include <wx/string.h>

#include <map>

class CDrawMethod;

struct CNoCaseLess {
    bool operator()(const wxString& a, const wxString& b) const { return a.CmpNoCase(b) < 0; }
};

struct CNetListPart {
    CNetListPart(int instance, int sheet, CDrawMethod* symbol) : instance(instance), symbol(symbol), sheet(sheet) {}

    int instance = 0;
    wxString designator;
    CDrawMethod* symbol = nullptr;  // not owned
    int sheet = 0;
    // Pin number -> global net number, one per connected pin.
    std::map<wxString, int, CNoCaseLess> pinNets;
    // Pin name -> pin number, one per pin object.
    std::map<wxString, wxString, CNoCaseLess> pinNumbers;
};
