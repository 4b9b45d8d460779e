/*
 * Lets the file button of a sub-circuit symbol choose its design as one undoable step, and
 * refreshes the panel only when a file was actually chosen.
 */
#include "app/panels/EditDlgHierarchicalEdit.h"

#include "objects/PropertyChange.h"
#include "symbols/DrawHierarchicalSymbol.h"

void CEditDlgHierarchicalEdit::ChooseFile()
{
    auto* symbol = dynamic_cast<CDrawHierarchicalSymbol*>(GetObject());
    if (!symbol)
        return;
    bool chosen = false;
    ChangeAsOneStep([&] { chosen = symbol->ChooseFile(); });
    // If the choice was cancelled, nothing else happens: the list stays as it was and no change is
    // marked.
    if (!chosen)
        return;
    FillParameterList();
    symbol->Invalidate(1);
    MarkPropertyChanged(*symbol);
}
