#pragma once
// The picture of a sheet view's window kept between paints (the back buffer).
// It holds the sheet without its tool and paints into itself only what was
// marked stale; the tool is drawn over a copy of it on every paint, so that a
// rubber band moves without painting the objects it crosses again. GTK 3
// repaints whole windows on every scroll, so a scroll by whole pixels shifts
// the picture and marks only the strip that comes into view. A window larger
// than kMaxBufferPixels is painted straight, without a picture.
#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/region.h>

class CTavrinDoc;
class CTransform;
class wxDC;
class wxWindow;

class CSheetBackBuffer {
public:
    // The largest window that keeps a back buffer; larger ones paint straight.
    static constexpr long kMaxBufferPixels = 4194304;
    static bool CanBuffer(wxSize size) { return static_cast<long>(size.x) * size.y <= kMaxBufferPixels; }

    // Marks a part of the window for painting. toolOnly: the objects there
    // are unchanged and only the tool drawn over them is painted again.
    void Invalidate(wxWindow& window, const wxRect& rect, bool toolOnly);
    // The whole window.
    void InvalidateAll(wxWindow& window);
    // Moves the picture by whole pixels and marks the uncovered strips; false
    // when the window holds no picture of its size (it is to be painted anew).
    bool Shift(wxWindow& window, int dx, int dy);

    // Paints what the window asks for in its paint event: the sheet (none:
    // grey) through the transform, what is stale anew. True when some of the
    // sheet was painted anew rather than copied.
    bool Paint(wxWindow& window, CTavrinDoc* sheet, const CTransform* transform);

    // The last area painted anew (client pixels) and how many objects that
    // paint drew; for checks of the painting economy.
    wxRect GetLastPaintArea() const { return m_lastPaintArea; }
    int GetLastPaintedObjects() const { return m_lastPaintedObjects; }

private:
    // What a paint paints: the window, its sheet (or none) and the transform.
    struct Target {
        wxWindow* window;
        CTavrinDoc* sheet;
        const CTransform* transform;
    };
    // Paints the area of the window; offset is where the window's corner lies on the device.
    void PaintArea(const Target& target, wxDC& dc, const wxRect& area, wxPoint offset);
    // Paints the window's region (clipped to it by the caller) in one pass:
    // the background of each of its rectangles, then each object once; the
    // tool is left for PaintTool.
    void PaintRegion(const Target& target, wxDC& dc, const wxRegion& region);
    // The current tool over a copy of the buffer (clipped by the caller), and
    // the part of the window it may draw on (client pixels, empty for none).
    void PaintTool(const Target& target, wxDC& dc);
    static wxRect ToolArea(const Target& target);

    wxBitmap m_buffer;
    wxBitmap m_picture;
    wxRegion m_stale;  // parts of the buffer to paint again
    wxRect m_lastPaintArea;
    int m_lastPaintedObjects = 0;
};
