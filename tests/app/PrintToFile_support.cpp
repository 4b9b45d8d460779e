/*
 * Drives GTK's print and page set-up dialogs from tests without linking against GTK. Every GTK and
 * glib call is looked up by name in the running program, and dialogs are found among GTK's
 * top-level windows. PrintToFileAnswer hooks the first modal wxGtkPrintDialog, fills in its print
 * data, and connects to the job's begin-print signal, which records the page set-up in
 * millimetres. It then polls on a timer until GTK has selected a printer and responds OK. Other
 * helpers render a printout into a bitmap, script the program's own print options dialog, and hide
 * all print backends.
 */
#include "PrintToFile.h"

#include <wx/bitmap.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/print.h>
#include <wx/gtk/print.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <dlfcn.h>

#include <cmath>
#include <libintl.h>

#include "EditorWindows.h"
#include "app/printing/SpecialPrintDlg.h"

namespace {

// GTK's headers are not part of the build: its calls are found in the
// running program.
template <class F>
F Gtk(const char* name)
{
    // dlsym with RTLD_DEFAULT searches every loaded library; a name that is not found gives a null
    // pointer.
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

// These are values of GTK's own enums: the millimetre unit, and the OK and Cancel dialog
// responses.
constexpr int kGtkUnitMM = 3;
constexpr int kResponseOk = -5;
constexpr int kResponseCancel = -6;
constexpr int kPollMs = 50;
// At 50 ms a tick, the dialog is given 300 ticks before the test gives up.
constexpr int kGiveUpMs = 15000;

// A node of the toolkit's lists, laid out as glib lays it out; named apart
// from glib's own, which a file compiled in the same batch may include.
struct GListNode {
    void* data;
    GListNode* next;
    GListNode* prev;
};

// The first of the toolkit's windows of the type (its type function's name)
// that the test holds for ready (a function of one window, true/non-null).
template <class Ready>
void* GtkWindowOfType(const char* typeFunction, Ready ready)
{
    auto toplevels = Gtk<GListNode* (*)()>("gtk_window_list_toplevels");
    auto dialogType = Gtk<unsigned long (*)()>(typeFunction);
    auto isA = Gtk<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
    auto freeList = Gtk<void (*)(GListNode*)>("g_list_free");
    if (!toplevels || !dialogType || !isA || !freeList)
        return nullptr;
    // gtk_window_list_toplevels hands over a new list, so only the list is freed afterwards, not
    // the windows in it.
    GListNode* windows = toplevels();
    void* found = nullptr;
    for (GListNode* w = windows; w && !found; w = w->next)
        if (isA(w->data, dialogType()) && ready(w->data))
            found = w->data;
    freeList(windows);
    return found;
}

// The print dialog on the screen, once a printer is chosen in it.
void* ReadyPrintDialog()
{
    auto selected = Gtk<void* (*)(void*)>("gtk_print_unix_dialog_get_selected_printer");
    if (!selected)
        return nullptr;
    // The dialog counts as ready only once GTK reports a selected printer in it.
    return GtkWindowOfType("gtk_print_unix_dialog_get_type", [&](void* w) { return selected(w) != nullptr; });
}

}  // namespace

wxRect PrintToFileAnswer::Page::PrintableDots(double dotsPerMM) const
{
    // Each edge is rounded on its own: at 300 dpi, about 11.81 dots a millimetre, a 6.35 mm margin
    // lands at dot 75.
    return wxRect(static_cast<int>(std::lround(left * dotsPerMM)), static_cast<int>(std::lround(top * dotsPerMM)),
                  static_cast<int>(std::lround(width * dotsPerMM)), static_cast<int>(std::lround(height * dotsPerMM)));
}

std::function<int(CSpecialPrintDlg&)> PrintOptionsAnswer(const wxString& scale, bool fit, bool allSheets)
{
    return [=](CSpecialPrintDlg& dialog) {
        // wxCheckBox::SetValue sends no event, so FitClicked is called to make the dialog react as
        // it would to a click.
        dialog.GetFitCheck()->SetValue(fit);
        dialog.FitClicked();
        // The scale is typed only when not fitting; ChangeValue sets it without sending a text
        // event.
        if (!fit)
            dialog.GetScaleEdit()->ChangeValue(scale);
        dialog.GetAllSheetsButton()->SetValue(allSheets);
        EXPECT_TRUE(dialog.Confirm()) << "the scale taken";
        return wxID_OK;
    };
}

std::function<void(CSpecialPrintDlg&)> PrintOptionsKeys(bool fit, bool ok, wxString* shown)
{
    return [=](CSpecialPrintDlg& dialog) {
        wxUIActionSimulator keys;
        // With no window manager to give the dialog the focus, the keys go to
        // the window under the pointer, wherever an earlier test left it.
        keys.MouseMove(ScreenCentre(dialog));
        SettleEvents();
        if (fit) {
            // The box is given the focus so that the space bar toggles it and not some other
            // control.
            dialog.GetFitCheck()->SetFocus();
            SettleEvents();
            keys.Char(' ');
            EXPECT_TRUE(WaitForCondition([&] { return dialog.GetFitCheck()->GetValue(); }, 2000))
                << "the space bar ticks the box";
            SettleEvents();
        }
        // This is read before the key ends the dialog, so it is the scale that fitting put there.
        if (shown)
            *shown = dialog.GetScaleEdit()->GetValue();
        keys.Char(ok ? WXK_RETURN : WXK_ESCAPE);
        EXPECT_TRUE(WaitForCondition([&] { return !dialog.IsModal(); }, 2000)) << (ok ? "Return" : "Escape")
                                                                                 << " ends the dialog";
    };
}

// GTK's settings name the print servers it asks for printers.
NoPrinters::NoPrinters()
{
    // g_object_get hands back its own copy of the string, which m_servers keeps for the destructor
    // to restore and free. An empty backend list leaves GTK with no printer, not even the file
    // printer.
    auto settings = Gtk<void* (*)()>("gtk_settings_get_default");
    auto get = Gtk<void (*)(void*, const char*, ...)>("g_object_get");
    auto set = Gtk<void (*)(void*, const char*, ...)>("g_object_set");
    if (!settings || !get || !set || !settings()) {
        ADD_FAILURE() << "the toolkit's settings cannot be changed";
        return;
    }
    get(settings(), "gtk-print-backends", &m_servers, nullptr);
    set(settings(), "gtk-print-backends", "", nullptr);
}

NoPrinters::~NoPrinters()
{
    auto settings = Gtk<void* (*)()>("gtk_settings_get_default");
    auto set = Gtk<void (*)(void*, const char*, ...)>("g_object_set");
    auto release = Gtk<void (*)(void*)>("g_free");
    // There is nothing to restore when the constructor could not read the setting.
    if (!m_servers || !settings || !set || !release || !settings())
        return;
    set(settings(), "gtk-print-backends", m_servers, nullptr);
    release(m_servers);
}

PrintToFileAnswer::PrintToFileAnswer(const wxString& pdf, wxPaperSize paper, wxSize size, int orientation)
    : m_pdf(wxFileName(pdf).GetAbsolutePath()), m_paper(paper), m_size(size), m_orientation(orientation)
{
    // Each tick of the timer checks whether the dialog can be answered yet.
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { PressPrintWhenReady(); });
    // Once registered, Enter sees every modal dialog shown while this object lives.
    Register();
}

