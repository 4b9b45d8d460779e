#include "app/PrinterArea.h"

#include <cmath>

#if defined(__WXGTK__)
#include <wx/gtk/print.h>

#include <dlfcn.h>

#include <type_traits>

namespace {

typedef struct _GtkPageSetup GtkPageSetup;

// GTK is loaded with the toolkit, but its headers are not part of the
// build: the two calls needed are looked up in the running program.
struct GtkPageCalls {
    GtkPageSetup* (*pageSetup)(GtkPrintContext*) = nullptr;
    double (*pageWidth)(GtkPageSetup*, int) = nullptr;
    double (*pageHeight)(GtkPageSetup*, int) = nullptr;

    bool Load()
    {
        auto find = [](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(RTLD_DEFAULT, name));
            return fn != nullptr;
        };
        return find(pageSetup, "gtk_print_context_get_page_setup") &&
               find(pageWidth, "gtk_page_setup_get_page_width") &&
               find(pageHeight, "gtk_page_setup_get_page_height");
    }
};

constexpr int kGtkUnitMM = 3;

}  // namespace

CSize PrinterPrintableMillimetres(const wxPrintData& data)
{
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    GtkPrintContext* context = native ? native->GetPrintContext() : nullptr;
    GtkPageCalls gtk;
    if (!context || !gtk.Load())
        return CSize(0, 0);
    GtkPageSetup* setup = gtk.pageSetup(context);
    if (!setup)
        return CSize(0, 0);
    // The page width and height are the paper's less its margins.
    const double w = gtk.pageWidth(setup, kGtkUnitMM);
    const double h = gtk.pageHeight(setup, kGtkUnitMM);
    if (!(w >= 1 && h >= 1 && w < 1e5 && h < 1e5))
        return CSize(0, 0);
    return CSize(static_cast<int>(std::floor(w)), static_cast<int>(std::floor(h)));
}

#else

CSize PrinterPrintableMillimetres(const wxPrintData&) { return CSize(0, 0); }

#endif
