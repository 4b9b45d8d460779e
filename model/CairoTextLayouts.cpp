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

void CCairoTextLayouts::Draw(wxGraphicsContext& gc, const wxFont& font, const wxString& text, double x, double y,
                             double angle, const wxColour& colour)
{
    cairo_t* cr = static_cast<cairo_t*>(gc.GetNativeContext());
    cairo_save(cr);
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    if (angle != 0) {
        cairo_translate(cr, x, y);
        cairo_rotate(cr, -angle * M_PI / 180.0);
        cairo_move_to(cr, 0, 0);
    } else {
        cairo_move_to(cr, x, y);
    }
    if (!m_context)
        m_context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    // The layouts are shaped for a surface and a turn and scale of the drawing: the
    // context follows when they change (its layouts then lay themselves out again).
    // Asking pango on every text would cost as much as the drawing.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const Target target{cr, cairo_get_target(cr), {m.xx, m.yx, m.xy, m.yy}};
    if (!(target == m_target)) {
        pango_cairo_update_context(cr, m_context);
        m_target = target;
    }
    PangoLayout*& layout = m_layouts[text];
    if (!layout) {
        layout = pango_layout_new(m_context);
        pango_layout_set_font_description(layout, font.GetNativeFontInfo()->description);
        const wxScopedCharBuffer utf8 = text.utf8_str();
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
        font.GTKSetPangoAttrs(layout);
    }
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
}

#else

bool CCairoTextLayouts::Supports(wxGraphicsContext*) { return false; }
CCairoTextLayouts::~CCairoTextLayouts() = default;
void CCairoTextLayouts::Clear() { m_layouts.clear(); }
void CCairoTextLayouts::Draw(wxGraphicsContext&, const wxFont&, const wxString&, double, double, double, const wxColour&) {}

#endif
