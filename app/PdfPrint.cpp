/*
 * Draws a printout's pages into a PDF file on a cairo PDF surface, with the cairo calls looked up
 * in the running program. PrintToPdf creates the surface at the paper's size in points, tells the
 * printout it has a page of paper pixels at dpi, and scales cairo so that those pixels land on
 * points. Each page gets a new drawing context over the one cairo context, between a save and a
 * restore, followed by a page break. The printout's preparation, document and page calls come in
 * the toolkit printers' order, and the finished surface's status tells whether the file was
 * written.
 */
#include "app/PdfPrint.h"

#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/print.h>

#include <dlfcn.h>

#include <memory>
#include <type_traits>

namespace {

// cairo is loaded with the GUI toolkit, but its headers are not installed
// with it: the few calls needed are looked up in the running program.
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

// Function pointers into cairo, all null until Load finds them.
struct Cairo {
    cairo_surface_t* (*pdfSurfaceCreate)(const char*, double, double) = nullptr;
    cairo_t* (*create)(cairo_surface_t*) = nullptr;
    void (*scale)(cairo_t*, double, double) = nullptr;
    void (*translate)(cairo_t*, double, double) = nullptr;
    void (*rectangle)(cairo_t*, double, double, double, double) = nullptr;
    void (*clip)(cairo_t*) = nullptr;
    void (*save)(cairo_t*) = nullptr;
    void (*restore)(cairo_t*) = nullptr;
    void (*showPage)(cairo_t*) = nullptr;
    void (*destroy)(cairo_t*) = nullptr;
    void (*surfaceFinish)(cairo_surface_t*) = nullptr;
    void (*surfaceDestroy)(cairo_surface_t*) = nullptr;
    int (*surfaceStatus)(cairo_surface_t*) = nullptr;

    bool Load()
    {
        // RTLD_DEFAULT searches what is already loaded, so nothing new is loaded; the cast gives
        // each member its own pointer type.
        auto find = [](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(RTLD_DEFAULT, name));
            return fn != nullptr;
        };
        // The && chain stops at the first missing symbol; false then, with the earlier pointers
        // already set.
        return find(pdfSurfaceCreate, "cairo_pdf_surface_create") && find(create, "cairo_create") &&
               find(scale, "cairo_scale") && find(translate, "cairo_translate") &&
               find(rectangle, "cairo_rectangle") && find(clip, "cairo_clip") &&
               find(save, "cairo_save") && find(restore, "cairo_restore") && find(showPage, "cairo_show_page") &&
               find(destroy, "cairo_destroy") &&
               find(surfaceFinish, "cairo_surface_finish") && find(surfaceDestroy, "cairo_surface_destroy") &&
               find(surfaceStatus, "cairo_surface_status");
    }
};

// 72 points to the inch over 25.4 mm to the inch: A4's 210 mm becomes about 595.3 points.
constexpr double kPointsPerMM = 72.0 / 25.4;

}  // namespace

bool PrintToPdf(wxPrintout& printout, const wxString& path, CSize paperMM, int dpi, wxString* error,
                const CPrinterMargins& margins)
{
    // Stores the reason only when the caller gave somewhere to put it, and always yields false so
    // it can be returned directly.
    auto fail = [&](const wxString& why) {
        if (error)
            *error = why;
        return false;
    };
    Cairo cairo;
    wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
    if (!cairo.Load() || !renderer)
        return fail("cairo is not available");
    if (paperMM.cx <= 0 || paperMM.cy <= 0 || dpi <= 0)
        return fail("no paper");
    cairo_surface_t* surface = cairo.pdfSurfaceCreate(static_cast<const char*>(path.utf8_str()),
                                                      paperMM.cx * kPointsPerMM, paperMM.cy * kPointsPerMM);
    // Status 0 is success; a failed surface still has to be destroyed.
    if (cairo.surfaceStatus(surface) != 0) {
        cairo.surfaceDestroy(surface);
        return fail("cannot create " + path);
    }
    // Truncated: 210 mm at 300 dpi is 2480.3, so 2480 pixels.
    const int widthPx = static_cast<int>(paperMM.cx * dpi / 25.4);
    const int heightPx = static_cast<int>(paperMM.cy * dpi / 25.4);
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(dpi, dpi);
    printout.SetPageSizePixels(widthPx, heightPx);
    printout.SetPageSizeMM(paperMM.cx, paperMM.cy);
    printout.SetPaperRectPixels(wxRect(0, 0, widthPx, heightPx));

    bool ok = true;
    cairo_t* cr = cairo.create(surface);
    // Printer pixels to points: at 300 dpi, 2480 pixels times 0.24 is 595.2 points, the paper's
    // width.
    cairo.scale(cr, 72.0 / dpi, 72.0 / dpi);
    // The origin moves to the printable corner and the clip keeps the printable area; at 300 dpi a
    // 5 mm left margin is about 59 pixels.
    if (margins.left > 0 || margins.top > 0 || margins.right > 0 || margins.bottom > 0) {
        const double px = dpi / 25.4;
        cairo.translate(cr, margins.left * px, margins.top * px);
        cairo.rectangle(cr, 0, 0, (paperMM.cx - margins.left - margins.right) * px,
                        (paperMM.cy - margins.top - margins.bottom) * px);
        cairo.clip(cr);
    }
    // A drawing context for each page, over the document's context saved
    // before it: what one page leaves set (clip, transform) never reaches the
    // next.
    auto pageDC = [&] {
        // Each save is matched by the restore after a page or the one after the document's end.
        cairo.save(cr);
        return std::make_unique<wxGCDC>(renderer->CreateContextFromNativeContext(cr));
    };
    // As with the toolkit's printers the printout has its context before it
    // is prepared (it may measure text there).
    std::unique_ptr<wxGCDC> dc = pageDC();
    printout.SetDC(dc.get());
    printout.OnPreparePrinting();
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    printout.OnBeginPrinting();
    ok = printout.OnBeginDocument(from, to);
    // Stops at the first page that fails, past to, or when the printout has no such page.
    for (int page = from; ok && page <= to && printout.HasPage(page); ++page) {
        if (page != from) {
            dc = pageDC();
            printout.SetDC(dc.get());
        }
        ok = printout.OnPrintPage(page);
        // Drawing must reach cr before the restore and page break.
        dc->GetGraphicsContext()->Flush();
        dc.reset();
        cairo.restore(cr);
        cairo.showPage(cr);
    }
    // A loop that ran leaves no context; one that never ran keeps the first, whose save is still
    // open.
    if (!dc)
        dc = pageDC();
    printout.SetDC(dc.get());
    printout.OnEndDocument();
    printout.SetDC(nullptr);
    dc.reset();
    cairo.restore(cr);
    printout.OnEndPrinting();
    // Finishing the surface writes the file; its status afterwards says whether writing succeeded.
    cairo.destroy(cr);
    cairo.surfaceFinish(surface);
    const bool written = cairo.surfaceStatus(surface) == 0;
    cairo.surfaceDestroy(surface);
    // A failed page is reported ahead of a failed write.
    if (!ok)
        return fail("the pages could not be printed");
    return written || fail("cannot write " + path);
}