PrintToFileAnswer::~PrintToFileAnswer()
{
    // The timer is stopped first, so no tick runs on an object that is being destroyed.
    m_timer.Stop();
    Unregister();
    EXPECT_TRUE(m_answered) << "no print dialog to answer";
}

int PrintToFileAnswer::Enter(wxDialog* dialog)
{
    auto* print = dynamic_cast<wxGtkPrintDialog*>(dialog);
    // Returning wxID_NONE lets any other dialog, including a second print dialog, be shown as
    // usual; only the first print dialog is answered.
    if (!print || m_answered)
        return wxID_NONE;
    m_answered = true;
    // What a person picks in the dialog: the file printer (named in GTK's
    // own language), PDF, the file, the paper.
    wxPrintData& data = print->GetPrintDialogData().GetPrintData();
    // The file printer's name is looked up in GTK's translation domain so that it matches the
    // listed name in any language.
    data.SetPrinterName(wxString::FromUTF8(dgettext("gtk30", "Print to File")));
    data.SetPaperId(m_paper);
    if (m_paper == wxPAPER_NONE)
        data.SetPaperSize(m_size);
    if (m_orientation != 0)
        data.SetOrientation(static_cast<wxPrintOrientation>(m_orientation));
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    auto set = Gtk<void (*)(GtkPrintSettings*, const char*, const char*)>("gtk_print_settings_set");
    auto connect = Gtk<unsigned long (*)(void*, const char*, void*, void*, void*, int)>("g_signal_connect_data");
    EXPECT_TRUE(native && set && connect);
    // Any other value than wxID_NONE keeps the dialog from being shown, so the print is cancelled.
    if (!native || !set || !connect)
        return wxID_CANCEL;
    set(native->GetPrintConfig(), "output-uri", ("file://" + m_pdf).utf8_str());
    set(native->GetPrintConfig(), "output-file-format", "pdf");
    // OnBeginPrint receives this object as its user data when the job starts printing.
    connect(native->GetPrintJob(), "begin-print", reinterpret_cast<void*>(&PrintToFileAnswer::OnBeginPrint), this,
            nullptr, 0);
    m_timer.Start(kPollMs);
    // The real dialog opens, and the timer presses Print once the dialog is ready.
    return wxID_NONE;
}

