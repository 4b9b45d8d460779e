#pragma once
// The sheet that holds the inside of a hierarchical symbol: its name and root
// element are fixed, and a library symbol placed on it comes as loose copies of
// its drawing.
#include "objects/TavrinDoc.h"

class CTavrinHierarchicalDoc : public CTavrinDoc {
public:
    explicit CTavrinHierarchicalDoc(CSheetOwner* owner);

    wxString GetSheetName() const override;
    void SetSheetName(const wxString& name) override;
    bool IsHierarchicalSymbol() const override;
    wxString GetRootTag() const override;
    void PlaceSymbol(const CLibraryStoreName& name) override;
    void ExplodeSelectedSymbols() override;
    // The older spelling of the root, accepted when reading.
    virtual wxString GetOldRootTag() const;

protected:
    void ExplodeSymbols();
};
