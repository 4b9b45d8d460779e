/*
 * Reads the cairo context's clip as a list of rectangles and unions each one, widened outward to
 * whole pixels, into a wxRegion. Without GTK, without a native context, or when cairo cannot list
 * the clip, the region is empty.
 */
#include "model/ClipRectangles.h"

#include <wx/graphics.h>

#include <cmath>

#ifdef __WXGTK__
#include <cairo.h>

wxRegion ClipRectangles(wxGraphicsContext* gc)
{
    cairo_t* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    if (!cr)
        return wxRegion();
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    wxRegion region;
    if (list && list->status == CAIRO_STATUS_SUCCESS) {
        for (int i = 0; i < list->num_rectangles; ++i) {
            const cairo_rectangle_t& r = list->rectangles[i];
            // Whole pixels around each rectangle.
            const int left = static_cast<int>(std::floor(r.x));
            const int top = static_cast<int>(std::floor(r.y));
            const int right = static_cast<int>(std::ceil(r.x + r.width));
            const int bottom = static_cast<int>(std::ceil(r.y + r.height));
            // Rounding outward means a rectangle from x 2.2 to 5.6 covers pixels 2 to 5 (left 2,
            // right 6). A rectangle is skipped only when it spans no pixel, such as one of zero
            // width at a whole x.
            if (right > left && bottom > top)
                region.Union(wxRect(left, top, right - left, bottom - top));
        }
    }
    cairo_rectangle_list_destroy(list);
    return region;
}

#else

wxRegion ClipRectangles(wxGraphicsContext*) { return wxRegion(); }

#endif
