#pragma once
// The device a drawing context paints on. Everything here is in device pixels; the
// context maps design units before it calls in. Implementations: CWxDrawDevice (any
// wxDC, model/WxDrawDevice.h) and CRecordingDevice (records primitives with fixed text
// metrics, for tests and measurements without a display, model/RecordingDevice.h).
#include "model/LogFont.h"
#include "platform/WinTypes.h"

#include <wx/string.h>

#include <vector>

class wxImage;

// Hatch styles of hatched brushes (a fill record's hatch code n >= 1 is style n - 1).
enum : int {
    HS_HORIZONTAL = 0,
    HS_VERTICAL = 1,
    HS_FDIAGONAL = 2,   // "\\\\"
    HS_BDIAGONAL = 3,   // "////"
    HS_CROSS = 4,
    HS_DIAGCROSS = 5,
};

// Text alignment flags, combined with |; the anchor point is that part of the text cell.
enum : int {
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
};
constexpr int TA_HORZ_MASK = 6;
constexpr int TA_VERT_MASK = 24;

// Background modes.
enum : int { TRANSPARENT = 1, OPAQUE = 2 };

// Raster operations the program uses.
enum : int { R2_NOT = 6, R2_XORPEN = 7, R2_NOTXORPEN = 10, R2_COPYPEN = 13 };

// A pen as the device draws it: width in pixels (0 = thinnest line), colour, and either
// solid (no dashes) or a dash pattern of on/off lengths in pixels.
struct DevicePen {
    // The widest pen a device draws, in pixels: wider than any bitmap or page,
    // and far enough from the int limit for the sums of a line's extent.
    static constexpr int kMaxWidth = 1 << 20;

    int width = 0;
    COLORREF colour = 0;
    bool null = false;              // draws no outline
    std::vector<int> dashes;        // empty: solid
    friend bool operator==(const DevicePen&, const DevicePen&) = default;
};

struct DeviceBrush {
    enum Kind { Null, Solid, Hatched };
    Kind kind = Null;
    COLORREF colour = 0;
    int hatch = HS_HORIZONTAL;      // with Hatched
    friend bool operator==(const DeviceBrush&, const DeviceBrush&) = default;
};

class CDrawDevice {
public:
    virtual ~CDrawDevice() = default;

    // True for printer devices: pen widths then scale with the zoom even when thin.
    virtual bool IsPrinting() const = 0;

    // State save/restore (nested); RestoreState takes the value SaveState returned.
    virtual int SaveState() = 0;
    virtual void RestoreState(int saved) = 0;

    virtual void SetPen(const DevicePen& pen) = 0;
    virtual void SetBrush(const DeviceBrush& brush) = 0;
    // Font in pixel units (height sign as in LOGFONT; lfEscapement 900 = upward text).
    virtual void SetFont(const LOGFONT& font) = 0;
    virtual void SetTextColour(COLORREF colour) = 0;
    virtual void SetBkColour(COLORREF colour) = 0;
    virtual void SetBkMode(int mode) = 0;
    virtual int SetTextAlign(int align) = 0;    // returns the previous alignment
    virtual int GetTextAlign() const = 0;
    virtual int SetROP2(int rop) = 0;           // returns the previous operation
    // Where hatch patterns start (the first point of the shape being filled).
    virtual void SetBrushOrigin(CPoint origin) = 0;

    virtual void DrawLine(CPoint from, CPoint to) = 0;
    virtual void DrawPolyline(const CPoint* points, int count) = 0;
    // Closed polygon, outlined with the pen and filled with the brush (winding rule).
    virtual void DrawPolygon(const CPoint* points, int count) = 0;
    // Rectangle/ellipse bounded by the box (right and bottom exclusive as in GDI).
    virtual void DrawRectangle(const CRect& box) = 0;
    virtual void DrawEllipse(const CRect& box) = 0;
    // Arc of the ellipse in box, counter-clockwise (on screen) from the ray toward start
    // to the ray toward end.
    virtual void DrawArc(const CRect& box, CPoint start, CPoint end) = 0;
    virtual void FillRect(const CRect& box, COLORREF colour) = 0;
    virtual void DrawImage(const wxImage& image, const CRect& box) = 0;

    // Text with the current font, colour, background mode and alignment. With advances
    // (one per character of text) each character is placed at the running sum of the
    // advances before it along the writing direction.
    virtual void DrawText(const wxString& text, CPoint at, const std::vector<int>* advances = nullptr) = 0;
    // Size of the text cell with the current font (cx along the text, cy its height).
    virtual CSize GetTextExtent(const wxString& text) = 0;
    // Advance width of every character of text with the current font, whole pixels.
    virtual void GetCharAdvances(const wxString& text, std::vector<int>& advances) = 0;

    virtual void SetClipRect(const CRect& box) = 0;
    virtual void ResetClip() = 0;
};
