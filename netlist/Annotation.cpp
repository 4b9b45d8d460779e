#include "netlist/Annotation.h"

#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "symbols/DrawMethod.h"

#include <algorithm>
#include <vector>

bool CompareSymbolPositions(const CDrawingObject* a, const CDrawingObject* b)
{
    const double ay = (a->a.y + a->b.y) / 2, by = (b->a.y + b->b.y) / 2;
    if (ay != by)
        return ay < by;
    return (a->a.x + a->b.x) / 2 < (b->a.x + b->b.x) / 2;
}

namespace {

// How one of the three annotation commands runs its two passes.
struct Run {
    bool undo = true;
    bool allSheets = true;
    int scope = CAnnotateSettings::SCOPE_UNNUMBERED;
    wxString prefix;  // of SCOPE_PREFIX
    // Pass 1: 0 removes nothing, 1 removes numbers (those at or above
    // resetFrom), 2 resets every selected symbol's text to its prefix.
    int reset = 0;
    int resetFrom = 0;
    bool assign = true;  // pass 2 numbers the selected symbols
    int start = 1;
};

// The symbols of a sheet in numbering order.
std::vector<CDrawMethod*> SymbolsInOrder(CTavrinDoc& sheet)
{
    std::vector<CDrawMethod*> symbols;
    for (CDrawingObject* object : sheet.GetObjects()) {
        const int kind = object->GetKind();
        if (kind != KIND_SYMBOL && kind != KIND_HIERARCHICAL_SYMBOL)
            continue;
        if (auto* symbol = dynamic_cast<CDrawMethod*>(object))
            symbols.push_back(symbol);
    }
    // Equal centres keep their list order.
    std::stable_sort(symbols.begin(), symbols.end(),
                     [](const CDrawMethod* x, const CDrawMethod* y) { return CompareSymbolPositions(x, y); });
    return symbols;
}

bool Selected(const Run& run, const CDrawMethod& symbol)
{
    switch (run.scope) {
    case CAnnotateSettings::SCOPE_ALL:
        return true;
    case CAnnotateSettings::SCOPE_UNNUMBERED:
        return !symbol.IsReferenceAssigned();
    default: {
        const CDesignFileSymbol* definition = symbol.GetSymbol();
        return definition && definition->m_reference == run.prefix;
    }
    }
}

bool RunPasses(CTavrinMultiDoc& design, const Run& run)
{
    std::vector<CTavrinDoc*> sheets;
    if (run.allSheets)
        sheets = design.GetSheets();
    else if (CTavrinDoc* current = design.GetSheet(design.GetCurrentIndex()))
        sheets.push_back(current);

    // What numbering may change in each symbol: its reference and its part.
    std::vector<std::pair<wxString, int>> before;
    for (CTavrinDoc* sheet : sheets)
        for (CDrawingObject* object : sheet->GetObjects())
            if (auto* symbol = object->GetKind() == KIND_SYMBOL || object->GetKind() == KIND_HIERARCHICAL_SYMBOL
                                   ? dynamic_cast<CDrawMethod*>(object)
                                   : nullptr)
                before.emplace_back(symbol->GetFieldText(0), symbol->GetPart());

    bool missing = false;
    for (int pass = 1; pass <= 2; ++pass) {
        for (CTavrinDoc* sheet : sheets) {
            if (pass == 1 && run.undo)
                sheet->SetNewUndoLevel();
            for (CDrawMethod* symbol : SymbolsInOrder(*sheet)) {
                if (symbol->IsUndefined()) {
                    missing = true;
                    continue;
                }
                if (!Selected(run, *symbol))
                    continue;
                if (run.undo)
                    sheet->MarkChangeForUndo(symbol);
                symbol->Invalidate(1);
                if (pass == 1) {
                    if (run.reset == 2)
                        symbol->ResetReference();
                    else if (run.reset == 1 && symbol->IsReferenceAssigned() &&
                             symbol->GetReferenceNumber() >= run.resetFrom)
                        symbol->ResetReference();
                } else if (run.assign) {
                    symbol->AssignNextReference(run.start, run.allSheets);
                }
                symbol->Invalidate(1);
            }
        }
    }
    // Numbers given again as they were leave the sheets as they were, and
    // the connectivity built for them holds.
    std::size_t i = 0;
    bool changed = false;
    for (CTavrinDoc* sheet : sheets)
        for (CDrawingObject* object : sheet->GetObjects())
            if (auto* symbol = object->GetKind() == KIND_SYMBOL || object->GetKind() == KIND_HIERARCHICAL_SYMBOL
                                   ? dynamic_cast<CDrawMethod*>(object)
                                   : nullptr)
                changed = changed || i >= before.size() ||
                          before[i++] != std::make_pair(symbol->GetFieldText(0), symbol->GetPart());
    if (CTavrinDoc* current = design.GetSheet(design.GetCurrentIndex())) {
        // A sheet knows itself changed by its undo records; the numbering
        // before an analysis leaves none, so the design itself is marked.
        if (changed && !run.undo)
            design.Modify(true);
        if (changed)
            current->SetModifiedFlag(true);
        else
            current->UpdateFrameTitles();
    }
    return missing;
}

}  // namespace

bool Annotate(CTavrinMultiDoc& design, const CAnnotateSettings& settings)
{
    Run run;
    run.allSheets = settings.allSheets;
    run.scope = settings.scope;
    run.prefix = settings.designator;
    run.reset = 1;
    const bool fromStart = settings.numbering == CAnnotateSettings::NUMBERING_FROM_START;
    run.resetFrom = fromStart ? settings.startNumber : 0;
    run.assign = settings.action == CAnnotateSettings::ACTION_NUMBER;
    run.start = fromStart ? settings.startNumber : 1;
    return RunPasses(design, run);
}

bool NumberElements(CTavrinMultiDoc& design)
{
    return RunPasses(design, Run{});
}

bool NumberSymbols(CTavrinMultiDoc& design)
{
    Run run;
    run.undo = false;
    run.reset = 2;
    return RunPasses(design, run);
}
