#pragma once
// The drawing context every painting operation receives. It maps design units through
// its own copy of the view transform onto a device (CDrawDevice) and caches the pens,
// brushes and fonts it builds for as long as it lives (one paint, print page or export).
#include "model/DoublePoint.h"
#include "model/DoubleRect.h"
#include "model/DrawDevice.h"
#include "model/FillStyleRecord.h"
#include "model/LineStyleRecord.h"
#include "model/LogFont.h"
#include "model/Transform.h"

#include <wx/string.h>

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

class wxDC;
class wxWindow;
class wxClientDC;

// Paint states an object is drawn in.
enum : int {
    PAINT_NORMAL = 0,
    PAINT_SELECTED = 1,       // selected objects and the tool being placed
    PAINT_PROPERTIES = 2,     // the object whose property panel is open, not selected
};

// The fixed colour of selections (and of text overbars).
constexpr COLORREF kSelectionColour = 0x7F7FFF;

class CContext {
public:
    // Draws on a device the caller owns.
    CContext(CDrawDevice* device, const CTransform& transform, wxWindow* window = nullptr);
    // Draws on a wx device context the caller owns.
    CContext(wxDC* dc, const CTransform& transform, wxWindow* window = nullptr);
    // Draws straight onto a window through a client device context of its own.
    CContext(wxWindow* window, const CTransform& transform);
    virtual ~CContext();

    CContext(const CContext&) = delete;
    CContext& operator=(const CContext&) = delete;

    CDrawDevice* GetDC() const { return m_device; }
    wxWindow* GetWindow() const { return m_window; }
    const CTransform& GetTransform() const { return m_transform; }
    CTransform& GetTransform() { return m_transform; }
    bool IsPrinting() const { return m_device->IsPrinting(); }
    // While set every pen, brush, filled rectangle and text is black (black-and-white
    // pictures and prints); pictures keep their colours.
    void SetMonochrome(bool monochrome) { m_monochrome = monochrome; }
    bool IsMonochrome() const { return m_monochrome; }

    void SetZoom(double zoom) { m_transform.SetZoom(zoom); }
    void SetOrigin(double x, double y) { m_transform.SetOriginXY(x, y); }
    void SetOriginNoOrientation(double x, double y) { m_transform.SetOriginNoOrientation(x, y); }
    void SetOriginNoOrientation(const CDoublePoint& p) { m_transform.SetOriginNoOrientation(p); }
    void SetDeviceOffset(const CPoint& offset) { m_transform.SetDeviceOffset(offset); }
    void SetScale(int orientation, double sx, double sy) { m_transform.SetScale(orientation, sx, sy); }
    CDoublePoint SetPageOrientation(double dx, double dy, double width, double height, int orientation)
    {
        return m_transform.SetPageOrientation(dx, dy, width, height, orientation);
    }

    // Pens, brushes, fonts.
    void SelectPen(int style, double width, COLORREF colour, int mode);
    void SelectStylePen(const LineStyleRecord& style, int mode)
    {
        SelectPen(style.style, style.thickness, style.colour, mode);
    }
    void SelectNullPen();
    void SelectBrush(COLORREF colour, int hatch);
    void SelectFillBrush(const FillStyleRecord& fill) { SelectBrush(fill.colour, fill.pattern); }
    void SelectNullBrush();
    // Makes the font pair of the record (design units) and text direction current;
    // selects nothing on the device yet. The record itself is never changed.
    void SelectFont(const LOGFONT& font, int direction);
    void SelectCurrentFont(bool reference);
    void SetTextColor(COLORREF colour) { m_device->SetTextColour(m_monochrome ? 0x000000 : colour); }
    void SetBkColor(COLORREF colour) { m_device->SetBkColour(colour); }
    void SetBkMode(int mode) { m_device->SetBkMode(mode); }
    int SetTextAlign(int align) { return m_device->SetTextAlign(align); }
    int SetROP2(int rop) { return m_device->SetROP2(rop); }

