#include "app/printing/PrinterArea.h"

#if defined(__WXGTK__)
#include <wx/gtk/print.h>

#include <dlfcn.h>

#include <type_traits>

namespace {

typedef struct _GtkPageSetup GtkPageSetup;
typedef struct _GtkPaperSize GtkPaperSize;

constexpr int kGtkUnitMM = 3;
enum GtkOrientation { kPortrait, kLandscape, kReversePortrait, kReverseLandscape };

// GTK is loaded with the toolkit, but its headers are not part of the
// build: the calls needed are looked up in the running program.
struct GtkPageCalls {
    GtkPageSetup* (*contextPageSetup)(GtkPrintContext*) = nullptr;
    GtkPageSetup* (*newPageSetup)() = nullptr;
    void (*setOrientation)(GtkPageSetup*, int) = nullptr;
    void (*setPaper)(GtkPageSetup*, GtkPaperSize*) = nullptr;
    int (*orientation)(GtkPageSetup*) = nullptr;
    double (*pageWidth)(GtkPageSetup*, int) = nullptr;
    double (*pageHeight)(GtkPageSetup*, int) = nullptr;
    double (*topMargin)(GtkPageSetup*, int) = nullptr;
    double (*bottomMargin)(GtkPageSetup*, int) = nullptr;
    double (*leftMargin)(GtkPageSetup*, int) = nullptr;
    double (*rightMargin)(GtkPageSetup*, int) = nullptr;
    GtkPaperSize* (*settingsPaper)(GtkPrintSettings*) = nullptr;
    int (*settingsOrientation)(GtkPrintSettings*) = nullptr;
    void (*freePaper)(GtkPaperSize*) = nullptr;
    void (*unref)(void*) = nullptr;

    bool Load()
    {
        auto find = [](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(RTLD_DEFAULT, name));
            return fn != nullptr;
        };
        return find(contextPageSetup, "gtk_print_context_get_page_setup") &&
               find(newPageSetup, "gtk_page_setup_new") &&
               find(setOrientation, "gtk_page_setup_set_orientation") &&
               find(setPaper, "gtk_page_setup_set_paper_size_and_default_margins") &&
               find(orientation, "gtk_page_setup_get_orientation") &&
               find(pageWidth, "gtk_page_setup_get_page_width") &&
               find(pageHeight, "gtk_page_setup_get_page_height") &&
               find(topMargin, "gtk_page_setup_get_top_margin") &&
               find(bottomMargin, "gtk_page_setup_get_bottom_margin") &&
               find(leftMargin, "gtk_page_setup_get_left_margin") &&
               find(rightMargin, "gtk_page_setup_get_right_margin") &&
               find(settingsPaper, "gtk_print_settings_get_paper_size") &&
               find(settingsOrientation, "gtk_print_settings_get_orientation") &&
               find(freePaper, "gtk_paper_size_free") && find(unref, "g_object_unref");
    }
};

// The page set-up's printable size, in the page's orientation, with the
// given corner.
CPrinterArea Area(GtkPageCalls& gtk, GtkPageSetup* setup, double left, double top)
{
    CPrinterArea area;
    area.left = left;
    area.top = top;
    area.width = gtk.pageWidth(setup, kGtkUnitMM);
    area.height = gtk.pageHeight(setup, kGtkUnitMM);
    return area.IsKnown() ? area : CPrinterArea{};
}

}  // namespace

CPrinterArea PrinterJobArea(const wxPrintData& data)
{
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    GtkPrintContext* context = native ? native->GetPrintContext() : nullptr;
    GtkPageCalls gtk;
    if (!context || !gtk.Load())
        return {};
    GtkPageSetup* setup = gtk.contextPageSetup(context);
    if (!setup)
        return {};
    // The toolkit's printer context starts each page at the printable
    // area's corner and then moves its origin back by the set-up's left and
    // top margins. Those are the margins of the paper held upright: in
    // landscape the origin lies neither on the paper's corner nor on the
    // printable area's, but the printable corner is always that far from it.
    return Area(gtk, setup, gtk.leftMargin(setup, kGtkUnitMM), gtk.topMargin(setup, kGtkUnitMM));
}

CPrinterArea PaperArea(const wxPrintData& data)
{
    GtkPageCalls gtk;
    if (!gtk.Load())
        return {};
    // The copy shares the toolkit's settings with the data; converting puts
    // the paper and orientation there as a job would.
    wxPrintData copy(data);
    copy.ConvertToNative();
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(copy.GetNativeData());
    GtkPrintSettings* settings = native ? native->GetPrintConfig() : nullptr;
    GtkPaperSize* paper = settings ? gtk.settingsPaper(settings) : nullptr;
    if (!paper)
        return {};
    GtkPageSetup* setup = gtk.newPageSetup();
    gtk.setOrientation(setup, gtk.settingsOrientation(settings));
    gtk.setPaper(setup, paper);
    gtk.freePaper(paper);
    // The margins are those of the paper held upright; a turned page turns
    // them with it, as the toolkit places the printable area of a job.
    const double top = gtk.topMargin(setup, kGtkUnitMM), bottom = gtk.bottomMargin(setup, kGtkUnitMM);
    const double left = gtk.leftMargin(setup, kGtkUnitMM), right = gtk.rightMargin(setup, kGtkUnitMM);
    CPrinterArea area;
    switch (gtk.orientation(setup)) {
    case kLandscape:
        area = Area(gtk, setup, bottom, left);
        break;
    case kReversePortrait:
        area = Area(gtk, setup, right, bottom);
        break;
    case kReverseLandscape:
        area = Area(gtk, setup, top, right);
        break;
    default:
        area = Area(gtk, setup, left, top);
        break;
    }
    gtk.unref(setup);
    return area;
}

#else

CPrinterArea PrinterJobArea(const wxPrintData&) { return {}; }
CPrinterArea PaperArea(const wxPrintData&) { return {}; }

#endif
