#pragma once
// Solid lines stroked straight on a cairo graphics context, with what wxGraphicsContext
// would set (round caps and joins, the half-pixel offset of odd widths), pixel for
// pixel. Stroking through wxDC builds a graphics path, pen and brush objects and a copy
// of the points for every line; cairo's own stroke then costs more per line than the
// few pixels of a short one. A sheet strokes thousands of short level and upright
// lines one pixel wide and as many small rectangles: on a bitmap those are written
// here, with the coverage cairo gives their ends and corners (measured once from
// cairo itself) and cairo's own blend, so they look exactly as cairo strokes them.
#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class wxGraphicsContext;
typedef struct _cairo cairo_t;

class CCairoStrokes {
public:
    // Whether the context draws with cairo at one pixel per unit with no turn (so that a
    // stroke here lands where wx would put it).
    static bool Supports(wxGraphicsContext* gc);
    // Strokes the polyline (closed: back to its first point) width pixels wide.
    void Stroke(wxGraphicsContext& gc, const wxPoint* points, size_t count, bool closed, int width,
                const wxColour& colour);
    // The context's clipping changed: what was found out about it is stale.
    void Forget() { m_known = false; }

private:
    struct Box {
        int left, top, right, bottom;   // right and bottom exclusive
    };
    // Writes the pixel run of a one-pixel line from (x0, y) to (x1, y) (x0 <= x1) or,
    // upright, from (x, y0) to (x, y1), ends with their cap coverage; closed
    // rectangles give corners instead. Returns false when the shape is not one of these.
    bool WritePixels(const wxPoint* points, size_t count, bool closed, const wxColour& colour);
    void Learn(cairo_t* cr);
    // Blends colour into the pixel at (x, y) of the surface with coverage a, if the clip shows it.
    void Put(int x, int y, uint8_t a);
    void Run(int x0, int x1, int y, uint8_t a);       // level run, all of coverage a
    void Column(int x, int y0, int y1, uint8_t a);    // upright run

    bool m_known = false;
    bool m_pixels = false;          // the target is a bitmap this writes on
    cairo_t* m_cr = nullptr;
    unsigned char* m_data = nullptr;
    int m_stride = 0;
    int m_dx = 0, m_dy = 0;         // from the context's units to the surface's pixels
    std::vector<Box> m_clip;        // in the surface's pixels
    uint32_t m_pixel = 0;
};
