#pragma once
// The block tools: they work on a block, the objects picked with a rubber
// band, by clicks rather than by holding the button. The first click starts
// the band, the second picks the block, the pointer then carries it and the
// third click drops it; a right click cancels.
//
//   CDrawBlockDrag    moves the block and stretches the wires attached to it
//   CDrawBlockMove    moves the block alone
//   CDrawBlockDup     drops a copy of the block with every further click
//   CDrawBlockRotate  turns or mirrors the block through the rotate panel
//
// All report kind 2, so installing one opens no undo level; their clicks do.
#include "objects/DrawingObject.h"

class CDrawBlockTool : public CDrawingObject {
public:
    // Cursor indices of the view's table.
    static constexpr int kMoveCursor = 11;
    static constexpr int kAreaCursor = 12;

    explicit CDrawBlockTool(CTavrinDoc* sheet);

    int GetKind() const override;
    void Invalidate(int erase) override;
    void Paint(CContext& dc, int state) override;
    void OnMouseMove(CDoublePoint snapped, CDoublePoint raw) override;
    void OnLButtonDown(CDoublePoint snapped, CDoublePoint raw) override;
    // Cancels; keeps the tool (non-zero) when something was selected, so
    // that a cancelled carry stays in the tool and a cancelled band does not.
    int OnRButtonUp(CDoublePoint snapped, CDoublePoint raw) override;
    int GetCursor(CDoublePoint pt) const override;

    bool IsIdle() const { return placing != 0; }
    bool IsCarrying() const { return m_carrying != 0; }

protected:
    // The second click, with b at the click.
    virtual void Pick(CDoublePoint p) = 0;
    // The pointer moves the carried block by d (not exactly zero) to p.
    virtual void CarryBy(CDoublePoint d, CDoublePoint p);
    // The third click.
    virtual void Drop(CDoublePoint p) = 0;
    virtual void Cancel() = 0;
    // Whether the third click ends the cycle (all but the duplicate tool).
    virtual bool DropEndsCycle() const { return true; }
    // Whether every press opens an undo level (all but the duplicate tool).
    virtual bool PressOpensLevel() const { return true; }
    virtual int CarryingCursor() const { return kMoveCursor; }

    // Repaints the band outline.
    void Repaint() { Invalidate(1); }
    // The carried block goes back to where it was picked.
    void MoveBackToAnchor();
    // A cancelled carry: everything it changed (moves, turns, the wires it
    // stretched) is taken back through the sheet's history, which keeps no
    // step of it; false when the carry recorded nothing.
    bool TakeBackCarry();
    void Reset();

    int m_carrying = 0;
    CDoublePoint m_anchor{0.0, 0.0};
    // The sheet's undo level before the press that picked the block.
    unsigned m_levelBeforeCarry = 0;
};
