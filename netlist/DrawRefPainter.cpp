/*
 * Implements the click-to-number tool. Both mouse buttons lead to Apply, which opens one undo
 * level and collects the symbols whose box holds the raw click point. It then marks each symbol
 * for undo before numbering it from the tool's start number or resetting it. The first prefix that
 * runs out of numbers is reported once, after the loop.
 */
#include "netlist/DrawRefPainter.h"

#include "netlist/Annotation.h"
#include "objects/TavrinDoc.h"
#include "platform/ResourceMessage.h"
#include "symbols/DrawMethod.h"

#include <vector>

CDrawRefPainter::CDrawRefPainter(CTavrinDoc* sheet, int startNumber)
    : CDrawingObject(sheet), m_startNumber(startNumber)
{
}

int CDrawRefPainter::GetKind() const { return KIND_OTHER_TOOL; }

std::unique_ptr<CDrawingObject> CDrawRefPainter::Copy() const
{
    return std::make_unique<CDrawRefPainter>(*this);
}

void CDrawRefPainter::OnLButtonDown(CDoublePoint snapped, CDoublePoint raw) { Apply(snapped, raw, false); }

int CDrawRefPainter::OnRButtonUp(CDoublePoint, CDoublePoint) { return 1; }

void CDrawRefPainter::OnRButtonAction(CDoublePoint snapped, CDoublePoint raw) { Apply(snapped, raw, true); }

int CDrawRefPainter::GetCursor(CDoublePoint) const { return kCursor; }

void CDrawRefPainter::Apply(CDoublePoint snapped, CDoublePoint raw, bool reset)
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return;
    a = b = snapped;
    sheet->SetNewUndoLevel();
    // Numbering changes no list, but collect first so the walk never sees its own edits.
    std::vector<CDrawMethod*> hits;
    // A zero-size rectangle at the raw, unsnapped point makes the hit follow the cursor itself,
    // not the grid.
    for (CDrawingObject* object : sheet->GetObjects())
        if (object->GetKind() == KIND_SYMBOL && object->IntersectsRect(raw.x, raw.x, raw.y, raw.y))
            if (auto* symbol = dynamic_cast<CDrawMethod*>(object))
                hits.push_back(symbol);
    // A symbol that finds no free number keeps its reference; the click says so.
    wxString exhausted;
    for (CDrawMethod* symbol : hits) {
        // The undo record is taken before the reference changes, and repainting before and after
        // covers both the old and the new text.
        sheet->MarkChangeForUndo(symbol);
        symbol->Invalidate(1);
        if (reset)
            symbol->ResetReference();
        else if (!symbol->AssignNextReference(m_startNumber, false) && exhausted.empty())
            exhausted = symbol->GetSymbol() ? symbol->GetSymbol()->m_reference : wxString(wxS("?"));
        symbol->Invalidate(1);
    }
    // Any hit marks the sheet modified, even when no symbol got a number.
    if (!hits.empty())
        sheet->SetModifiedFlag(true);
    if (!exhausted.empty())
        ShowResourceMessage(kNoFreeNumberMessage, MB_ICONWARNING, exhausted,
                            wxString::Format(wxS("%d"), CDrawMethod::kMaxReferenceNumber));
}
