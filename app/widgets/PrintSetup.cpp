#include "app/widgets/PrintSetup.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/paper.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#if defined(__WXGTK__)
#include <wx/gtk/print.h>

#include <dlfcn.h>
#endif

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "app/widgets/AreaPrintout.h"
#include "app/widgets/DialogParent.h"
#include "app/widgets/JobPrinter.h"
#include "app/widgets/PrinterArea.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

// How long a job without the dialog, and the print dialog's fit scale, wait
// for the print servers to list their printers: they answer at once when they
// run, or say they do not.
constexpr int kPrinterWaitMilliseconds = 5000;

// A preview whose Print button starts the same print job as the print
// command, so the job learns its printable area and keeps its printer.
class CPrintPreview : public wxPrintPreview {
public:
    CPrintPreview(CAreaPrintout* shown, CAreaPrintout* forPrinting, wxPrintData* data)
        : wxPrintPreview(shown, forPrinting, data), m_forPrinting(forPrinting)
    {
    }

    bool Print(bool interactive) override
    {
        return m_forPrinting && RunPrintJob(*m_forPrinting, interactive);
    }

private:
    CAreaPrintout* m_forPrinting;
};

// The toolkit's page set-up dialog with the program's own title. The GTK
// dialog is never made a window of wx: it hands GTK the title it holds, which
// only a dialog of its kind can give it.
#if defined(__WXGTK__)
class CPageSetupDialog : public wxGtkPageSetupDialog {
public:
    CPageSetupDialog(wxWindow* parent, wxPageSetupDialogData* data, const wxString& title)
        : wxGtkPageSetupDialog(parent, data)
    {
        m_title = title;
    }
};

std::unique_ptr<wxPageSetupDialogBase> MakePageSetupDialog(wxWindow* parent, wxPageSetupDialogData* data,
                                                           const wxString& title)
{
    return std::make_unique<CPageSetupDialog>(parent, data, title);
}
#else
std::unique_ptr<wxPageSetupDialogBase> MakePageSetupDialog(wxWindow* parent, wxPageSetupDialogData* data,
                                                           const wxString& title)
{
    std::unique_ptr<wxPageSetupDialogBase> dialog(wxPrintFactory::GetFactory()->CreatePageSetupDialog(parent, data));
    dialog->SetTitle(title);
    return dialog;
}
#endif

// Stops the print job running with this print data after the page it is
// drawing. The toolkit's headers are not part of the build: the call is found
// in the running program.
void StopPrinterJob(const wxPrintData& data)
{
#if defined(__WXGTK__)
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    using Cancel = void (*)(GtkPrintOperation*);
    auto cancel = reinterpret_cast<Cancel>(dlsym(RTLD_DEFAULT, "gtk_print_operation_cancel"));
    if (native && native->GetPrintJob() && cancel)
        cancel(native->GetPrintJob());
#else
    (void)data;
#endif
}

// Shows a new top window where it was placed. Shown unrealized, a window the
// toolkit opens after its first one comes up where the window manager
// chooses; realized first, as the toolkit does with its first window, it
// keeps its place. Realizing allocates every widget of the window at once,
// each at the size wx last gave it: the window is laid out at its own size
// first (what wx's showing does before it realizes), or the preview's bar,
// still at its made size of 20 x 20, squeezes its buttons into it and the
// toolkit complains about them. The toolkit's headers are not part of the
// build: the call is found in the running program.
void ShowPlaced(wxTopLevelWindow& window)
{
#if defined(__WXGTK__)
    window.SendSizeEvent();
    using Realize = void (*)(void*);
    if (auto realize = reinterpret_cast<Realize>(dlsym(RTLD_DEFAULT, "gtk_widget_realize")))
        realize(window.GetHandle());
#endif
    window.Show();
}

}  // namespace

wxPageSetupDialogData& SharedPageSetup()
{
    static wxPageSetupDialogData setup;
    return setup;
}

wxPrintData& SharedPrintData() { return SharedPageSetup().GetPrintData(); }

bool RunPageSetup() { return RunPageSetup(SharedPageSetup()); }

bool RunPageSetup(wxPageSetupDialogData& setup)
{
    const std::unique_ptr<wxPageSetupDialogBase> dialog =
        MakePageSetupDialog(DialogParent(), &setup, pelmar::LoadResourceString(4101));
    if (dialog->ShowModal() != wxID_OK)
        return false;
    setup = dialog->GetPageSetupDialogData();
    return true;
}

CSize PrintableEstimateMillimetres(const wxPrintData& data)
{
    const CPrinterArea area = PaperArea(data);
    if (area.IsKnown())
        return area.WholeMillimetres();
    CSize mm(210, 297);
    if (const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(data.GetPaperId())) {
        const wxSize tenths = paper->GetSize();
        mm = CSize(tenths.x / 10, tenths.y / 10);
    }
    if (data.GetOrientation() == wxLANDSCAPE)
        std::swap(mm.cx, mm.cy);
    return mm;
}

