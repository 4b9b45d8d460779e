// The sheet view's picture export and printing commands.
#include <wx/paper.h>
#include <wx/print.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "app/DlgExportPNG.h"
#include "app/SheetPrintout.h"
#include "app/SpecialPrintDlg.h"
#include "app/TavrinView.h"
#include "objects/DrawEditItem.h"
#include "objects/MultiSheetDoc.h"
#include "objects/TavrinDoc.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "res/CommandIds.h"

namespace {

// The printer and paper chosen last, for the rest of the run.
wxPrintData& PrintData()
{
    // This is a function-local static built on first use. It keeps the printer, paper and
    // orientation across preview and print calls for the rest of the run.
    static wxPrintData data;
    return data;
}

// The paper's size in millimetres in the data's orientation (A4 when the
// paper is unknown).
CSize PaperMillimetres(const wxPrintData& data)
{
    CSize mm(210, 297);
    if (const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(data.GetPaperId())) {
        // The database gives sizes in tenths of a millimetre, so A4's 2100x2970 becomes 210x297,
        // with the remainder dropped.
        const wxSize tenths = paper->GetSize();
        mm = CSize(tenths.x / 10, tenths.y / 10);
    }
    if (data.GetOrientation() == wxLANDSCAPE)
        std::swap(mm.cx, mm.cy);
    return mm;
}

}  // namespace

void CTavrinView::OnExportPicture(wxCommandEvent&)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet)
        return;
    wxDocument* document = GetDocument();
    // Without a document, the proposed file name is built from an empty name.
    CDlgExportPNG dialog(GetFrame(), CDlgExportPNG::DefaultFileName(document ? document->GetFilename() : wxString()));
    if (dialog.ShowModal() != wxID_OK)
        return;
    ExportSheetPicture(*sheet, dialog.GetType(), dialog.GetFileName(), dialog.GetScale(), dialog.GetRotation());
}

void CTavrinView::OnPrintCommand(wxCommandEvent& event) { PrintSheets(event.GetId()); }

void CTavrinView::OnUpdateSheetCommand(wxUpdateUIEvent& event) { event.Enable(GetCurrentSheet() != nullptr); }

bool CTavrinView::PrintSheets(int command)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    CMultiSheetDoc* design = GetSheets();
    if (!sheet || !design)
        return false;
    // A fresh select tool ends whatever tool was running: nothing of it is printed.
    sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
    const int current = design->GetCurrentIndex();
    const CSize size = sheet->GetDetails().GetSheetSize();
    wxPrintData& data = PrintData();
    // A sheet that is wider than tall, or square, prints in landscape; 297x210 gives landscape.
    data.SetOrientation(size.cx < size.cy ? wxPORTRAIT : wxLANDSCAPE);
    const wxString title = GetDocument() ? GetDocument()->GetUserReadableName() : wxString();

    // Preview and direct printing take the stored scale and every sheet.
    CPrintOptions options = StoredPrintOptions(true);
    int copies = 1;
    if (command == ID_FILE_PRINT) {
        // The dialog is offered the scale that fits the sheet onto the stored paper in this
        // orientation.
        CSpecialPrintDlg dialog(GetFrame(), CPrintLayout::FitScale(size, PaperMillimetres(data)));
        if (dialog.ShowModal() != wxID_OK)
            return false;
        options = StoredPrintOptions(dialog.GetAllSheets());
        // The copies stay at least one, even if the dialog reports zero.
        copies = std::max(1, dialog.GetCopies());
    }
    if (command == ID_FILE_PRINT_PREVIEW) {
        // The preview owns both printouts: one for the screen and one for printing from the
        // preview.
        auto* preview = new wxPrintPreview(new CSheetPrintout(*design, current, options, title),
                                           new CSheetPrintout(*design, current, options, title), &data);
        if (!preview->IsOk()) {
            // Deleting the preview also deletes both printouts.
            delete preview;
            pelmar::ShowMessageText(pelmar::ResourceText(2743),
                                    MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        // Modal to the program, so the design cannot close under the preview.
        auto* frame = new wxPreviewFrame(preview, wxGetTopLevelParent(GetFrame()),
                                         pelmar::LoadResourceString(3159));
        // A wxPreviewFrame must be initialised before it is shown.
        frame->Initialize();
        frame->Show();
        return true;
    }
    // The print dialog opens on the stored choices.
    wxPrintDialogData dialogData(data);
    dialogData.SetNoCopies(copies);
    wxPrinter printer(&dialogData);
    CSheetPrintout printout(*design, current, options, title);
    // Only the print command shows the printer dialog; other commands print straight to the
    // printer.
    const bool printed = printer.Print(GetFrame(), &printout, command == ID_FILE_PRINT);
    // The stored data changes only after a successful print, so a cancel keeps the last choices.
    if (printed)
        data = printer.GetPrintDialogData().GetPrintData();
    else if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        pelmar::ShowMessageText(pelmar::ResourceText(2744, {title}), MB_OK | MB_ICONEXCLAMATION);
    // The window is painted again once printing has ended, whether it succeeded or not.
    if (GetWindow())
        GetWindow()->Refresh();
    return printed;
}