void PrintToFileAnswer::PressPrintWhenReady()
{
    m_waited += kPollMs;
    auto respond = Gtk<void (*)(void*, int)>("gtk_dialog_response");
    void* dialog = ReadyPrintDialog();
    if (dialog && respond) {
        m_timer.Stop();
        // Responding OK does what pressing Print does, so the dialog hands its settings to the
        // job.
        respond(dialog, kResponseOk);
        return;
    }
    if (m_waited < kGiveUpMs)
        return;
    m_timer.Stop();
    ADD_FAILURE() << "the print dialog never listed the file printer";
    auto toplevels = Gtk<GListNode* (*)()>("gtk_window_list_toplevels");
    auto isA = Gtk<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
    auto dialogType = Gtk<unsigned long (*)()>("gtk_print_unix_dialog_get_type");
    // Every print dialog still open is cancelled so that the modal loop, and with it the test, can
    // end.
    for (GListNode* w = toplevels(); w; w = w->next)
        if (isA(w->data, dialogType()))
            respond(w->data, kResponseCancel);
}

void PrintToFileAnswer::OnBeginPrint(void*, void* context, void* self)
{
    auto& answer = *static_cast<PrintToFileAnswer*>(self);
    using Get = double (*)(void*, int);
    // Margins and sizes are read in millimetres from the page set-up the job prints with.
    void* setup = Gtk<void* (*)(void*)>("gtk_print_context_get_page_setup")(context);
    const double top = Gtk<Get>("gtk_page_setup_get_top_margin")(setup, kGtkUnitMM);
    const double bottom = Gtk<Get>("gtk_page_setup_get_bottom_margin")(setup, kGtkUnitMM);
    const double left = Gtk<Get>("gtk_page_setup_get_left_margin")(setup, kGtkUnitMM);
    const double right = Gtk<Get>("gtk_page_setup_get_right_margin")(setup, kGtkUnitMM);
    Page& page = answer.m_page;
    page.paperWidth = Gtk<Get>("gtk_page_setup_get_paper_width")(setup, kGtkUnitMM);
    page.paperHeight = Gtk<Get>("gtk_page_setup_get_paper_height")(setup, kGtkUnitMM);
    // These are the printable width and height, which is the paper less its margins.
    page.width = Gtk<Get>("gtk_page_setup_get_page_width")(setup, kGtkUnitMM);
    page.height = Gtk<Get>("gtk_page_setup_get_page_height")(setup, kGtkUnitMM);
    // The printable corner on the turned page, as GTK puts a job's drawing
    // there: portrait, landscape, reverse portrait, reverse landscape.
    const double corners[4][2] = {{left, top}, {bottom, left}, {right, bottom}, {top, right}};
    const int orientation = Gtk<int (*)(void*)>("gtk_page_setup_get_orientation")(setup);
    // GTK's orientation runs from 0 to 3 in the same order as the corners table. For example,
    // landscape takes its left offset from the bottom margin and its top offset from the left
    // margin.
    page.left = corners[orientation & 3][0];
    page.top = corners[orientation & 3][1];
    // This is set last, so JobBegan turns true only after the page is filled in.
    answer.m_began = true;
}

wxImage PrintedPage(wxPrintout& printout, int page, wxSize pagePixels, int dpi, wxSize pictureSize)
{
    wxBitmap bitmap(pictureSize, 24);
    {
        // The DC lives in its own scope, so it releases the bitmap before the bitmap is converted.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        // The printout is given the printer's resolution and page size, so it scales as it would
        // for that printer.
        printout.SetPPIPrinter(dpi, dpi);
        printout.SetPageSizePixels(pagePixels.x, pagePixels.y);
        printout.SetDC(&dc);
        printout.OnPreparePrinting();
        EXPECT_TRUE(printout.OnPrintPage(page)) << "page " << page;
        // The DC is detached from the printout before the DC is destroyed.
        printout.SetDC(nullptr);
    }
    return bitmap.ConvertToImage();
}

void* ShownPageSetupDialog()
{
    auto visible = Gtk<int (*)(void*)>("gtk_widget_get_visible");
    if (!visible)
        return nullptr;
    // Only a visible page set-up dialog counts.
    return GtkWindowOfType("gtk_page_setup_unix_dialog_get_type", [&](void* w) { return visible(w) != 0; });
}