CSize FitEstimateMillimetres(const wxPrintData& data)
{
    if (!CJobPrinter::AnyListed(kPrinterWaitMilliseconds))
        return CSize(1024, 768);
    return PrintableEstimateMillimetres(data);
}

wxRect PreviewPlacement(const wxWindow* owner)
{
    const int index = owner ? wxDisplay::GetFromWindow(owner) : wxNOT_FOUND;
    const wxRect screen = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    const wxSize size(screen.width * 4 / 5, screen.height * 4 / 5);
    const wxPoint centre = owner ? owner->GetScreenRect().GetPosition() + owner->GetScreenRect().GetSize() / 2
                                 : screen.GetPosition() + screen.GetSize() / 2;
    wxRect rect(centre - size / 2, size);
    rect.x = std::clamp(rect.x, screen.x, screen.GetRight() + 1 - rect.width);
    rect.y = std::clamp(rect.y, screen.y, screen.GetBottom() + 1 - rect.height);
    return rect;
}

bool ShowPrintPreview(CAreaPrintout* shown, CAreaPrintout* forPrinting, wxWindow* parent)
{
    // The preview draws on the whole paper: its pages go where a job on the
    // shared paper puts them.
    const wxPrintData paper = SharedPrintData();
    shown->SetAreaSource([paper] { return PaperArea(paper); });
    auto* preview = new CPrintPreview(shown, forPrinting, &SharedPrintData());
    if (!preview->IsOk()) {
        delete preview;
        pelmar::ShowMessageText(pelmar::ResourceText(2743),
                                MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Modal to the program, so the document cannot close under the preview.
    wxWindow* owner = parent ? wxGetTopLevelParent(parent) : nullptr;
    // Disabled under the preview, the control that had the keyboard lost it,
    // and nothing gives it back: once the preview has gone, its window comes
    // to the front again with the keyboard where it was.
    const wxWeakRef<wxWindow> keyboard(wxWindow::FindFocus());
    const wxWeakRef<wxWindow> ownerWindow(owner);
    const wxRect place = PreviewPlacement(owner);
    auto* frame = new wxPreviewFrame(preview, owner, pelmar::LoadResourceString(3159), place.GetPosition(),
                                     place.GetSize());
    frame->Initialize();
    frame->Bind(wxEVT_CLOSE_WINDOW, [keyboard, ownerWindow](wxCloseEvent& event) {
        event.Skip();
        wxTheApp->CallAfter([keyboard, ownerWindow] {
            if (ownerWindow)
                ownerWindow->Raise();
            if (keyboard)
                keyboard->SetFocus();
        });
    });
    ShowPlaced(*frame);
    // The pages take the keys from the start (Esc closes, the arrows turn
    // pages), without a click into them first.
    frame->Raise();
    if (wxWindow* canvas = preview->GetCanvas())
        canvas->SetFocus();
    return true;
}

bool RunPrintJob(CAreaPrintout& printout, bool prompt, int copies)
{
    wxPrintDialogData dialogData(SharedPrintData());
    dialogData.SetNoCopies(std::max(1, copies));
    if (!prompt) {
        // Without the dialog the job is given its printer: left to find one
        // itself, the toolkit waits for good when no print server runs.
        const std::optional<wxString> printer =
            CJobPrinter::Find(dialogData.GetPrintData().GetPrinterName(), kPrinterWaitMilliseconds);
        if (!printer) {
            pelmar::ShowMessageText(pelmar::ResourceText(4100), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        dialogData.GetPrintData().SetPrinterName(*printer);
    }
    wxPrinter printer(&dialogData);
    // The job's toolkit data says where the printable area is once the job
    // has begun (the printout asks when it is prepared).
    printout.SetAreaSource([&printer] { return PrinterJobArea(printer.GetPrintDialogData().GetPrintData()); });
    printout.SetJobStop([&printer] { StopPrinterJob(printer.GetPrintDialogData().GetPrintData()); });
    const bool printed = printer.Print(DialogParent(), &printout, prompt);
    printout.SetAreaSource({});
    printout.SetJobStop({});
    if (printout.GetFailedPage() > 0) {
        pelmar::ShowMessageText(
            pelmar::ResourceText(4102, {printout.GetTitle(), wxString::Format("%d", printout.GetFailedPage())}),
            MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (printed)
        SharedPrintData() = printer.GetPrintDialogData().GetPrintData();
    else if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        pelmar::ShowMessageText(pelmar::ResourceText(2744, {printout.GetTitle()}),
                                MB_OK | MB_ICONEXCLAMATION);
    return printed;
}
