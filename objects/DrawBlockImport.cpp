#include "objects/DrawBlockImport.h"

#include "objects/DrawEditItem.h"
#include "objects/TavrinDoc.h"

#include <algorithm>
#include <vector>

CDrawBlockImport::CDrawBlockImport(CTavrinDoc* sheet) : CDrawingObject(sheet)
{
    placing = 1;  // idle until BeginImport finds something to carry
}

int CDrawBlockImport::GetKind() const { return KIND_BLOCK_TOOL; }

int CDrawBlockImport::GetToolCommandId() const { return kCommandId; }

int CDrawBlockImport::GetCursor(CDoublePoint) const { return -1; }

std::unique_ptr<CDrawingObject> CDrawBlockImport::Copy() const
{
    return std::make_unique<CDrawBlockImport>(GetSheet());
}

void CDrawBlockImport::BeginImport()
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return;
    if (sheet->HasSelection()) {
        CDoublePoint corner(0.0, 0.0);
        const std::vector<CDrawingObject*> selection(sheet->GetSelectionBegin(), sheet->GetSelectionEnd());
        for (CDrawingObject* o : selection) {
            corner.x = std::max({corner.x, o->a.x, o->b.x});
            corner.y = std::max({corner.y, o->a.y, o->b.y});
            o->Invalidate(1);
        }
        b = sheet->GetGrid().SnapPoint(corner);
        placing = 0;
    }
    sheet->ExplodeSelectedSymbols();
    sheet->MarkSelectionForUndo();
    m_carriedSerial = sheet->GetUndoLevelSerial();
}

void CDrawBlockImport::OnMouseMove(CDoublePoint p, CDoublePoint)
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet || placing)
        return;
    const CDoublePoint d = p - b;
    if (d.x == 0.0 && d.y == 0.0)
        return;
    sheet->OffsetSelection(d.x, d.y);
    b = p;
}

void CDrawBlockImport::OnLButtonDown(CDoublePoint, CDoublePoint)
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return;
    sheet->SetNewUndoLevel();
    if (placing)
        return;
    sheet->UnselectAll();
    placing = 1;
    // Ends and deletes this tool once this handler has returned.
    sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
}

int CDrawBlockImport::OnRButtonUp(CDoublePoint, CDoublePoint)
{
    CTavrinDoc* sheet = GetSheet();
    if (sheet && !placing) {
        // Never dropped, the objects leave the sheet as it was before them:
        // their step goes back through the history (the options they brought
        // with it) and is dropped, so that neither the mark nor another
        // Ctrl+Z finds it. Should anything have been recorded since, the
        // objects are deleted as a step of their own instead.
        if (sheet->GetUndoLevelSerial() == m_carriedSerial && sheet->CanUndo()) {
            sheet->UnselectAll();
            sheet->Undo(true);
            sheet->DropRedoLevels();
        } else {
            sheet->DeleteSelection(false);
        }
        sheet->RedrawAllViews();
        placing = 1;
        a = b;
    }
    return 0;
}

// Objects still carried when the tool is replaced are discarded.
void CDrawBlockImport::EndEdit() { OnRButtonUp(CDoublePoint(0.0, 0.0), CDoublePoint(0.0, 0.0)); }
