#pragma once
// CDrawRectOutline: the base of every sheet object whose shape is an
// axis-aligned box spanned by a and b (rectangles, ellipses, texts, bus names,
// net labels, pictures). It shows the selection as a rectangle tracker and lets
// the select tool resize or move the box by the tracker's handles.
//
// Handle codes (HitHandle, DragHandle, and the cursor index GetHitCursor gives):
//   -1 nothing, 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left,
//   4 top edge, 5 right edge, 6 bottom edge, 7 left edge, 11 inside (move).
// Top and left are the smaller device coordinates after the view transform.
#include "objects/DrawingObject.h"
#include "platform/WinTypes.h"

class CTransform;

class CDrawRectOutline : public CDrawingObject {
public:
    enum : int {
        HANDLE_NONE = -1,
        HANDLE_TOP_LEFT = 0,
        HANDLE_TOP_RIGHT = 1,
        HANDLE_BOTTOM_RIGHT = 2,
        HANDLE_BOTTOM_LEFT = 3,
        HANDLE_TOP = 4,
        HANDLE_RIGHT = 5,
        HANDLE_BOTTOM = 6,
        HANDLE_LEFT = 7,
        HANDLE_MOVE = kMoveCursor,  // 11
    };

    explicit CDrawRectOutline(CTavrinDoc* sheet) : CDrawingObject(sheet) {}

    void DrawHandles(CContext& dc) override;
    int HitHandle(CDoublePoint pt) const override;
    void DragHandle(int handle, CDoublePoint offset) override;
    int GetHitCursor(CDoublePoint pt) const override;

    // The tracker hit test on device pixels: the handle code of the device
    // point against the (any order) device rectangle, with the tracker's
    // middle code already mapped to HANDLE_MOVE. Shared with the objects
    // whose handles are the tracker's but whose box is computed.
    static int HitTracker(const CRect& deviceBox, const CPoint& devicePoint);

    // Size in pixels of a tracker handle square (as CContext::DrawTracker draws it).
    static constexpr int kHandleSize = 7;

protected:
    CDrawRectOutline(const CDrawRectOutline& other) = default;

    // Moves the sides of a rectangle (left, top, right, bottom) as a drag of the
    // handle does; the move handle (and 8) moves all four. No normalising.
    static void MoveSides(int handle, double dx, double dy, double& left, double& top, double& right,
                          double& bottom);

    // The right click of a box being placed: the next left click starts a new box.
    // 1 when a corner had been set (the tool stays), else 0.
    int RestartPlacing();

    // The transform the handles are hit-tested with: the owning sheet's view
    // transform, or the default transform without a sheet.
    const CTransform& ViewTransform() const;
};
