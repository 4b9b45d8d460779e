#include "netlist/Annotation.h"

#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "symbols/DrawMethod.h"

#include <algorithm>
#include <unordered_map>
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

bool Selected(const Run& run, const CSymbolReference& reference)
{
    switch (run.scope) {
    case CAnnotateSettings::SCOPE_ALL:
        return true;
    case CAnnotateSettings::SCOPE_UNNUMBERED:
        return !reference.IsAssigned();
    default:
        return reference.definition && reference.definition->m_reference == run.prefix;
    }
}

// The sheets a run numbers: every sheet, or the design's current one.
std::vector<CTavrinDoc*> SheetsOfRun(CTavrinMultiDoc& design, const Run& run)
{
    std::vector<CTavrinDoc*> sheets;
    if (run.allSheets)
        sheets = design.GetSheets();
    else if (CTavrinDoc* current = design.GetSheet(design.GetCurrentIndex()))
        sheets.push_back(current);
    return sheets;
}

// What a run does to one selected symbol in one pass: it is recorded and
// repainted, and in pass 1 its number may go, in pass 2 it takes a number.
struct AnnotationStep {
    CTavrinDoc* sheet = nullptr;
    CDrawMethod* symbol = nullptr;
    bool reset = false;
    bool number = false;
    CSymbolReference::Choice choice;
};

// The two passes worked out on the references of the run's sheets (the ones
// the numbering rule looks at), nothing changed yet: the steps in order, or
// the prefix that ran out of numbers.
struct AnnotationPlan {
    CAnnotationOutcome outcome;
    std::vector<AnnotationStep> steps;
};

AnnotationPlan PlanPasses(const std::vector<CTavrinDoc*>& sheets, const Run& run)
{
    std::vector<CSymbolReference> references;
    std::unordered_map<const CDrawMethod*, std::size_t> at;
    for (CTavrinDoc* sheet : sheets)
        for (CDrawingObject* object : sheet->GetObjects())
            if (auto* symbol = object->GetKind() == KIND_SYMBOL || object->GetKind() == KIND_HIERARCHICAL_SYMBOL
                                   ? dynamic_cast<CDrawMethod*>(object)
                                   : nullptr) {
                at.emplace(symbol, references.size());
                references.push_back(symbol->GetReferenceState());
            }

    AnnotationPlan plan;
    for (int pass = 1; pass <= 2; ++pass) {
        for (CTavrinDoc* sheet : sheets) {
            for (CDrawMethod* symbol : SymbolsInOrder(*sheet)) {
                if (symbol->IsUndefined()) {
                    plan.outcome.missing = true;
                    continue;
                }
                const std::size_t self = at.at(symbol);
                CSymbolReference& reference = references[self];
                if (!Selected(run, reference))
                    continue;
                AnnotationStep step;
                step.sheet = sheet;
                step.symbol = symbol;
                if (pass == 1) {
                    step.reset = run.reset == 2 || (run.reset == 1 && reference.IsAssigned() &&
                                                    reference.Number() >= run.resetFrom);
                    if (step.reset)
                        reference.Reset();
                } else if (run.assign) {
                    step.number = true;
                    step.choice = CSymbolReference::Next(references, self, run.start);
                    if (!step.choice.found) {
                        plan.outcome.exhausted = reference.definition ? reference.definition->m_reference : wxString();
                        if (plan.outcome.exhausted.empty())
                            plan.outcome.exhausted = wxS("?");
                        plan.steps.clear();
                        return plan;
                    }
                    reference.Take(step.choice);
                }
                plan.steps.push_back(step);
            }
        }
    }
    return plan;
}

CAnnotationOutcome RunPasses(CTavrinMultiDoc& design, const Run& run)
{
    const std::vector<CTavrinDoc*> sheets = SheetsOfRun(design, run);
    const AnnotationPlan plan = PlanPasses(sheets, run);
    if (!plan.outcome.Done())
        return plan.outcome;

    // What numbering may change in each symbol: its reference and its part.
    std::vector<std::pair<wxString, int>> before;
    for (CTavrinDoc* sheet : sheets)
        for (CDrawingObject* object : sheet->GetObjects())
            if (auto* symbol = object->GetKind() == KIND_SYMBOL || object->GetKind() == KIND_HIERARCHICAL_SYMBOL
                                   ? dynamic_cast<CDrawMethod*>(object)
                                   : nullptr)
                before.emplace_back(symbol->GetFieldText(0), symbol->GetPart());

    for (CTavrinDoc* sheet : sheets)
        sheet->SetNewUndoLevel();
    for (const AnnotationStep& step : plan.steps) {
        step.sheet->MarkChangeForUndo(step.symbol);
        step.symbol->Invalidate(1);
        if (step.reset)
            step.symbol->ResetReference();
        if (step.number)
            step.symbol->TakeReference(step.choice);
        step.symbol->Invalidate(1);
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
        // Each sheet knows itself changed by its undo records.
        if (changed)
            current->SetModifiedFlag(true);
        else
            current->UpdateFrameTitles();
    }
    return plan.outcome;
}

Run RunOfSettings(const CAnnotateSettings& settings)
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
    return run;
}

}  // namespace

CAnnotationOutcome Annotate(CTavrinMultiDoc& design, const CAnnotateSettings& settings)
{
    return RunPasses(design, RunOfSettings(settings));
}

CAnnotationOutcome NumberElements(CTavrinMultiDoc& design)
{
    return RunPasses(design, Run{});
}

CAnnotationOutcome NumberSymbols(CTavrinMultiDoc& design)
{
    // Recorded like the other numberings: the analysis that asks for it
    // makes it one step with the values its dialog keeps.
    Run run;
    run.reset = 2;
    return RunPasses(design, run);
}

CAnnotationOutcome PlanAnnotation(CTavrinMultiDoc& design, const CAnnotateSettings& settings)
{
    const Run run = RunOfSettings(settings);
    return PlanPasses(SheetsOfRun(design, run), run).outcome;
}

int LargestStartNumber(CTavrinMultiDoc& design, const CAnnotateSettings& settings)
{
    CAnnotateSettings from = settings;
    from.numbering = CAnnotateSettings::NUMBERING_FROM_START;
    const auto fits = [&](int start) {
        from.startNumber = start;
        return PlanAnnotation(design, from).Done();
    };
    // A higher start never gives lower numbers: the largest that fits is
    // found by halving.
    if (!fits(0))
        return -1;
    int low = 0;
    int high = CDrawMethod::kMaxReferenceNumber;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}