    // Drawing, in design units.
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void MoveTo(const CDoublePoint& p) { MoveTo(p.x, p.y); }
    void LineTo(const CDoublePoint& p) { LineTo(p.x, p.y); }
    void Rectangle(double left, double top, double right, double bottom);
    void Ellipse(double left, double top, double right, double bottom);
    // Ellipse whose mapped right and bottom edges lie one pixel further out (dots).
    void DrawEllipseRect(double left, double top, double right, double bottom);
    // Arc of the ellipse in the box, counter-clockwise on screen from the ray toward
    // (sx, sy) to the ray toward (ex, ey).
    void Arc(double left, double top, double right, double bottom, double sx, double sy, double ex, double ey);
    void Polyline(const CDoublePoint* points, int count);
    // Closed and filled (winding rule) with a fill record and more than two points;
    // otherwise an open line with the current pen. Hatching starts at the first point.
    void DrawPolygon(const std::vector<CDoublePoint>& points, double dx, double dy, const FillStyleRecord* fill);
    void DrawPolygon(const CDoublePoint* points, int count, double dx, double dy, const FillStyleRecord* fill);
    // Cubic Bezier chain of 1 + 3n points, drawn flattened with the current pen.
    void DrawBezier(const CDoublePoint* points, int count);
    // Fills a design rectangle with a colour, no outline.
    void FillRect(double left, double top, double right, double bottom, COLORREF colour);
    void DrawMarker(double x, double y);
    void DrawTracker(double left, double top, double right, double bottom);
    void DrawTracker(const CDoubleRect& r) { DrawTracker(r.left, r.top, r.right, r.bottom); }

    // Text. TextOut draws the text as it is with the device font and the current
    // alignment; DrawText draws zoom-independent text with overbars (a backquote puts
    // a bar over the next character), bottom-aligned at the position.
    void TextOut(double x, double y, const wxString& text);
    void DrawText(const wxString& text, const CDoublePoint& position, int direction);
    // Size of the text (backquotes removed) in design units, measured with the
    // reference font of the current pair.
    CDoublePoint GetTextExtent(const wxString& text);

    // Number of distinct device objects this context built (for checks of the caches).
    size_t PenCacheSize() const { return m_pens.size(); }
    size_t BrushCacheSize() const { return m_brushes.size(); }
    size_t FontCacheSize() const { return m_fonts.size(); }

    static constexpr double kReferenceScale = 5.0;   // reference-font pixels per design unit

    // The on/off lengths of a line-style code in design units (or pixels for the codes
    // drawn in pixels); empty for solid and for codes without a pattern.
    static std::vector<int> DashPattern(int style, bool* scalesWithZoom = nullptr);
    // The pen colour for a paint state.
    static COLORREF PaintColour(COLORREF colour, int mode);

    // Splits text into visible characters and overbar flags.
    struct ParsedText {
        wxString visible;
        std::vector<bool> overbar;
    };
    static ParsedText ParseOverbars(const wxString& text);

private:
    struct FontPair {
        LOGFONT device;
        LOGFONT reference;
        std::unordered_map<wxUniChar::value_type, int> deviceAdvance;
        std::unordered_map<wxUniChar::value_type, int> referenceAdvance;
    };
    using FontMap = std::map<LOGFONT, FontPair, LogFontKeyLess>;

    void Init();
    CPoint Map(double x, double y) const { return m_transform.DesignToDevice(x, y); }
    void Advances(FontPair& pair, bool reference, const wxString& text, std::vector<int>& out);
    void SelectDeviceFont(const LOGFONT* font);

    std::unique_ptr<wxClientDC> m_ownedDC;
    std::unique_ptr<CDrawDevice> m_ownedDevice;
    CDrawDevice* m_device = nullptr;
    wxWindow* m_window = nullptr;
    CTransform m_transform;
    int m_savedState = 0;
    bool m_monochrome = false;

    FontMap m_fonts;
    FontPair* m_currentFont = nullptr;
    std::map<std::tuple<int, COLORREF, int>, DevicePen> m_pens;
    std::map<std::pair<COLORREF, int>, DeviceBrush> m_brushes;
    CPoint m_position;                          // MoveTo/LineTo current point (device)
};
