#include "model/CairoStrokes.h"

#include <wx/graphics.h>

#ifdef __WXGTK__
#include <cairo.h>

namespace cairo_strokes {

bool Supports(wxGraphicsContext* gc)
{
    if (!gc || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer() || !gc->GetNativeContext())
        return false;
    cairo_matrix_t m;
    cairo_get_matrix(static_cast<cairo_t*>(gc->GetNativeContext()), &m);
    return m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0;
}

void Stroke(wxGraphicsContext& gc, const wxPoint* points, size_t count, bool closed, int width, const wxColour& colour)
{
    if (count < 2)
        return;
    cairo_t* cr = static_cast<cairo_t*>(gc.GetNativeContext());
    // Odd widths are centred on pixel centres, as wx offsets them.
    const double offset = width % 2 == 1 ? 0.5 : 0.0;
    cairo_new_path(cr);
    cairo_move_to(cr, points[0].x + offset, points[0].y + offset);
    for (size_t i = 1; i < count; ++i)
        cairo_line_to(cr, points[i].x + offset, points[i].y + offset);
    if (closed && points[count - 1] != points[0])
        cairo_line_to(cr, points[0].x + offset, points[0].y + offset);
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_stroke(cr);
}

}   // namespace cairo_strokes

#else

namespace cairo_strokes {
bool Supports(wxGraphicsContext*) { return false; }
void Stroke(wxGraphicsContext&, const wxPoint*, size_t, bool, int, const wxColour&) {}
}   // namespace cairo_strokes

#endif
