#pragma once
// One name of a library element as the chooser, the library window, the replace
// dialog and the placing code get it: the record plus where it came from (owner
// set and index). Its LoadSymbol turns it into a sheet's symbol definition.
#include <memory>

#include <wx/string.h>

#include "symbols/DesignFileSymbol.h"

class CLibraryStoreNameSet;
class CTavrinDoc;

class CLibraryStoreName : public CSymbolRecord {
public:
    CLibraryStoreName() = default;
    explicit CLibraryStoreName(const CSymbolRecord& record) : CSymbolRecord(record) {}

    // The set the name was last handed out by, and its position there. Valid
    // only while that set and its list of names are unchanged.
    CLibraryStoreNameSet* GetOwner() const { return m_owner; }
    int GetIndex() const { return m_index; }

    // A definition made for the sheet from this name (the owner's
    // MakeDefinition for the index); null without an owner or when the drawing
    // cannot be had.
    std::unique_ptr<CDesignFileSymbol> LoadSymbol(CTavrinDoc* sheet) const;

    // The chooser's filter test: the lower-cased filter occurs in the
    // lower-cased name or description. An empty filter matches every name.
    bool Matches(const wxString& filter) const;
    // Matches with a filter already lower-cased (a filter tested against many
    // names is lower-cased once).
    bool MatchesLowered(const wxString& lowFilter) const;

private:
    friend class CLibraryStoreNameSet;

    CLibraryStoreNameSet* m_owner = nullptr;
    int m_index = 0;
};
