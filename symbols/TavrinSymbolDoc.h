#pragma once
// A sheet of a symbol being edited (CTavrinMultiSymbolDoc): it knows which
// part of the package is current and gives new pins that part. A drawing
// shared by the parts shows only the current part's pins; the drawing of one
// part (one drawing per part) shows every pin it holds, as that part placed
// on a design does, whatever part a pin names. Placing a library symbol on it
// inserts copies of the symbol's objects, to be edited as part of the
// drawing.
#include <functional>

#include "objects/TavrinDoc.h"

class CTavrinSymbolDoc final : public CTavrinDoc {
public:
    // Current part 0 (part A), shared by the parts.
    explicit CTavrinSymbolDoc(CSheetOwner* owner);
    ~CTavrinSymbolDoc() override;

    bool IsSymbolSheet() const override { return true; }
    int GetCurrentPart() const override { return m_currentPart; }
    void PlaceSymbol(const CLibraryStoreName& name) override;

    // Makes the part current (with the edit tool). When the sheet has pins of
    // the part that was current but none of this one, askCopyPins is asked
    // (message 1012); on true every pin of the old part is copied into the new
    // one. Without a question nothing is copied. The views repaint.
    void SetCurrentPart(int part, const std::function<bool()>& askCopyPins = {});
    // The sheet becomes the drawing of that part alone (ofOnePart) or the
    // drawing the parts share, its current part `part` either way.
    void SetDrawingOfPart(bool ofOnePart, int part);
    bool IsDrawingOfOnePart() const { return m_ofOnePart; }
    // Whether a pin of the part shows on the sheet.
    bool ShowsPinsOf(int part) const { return m_ofOnePart || part == m_currentPart; }
    // 1 + the largest part of the sheet's pins (1 without pins).
    int CountParts() const;
    // Sets the package to count parts: the pins of the parts dropped are
    // deleted, and the current part falls to the last part kept. One undo
    // step, also when no pin goes, which also calls restoreCount (true:
    // undone, false: redone), so that the count kept elsewhere follows.
    void SetPartCount(int count, std::function<void(bool undoing)> restoreCount = {});

private:
    int m_currentPart = 0;
    bool m_ofOnePart = false;
};
