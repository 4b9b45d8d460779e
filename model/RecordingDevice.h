#pragma once
// A drawing device that keeps a list of what was drawn instead of drawing it. Text is
// measured by a fixed rule (every character 0.6 x the font height wide, rounded, at
// least 1 pixel; the cell is |height| tall), so layouts can be checked without a display.
#include "model/DoublePoint.h"
#include "model/DrawDevice.h"

#include <wx/image.h>

#include <vector>

struct DrawRecord {
    enum Kind { Line, Polyline, Polygon, Rectangle, Ellipse, Arc, FillRect, Image, Text };
    Kind kind = Line;
    // Line: from, to. Polyline/Polygon: the points. Rectangle/Ellipse/FillRect/Image: the
    // two corners. Arc: the two box corners, then start and end. Text: the anchor.
    std::vector<CPoint> points;
    DevicePen pen;               // the pen selected when the primitive was drawn
    DeviceBrush brush;
    CPoint brushOrigin;
    LOGFONT font;                // pixel units
    wxString text;
    std::vector<int> advances;   // text drawn with explicit advances
    COLORREF textColour = 0;
    COLORREF fillColour = 0;     // FillRect
    int textAlign = 0;
    int bkMode = OPAQUE;
    int rop = R2_COPYPEN;
    wxImage image;               // Image: the picture as drawn
};

class CRecordingDevice : public CDrawDevice {
public:
    explicit CRecordingDevice(bool printing = false) : m_printing(printing) {}

    const std::vector<DrawRecord>& Records() const { return m_records; }
    std::vector<DrawRecord> RecordsOf(DrawRecord::Kind kind) const;
    void Clear() { m_records.clear(); }
    const DevicePen& CurrentPen() const { return m_state.pen; }
    const DeviceBrush& CurrentBrush() const { return m_state.brush; }
    const LOGFONT& CurrentFont() const { return m_state.font; }
    CPoint CurrentBrushOrigin() const { return m_state.brushOrigin; }
    COLORREF CurrentTextColour() const { return m_state.textColour; }
    int CurrentBkMode() const { return m_state.bkMode; }
    int CurrentROP2() const { return m_state.rop; }
    bool HasClip() const { return m_state.clipped; }
    CRect ClipRect() const { return m_state.clip; }
    int StateDepth() const { return static_cast<int>(m_saved.size()); }
    // How many times SetFont was called (font switches cost on real devices).
    int FontSelections() const { return m_fontSelections; }

    // The fixed metrics: advance of one character of a font of the given pixel height/width.
    static int CharAdvance(const LOGFONT& font);

    bool IsPrinting() const override { return m_printing; }
    int SaveState() override;
    void RestoreState(int saved) override;
    void SetPen(const DevicePen& pen) override { m_state.pen = pen; }
    void SetBrush(const DeviceBrush& brush) override { m_state.brush = brush; }
    void SetFont(const LOGFONT& font) override { m_state.font = font; ++m_fontSelections; }
    void SetTextColour(COLORREF colour) override { m_state.textColour = colour; }
    void SetBkColour(COLORREF colour) override { m_state.bkColour = colour; }
    void SetBkMode(int mode) override { m_state.bkMode = mode; }
    int SetTextAlign(int align) override;
    int GetTextAlign() const override { return m_state.align; }
    int SetROP2(int rop) override;
    void SetBrushOrigin(CPoint origin) override { m_state.brushOrigin = origin; }
    void DrawLine(CPoint from, CPoint to) override;
    void DrawPolyline(const CPoint* points, int count) override;
    void DrawPolygon(const CPoint* points, int count) override;
    void DrawRectangle(const CRect& box) override;
    void DrawEllipse(const CRect& box) override;
    void DrawArc(const CRect& box, CPoint start, CPoint end) override;
    void FillRect(const CRect& box, COLORREF colour) override;
    void DrawImage(const wxImage& image, const CRect& box) override;
    void DrawText(const wxString& text, CPoint at, const std::vector<int>* advances) override;
    CSize GetTextExtent(const wxString& text) override;
    void GetCharAdvances(const wxString& text, std::vector<int>& advances) override;
    void SetClipRect(const CRect& box) override { m_state.clip = box; m_state.clipped = true; }
    void ResetClip() override { m_state.clipped = false; }

private:
    struct State {
        DevicePen pen;
        DeviceBrush brush;
        LOGFONT font;
        CPoint brushOrigin;
        COLORREF textColour = 0;
        COLORREF bkColour = 0xFFFFFF;
        int bkMode = OPAQUE;
        int align = TA_LEFT | TA_TOP;
        int rop = R2_COPYPEN;
        bool clipped = false;
        CRect clip;
    };
    DrawRecord& Add(DrawRecord::Kind kind);

    bool m_printing;
    State m_state;
    std::vector<State> m_saved;
    std::vector<DrawRecord> m_records;
    int m_fontSelections = 0;
};

// The size in design units of a text in the font and text direction, with the
// fixed metrics above. Objects measure with it outside a paint, where there is
// no real device; the next paint replaces such a box with the real one.
CDoublePoint MeasureTextFixed(const LOGFONT& font, const wxString& text, int direction);
