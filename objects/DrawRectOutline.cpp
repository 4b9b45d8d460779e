#include "objects/DrawRectOutline.h"

#include <algorithm>

#include "model/DoubleRect.h"
#include "model/Transform.h"
#include "objects/TavrinDoc.h"

void CDrawRectOutline::DrawHandles(CContext& dc) { dc.DrawTracker(a.x, a.y, b.x, b.y); }

int CDrawRectOutline::RestartPlacing()
{
    Invalidate(1);
    const bool hadCorner = placing == 0;
    placing = 1;
    return hadCorner ? 1 : 0;
}

const CTransform& CDrawRectOutline::ViewTransform() const
{
    static const CTransform kDefault;
    if (CTavrinDoc* sheet = GetSheet())
        return sheet->GetViewTransform();
    return kDefault;
}

int CDrawRectOutline::HitTracker(const CRect& deviceBox, const CPoint& p)
{
    CRect r = deviceBox;
    r.NormalizeRect();
    // The tracker's frame lies one pixel outside the box and its handles just
    // outside the frame, exactly as CContext::DrawTracker paints them, so the
    // hit areas are what the user sees.
    const CRect frame(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
    constexpr int h = kHandleSize;
    const int mx = (frame.left + frame.right - h) / 2;
    const int my = (frame.top + frame.bottom - h) / 2;
    const int xs[3] = {frame.left - h, mx, frame.right};
    const int ys[3] = {frame.top - h, my, frame.bottom};
    // Handle code -> (column, row) of its square; corners are tested first so
    // that on a tiny box, where the squares overlap, the corner wins.
    static constexpr int kCell[8][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 0}, {2, 1}, {1, 2}, {0, 1}};
    for (int code = 0; code < 8; ++code) {
        const int x0 = xs[kCell[code][0]];
        const int y0 = ys[kCell[code][1]];
        if (p.x >= x0 && p.x < x0 + h && p.y >= y0 && p.y < y0 + h)
            return code;
    }
    if (p.x >= frame.left && p.x <= frame.right && p.y >= frame.top && p.y <= frame.bottom)
        return HANDLE_MOVE;
    return HANDLE_NONE;
}

int CDrawRectOutline::HitHandle(CDoublePoint pt) const
{
    const CTransform& t = ViewTransform();
    return HitTracker(t.DesignRectToDevice(a.x, a.y, b.x, b.y), t.DesignToDevice(pt));
}

void CDrawRectOutline::MoveSides(int handle, double dx, double dy, double& left, double& top, double& right,
                                 double& bottom)
{
    switch (handle) {
    case HANDLE_TOP_LEFT:
        left += dx;
        top += dy;
        break;
    case HANDLE_TOP_RIGHT:
        right += dx;
        top += dy;
        break;
    case HANDLE_BOTTOM_RIGHT:
        right += dx;
        bottom += dy;
        break;
    case HANDLE_BOTTOM_LEFT:
        left += dx;
        bottom += dy;
        break;
    case HANDLE_TOP:
        top += dy;
        break;
    case HANDLE_RIGHT:
        right += dx;
        break;
    case HANDLE_BOTTOM:
        bottom += dy;
        break;
    case HANDLE_LEFT:
        left += dx;
        break;
    case 8:
    case HANDLE_MOVE:
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
        break;
    default:
        break;
    }
}

void CDrawRectOutline::DragHandle(int handle, CDoublePoint offset)
{
    Invalidate(1);
    const double dx = offset.x;
    const double dy = offset.y;
    double left = std::min(a.x, b.x);
    double right = std::max(a.x, b.x);
    double top = std::min(a.y, b.y);
    double bottom = std::max(a.y, b.y);
    MoveSides(handle, dx, dy, left, top, right, bottom);
    // Keep the object's own corner order; a drag across the opposite edge is
    // deliberately not normalised again.
    if (b.x > a.x) {
        a.x = left;
        b.x = right;
    } else {
        b.x = left;
        a.x = right;
    }
    if (b.y > a.y) {
        a.y = top;
        b.y = bottom;
    } else {
        b.y = top;
        a.y = bottom;
    }
    Invalidate(1);
}

int CDrawRectOutline::GetHitCursor(CDoublePoint pt) const { return HitHandle(pt); }
