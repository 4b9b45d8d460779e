#include "objects/DrawBlockDup.h"

#include "objects/TavrinDoc.h"

CDrawBlockDup::CDrawBlockDup(CTavrinDoc* sheet) : CDrawBlockTool(sheet) {}

int CDrawBlockDup::GetToolCommandId() const { return kCommandId; }

std::unique_ptr<CDrawingObject> CDrawBlockDup::Copy() const { return std::make_unique<CDrawBlockDup>(GetSheet()); }

void CDrawBlockDup::Pick(CDoublePoint)
{
    CTavrinDoc* sheet = GetSheet();
    m_carrying = 1;
    sheet->SetNewUndoLevel();
    sheet->SelectInRect(a.x, a.y, b.x, b.y);
    // The copies lie on the objects they copy and are carried.
    sheet->DuplicateSelection();
}

void CDrawBlockDup::Drop(CDoublePoint)
{
    CTavrinDoc* sheet = GetSheet();
    Repaint();
    sheet->SetNewUndoLevel();
    // The carried copies stay; fresh copies of them are carried on.
    sheet->DuplicateSelection();
    a = b;
    sheet->SetModifiedFlag(true);
    Repaint();
}

void CDrawBlockDup::Cancel()
{
    if (IsIdle() && !m_carrying)
        return;
    CTavrinDoc* sheet = GetSheet();
    Repaint();
    DiscardCarried();
    Reset();
    sheet->RedrawAllViews();
}

void CDrawBlockDup::DiscardCarried()
{
    CTavrinDoc* sheet = GetSheet();
    if (!m_carrying || sheet->GetSelection().empty())
        return;
    // The carried copies were never dropped: the step that made them goes
    // whole, so the next undo takes back the last drop, not an empty step.
    sheet->Undo(true);
    sheet->DropRedoLevels();
}

void CDrawBlockDup::EndEdit()
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet || (IsIdle() && !m_carrying))
        return;
    // Copies still carried when the tool is replaced are discarded.
    DiscardCarried();
    sheet->UnselectAll();
    Repaint();
}
