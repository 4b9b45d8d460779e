#pragma once
// A drawing device over any wxDC (window, memory bitmap, printer). On GTK3 these are
// antialiased cairo contexts, so rotated text and smooth curves come for free; dash
// patterns and hatches are drawn here so that their lengths and origins are exact.
// The DC's pen, brush, font, colours, mode and clipping are restored on destruction.
#include "model/CairoStrokes.h"
#include "model/CairoTextLayouts.h"
#include "model/DrawDevice.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <map>
#include <unordered_map>
#include <vector>

class wxDC;

class CWxDrawDevice : public CDrawDevice {
public:
    // The tallest font drawn, in pixels: the desktop's font library fails on
    // fonts of some 65,000 pixels and leaves the DC unable to draw anything
    // more. A taller text is drawn this tall (taller than any screen anyway).
    static constexpr int kMaxFontPixels = 30000;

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
    struct TextExtent {
        int width = 0;
        int height = 0;
        int descent = 0;
    };
    struct FontEntry {
        wxFont font;
        std::unordered_map<wxUniChar::value_type, int> advance;
        std::unordered_map<wxString, TextExtent> extents;
        // Where the font lays out each character of a text: the end of each one.
        std::unordered_map<wxString, std::vector<double>> layouts;
        // The shaped texts drawn with the font on cairo contexts.
        CCairoTextLayouts shaped;
        bool hasCell = false;
        TextExtent cell;   // height and descent of a line of the font
    };
    using FontMap = std::map<LOGFONT, FontEntry, LogFontKeyLess>;
    // The fonts of screen and bitmap devices, with their measurements, kept for the
    // life of the program per screen resolution: every paint draws the same texts.
    static FontMap& SharedFonts(int resolution);
    // Past this many texts of one font its kept extents are dropped (a device lives
    // one paint, but a paint of a huge sheet must not grow without bound).
    static constexpr size_t kMaxExtentsPerFont = 20000;

    FontEntry* CurrentFont();
    void ApplyFont();
    // Extent of the text in the current font, measured once per font and text.
    TextExtent MeasureText(const wxString& text);
    // Height and descent of a line in the current font, measured once per font.
    TextExtent LineCell();
    // The advance of one character in the font, measured once.
    int NaturalAdvance(FontEntry* font, wxUniChar c);
    // The end of each character of text as the current font lays the whole text out
    // (kerning included), measured once per font and text.
    const std::vector<double>& Layout(const wxString& text);
    std::vector<double> m_scratchLayout;
    // Whether any of the rectangle (u, v) to (u + w, v + h) of the text's own axes,
    // placed by place, can be seen.
    template <class Place>
    bool TextVisible(const Place& place, double u, double v, double w, double h);
    wxRect SeenArea();
    // Draws text at a point, spacing (pixels, shaped drawing only) added after every
    // character.
    void DrawTextRun(const wxString& text, wxPoint at, double angle, double spacing = 0);
    // Whether texts go straight to the DC's cairo context (see CCairoTextLayouts):
    // transparent, copied text on a cairo-backed DC.
    bool DrawsShapedText();
    // Whether the DC draws through cairo: texts are then measured as CCairoTextLayouts
    // lays them out.
    bool OnCairo();
    // Whether solid lines go straight to the DC's cairo context (see CairoStrokes.h).
    bool StrokesOnCairo();
    // The DC's text colour, background and mode as the state has them.
    void ApplyTextState();
    void ApplyClip();
    void UseSolidPen(int width, COLORREF colour);
    void SetDCPen(const wxPen& pen);
    void SetDCBrush(const wxBrush& brush);
    // Fills a closed outline with the current brush (solid or hatched), no outline.
    void FillShape(const std::vector<wxPoint>& outline);
    // Strokes with the current pen, dashes included.
    void Stroke(const std::vector<wxPoint>& points, bool closed);
    void StrokeDashed(const std::vector<wxPoint>& points, bool closed);
    void HatchFill(const std::vector<wxPoint>& outline);
    wxRect VisibleArea() const;
    // The pen's width within 0 to DevicePen::kMaxWidth, whoever set it.
    int PenWidth() const;

    wxDC& m_dc;
    bool m_printing;
    State m_state;
    std::vector<State> m_saved;
    FontMap m_ownFonts;      // printers: their own resolution, for this device only
    FontMap* m_fonts;        // m_ownFonts or the shared fonts
    FontEntry* m_appliedFont = nullptr;   // the entry whose font the DC holds
    wxPen m_dcPen;                        // what the DC holds, once set here
    wxBrush m_dcBrush;
    bool m_dcPenSet = false;
    bool m_dcBrushSet = false;
    int m_cairoDC = -1;                   // whether the DC draws through cairo; -1 not asked yet
    int m_strokesOnCairo = -1;            // whether lines go straight to cairo; -1 not asked yet
    CCairoStrokes m_cairoStrokes;
    bool m_seenAreaKnown = false;         // m_seenArea is worked out for this clip
    wxRect m_seenArea;

    // What the DC had before we touched it.
    wxPen m_origPen;
    wxBrush m_origBrush;
    wxFont m_origFont;
    wxColour m_origTextFg, m_origTextBg;
    int m_origBgMode;
    wxRasterOperationMode m_origRop;
};
