#include "app/panels/EditDlgHierarchicalEdit.h"

#include "objects/PropertyChange.h"
#include "symbols/DrawHierarchicalSymbol.h"

void CEditDlgHierarchicalEdit::ChooseFile()
{
    auto* symbol = dynamic_cast<CDrawHierarchicalSymbol*>(GetObject());
    if (!symbol || !symbol->ChooseFile())
        return;
    FillParameterList();
    symbol->Invalidate(1);
    MarkPropertyChanged(*symbol);
}
