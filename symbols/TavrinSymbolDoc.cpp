/*
 * Implements the symbol sheet's part handling: switching the current part, optionally copying the
 * old part's pins into an empty part, counting parts from pin numbers, and dropping parts. PinsOf
 * rescans the sheet's objects on every call, so each method sees the drawing as it is now. Pin
 * copies and removals start a new undo level, and SetPartCount records the current part beside the
 * objects so undo and redo restore it.
 */
#include "symbols/TavrinSymbolDoc.h"

#include <algorithm>
#include <vector>

#include "objects/DrawEditItem.h"
#include "symbols/DrawPin.h"

namespace {

// Keeps an object only when its kind is KIND_PIN and it really casts to CDrawPin; every other
// object is skipped.
std::vector<CDrawPin*> PinsOf(const CTavrinDoc& sheet)
{
    std::vector<CDrawPin*> pins;
    for (CDrawingObject* object : sheet.GetObjects())
        if (object->GetKind() == KIND_PIN)
            if (auto* pin = dynamic_cast<CDrawPin*>(object))
                pins.push_back(pin);
    return pins;
}

}  // namespace

CTavrinSymbolDoc::CTavrinSymbolDoc(CSheetOwner* owner) : CTavrinDoc(owner) {}

CTavrinSymbolDoc::~CTavrinSymbolDoc() = default;

void CTavrinSymbolDoc::PlaceSymbol(const CLibraryStoreName& name) { PlaceSymbolAsDrawing(name); }

void CTavrinSymbolDoc::SetCurrentPart(int part, const std::function<bool()>& askCopyPins)
{
    const int old = m_currentPart;
    SelectTool(std::make_unique<CDrawEditItem>(this));
    m_currentPart = part;

    const std::vector<CDrawPin*> pins = PinsOf(*this);
    const auto ofPart = [&](int p) {
        return std::any_of(pins.begin(), pins.end(), [p](const CDrawPin* pin) { return pin->GetPart() == p; });
    };
    // Asks only on a real change from a part with pins to one without. For example, leaving part 0
    // with two pins for an empty part 1 asks, and Yes adds two copies set to part 1. The question
    // is evaluated last, so it is never shown otherwise.
    if (part != old && ofPart(old) && !ofPart(part) && askCopyPins && askCopyPins()) {
        // One step to undo: the copies of every pin of the old part.
        SetNewUndoLevel();
        for (CDrawPin* pin : pins) {
            if (pin->GetPart() != old)
                continue;
            std::unique_ptr<CDrawingObject> copy = pin->Copy();
            if (auto* copied = dynamic_cast<CDrawPin*>(copy.get())) {
                copied->SetPart(part);
                Add(std::move(copy));
            }
        }
    }
    RedrawAllViews();
}

void CTavrinSymbolDoc::SetDrawingOfPart(bool ofOnePart, int part)
{
    m_ofOnePart = ofOnePart;
    m_currentPart = part;
}

int CTavrinSymbolDoc::CountParts() const
{
    int largest = 0;
    for (const CDrawPin* pin : PinsOf(*this))
        largest = std::max(largest, pin->GetPart());
    // Without pins largest stays 0, giving 1 part; pins of parts 0 and 2 give 3.
    return largest + 1;
}

void CTavrinSymbolDoc::SetPartCount(int count, std::function<void(bool undoing)> restoreCount)
{
    const int currentBefore = m_currentPart;
    // Count 2 with current part 3 moves to part 1; count 0 leaves part 0.
    if (m_currentPart >= count)
        m_currentPart = std::max(count - 1, 0);
    // Run on undo and redo: undo restores the part that was current before the call, redo clamps
    // it again; then the caller's restore keeps its own count in step.
    auto besidePins = [this, count, currentBefore, restore = std::move(restoreCount)](bool undoing) {
        if (undoing)
            m_currentPart = currentBefore;
        else if (m_currentPart >= count)
            m_currentPart = std::max(count - 1, 0);
        if (restore)
            restore(undoing);
    };
    std::vector<CDrawPin*> dropped;
    for (CDrawPin* pin : PinsOf(*this))
        if (pin->GetPart() >= count)
            dropped.push_back(pin);
    // A count that takes no pin is still a step: an undo after it would
    // otherwise take back the edit before it.
    if (dropped.empty()) {
        RecordStepBesideObjects(std::move(besidePins));
        return;
    }
    // One undo level holds every removed pin together with the count record.
    SetNewUndoLevel();
    for (CDrawPin* pin : dropped)
        RemoveObject(pin);
    RecordBesideObjects(std::move(besidePins));
}
