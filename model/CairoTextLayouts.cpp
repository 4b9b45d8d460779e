#include "model/CairoTextLayouts.h"

#include <wx/graphics.h>

#ifdef __WXGTK__
#include <wx/fontutil.h>

#include <pango/pangocairo.h>

#include <cmath>

bool CCairoTextLayouts::Supports(wxGraphicsContext* gc)
{
    return gc && gc->GetRenderer() == wxGraphicsRenderer::GetCairoRenderer() && gc->GetNativeContext();
}

CCairoTextLayouts::~CCairoTextLayouts()
{
    Clear();
    if (m_context)
        g_object_unref(m_context);
}

void CCairoTextLayouts::Clear()
{
    for (auto& [text, layout] : m_layouts)
        g_object_unref(layout);
    m_layouts.clear();
}

// Brings the context up to date for a cairo context: its surface and its turn and
// scale. Its layouts then lay themselves out again.
void CCairoTextLayouts::Follow(void* native, bool always)
{
    cairo_t* cr = static_cast<cairo_t*>(native);
    if (!m_context) {
        m_context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        pango_context_set_round_glyph_positions(m_context, FALSE);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(m_context, options);
        cairo_font_options_destroy(options);
        always = true;
    }
    if (!always)
        return;
    // Asking pango on every text would cost as much as the drawing: only a change of
    // target is passed on.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const Target target{cr, cairo_get_target(cr), {m.xx, m.yx, m.xy, m.yy}};
    if (!(target == m_target)) {
        pango_cairo_update_context(cr, m_context);
        m_target = target;
    }
}

PangoLayout* CCairoTextLayouts::LayoutOf(const wxFont& font, const wxString& text, int spacing)
{
    PangoLayout*& layout = m_layouts[spacing ? text + wxString::Format(wxS("\t%d"), spacing) : text];
    if (!layout) {
        layout = pango_layout_new(m_context);
        pango_layout_set_font_description(layout, font.GetNativeFontInfo()->description);
        const wxScopedCharBuffer utf8 = text.utf8_str();
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
        font.GTKSetPangoAttrs(layout);
        if (spacing) {
            // Pango puts glyph i of a spaced text i spacings after where the font has it.
            PangoAttrList* given = pango_layout_get_attributes(layout);
            PangoAttrList* attrs = given ? pango_attr_list_copy(given) : pango_attr_list_new();
            pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(spacing));
            pango_layout_set_attributes(layout, attrs);
            pango_attr_list_unref(attrs);
        }
    }
    return layout;
}

void CCairoTextLayouts::Draw(wxGraphicsContext& gc, const wxFont& font, const wxString& text, double x, double y,
                             double angle, const wxColour& colour, double spacing)
{
    cairo_t* cr = static_cast<cairo_t*>(gc.GetNativeContext());
    cairo_save(cr);
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    cairo_translate(cr, x, y);
    if (angle != 0)
        cairo_rotate(cr, -angle * M_PI / 180.0);
    // The layouts are shaped for a surface and a turn and scale of the drawing.
    Follow(cr, true);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, LayoutOf(font, text, static_cast<int>(std::lround(spacing * PANGO_SCALE))));
    cairo_restore(cr);
}

bool CCairoTextLayouts::Measure(wxGraphicsContext& gc, const wxFont& font, const wxString& text,
                                std::vector<double>* ends, double* width)
{
    if (!gc.GetNativeContext())
        return false;
    Follow(gc.GetNativeContext(), m_target.cr == nullptr);
    PangoLayout* layout = LayoutOf(font, text);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double total = double(logical.width) / PANGO_SCALE;
    if (width)
        *width = total;
    if (ends) {
        // Character i ends where character i + 1 starts; the last one where the text does.
        ends->assign(text.length(), total);
        int index = 0;   // byte offset of the character in the layout's UTF-8 text
        size_t i = 0;
        for (wxString::const_iterator c = text.begin(); c != text.end(); ++c, ++i) {
            if (i > 0) {
                PangoRectangle at;
                pango_layout_index_to_pos(layout, index, &at);
                (*ends)[i - 1] = double(at.x) / PANGO_SCALE;
            }
            const wxUniChar::value_type v = (*c).GetValue();
            index += v < 0x80 ? 1 : v < 0x800 ? 2 : v < 0x10000 ? 3 : 4;
        }
    }
    return true;
}

#else

bool CCairoTextLayouts::Supports(wxGraphicsContext*) { return false; }
CCairoTextLayouts::~CCairoTextLayouts() = default;
void CCairoTextLayouts::Clear() { m_layouts.clear(); }
void CCairoTextLayouts::Draw(wxGraphicsContext&, const wxFont&, const wxString&, double, double, double, const wxColour&,
                             double)
{
}
bool CCairoTextLayouts::Measure(wxGraphicsContext&, const wxFont&, const wxString&, std::vector<double>*, double*)
{
    return false;
}

#endif
