#pragma once
// A drawing device over any wxDC (window, memory bitmap, printer). On GTK3 these are
// antialiased cairo contexts, so rotated text and smooth curves come for free; dash
// patterns and hatches are drawn here so that their lengths and origins are exact.
// The DC's pen, brush, font, colours, mode and clipping are restored on destruction.
#include "model/DrawDevice.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

#include <map>
#include <unordered_map>
#include <vector>

class wxDC;

class CWxDrawDevice : public CDrawDevice {
public:
    // printing: pens then scale with the zoom; by default worked out from the DC.
    explicit CWxDrawDevice(wxDC& dc);
    CWxDrawDevice(wxDC& dc, bool printing);
    ~CWxDrawDevice() override;

    wxDC& GetWxDC() { return m_dc; }

    // The installed face that stands in for a face name designs use ("Arial" draws with
    // Liberation Sans when that is installed, and so on); other names pass through.
    static wxString MapFaceName(const wxString& face);
    static wxColour ToColour(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }

    bool IsPrinting() const override { return m_printing; }
    int SaveState() override;
    void RestoreState(int saved) override;
    void SetPen(const DevicePen& pen) override { m_state.pen = pen; }
    void SetBrush(const DeviceBrush& brush) override { m_state.brush = brush; }
    void SetFont(const LOGFONT& font) override;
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
    void SetClipRect(const CRect& box) override;
    void ResetClip() override;

private:
    struct State {
        DevicePen pen;
        DeviceBrush brush;
        LOGFONT font;
        bool hasFont = false;
        CPoint brushOrigin;
        COLORREF textColour = 0;
        COLORREF bkColour = 0xFFFFFF;
        int bkMode = OPAQUE;
        int align = TA_LEFT | TA_TOP;
        int rop = R2_COPYPEN;
        bool clipped = false;
        CRect clip;
    };
    struct FontEntry {
        wxFont font;
        std::unordered_map<wxUniChar::value_type, int> advance;
    };

    FontEntry* CurrentFont();
    void ApplyFont();
    void ApplyClip();
    void UseSolidPen(int width, COLORREF colour);
    // Fills a closed outline with the current brush (solid or hatched), no outline.
    void FillShape(const std::vector<wxPoint>& outline);
    // Strokes with the current pen, dashes included.
    void Stroke(const std::vector<wxPoint>& points, bool closed);
    void StrokeDashed(const std::vector<wxPoint>& points, bool closed);
    void HatchFill(const std::vector<wxPoint>& outline);
    wxRect VisibleArea() const;

    wxDC& m_dc;
    bool m_printing;
    State m_state;
    std::vector<State> m_saved;
    std::map<LOGFONT, FontEntry, LogFontKeyLess> m_fonts;

    // What the DC had before we touched it.
    wxPen m_origPen;
    wxBrush m_origBrush;
    wxFont m_origFont;
    wxColour m_origTextFg, m_origTextBg;
    int m_origBgMode;
    wxRasterOperationMode m_origRop;
};
