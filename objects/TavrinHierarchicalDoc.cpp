#include "objects/TavrinHierarchicalDoc.h"

#include "objects/DrawingObject.h"
#include "objects/SheetSymbolServices.h"

CTavrinHierarchicalDoc::CTavrinHierarchicalDoc(CSheetOwner* owner) : CTavrinDoc(owner) {}

wxString CTavrinHierarchicalDoc::GetSheetName() const { return wxS("Hierarchical Symbol"); }
void CTavrinHierarchicalDoc::SetSheetName(const wxString&) {}
bool CTavrinHierarchicalDoc::IsHierarchicalSymbol() const { return true; }
wxString CTavrinHierarchicalDoc::GetRootTag() const { return wxS("HierarchicalSymbol"); }
wxString CTavrinHierarchicalDoc::GetOldRootTag() const { return wxS("HierachicalSymbol"); }

void CTavrinHierarchicalDoc::PlaceSymbol(const CLibraryStoreName& name) { PlaceSymbolAsDrawing(name); }

void CTavrinHierarchicalDoc::ExplodeSelectedSymbols() { ExplodeSymbols(); }

void CTavrinHierarchicalDoc::ExplodeSymbols()
{
    CSheetSymbolServices& symbolLibrary = CSheetSymbolServices::Get();
    // Collected first: the copies join the list while it is being changed.
    std::vector<CDrawingObject*> symbols;
    for (CDrawingObject* object : GetObjects())
        if (object->GetKind() == KIND_SYMBOL && IsSelected(object))
            symbols.push_back(object);
    for (CDrawingObject* symbol : symbols) {
        ObjectVector copies = symbolLibrary.CopyPlacedDrawing(*this, *symbol);
        Deselect(symbol);
        RemoveObject(symbol);
        // The copies come placed where the instance showed them (turned,
        // mirrored and moved), so the exploded drawing does not jump.
        for (auto& copy : copies)
            Select(Add(std::move(copy)));
    }
}
