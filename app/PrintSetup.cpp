/*
 * Keeps one page set-up for the whole run in a function-local static and runs the page set-up
 * dialog, previews and print jobs against it. The dialog's OK and every job that prints copy their
 * results back, so the next dialog, preview, job or printable estimate starts from them.
 */
#include "app/PrintSetup.h"

#include <wx/paper.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <utility>

#include "app/PrinterArea.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

wxPageSetupDialogData& SharedPageSetup()
{
    static wxPageSetupDialogData setup;
    return setup;
}

// A reference into the shared set-up, so writes through it change that set-up.
wxPrintData& SharedPrintData() { return SharedPageSetup().GetPrintData(); }

bool RunPageSetup(wxWindow* parent)
{
    wxPageSetupDialog dialog(parent, &SharedPageSetup());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Copied back only on OK; a cancel leaves the shared set-up as it was.
    SharedPageSetup() = dialog.GetPageSetupDialogData();
    return true;
}

CSize PrintableEstimateMillimetres(const wxPrintData& data)
{
    CSize mm(210, 297);
    // Paper sizes are in tenths of a millimetre: 2100 by 2970 becomes 210 by 297.
    if (const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(data.GetPaperId())) {
        const wxSize tenths = paper->GetSize();
        mm = CSize(tenths.x / 10, tenths.y / 10);
    }
    if (data.GetOrientation() == wxLANDSCAPE)
        std::swap(mm.cx, mm.cy);
    const wxPageSetupDialogData& setup = SharedPageSetup();
    const wxPoint topLeft = setup.GetMarginTopLeft();
    const wxPoint bottomRight = setup.GetMarginBottomRight();
    // Negative margins count as zero and the result is at least 1: 210 less 20 and 20 gives 170.
    mm.cx = std::max(1, mm.cx - std::max(0, topLeft.x) - std::max(0, bottomRight.x));
    mm.cy = std::max(1, mm.cy - std::max(0, topLeft.y) - std::max(0, bottomRight.y));
    return mm;
}

bool ShowPrintPreview(wxPrintout* shown, wxPrintout* forPrinting, wxWindow* parent)
{
    auto* preview = new wxPrintPreview(shown, forPrinting, &SharedPrintData());
    if (!preview->IsOk()) {
        delete preview;
        pelmar::ShowMessageText(pelmar::ResourceText(2743),
                                MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Modal to the program, so the document cannot close under the preview.
    auto* frame = new wxPreviewFrame(preview, parent ? wxGetTopLevelParent(parent) : nullptr,
                                     pelmar::LoadResourceString(3159));
    frame->Initialize();
    frame->Show();
    return true;
}

bool RunPrintJob(wxPrintout& printout, const std::function<void(PrintableAreaSource)>& giveArea, wxWindow* parent,
                 bool prompt, int copies)
{
    wxPrintDialogData dialogData(SharedPrintData());
    // At least one copy, whatever is asked.
    dialogData.SetNoCopies(std::max(1, copies));
    wxPrinter printer(&dialogData);
    // The job's toolkit data says where the printer's margins are once the
    // job has begun (the printout asks when it is prepared).
    if (giveArea)
        giveArea([&printer] { return PrinterPrintableMillimetres(printer.GetPrintDialogData().GetPrintData()); });
    const bool printed = printer.Print(parent, &printout, prompt);
    // The job's printer and paper are kept only when it printed; a cancelled job shows no message,
    // only a printer error does.
    if (printed)
        SharedPrintData() = printer.GetPrintDialogData().GetPrintData();
    else if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        pelmar::ShowMessageText(pelmar::ResourceText(2744, {printout.GetTitle()}),
                                MB_OK | MB_ICONEXCLAMATION);
    return printed;
}
