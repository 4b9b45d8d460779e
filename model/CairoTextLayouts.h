#pragma once
// Text drawn straight through pango on a cairo graphics context, with the layout of
// each text kept per font. Drawing a text through wxGraphicsContext builds a pango
// context and layout and shapes the text again on every call; a sheet draws the same
// few hundred texts over and over, so here each is shaped once and only rendered after.
//
// The layouts keep the font's own advances, neither hinted nor rounded to whole
// pixels glyph by glyph: at small sizes a rounding of each advance adds up to pixels
// along a text, and a text placed by advances from another size (a zoom, a
// printer) would then have to be torn into pieces to stay in place. Each glyph is
// still put on the nearest pixel when it is drawn.
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include <array>
#include <unordered_map>
#include <vector>

class wxGraphicsContext;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

class CCairoTextLayouts {
public:
    CCairoTextLayouts() = default;
    ~CCairoTextLayouts();
    CCairoTextLayouts(const CCairoTextLayouts&) = delete;
    CCairoTextLayouts& operator=(const CCairoTextLayouts&) = delete;

    // Whether the graphics context draws with cairo (and so can take Draw).
    static bool Supports(wxGraphicsContext* gc);
    // Draws text in font and colour with the top left of its cell at (x, y) (the
    // context's logical units), turned counter-clockwise by angle degrees about that
    // point: what wxGraphicsContext::DrawText draws. Spacing (logical units) is added
    // after every character, the glyphs keeping their shapes.
    void Draw(wxGraphicsContext& gc, const wxFont& font, const wxString& text, double x, double y, double angle,
              const wxColour& colour, double spacing = 0);
    // Where the text's characters end as its layout puts them (in the context's
    // logical units, from the start of the text) and its whole width: what Draw
    // draws. False when the context cannot say.
    bool Measure(wxGraphicsContext& gc, const wxFont& font, const wxString& text, std::vector<double>* ends,
                 double* width);
    // Forgets every layout (the caller bounds how many it keeps).
    void Clear();
    size_t Size() const { return m_layouts.size(); }

private:
    // The kept layout of the text, made on first use. A drawing brings the context up
    // to date for its target first; a measurement takes the context as it is (the
    // font's own advances do not depend on the target), or as the first target has it.
    // Spacing in pango units; a spaced layout is kept under the text and its spacing.
    PangoLayout* LayoutOf(const wxFont& font, const wxString& text, int spacing = 0);
    void Follow(void* cr, bool always);
    // What the context was last brought up to date for.
    struct Target {
        const void* cr = nullptr;
        const void* surface = nullptr;
        std::array<double, 4> linear{};   // the drawing matrix without its offset
        friend bool operator==(const Target&, const Target&) = default;
    };
    PangoContext* m_context = nullptr;   // shared by the layouts of this font
    Target m_target;
    std::unordered_map<wxString, PangoLayout*> m_layouts;
};
