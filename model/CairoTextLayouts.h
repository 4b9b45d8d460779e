#pragma once
// Text drawn straight through pango on a cairo graphics context, with the layout of
// each text kept per font. Drawing a text through wxGraphicsContext builds a pango
// context and layout and shapes the text again on every call; a sheet draws the same
// few hundred texts over and over, so here each is shaped once and only rendered after.
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include <array>
#include <unordered_map>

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
    // point: what wxGraphicsContext::DrawText draws, pixel for pixel.
    void Draw(wxGraphicsContext& gc, const wxFont& font, const wxString& text, double x, double y, double angle,
              const wxColour& colour);
    // Forgets every layout (the caller bounds how many it keeps).
    void Clear();
    size_t Size() const { return m_layouts.size(); }

private:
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
